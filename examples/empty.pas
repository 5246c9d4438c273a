{ Das kleinste Programm: es richtet den Stack ein und haelt an. }
PROGRAM Leer;
DEVICE = ATMEGA328P;
BEGIN
END Leer.
