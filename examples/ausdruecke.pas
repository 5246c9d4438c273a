{ Ausdruecke: Zuweisungen an Variablen jedes Typs, jede mit ihrem eigenen
  Ergebnis.

  Ein Ausdruck hat einen oder zwei Faktoren; es gibt keine Klammern und
  keinen Vorrang der Operatoren. Laengere Rechnungen entstehen Schritt fuer
  Schritt ueber Zwischenergebnisse. Zwischen den Typen wird nie still
  umgewandelt: dafuer gibt es die Umwandlungsfunktionen BYTETOWORD, LOW,
  HIGH, WORDTODWORD, DWLOW, DWHIGH, DWORDTOBYTE, BYTETODWORD, BYTETOCHAR,
  CHARTOBYTE, LENGTH, BITHIGH und BITLOW.

  BYTE, WORD und DWORD rechnen ohne Vorzeichen und laufen ueber wie ein
  Kilometerzaehler; CURRENCY hat vier Nachkommastellen und ein Vorzeichen.
  Ein ARRAY-Index ist ein WORD. Ein ARRAY-Element muss der erste Faktor
  sein; ihm duerfen nur Umwandlungsfunktionen folgen.

  Alle Ergebnisse bleiben in den Variablen stehen (im Debugger sichtbar). }
PROGRAM Ausdruecke;
DEVICE = ATMEGA328P;

CONST
  BASIS : BYTE = 17;
  GROSS : WORD = 1000 * 60;                { Terme rechnet schon der Compiler }
  MILLION : DWORD = 1000000;
  KREISZAHL : CURRENCY = 3.1416;
  BUCHSTABE_A : CHAR = 'A';
  WAHR : BOOLEAN = TRUE;
  QUADRATE : ARRAY[0..7] OF BYTE = (0, 1, 4, 9, 16, 25, 36, 49);
  WERTE : ARRAY[0..3] OF WORD = (1, 256, 1000, $FFFF);
  GROSSE : ARRAY[0..2] OF DWORD = ($12345678, 100000, 4000000000);
  NAME : ARRAY[0..5] OF CHAR = ('T', 'I', #86, 'O', 'R', 'A');

VAR
  i : WORD;

  { BYTE }
  b_summe, b_produkt, b_quotient, b_rest, b_differenz : BYTE;
  b_und, b_oder, b_tabelle, b_schieben, b_laenge : BYTE;
  b_low, b_high, b_high_konst, b_dwbyte, b_dwbyte_konst, b_aus_char : BYTE;
  b_liste, b_matrix, b_register, b_register_var : BYTE;
  Flagge [b_tabelle, 6] : BIT;             { Bit 6 der Variablen b_tabelle }

  { WORD }
  w_summe, w_ueberlauf, w_breit, w_produkt, w_quotient, w_rest : WORD;
  w_quadrat, w_plus, w_minus, w_tabelle, w_und, w_oder : WORD;
  w_dwlow, w_dwhigh, w_liste, w_register, w_register_var : WORD;

  { DWORD }
  d_produkt, d_summe, d_quotient, d_rest, d_tabelle, d_differenz : DWORD;
  d_max, d_max2, d_schieben, d_aus_word, d_aus_byte : DWORD;

  { CURRENCY }
  c_produkt, c_quotient, c_summe, c_quadrat, c_differenz : CURRENCY;

  { CHAR und STRING }
  z_konstante, z_tabelle, z_gross, z_aus_text, z_gross2, z_aus_byte : CHAR;
  s_text, s_laenger, s_zeichen : STRING[12];

  { BOOLEAN }
  f_groesser, f_gleich, f_kleiner, f_groesser_gleich, f_kleiner_gleich : BOOLEAN;
  f_ungleich, f_konstante, f_bit_high, f_bit_low, f_gerade, f_ungerade : BOOLEAN;
  f_vergleich, f_falsch : BOOLEAN;

  { ARRAYs }
  Liste : ARRAY[0..5] OF BYTE;
  Worte : ARRAY[0..3] OF WORD;
  Matrix : ARRAY[0..2, 0..3] OF BYTE;

  { Register des ATmega328P }
  GPIOR0 : BYTECONREG;                     { freies Register im I/O-Bereich }
  GPIOR1 : WORDCONREG;                     { GPIOR1 und GPIOR2 als ein Word }
  OCR2A : BYTECONVAR;                      { Register ausserhalb des I/O-Bereichs }
  UBRR0L : WORDCONVAR;                     { UBRR0L und UBRR0H als ein Word }

{ x * x, die unteren 16 Bit }
FUNCTION Quadrat(x : WORD) : WORD;
BEGIN
  x := x * x;
  RESULT := x;
END Quadrat;

{ der groessere von zwei DWORD-Werten }
FUNCTION Maximum(a, b : DWORD) : DWORD;
BEGIN
  IF a > b THEN
    RESULT := a;
  ELSE
    RESULT := b;
  ENDIF;
END Maximum;

{ ein Kleinbuchstabe wird gross, alles andere bleibt }
FUNCTION Grossbuchstabe(z : CHAR) : CHAR;
VAR
  n : BYTE;
BEGIN
  n := CHARTOBYTE(z);
  IF n >= 97 THEN
    IF n <= 122 THEN
      n := n - 32;
    ENDIF;
  ENDIF;
  z := BYTETOCHAR(n);
  RESULT := z;
END Grossbuchstabe;

{ ist die Zahl gerade? }
FUNCTION Gerade(n : BYTE) : BOOLEAN;
VAR
  r : BYTE;
BEGIN
  r := n MOD 2;
  RESULT := FALSE;
  IF r = 0 THEN
    RESULT := TRUE;
  ENDIF;
END Gerade;

BEGIN
  { BYTE }
  b_summe := BASIS + 200;                  { 217 }
  b_produkt := b_summe * 3;                { 651 passt nicht in ein Byte: 139 }
  b_quotient := b_summe DIV 10;            { 21 }
  b_rest := b_summe MOD 10;                { 7 }
  b_differenz := b_produkt - b_summe;      { 139 - 217 laeuft unter 0: 178 }
  b_und := b_differenz AND $0F;            { 2 }
  b_oder := b_quotient OR %10000000;       { 149 }
  i := 6;
  b_tabelle := QUADRATE[i];                { 36 }
  SETBIT(Flagge);                          { 36 + 64 = 100 }
  b_schieben := b_rest;
  INC(b_schieben);                         { 8 }
  SHL(b_schieben);                         { 16 }
  SHL(b_schieben);                         { 32 }
  DEC(b_schieben);                         { 31 }
  SHR(b_schieben);                         { 15 }

  { WORD }
  w_summe := GROSS + 5535;                 { 65535 }
  w_ueberlauf := w_summe + 1;              { 0 }
  w_breit := BYTETOWORD(b_differenz);      { 178 }
  w_produkt := w_breit * 300;              { 53400 }
  w_quotient := w_produkt DIV 7;           { 7628 }
  w_rest := w_produkt MOD 7;               { 4 }
  w_quadrat := Quadrat(w_quotient);        { 7628 * 7628, die unteren 16 Bit }
  w_plus := Quadrat(w_rest) + 1;           { 17 }
  w_minus := 1000 - Quadrat(w_plus);       { 1000 - 289 = 711 }
  i := 3;
  w_tabelle := WERTE[i];                   { 65535 }
  DEC(w_tabelle);                          { 65534 }
  w_und := w_produkt AND $0FF0;
  w_oder := w_rest OR $8000;

  { DWORD }
  d_produkt := MILLION * 4000;             { 4000000000 }
  d_summe := d_produkt + $10000000;        { 4268435456 }
  d_quotient := d_summe DIV 12345;
  d_rest := d_summe MOD 12345;
  i := 0;
  d_tabelle := GROSSE[i];                  { $12345678 }
  d_differenz := d_tabelle - d_summe;      { laeuft unter 0 }
  d_max := Maximum(d_tabelle, d_quotient);
  d_max2 := Maximum(d_rest, d_quotient);
  d_schieben := $00FFFFFF;
  INC(d_schieben);                         { $01000000 }
  SHR(d_schieben);                         { $00800000 }
  DEC(d_schieben);                         { $007FFFFF }
  SHL(d_schieben);                         { $00FFFFFE }

  { CURRENCY }
  c_produkt := KREISZAHL * 2;              { 6,2832 }
  c_quotient := c_produkt / 3;             { 2,0944 }
  c_summe := -7.5 + c_quotient;            { -5,4056 }
  c_quadrat := c_summe * c_summe;          { 29,2205 (abgeschnitten) }
  c_differenz := c_quadrat - KREISZAHL;    { 26,0789 }

  { CHAR und STRING }
  z_konstante := BUCHSTABE_A;              { 'A' }
  i := 2;
  z_tabelle := NAME[i];                    { 'V' }
  z_gross := Grossbuchstabe('q');          { 'Q' }
  s_text := 'tiv';
  s_text := s_text + 'ora';                { 'tivora' }
  s_laenger := s_text + z_tabelle;         { 'tivoraV' }
  z_aus_text := s_laenger[4];              { das vierte Zeichen: 'o' }
  z_gross2 := Grossbuchstabe(z_aus_text);  { 'O' }
  b_laenge := LENGTH(s_laenger);           { 7 }
  s_zeichen := z_konstante;                { 'A' }

  { Umwandlungen }
  b_low := LOW(w_minus);                   { 711 = $02C7: $C7 }
  b_high := HIGH(w_minus);                 { $02 }
  b_high_konst := HIGH(GROSS);             { 60000 = $EA60: $EA }
  w_dwlow := DWLOW(d_tabelle);             { $5678 }
  w_dwhigh := DWHIGH(d_tabelle);           { $1234 }
  b_dwbyte := DWORDTOBYTE(2, d_tabelle);   { $34 }
  b_dwbyte_konst := DWORDTOBYTE(2, MILLION); { 1000000 = $000F4240: $0F }
  d_aus_word := WORDTODWORD(w_minus);      { 711 }
  d_aus_byte := BYTETODWORD(b_dwbyte);     { $34 }
  z_aus_byte := BYTETOCHAR(b_dwbyte);      { '4' }
  b_aus_char := CHARTOBYTE(z_tabelle);     { 86 }

  { BOOLEAN: Vergleiche, Konstanten, Bits, Funktionen }
  f_groesser := b_low > b_high;            { wahr }
  f_gleich := w_tabelle = 65534;           { wahr }
  f_kleiner := d_tabelle < d_aus_word;     { falsch }
  f_groesser_gleich := c_summe >= c_produkt; { falsch: -5,4056 < 6,2832 }
  f_kleiner_gleich := c_summe <= c_produkt;  { wahr }
  f_ungleich := b_low <> b_high;           { wahr }
  f_konstante := WAHR;
  f_bit_high := BITHIGH(Flagge);           { wahr }
  f_bit_low := BITLOW(Flagge);             { falsch }
  f_gerade := Gerade(b_tabelle);           { 100: wahr }
  f_ungerade := Gerade(b_summe);           { 217: falsch }
  f_vergleich := f_bit_high = f_gerade;    { wahr }
  f_falsch := FALSE;

  { ARRAY-Elemente als Ziel und als Quelle }
  Liste[0] := b_tabelle;
  Liste[1] := b_low + b_high;
  i := 5;
  Liste[i] := 250;
  b_liste := Liste[i];
  Worte[2] := w_minus;
  w_liste := Worte[2];
  Matrix[2, 3] := b_high;
  Matrix[1, 0] := BASIS;
  b_matrix := Matrix[2, 3];

  { Register }
  GPIOR0 := b_tabelle;
  GPIOR1 := w_minus;
  OCR2A := b_laenge;
  UBRR0L := $0ABC;
  b_register := GPIOR0;
  w_register := GPIOR1;
  b_register_var := OCR2A;
  w_register_var := UBRR0L;
END Ausdruecke.
