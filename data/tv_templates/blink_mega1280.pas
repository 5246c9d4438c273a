{ Blinklicht fuer den Arduino Mega (ATmega1280, 16 MHz)

  Die LED "L" an PB7 (Anschluss D13) blinkt im Sekundentakt: knapp eine
  halbe Sekunde an, knapp eine halbe Sekunde aus.

  Der Timer 0 zaehlt mit dem Vorteiler 1024 und loest bei jedem Ueberlauf
  einen Interrupt aus, bei 16 MHz alle 256 * 1024 Takte (16,4 ms). Die
  Interrupt-Routine zaehlt nur diese Ticks; das Hauptprogramm schaltet die
  LED um, sobald HALBE_SEKUNDE Ticks vergangen sind.

  Debuggen: SYSTEM.INC enthaelt die Gegenstelle des Debuggers, DBG_Init
  stellt die USB-Seriell-Verbindung (USART0) auf 9600 Baud ein. Die Leerzeile nach
  INC(Umschaltungen) ist fuer eine Haltemarke gedacht: im Debugger-Fenster
  markieren, mit aktivem Debugger kompilieren, dann haelt das Programm bei
  jedem Umschalten der LED an. }
PROGRAM Blink_Mega1280;
DEVICE = ATMEGA1280;

{$I SYSTEM.INC}
{$I m1280.reg}

CONST
  HALBE_SEKUNDE : BYTE = 30;    { Timer-Ticks zu je 16,4 ms }

VAR
  LED [PORTB, 7] : BIT;         { LED "L" an D13 }
  LED_Ausgang [DDRB, 7] : BIT;  { PB7 als Ausgang }
  Ticks : BYTE;                 { Ueberlaeufe seit dem letzten Umschalten }
  Leuchtet : BOOLEAN;           { TRUE, solange die LED an ist }
  Umschaltungen : WORD;         { wie oft die LED umgeschaltet wurde }

{ Timer 0 Ueberlauf ist beim ATmega1280 Vektor 24 (OVF0addr); der Name
  der Routine steht in Grossbuchstaben. }
ISR_LISTE(24, 'OVF0addr', 'TIMER0_UEBERLAUF', 'Timer 0 Ueberlauf');

ISR Timer0_Ueberlauf;
BEGIN
  INC(Ticks);
END Timer0_Ueberlauf;

BEGIN
  DBG_Init;
  SETBIT(LED_Ausgang);
  CLEARBIT(LED);
  Leuchtet := FALSE;
  Ticks := 0;
  Umschaltungen := 0;
  TCCR0A := 0;                  { Timer 0 im Normalbetrieb }
  TCCR0B := 5;                  { Vorteiler 1024 }
  TIMSK0 := 1;                  { Interrupt beim Ueberlauf (TOIE0) }
  ENABLEINTS;
  LOOP
    IF Ticks >= HALBE_SEKUNDE THEN
      Ticks := 0;
      IF Leuchtet THEN
        CLEARBIT(LED);
        Leuchtet := FALSE;
      ELSE
        SETBIT(LED);
        Leuchtet := TRUE;
      ENDIF;
      INC(Umschaltungen);

    ENDIF;
  ENDLOOP;
END Blink_Mega1280.
