{ Zustandsautomat: Entprellen eines Tasters.

  Ein mechanischer Taster prellt: beim Druecken und Loslassen springt sein
  Signal einige Male hin und her. Der Automat erkennt einen Druck erst,
  wenn STABIL Abtastwerte in Folge "gedrueckt" lauten, und ein Loslassen
  erst nach STABIL Werten "losgelassen". Kuerzere Stoerungen bleiben ohne
  Wirkung.

  In einem echten Geraet kaeme jeder Abtastwert z. B. jede Millisekunde vom
  Taster-Pin; hier kommen die Werte aus der Tabelle EINGABE im Flash.

  Ergebnisse:
  - Verlauf[i]: der Zustand nach dem Abtastwert i,
  - Protokoll: ein 'D' je erkanntem Druck, ein 'L' je Loslassen,
  - Zeitpunkte: die Nummern der Abtastwerte, bei denen etwas erkannt wurde,
  - die LED an PB5 (Arduino Uno: die LED "L") leuchtet, solange der Taster
    als gedrueckt gilt. }
PROGRAM Zustandsautomat;
DEVICE = ATMEGA328P;

CONST
  { die Zustaende }
  LOS : BYTE = 0;            { losgelassen }
  DRUECKT : BYTE = 1;        { wird vielleicht gedrueckt }
  GEDRUECKT : BYTE = 2;      { gedrueckt }
  LAESST_LOS : BYTE = 3;     { wird vielleicht losgelassen }

  STABIL : BYTE = 3;         { so viele gleiche Werte in Folge gelten }
  LETZTER : WORD = 47;       { Nummer des letzten Abtastwerts }

  { Abtastwerte des Tasters: 1 gedrueckt, 0 losgelassen }
  EINGABE : ARRAY[0..LETZTER] OF BYTE = (
    0, 0, 0, 0, 1, 0, 1, 0,     { eine Stoerung, dann ein prellender Druck }
    1, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 0, 0, 0, 0, 0, 0,     { prellendes Loslassen }
    1, 1, 1, 1, 1, 1, 0, 1,     { sauberer Druck, kurzer Aussetzer }
    1, 0, 0, 0, 1, 1, 0, 0,     { Loslassen, zu kurzer Druck }
    0, 0, 1, 1, 1, 1, 0, 0);    { Druck; das Ende ist noch offen }

VAR
  DDRB, PORTB : BYTECONREG;
  LED [PORTB, 5] : BIT;
  Zustand, Taster, Gleich : BYTE;
  i, Anzahl : WORD;
  Verlauf : ARRAY[0..LETZTER] OF BYTE;
  Zeitpunkte : ARRAY[0..15] OF BYTE;
  Protokoll : STRING[16];

{ Merkt sich den Abtastwert i als Zeitpunkt eines erkannten Wechsels. }
PROCEDURE Zeitpunkt_merken;
BEGIN
  Zeitpunkte[Anzahl] := LOW(i);
  INC(Anzahl);
END Zeitpunkt_merken;

BEGIN
  DDRB := %00100000;
  CLEARBIT(LED);
  Zustand := LOS;
  Gleich := 0;
  Anzahl := 0;
  Protokoll := '';

  FOR i := 0 TO LETZTER DO
    Taster := EINGABE[i];
    CASE Zustand OF
      LOS:
        IF Taster = 1 THEN
          Zustand := DRUECKT;
          Gleich := 1;
        ENDIF;
      |
      DRUECKT:
        IF Taster = 1 THEN
          INC(Gleich);
          IF Gleich >= STABIL THEN
            Zustand := GEDRUECKT;
            SETBIT(LED);
            Protokoll := Protokoll + 'D';
            Zeitpunkt_merken;
          ENDIF;
        ELSE
          Zustand := LOS;       { nur eine Stoerung }
        ENDIF;
      |
      GEDRUECKT:
        IF Taster = 0 THEN
          Zustand := LAESST_LOS;
          Gleich := 1;
        ENDIF;
      |
      LAESST_LOS:
        IF Taster = 0 THEN
          INC(Gleich);
          IF Gleich >= STABIL THEN
            Zustand := LOS;
            CLEARBIT(LED);
            Protokoll := Protokoll + 'L';
            Zeitpunkt_merken;
          ENDIF;
        ELSE
          Zustand := GEDRUECKT;  { nur ein Aussetzer }
        ENDIF;
      |
    ELSE
      { ein unbekannter Zustand kann nicht vorkommen; sicher ist sicher }
      Zustand := LOS;
    ENDCASE;
    Verlauf[i] := Zustand;
  ENDFOR;
END Zustandsautomat.
