#pragma once
// The byte layouts of the settings values: little-endian blocks whose reserved parts
// travel through memory untouched, so a later version's data survives a save.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "platform/registry.h"

namespace tavrel {

inline constexpr std::size_t kSwitchBlockBytes = 8;    // Setsw
inline constexpr std::size_t kColumnBlockBytes = 84;   // Clmwid: 21 words
inline constexpr std::size_t kRectangleBytes = 16;     // Winpos
inline constexpr std::size_t kFirstColumnWidthWord = 2;

struct StoredRectangle {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

std::array<std::uint8_t, kSwitchBlockBytes> EncodeSwitches(const Settings& settings);
void DecodeSwitches(std::span<const std::uint8_t, kSwitchBlockBytes> block, Settings& settings);

std::array<std::uint8_t, kColumnBlockBytes> EncodeColumns(const Settings& settings);
void DecodeColumns(std::span<const std::uint8_t, kColumnBlockBytes> block, Settings& settings);

std::array<std::uint8_t, kRectangleBytes> EncodeRectangle(const StoredRectangle& rect);
StoredRectangle DecodeRectangle(std::span<const std::uint8_t, kRectangleBytes> block);

// Reads a REG_BINARY value over the first bytes of block. A missing value leaves the
// block as it is; a value of another type, or one longer than the block, is
// kInvalidData and leaves the block as it is too.
RegStatus ReadBlock(const RegKey& key, std::wstring_view name, std::span<std::uint8_t> block);

std::vector<std::uint8_t> ToBytes(std::span<const std::uint8_t> block);

}  // namespace tavrel
