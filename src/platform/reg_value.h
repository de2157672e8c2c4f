#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Registry value types, numbered as Windows numbers them (REG_*).
enum class RegType : std::uint32_t {
  None = 0,
  String = 1,        // REG_SZ
  ExpandString = 2,  // REG_EXPAND_SZ
  Binary = 3,        // REG_BINARY
  Dword = 4,         // REG_DWORD (little-endian)
  DwordBigEndian = 5,
  Link = 6,
  MultiString = 7,
  Qword = 11,
};

// One value exactly as the registry stores it: a type number and raw bytes. Strings are
// UTF-16LE with their terminating NUL, as RegSetValueExW stores them.
struct RegValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;

  static RegValue String(std::wstring_view text);
  static RegValue ExpandString(std::wstring_view text);
  static RegValue Dword(std::uint32_t number);
  static RegValue Binary(std::vector<std::uint8_t> bytes);
  static RegValue Raw(std::uint32_t type, std::vector<std::uint8_t> bytes);

  RegType Type() const { return static_cast<RegType>(type); }
  // REG_SZ or REG_EXPAND_SZ: the only types that read as text.
  bool IsText() const;
  // The UTF-16 text up to the first NUL (for text types; other types decode their bytes too).
  std::wstring Text() const;

  friend bool operator==(const RegValue&, const RegValue&) = default;
};

}  // namespace tavrel
