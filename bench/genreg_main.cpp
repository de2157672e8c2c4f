// Writes the benchmark's registry as a .reg file (UTF-16, regedit's 5.00 form), to import
// into a Wine prefix with "regedit /s FILE".
#include <cstdio>
#include <cstring>

#include "registry_generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tavrel_genreg OUT.reg\n", stderr);
    return 2;
  }
  const auto generated = tavrel::bench::GenerateRegistry({});
  const std::vector<std::uint8_t> bytes = tavrel::WriteRegFile(generated.file);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !ok) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(stderr, "%zu keys, %zu bytes\n", generated.file.keys.size(), bytes.size());
  return 0;
}
