// Writes the application icon (src/ui/res/tavrel.ico) from the same drawing code that
// paints the toolbar pictures at run time. Run it after changing the icon's drawing:
//   build/native/tavrel_icongen src/ui/res/tavrel.ico
#include <cstdio>

#include "app/icon_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavrel_icongen OUTPUT.ico\n");
    return 2;
  }
  const std::vector<std::uint8_t> out = tavrel::ApplicationIconFile();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && ok ? 0 : 1;
}
