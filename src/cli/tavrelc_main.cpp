#include <cstdio>

int main() {
  std::fputs("tavrelc: not built yet\n", stderr);
  return 2;
}
