PROGRAM S;
DEVICE = ATMEGA8;
{$I /proc/self/pagemap}
BEGIN
END S.
