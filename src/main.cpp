// The game's entry point.
#include <cstdio>

int main() {
  std::puts("Tessarel " TESSAREL_VERSION_TEXT);
  return 0;
}
