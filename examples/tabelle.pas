{ Tabelle: zwei Tabellen im Flash, gelesen mit Tabellenzugriffen.

  1. Pruefsumme CRC-8 (Polynom x^8 + x^2 + x + 1, Startwert 0): fuer
     jedes Byte der Nachricht genuegt ein Zugriff auf die Tabelle
     CRC_TABELLE mit 256 Eintraegen. Geprueft werden der Text "123456789"
     aus dem Flash (seine CRC-8 ist $F4) und acht Bytes im RAM.

  2. Eine Sinuswelle in 64 Schritten: die Tabelle VIERTEL enthaelt nur
     die erste Viertelwelle (17 Werte von 0 bis 10000); die anderen drei
     Viertel entstehen durch Spiegeln. Die Welle schwingt um MITTE, von 0
     bis 20000, und steht danach in Welle.

  Die Tabellen liegen im Flash; der Compiler liest sie mit LPM, auf
  Controllern mit mehr als 64 KB Flash (ATmega2560) mit ELPM. }
PROGRAM Tabelle;
DEVICE = ATMEGA328P;

CONST
  CRC_TABELLE : ARRAY[0..255] OF BYTE = (
    $00, $07, $0E, $09, $1C, $1B, $12, $15,
    $38, $3F, $36, $31, $24, $23, $2A, $2D,
    $70, $77, $7E, $79, $6C, $6B, $62, $65,
    $48, $4F, $46, $41, $54, $53, $5A, $5D,
    $E0, $E7, $EE, $E9, $FC, $FB, $F2, $F5,
    $D8, $DF, $D6, $D1, $C4, $C3, $CA, $CD,
    $90, $97, $9E, $99, $8C, $8B, $82, $85,
    $A8, $AF, $A6, $A1, $B4, $B3, $BA, $BD,
    $C7, $C0, $C9, $CE, $DB, $DC, $D5, $D2,
    $FF, $F8, $F1, $F6, $E3, $E4, $ED, $EA,
    $B7, $B0, $B9, $BE, $AB, $AC, $A5, $A2,
    $8F, $88, $81, $86, $93, $94, $9D, $9A,
    $27, $20, $29, $2E, $3B, $3C, $35, $32,
    $1F, $18, $11, $16, $03, $04, $0D, $0A,
    $57, $50, $59, $5E, $4B, $4C, $45, $42,
    $6F, $68, $61, $66, $73, $74, $7D, $7A,
    $89, $8E, $87, $80, $95, $92, $9B, $9C,
    $B1, $B6, $BF, $B8, $AD, $AA, $A3, $A4,
    $F9, $FE, $F7, $F0, $E5, $E2, $EB, $EC,
    $C1, $C6, $CF, $C8, $DD, $DA, $D3, $D4,
    $69, $6E, $67, $60, $75, $72, $7B, $7C,
    $51, $56, $5F, $58, $4D, $4A, $43, $44,
    $19, $1E, $17, $10, $05, $02, $0B, $0C,
    $21, $26, $2F, $28, $3D, $3A, $33, $34,
    $4E, $49, $40, $47, $52, $55, $5C, $5B,
    $76, $71, $78, $7F, $6A, $6D, $64, $63,
    $3E, $39, $30, $37, $22, $25, $2C, $2B,
    $06, $01, $08, $0F, $1A, $1D, $14, $13,
    $AE, $A9, $A0, $A7, $B2, $B5, $BC, $BB,
    $96, $91, $98, $9F, $8A, $8D, $84, $83,
    $DE, $D9, $D0, $D7, $C2, $C5, $CC, $CB,
    $E6, $E1, $E8, $EF, $FA, $FD, $F4, $F3);
  PRUEFTEXT : ARRAY[0..8] OF CHAR = ('1', '2', '3', '4', '5', '6', '7', '8', '9');
  LETZTES_ZEICHEN : WORD = 8;

  { sin(k * 90 Grad / 16) * 10000, gerundet }
  VIERTEL : ARRAY[0..16] OF WORD = (
    0, 980, 1951, 2903, 3827, 4714, 5556, 6344, 7071,
    7730, 8315, 8819, 9239, 9569, 9808, 9952, 10000);
  MITTE : WORD = 10000;

VAR
  Crc, Datum : BYTE;
  Zeichen : CHAR;
  k : WORD;
  Crc_Prueftext, Crc_Daten : BYTE;
  Daten : ARRAY[0..7] OF BYTE;
  Winkel, Viertel_Nr, Stelle : BYTE;
  Index, Wert : WORD;
  Welle : ARRAY[0..63] OF WORD;

{ Ein Schritt der CRC-8: CRC_TABELLE[Alt XOR Datum]. Die Sprache kennt
  kein XOR; es gilt a XOR b = (a OR b) - (a AND b). }
FUNCTION Crc8(Alt, Neu : BYTE) : BYTE;
VAR
  x : BYTE;
  y : BYTE;
  Stelle_in_Tabelle : WORD;
BEGIN
  x := Alt OR Neu;
  y := Alt AND Neu;
  x := x - y;
  Stelle_in_Tabelle := BYTETOWORD(x);
  y := CRC_TABELLE[Stelle_in_Tabelle];
  RESULT := y;
END Crc8;

BEGIN
  { CRC-8 des Textes "123456789" aus dem Flash }
  Crc := 0;
  FOR k := 0 TO LETZTES_ZEICHEN DO
    Zeichen := PRUEFTEXT[k];
    Datum := CHARTOBYTE(Zeichen);
    Crc := Crc8(Crc, Datum);
  ENDFOR;
  Crc_Prueftext := Crc;

  { acht Bytes im RAM: k * 37 (nur das untere Byte), dann ihre CRC-8 }
  FOR k := 0 TO 7 DO
    Datum := LOW(k);
    Datum := Datum * 37;
    Daten[k] := Datum;
  ENDFOR;
  Crc := 0;
  FOR k := 0 TO 7 DO
    Datum := Daten[k];
    Crc := Crc8(Crc, Datum);
  ENDFOR;
  Crc_Daten := Crc;

  { die Sinuswelle: Viertel 0 und 2 lesen die Tabelle vorwaerts, 1 und 3
    rueckwaerts; in den Vierteln 2 und 3 ist die Welle unter der Mitte }
  FOR Winkel := 0 TO 63 DO
    Viertel_Nr := Winkel DIV 16;
    Stelle := Winkel MOD 16;
    CASE Viertel_Nr OF
      1, 3:
        Stelle := 16 - Stelle;
      |
    ENDCASE;
    Index := BYTETOWORD(Stelle);
    Wert := VIERTEL[Index];
    IF Viertel_Nr < 2 THEN
      Wert := MITTE + Wert;
    ELSE
      Wert := MITTE - Wert;
    ENDIF;
    Index := BYTETOWORD(Winkel);
    Welle[Index] := Wert;
  ENDFOR;
END Tabelle.
