// The heartflow executable: wires engine, platform and game together.
#include <cstdio>

int main(int argc, char** argv) {
  std::puts("heartflow: not wired yet");
  return 0;
}
