PROGRAM Steuerung;
DEVICE = ATMEGA328P;
VAR
  I, J, K, N : BYTE;
  W : WORD;
  F : BOOLEAN;
BEGIN
  N := 0;
  FOR I := 1 TO 10 DO
    FOR J := 10 DOWNTO I DO
      INC(N);
    ENDFOR;
  ENDFOR;
  WHILE N > 3 DO
    DEC(N);
    IF N = 7 THEN
      NOP;
    ELSE
      IF N < 5 THEN
        SHL(K);
      ENDIF;
    ENDIF;
  ENDWHILE;
  CASE N OF
    0: K := 1; |
    1..3: K := 2; |
    4, 5, 9: K := 3; |
  ELSE
    K := 4;
  ENDCASE;
  W := 500;
  LOOP
    DEC(W);
    SHR(K);
    IF W = 0 THEN
      W := 500;
    ENDIF;
  ENDLOOP;
END Steuerung.
