PROGRAM Schalter;
DEVICE = ATMEGA2560;
{$DEFINE GROSS}
{$I gemeinsam.inc}
{$IFDEF GROSS}
VAR Puffer : ARRAY[0..199] OF BYTE;
{$ELSE}
VAR Puffer : ARRAY[0..9] OF BYTE;
{$ENDIF}
{$I zaehlen.inc}
BEGIN
  Zaehler := 0;
  Zaehlen(7);
  Puffer[Zaehler] := 1;
END Schalter.
//==> gemeinsam.inc
{ gemeinsame Variablen }
VAR
  Zaehler : BYTE;
  Grenze : WORD; // Kommentar
//==> zaehlen.inc
PROCEDURE Zaehlen(Bis : BYTE);
VAR i : BYTE;
BEGIN
  FOR i := 1 TO Bis DO
    INC(Zaehler);
  ENDFOR;
END Zaehlen;
