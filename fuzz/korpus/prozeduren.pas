PROGRAM Prozeduren;
DEVICE = ATMEGA644;
VAR
  X, Y : BYTE;
  L : WORD;
  PORTB : BYTECONREG;
  DDRB : BYTECONREG;
  Led [PORTB, 5] : BIT;

PROCEDURE Setzen(Wert, Breite : BYTE);
VAR
  T : BYTE;
BEGIN
  T := Wert;
  X := T;
  Y := Breite;
END Setzen;

FUNCTION Summe(A, B : BYTE) : BYTE;
VAR
  S : BYTE;
BEGIN
  S := A + B;
  RESULT := S;
END Summe;

FUNCTION Eins : WORD;
BEGIN
  RESULT := 1;
END Eins;

PROCEDURE Blinken;
BEGIN
  SETBIT(Led);
  Setzen(3, $02);
  CLEARBIT(Led);
END Blinken;

ISR_LISTE(16, 'OVF0addr', 'ZEITGEBER', 'Timer 0 Ueberlauf');

ISR Zeitgeber;
BEGIN
  INC(Y);
END Zeitgeber;

BEGIN
  DDRB := $FF;
  Setzen(X, Y);
  Y := Summe(X, 4);
  L := Eins;
  Blinken;
  ENABLEINTS;
  ASM;
    ldi r16, 5
    nop
  ENDASM;
  DISABLEINTS;
END Prozeduren.
