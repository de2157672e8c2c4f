#pragma once
// The application icon as an .ico file (32-bit images with alpha), as tools/icongen writes
// it into the resources.
#include <cstdint>
#include <vector>

namespace tavrel {

// The icon at the sizes Windows asks for, 16 to 64 pixels.
std::vector<std::uint8_t> ApplicationIconFile();

}  // namespace tavrel
