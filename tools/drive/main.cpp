// tessarel-drive: plays the whole game with no window, on a virtual clock, as a player and a device would.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fputs("tessarel-drive: nothing to drive yet\n", stderr);
  return 2;
}
