/*
 * Converts Settings and window rectangles to and from fixed-size little-endian byte blocks, and
 * reads a binary registry value into such a block. A caller encodes the current values first, lets
 * ReadBlock overwrite the leading bytes, then decodes. Bytes that the stored value does not cover
 * therefore keep their current values.
 */
#include "app/settings_blocks.h"

#include <algorithm>

namespace tavrel {
namespace {

void PutInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  // Byte i takes bits 8i to 8i+7, so -1 is written as four 0xFF bytes.
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t GetInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  // The cast back to int32 restores negative values written by PutInt32.
  return static_cast<std::int32_t>(u);
}

}  // namespace

std::array<std::uint8_t, kSwitchBlockBytes> EncodeSwitches(const Settings& settings) {
  std::array<std::uint8_t, kSwitchBlockBytes> block{};
  block[0] = settings.showIcons ? 1 : 0;
  // Bytes 1 to 3 carry the reserved switch bytes through unchanged, and the read scope fills bytes
  // 4 to 7.
  std::copy(settings.switchReserved.begin(), settings.switchReserved.end(), block.begin() + 1);
  PutInt32(block, 4, settings.readScope);
  return block;
}

void DecodeSwitches(std::span<const std::uint8_t, kSwitchBlockBytes> block, Settings& settings) {
  settings.showIcons = block[0] != 0;
  std::copy(block.begin() + 1, block.begin() + 4, settings.switchReserved.begin());
  settings.readScope = GetInt32(block, 4);
}

std::array<std::uint8_t, kColumnBlockBytes> EncodeColumns(const Settings& settings) {
  std::array<std::uint8_t, kColumnBlockBytes> block{};
  // Word i fills bytes 4i to 4i+3. The settings store's static_assert ties the 21 words to this
  // 84-byte block.
  for (std::size_t i = 0; i < settings.columnWords.size(); ++i) PutInt32(block, 4 * i, settings.columnWords[i]);
  return block;
}

void DecodeColumns(std::span<const std::uint8_t, kColumnBlockBytes> block, Settings& settings) {
  for (std::size_t i = 0; i < settings.columnWords.size(); ++i) settings.columnWords[i] = GetInt32(block, 4 * i);
}

std::array<std::uint8_t, kRectangleBytes> EncodeRectangle(const StoredRectangle& rect) {
  std::array<std::uint8_t, kRectangleBytes> block{};
  PutInt32(block, 0, rect.left);
  PutInt32(block, 4, rect.top);
  PutInt32(block, 8, rect.width);
  PutInt32(block, 12, rect.height);
  return block;
}

StoredRectangle DecodeRectangle(std::span<const std::uint8_t, kRectangleBytes> block) {
  return {GetInt32(block, 0), GetInt32(block, 4), GetInt32(block, 8), GetInt32(block, 12)};
}

RegStatus ReadBlock(const RegKey& key, std::wstring_view name, std::span<std::uint8_t> block) {
  const auto value = key.GetValue(name);
  if (!value) return {};
  // The registry is outside input: only bytes that fit the block are taken.
  if (value->Type() != RegType::Binary || value->data.size() > block.size()) return {RegStatus::kInvalidData};
  // A shorter value overwrites only its own length of the block.
  std::copy(value->data.begin(), value->data.end(), block.begin());
  return {};
}

std::vector<std::uint8_t> ToBytes(std::span<const std::uint8_t> block) {
  return {block.begin(), block.end()};
}

}  // namespace tavrel
