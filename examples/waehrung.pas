{ Waehrung: ein Kassenbon, gerechnet mit dem Typ CURRENCY. Ein
  CURRENCY-Wert hat vier Nachkommastellen und ein Vorzeichen; Produkte und
  Quotienten werden nach der vierten Stelle abgeschnitten.

  Der Bon: drei Hefte zu 1,49, ein Buch zu 24,90 und 2,5 m Stoff zu 7,98
  je Meter. Auf die Summe gibt es 3 % Rabatt, dann kommen 19 %
  Mehrwertsteuer dazu. Unter 50,00 brutto kostet der Versand 4,95. Ein
  Gutschein ueber 10,00 wird abgezogen, und drei Personen teilen sich den
  Betrag. Zum Schluss zahlt jemand mit 40,00.

  Alle Ergebnisse bleiben in den Variablen stehen (im Debugger sichtbar). }
PROGRAM Waehrung;
DEVICE = ATMEGA328P;

CONST
  MWST_FAKTOR : CURRENCY = 1 + 0.19;   { 100 % plus 19 % Steuer }
  RABATT_SATZ : CURRENCY = 0.03;
  VERSANDFREI_AB : CURRENCY = 50;
  VERSAND : CURRENCY = 4.95;
  GUTSCHEIN : CURRENCY = -10;
  PERSONEN : CURRENCY = 3;

VAR
  Stueckpreis, Posten, Netto, Rabatt, Brutto, Steuer : CURRENCY;
  Versandkosten, Gesamt, Anteil, Rest, Wechselgeld : CURRENCY;
  Versandfrei, Reicht : BOOLEAN;
  i : BYTE;

{ Der Betrag mit Mehrwertsteuer }
FUNCTION Mit_Steuer(Betrag : CURRENCY) : CURRENCY;
BEGIN
  Betrag := Betrag * MWST_FAKTOR;
  RESULT := Betrag;
END Mit_Steuer;

BEGIN
  Netto := 0;

  { drei Hefte zu 1,49 }
  Stueckpreis := 1.49;
  FOR i := 1 TO 3 DO
    Netto := Netto + Stueckpreis;
  ENDFOR;

  { ein Buch zu 24,90 }
  Posten := 24.90;
  Netto := Netto + Posten;

  { 2,5 m Stoff zu 7,98 je Meter }
  Stueckpreis := 7.98;
  Posten := Stueckpreis * 2.5;
  Netto := Netto + Posten;

  { 3 % Rabatt }
  Rabatt := Netto * RABATT_SATZ;
  Netto := Netto - Rabatt;

  { Mehrwertsteuer }
  Brutto := Mit_Steuer(Netto);
  Steuer := Brutto - Netto;

  { Versandkosten nur unter 50,00 }
  Versandfrei := Brutto >= VERSANDFREI_AB;
  IF Versandfrei THEN
    Versandkosten := 0;
  ELSE
    Versandkosten := VERSAND;
  ENDIF;
  Gesamt := Brutto + Versandkosten;

  { der Gutschein ist ein negativer Betrag }
  Gesamt := Gesamt + GUTSCHEIN;

  { auf drei Personen aufteilen; was beim Teilen uebrig bleibt, steht in Rest }
  Anteil := Gesamt / PERSONEN;
  Rest := Anteil * PERSONEN;
  Rest := Gesamt - Rest;

  { bezahlt wird mit 40,00: reicht das? }
  Wechselgeld := 40 - Gesamt;
  Reicht := Wechselgeld >= 0.0;
END Waehrung.
