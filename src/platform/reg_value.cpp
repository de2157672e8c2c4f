/*
 * Builds RegValues in their stored byte form, either UTF-16LE text with a NUL terminator or
 * little-endian DWORDs, and reads text back up to the first NUL.
 */
#include "platform/reg_value.h"

#include "base/text.h"

namespace tavrel {
namespace {

RegValue TextValue(RegType type, std::wstring_view text) {
  RegValue v;
  v.type = static_cast<std::uint32_t>(type);
  v.data = ToUtf16Le(text);
  // Two zero bytes make the single UTF-16 terminator, so "ab" stores six bytes.
  v.data.push_back(0);
  v.data.push_back(0);
  return v;
}

}  // namespace

RegValue RegValue::String(std::wstring_view text) { return TextValue(RegType::String, text); }
RegValue RegValue::ExpandString(std::wstring_view text) { return TextValue(RegType::ExpandString, text); }

RegValue RegValue::Dword(std::uint32_t number) {
  RegValue v;
  v.type = static_cast<std::uint32_t>(RegType::Dword);
  // The least significant byte comes first, so 0x1A2B becomes 2B 1A 00 00.
  for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<std::uint8_t>((number >> (8 * i)) & 0xFF));
  return v;
}

RegValue RegValue::Binary(std::vector<std::uint8_t> bytes) { return Raw(static_cast<std::uint32_t>(RegType::Binary), std::move(bytes)); }

RegValue RegValue::Raw(std::uint32_t type, std::vector<std::uint8_t> bytes) {
  RegValue v;
  v.type = type;
  v.data = std::move(bytes);
  return v;
}

bool RegValue::IsText() const { return Type() == RegType::String || Type() == RegType::ExpandString; }

std::wstring RegValue::Text() const {
  std::wstring text = FromUtf16Le(data.data(), data.size());
  const auto nul = text.find(L'\0');
  // Data without a NUL decodes whole, and an embedded NUL cuts the text there.
  if (nul != std::wstring::npos) text.resize(nul);
  return text;
}

}  // namespace tavrel
