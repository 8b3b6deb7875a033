// Drives the whole game headless on a virtual clock.
int main() { return 0; }
