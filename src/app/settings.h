#pragma once
// The program's settings in memory. They are read from the registry when the main window
// is created and written when it closes.
#include <array>
#include <cstdint>
#include <string>

namespace tavrel {

struct Settings {
  // The switch block (8 bytes in the registry).
  bool showIcons = true;
  std::array<std::uint8_t, 3> switchReserved{};
  std::int32_t readScope = 1;

  // The column block (21 words): word 0 column count, word 1 reserved, 2.. widths.
  std::array<std::int32_t, 21> columnWords{};

  std::wstring backupFolder;
};

}  // namespace tavrel
