PROGRAM Deklarationen;
DEVICE = ATMEGA1280;
CONST
  N : BYTE = 8;
  M : BYTE = N * 4;
  K : DWORD = 100000;
  C0 : CURRENCY = -0.5;
  J : BOOLEAN = TRUE;
  Q : CHAR = 'q';
  T : STRING = 'Text mit Leerzeichen';
  FELD : ARRAY[1..8] OF BYTE = (1, 2, 3, 4, 5, 6, 7, 8);
  ZEICHEN : ARRAY[0..2] OF CHAR = ('a', 'b', 'c');
VAR
  V1, V2, V3 : WORD;
  FLAGS : BYTE;
  F0 [FLAGS, 0] : BIT;
  F7 [FLAGS, 7] : BIT;
  R : ARRAY[0..8] OF DWORD;
  R2 : ARRAY[0..3, 0..31] OF BYTE;
  NAME : STRING[30];
  UDR0 : BYTECONREG;
  UBRR0 : WORDCONREG;
  SREG_K : BYTECONVAR;
  WK : WORDCONVAR;
BEGIN
  V2 := BYTETOWORD(FLAGS);
  FLAGS := 0;
  SETBIT(F0);
  IF BITHIGH(F0) THEN
    CLEARBIT(F7);
  ENDIF;
  NAME := T;
  UDR0 := FELD[2];
END Deklarationen.
