{ Blinklicht: die LED an PB5 (Arduino Uno) blinkt im Herzschlag-Takt,
  kurz an, kurz aus, kurz an, lange aus. Der Timer 0 zaehlt im Interrupt
  seine Ueberlaeufe; das Hauptprogramm schaltet mit einer Zustandsmaschine
  (CASE) weiter, sobald der aktuelle Zustand lange genug gedauert hat.
  Der Name der Routine steht in der ISR-Liste in Grossbuchstaben, so wie
  der Compiler Namen liest. }
PROGRAM Blinklicht;
DEVICE = ATMEGA328P;

CONST
  { Ein Ueberlauf des Timers 0 dauert bei 16 MHz und dem Vorteiler 1024
    256 * 1024 Takte, also 16,4 ms. }
  KURZ : BYTE = 6;
  LANG : BYTE = 36;

VAR
  DDRB, PORTB, TCCR0B : BYTECONREG;
  TIMSK0 : BYTECONVAR;
  LED [PORTB, 5] : BIT;
  Ticks : BYTE;
  Dauer : BYTE;
  Zustand : BYTE;

ISR_LISTE(17, 'OVF0addr', 'TIMER0_UEBERLAUF', 'Timer 0 Ueberlauf');

ISR Timer0_Ueberlauf;
BEGIN
  INC(Ticks);
END Timer0_Ueberlauf;

BEGIN
  DDRB := $20;
  Ticks := 0;
  Dauer := 0;
  Zustand := 0;
  TCCR0B := 5;
  TIMSK0 := 1;
  ENABLEINTS;
  LOOP
    IF Ticks >= Dauer THEN
      Ticks := 0;
      CASE Zustand OF
        0, 2:
          SETBIT(LED);
          Dauer := KURZ;
          INC(Zustand);
        |
        1:
          CLEARBIT(LED);
          Dauer := KURZ;
          INC(Zustand);
        |
      ELSE
        CLEARBIT(LED);
        Dauer := LANG;
        Zustand := 0;
      ENDCASE;
    ENDIF;
  ENDLOOP;
END Blinklicht.
