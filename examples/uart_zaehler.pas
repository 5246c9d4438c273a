{ UART-Zaehler: der Controller sendet ueber die serielle Schnittstelle
  USART0 (Arduino Uno: Pin 1, TX) erst eine Titelzeile und dann endlos
  die Werte eines Zaehlers als Dezimalzahlen, jede in einer eigenen Zeile
  (Zeilenende CR LF). Einstellung am Terminal: 9600 Baud, 8 Datenbits,
  keine Paritaet, 1 Stoppbit.

  Die Ziffern entstehen durch fortgesetzte Division durch 10000, 1000,
  100, 10 und 1; fuehrende Nullen werden nicht gesendet. Nach 65535 beginnt
  der Zaehler wieder bei 0. }
PROGRAM UART_Zaehler;
DEVICE = ATMEGA328P;

CONST
  { Baudraten-Teiler fuer 9600 Baud bei 16 MHz: 16000000 / (16 * 9600) - 1 }
  BAUD_TEILER : BYTE = 103;
  FORMAT_8N1 : BYTE = %00000110;   { UCSR0C: UCSZ01 und UCSZ00, 8 Datenbits }
  NUR_SENDER : BYTE = %00001000;   { UCSR0B: TXEN0 }
  START : WORD = 0;                { erster gesendeter Zaehlerstand }
  CR : CHAR = #13;
  LF : CHAR = #10;
  ZIFFERN : ARRAY[0..9] OF CHAR = ('0', '1', '2', '3', '4', '5', '6', '7', '8', '9');

VAR
  { Die Register der USART0 liegen beim ATmega328P ausserhalb des I/O-Bereichs. }
  UBRR0H, UBRR0L, UCSR0A, UCSR0B, UCSR0C, UDR0 : BYTECONVAR;
  Sendebereit [UCSR0A, 5] : BIT;   { UDRE0: der Sendepuffer ist frei }
  Titel : STRING[20];
  Zaehler : WORD;

{ Wartet, bis der Sendepuffer frei ist, und sendet ein Zeichen. }
PROCEDURE Zeichen_senden(z : CHAR);
BEGIN
  WHILE BITLOW(Sendebereit) DO
    NOP;
  ENDWHILE;
  UDR0 := z;
END Zeichen_senden;

{ Sendet CR und LF. }
PROCEDURE Zeilenende;
BEGIN
  Zeichen_senden(CR);
  Zeichen_senden(LF);
END Zeilenende;

{ Sendet den Text in Titel Zeichen fuer Zeichen. }
PROCEDURE Titel_senden;
VAR
  i : BYTE;
  c : CHAR;
BEGIN
  FOR i := 1 TO LENGTH(Titel) DO
    c := Titel[i];
    Zeichen_senden(c);
  ENDFOR;
END Titel_senden;

{ Sendet Wert als Dezimalzahl ohne fuehrende Nullen. }
PROCEDURE Zahl_senden(Wert : WORD);
VAR
  Teiler : WORD;
  Ziffer : WORD;
  Angefangen : BOOLEAN;
  Zeichen : CHAR;
BEGIN
  Teiler := 10000;
  Angefangen := FALSE;
  WHILE Teiler > 0 DO
    Ziffer := Wert DIV Teiler;
    Wert := Wert MOD Teiler;
    IF Ziffer > 0 THEN
      Angefangen := TRUE;
    ENDIF;
    { die letzte Ziffer wird immer gesendet, auch bei der Zahl 0 }
    IF Teiler = 1 THEN
      Angefangen := TRUE;
    ENDIF;
    IF Angefangen THEN
      Zeichen := ZIFFERN[Ziffer];
      Zeichen_senden(Zeichen);
    ENDIF;
    Teiler := Teiler DIV 10;
  ENDWHILE;
END Zahl_senden;

BEGIN
  { USART0: 9600 Baud, 8N1, nur der Sender }
  UBRR0H := 0;
  UBRR0L := BAUD_TEILER;
  UCSR0A := 0;
  UCSR0C := FORMAT_8N1;
  UCSR0B := NUR_SENDER;

  Titel := 'TIVORA-Zaehler';
  Titel_senden;
  Zeilenende;

  Zaehler := START;
  LOOP
    Zahl_senden(Zaehler);
    Zeilenende;
    INC(Zaehler);
  ENDLOOP;
END UART_Zaehler.
