{ Lauflicht: acht LEDs an PORTB (PB0 bis PB7). Ein Licht laeuft von PB0
  nach PB7 und wieder zurueck, immer hin und her. Der Timer 0 meldet jeden
  Ueberlauf per Interrupt (bei 16 MHz und dem Vorteiler 1024 alle 16,4 ms);
  ein Schritt des Lichts dauert einige dieser Ticks. In den Runden 0, 3
  und 5 laeuft das Licht schnell (3 Ticks je Schritt), in den Runden 1, 2
  und 4 halb so schnell; nach Runde 5 beginnt es wieder mit Runde 0. Eine
  Kontroll-LED an PD7 wechselt bei jeder Umkehr.

  Nebenbei zeigt das Programm jede Deklarations- und Anweisungsform der
  Sprache; die Hilfsroutinen stehen in der Include-Datei
  lauflicht_hilfen.inc. }
PROGRAM Lauflicht;
DEVICE = ATMEGA328P;

{$DEFINE MIT_TABELLE}

CONST
  LETZTE : WORD = 7;               { Nummer der letzten LED }
  SCHRITTE : BYTE = 3;             { Timer-Ticks je Schritt, schnell }
  DOPPELT : BYTE = SCHRITTE * 2;   { Timer-Ticks je Schritt, langsam }
  START_PREIS : CURRENCY = 12.5;
  RABATT : CURRENCY = -0.25;
  GRUSS : STRING = 'Hallo';        { nur deklariert: eine STRING-Konstante
                                     laesst sich nicht in Ausdruecken laden }
  STERN : CHAR = #42;
  EIN : BOOLEAN = TRUE;
{$IFDEF MIT_TABELLE}
  { Bitmuster der acht LEDs, Nummer 0 bis LETZTE }
  MUSTER : ARRAY[0..LETZTE] OF BYTE = ($01, $02, $04, $08, $10, $20, $40, %10000000);
{$ELSE}
  MUSTER : ARRAY[0..LETZTE] OF BYTE = (1, 1, 1, 1, 1, 1, 1, 1);
{$ENDIF}

VAR
  Runde, Tick, Dauer, Zaehler : BYTE;
  Index, Zeit, Jetzt : WORD;
  Summe : DWORD;
  Preis : CURRENCY;
  Zeichen : CHAR;
  Aktiv : BOOLEAN;
  Meldung : STRING[20];
  Puffer : ARRAY[0..LETZTE] OF BYTE;    { das zuletzt gezeigte Muster je LED }
  Feld : ARRAY[0..3, 0..LETZTE] OF BYTE;
  DDRB, PORTB, DDRD, PORTD, TCCR0B : BYTECONREG;
  TIMSK0 : BYTECONVAR;                  { liegt nicht im I/O-Bereich }
  Kontroll [PORTD, 7] : BIT;            { die Kontroll-LED an PD7 }

{ Der Interrupt-Eintrag muss vor der Routine stehen; der Name der Routine
  steht in Grossbuchstaben, so wie der Compiler Namen liest. }
ISR_LISTE(17, 'OVF0addr', 'TIMER_UEBERLAUF', 'Timer 0 Ueberlauf');

ISR Timer_Ueberlauf;
BEGIN
  // Die Routine rettet selbst jedes Register, das sie veraendert.
  INC(Tick);
  INC(Zeit);
END Timer_Ueberlauf;

{$I lauflicht_hilfen.inc}

{ Das Doppelte eines Bytes (ohne Ueberlaufpruefung) }
FUNCTION Verdoppeln(x : BYTE) : BYTE;
VAR
  Ergebnis : BYTE;
BEGIN
  Ergebnis := x + x;
  RESULT := Ergebnis;
END Verdoppeln;

{ Der groessere von zwei Werten }
FUNCTION Groesser(a, b : BYTE) : BYTE;
BEGIN
  IF a > b THEN
    RESULT := a;
  ELSE
    RESULT := b;
  ENDIF;
END Groesser;

{ Zeigt das Muster der LED Nummer Stelle und wartet einen Schritt lang. }
PROCEDURE Zeigen(Stelle : WORD);
VAR
  Bitmuster : BYTE;
BEGIN
  Bitmuster := MUSTER[Stelle];
  PORTB := Bitmuster;
  Puffer[Stelle] := Bitmuster;
  Warten(Dauer);
END Zeigen;

{ Schaltet die Kontroll-LED um. }
PROCEDURE Umkehr_melden;
BEGIN
  IF BITHIGH(Kontroll) THEN
    CLEARBIT(Kontroll);
  ELSE
    SETBIT(Kontroll);
  ENDIF;
END Umkehr_melden;

BEGIN
  { Ausgaenge und Timer einrichten }
  DDRB := $FF;
  DDRD := %10000000;
  PORTB := 0;
  CLEARBIT(Kontroll);
  Runde := 0;
  Tick := 0;
  Zeit := 0;
  TCCR0B := 5;                          { Vorteiler 1024 }
  TIMSK0 := 1;                          { Ueberlauf-Interrupt ein }
  ENABLEINTS;

  { Beispiele fuer Ausdruecke und Umwandlungen; die Ergebnisse bleiben im
    Speicher stehen. }
  Zaehler := 21;
  Index := BYTETOWORD(Zaehler);
  Zaehler := HIGH(LETZTE);
  Zaehler := LOW(Index);
  Summe := WORDTODWORD(Index);
  Summe := Summe * 1000;
  Zaehler := DWORDTOBYTE(1, Summe);
  Index := DWHIGH(Summe);
  Index := DWLOW(Summe);
  Summe := BYTETODWORD(Zaehler);
  Zeichen := BYTETOCHAR(Zaehler);
  Zaehler := CHARTOBYTE(Zeichen);
  Zeichen := STERN;
  Meldung := 'Hallo';
  Meldung := Meldung + Zeichen;
  Zaehler := LENGTH(Meldung);
  Zeichen := Meldung[1];
  Preis := START_PREIS * 2;
  Preis := Preis + RABATT;
  Preis := Preis / -0.5;
  Aktiv := BITLOW(Kontroll);
  Aktiv := EIN;
  Zaehler := Verdoppeln(Zaehler) + 1;
  Zaehler := Groesser(Zaehler, 200);
  Aktiv := Zaehler = DOPPELT;
  Feld[1, 2] := Zaehler;
  Zaehler := Feld[1, 2];
  Zaehler := Zaehler MOD 7;
  SHL(Zaehler);
  SHR(Zaehler);
  DEC(Zaehler);
  Zaehler := Zaehler OR $10;
  Zaehler := Zaehler AND $1E;
  Zaehler := Zaehler DIV 2;
  Puffer[LETZTE] := Zaehler;
  Zaehler := Puffer[LETZTE];

  // Die Zeit lesen, ohne dass der Interrupt dazwischenfunkt
  DISABLEINTS;
  Jetzt := Zeit;
  ENABLEINTS;

  { Eine ISR_LISTE-Zeile darf auch zwischen den Anweisungen stehen; diese
    wiederholt nur den Eintrag von oben. }
  ISR_LISTE(17, 'OVF0addr', 'TIMER_UEBERLAUF', 'Timer 0 Ueberlauf');

  LOOP
    { Die Geschwindigkeit haengt von der Runde ab. }
    CASE Runde OF
      0: Dauer := SCHRITTE; |
      1..2: Dauer := DOPPELT; |
      3, 5: Dauer := SCHRITTE; |
    ELSE
      Dauer := DOPPELT;
    ENDCASE;

    { vorwaerts: PB0 bis PB6 }
    FOR Index := 0 TO LETZTE - 1 DO
      Zeigen(Index);
    ENDFOR;
    Umkehr_melden;

    { rueckwaerts: PB7 bis PB1 }
    FOR Index := LETZTE DOWNTO 1 DO
      Zeigen(Index);
    ENDFOR;
    Umkehr_melden;

    INC(Runde);
    IF Runde > 5 THEN
      Runde := 0;
    ENDIF;
    { Inline-Assembler: ein Takt Pause }
    ASM;
      nop
    ENDASM;
  ENDLOOP;
END Lauflicht.
