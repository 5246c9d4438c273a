// Linked with one whole library and what that library declares it needs;
// the link itself is the check.
int main() { return 0; }
