{ Lauflicht: acht LEDs an PORTB, ein Timer-Interrupt zaehlt die Zeit.
  Das Programm zeigt jede Deklarations- und Anweisungsform der Sprache. }
PROGRAM Lauflicht;
DEVICE = ATMEGA328P;

{$DEFINE MIT_TABELLE}

VAR
  Zaehler, Schritt, Index : BYTE;
  Wert, Zeit : WORD;
  Summe : DWORD;
  Preis : CURRENCY;
  Zeichen : CHAR;
  Aktiv : BOOLEAN;
  Meldung : STRING[20];
  Puffer : ARRAY[0..7] OF BYTE;
  Feld : ARRAY[0..3, 0..3] OF BYTE;
  PORTB : BYTECONREG;
  Led0 [PORTB, 0] : BIT;

CONST
  SCHRITTE : BYTE = 8;
  DOPPELT : BYTE = SCHRITTE * 2;
  START_PREIS : CURRENCY = 12.5;
  GRUSS : STRING = 'Hallo';
{$IFDEF MIT_TABELLE}
  MUSTER : ARRAY[0..7] OF BYTE = ($01, $02, $04, $08, $10, $20, $40, $80);
{$ELSE}
  MUSTER : ARRAY[0..0] OF BYTE = (0);
{$ENDIF}

{$I lauflicht_hilfen.inc}

FUNCTION Verdoppeln(x : BYTE) : BYTE;
VAR
  Ergebnis : BYTE;
BEGIN
  Ergebnis := x + x;
  RESULT := Ergebnis;
END Verdoppeln;

ISR Timer_Ueberlauf;
BEGIN
  INC(Zeit);
END Timer_Ueberlauf;

ISR_LISTE(16, 'OVF0addr', 'Timer_Ueberlauf', 'Timer 0 Ueberlauf');

BEGIN
  Zaehler := 0;
  Schritt := -1;
  Wert := BYTETOWORD(Zaehler);
  Zaehler := HIGH(Wert);
  Zaehler := LOW(Wert);
  Aktiv := BITHIGH(Led0);
  Aktiv := BITLOW(Led0);
  Zeichen := BYTETOCHAR(Zaehler);
  Zaehler := CHARTOBYTE(Zeichen);
  Zaehler := LENGTH(Meldung);
  Zaehler := DWORDTOBYTE(2, Summe);
  Wert := DWLOW(Summe);
  Wert := DWHIGH(Summe);
  Summe := WORDTODWORD(Wert);
  Summe := BYTETODWORD(Zaehler);
  Preis := START_PREIS * 2;
  Meldung := GRUSS;
  Zaehler := Verdoppeln(Schritt) + 1;
  Puffer[Index] := MUSTER[Index];
  Feld[1, Index] := Puffer[2];
  Zaehler := Feld[Index, 3];
  Aktiv := Zaehler = DOPPELT;
  ENABLEINTS;
  FOR Index := 0 TO 7 DO
    PORTB := MUSTER[Index];
    Warten(SCHRITTE);
  ENDFOR;
  FOR Index := 7 DOWNTO 0 DO
    NOP;
  ENDFOR;
  LOOP
    IF Zaehler < SCHRITTE THEN
      INC(Zaehler);
      SHL(Schritt);
    ELSE
      Zaehler := 0;
      SHR(Schritt);
    ENDIF;
    WHILE Schritt > 0 DO
      DEC(Schritt);
    ENDWHILE;
    CASE Zaehler OF
      0: SETBIT(Led0); |
      1..3: CLEARBIT(Led0); |
      4, 5, 6: NOP; |
    ELSE
      DISABLEINTS;
      ENABLEINTS;
    ENDCASE;
    ASM;
      nop
    ENDASM;
  ENDLOOP;
END Lauflicht.
