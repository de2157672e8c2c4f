#include "regwrite/reg_script.h"

#include <cassert>

#include "catalogue/definitions.h"
#include "platform/regfile/reg_file.h"

namespace tavrel {
namespace {

bool BreaksLine(wchar_t c) { return c == L'\r' || c == L'\n' || c == L'\0'; }

std::wstring Concat(std::wstring_view a, std::wstring_view b, std::wstring_view c) {
  std::wstring out;
  out.reserve(a.size() + b.size() + c.size());
  out.append(a).append(b).append(c);
  return out;
}

}  // namespace

std::wstring EscapeRegString(std::wstring_view value) {
  std::wstring out;
  out.reserve(value.size());
  for (wchar_t c : value) {
    if (c == L'\\' || c == L'"') out.push_back(L'\\');
    out.push_back(c);
  }
  return out;
}

RegScript::RegScript() {
  lines_.emplace_back(kRegFileHeader);
  lines_.emplace_back();
}

RegScript& RegScript::AddKey(std::wstring_view path) {
  Check(path);
  StartBlock(Concat(kRegMachineClassesOpen, path, L"]"));
  inKeyBlock_ = true;
  return *this;
}

RegScript& RegScript::AddDefaultValue(std::wstring_view value) {
  Check(value);
  AddValueLine(Concat(L"@=\"", EscapeRegString(value), L"\""));
  return *this;
}

RegScript& RegScript::AddDeleteValue(std::wstring_view name) {
  Check(name);
  // A value name is a quoted string like any other; the names the program deletes
  // ("FriendlyTypeName") come out unchanged.
  AddValueLine(Concat(L"\"", EscapeRegString(name), L"\"=-"));
  return *this;
}

RegScript& RegScript::AddDeleteKey(std::wstring_view path) {
  Check(path);
  StartBlock(Concat(kRegMachineClassesDelete, path, L"]"));
  return *this;
}

RegScript& RegScript::AddDeleteClassesRootKey(std::wstring_view path) {
  Check(path);
  StartBlock(Concat(kRegClassesRootDelete, path, L"]"));
  return *this;
}

void RegScript::StartBlock(std::wstring line) {
  // The previous block's closing empty line; the last block's is added by Lines().
  if (blockOpen_) lines_.emplace_back();
  lines_.push_back(std::move(line));
  blockOpen_ = true;
  inKeyBlock_ = false;
}

void RegScript::AddValueLine(std::wstring line) {
  // A value line after a deletion line would apply to no key at all.
  assert(inKeyBlock_ && "a value line belongs to a key block");
  lines_.push_back(std::move(line));
}

void RegScript::Check(std::wstring_view text) {
  if (unsafe_) return;
  for (wchar_t c : text) {
    if (BreaksLine(c)) {
      unsafe_ = std::wstring(text);
      return;
    }
  }
}

std::vector<std::wstring> RegScript::Lines() const {
  std::vector<std::wstring> lines = lines_;
  if (blockOpen_) lines.emplace_back();
  return lines;
}

std::optional<std::vector<std::uint8_t>> RegScript::FileBytes() const {
  if (unsafe_) return std::nullopt;
  return EncodeRegLines(Lines());
}

}  // namespace tavrel
