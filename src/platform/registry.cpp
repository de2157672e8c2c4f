/*
 * Maps hives to and from their names, forwards RegKey operations to its handle, and joins key
 * paths. A RegKey without a handle reads as empty and fails writes with kNotFound, so callers can
 * use a key that did not open without checking it first.
 */
#include "platform/registry.h"

#include "base/text.h"

namespace tavrel {

std::wstring_view HiveName(Hive hive) {
  switch (hive) {
    case Hive::ClassesRoot: return L"HKEY_CLASSES_ROOT";
    case Hive::CurrentUser: return L"HKEY_CURRENT_USER";
    case Hive::LocalMachine: return L"HKEY_LOCAL_MACHINE";
    case Hive::Users: return L"HKEY_USERS";
  }
  // A value outside the four enumerators gives an empty name.
  return L"";
}

std::optional<Hive> ParseHive(std::wstring_view name) {
  struct Entry {
    std::wstring_view longName, shortName;
    Hive hive;
  };
  static constexpr Entry kEntries[] = {
      {L"HKEY_CLASSES_ROOT", L"HKCR", Hive::ClassesRoot},
      {L"HKEY_CURRENT_USER", L"HKCU", Hive::CurrentUser},
      {L"HKEY_LOCAL_MACHINE", L"HKLM", Hive::LocalMachine},
      {L"HKEY_USERS", L"HKU", Hive::Users},
  };
  for (const auto& e : kEntries) {
    // Matching ignores case and accepts either form, so hkcu and HKEY_CURRENT_USER both give
    // CurrentUser.
    if (EqualsIgnoreCase(name, e.longName) || EqualsIgnoreCase(name, e.shortName)) return e.hive;
  }
  return std::nullopt;
}

std::optional<RegValue> RegKey::GetValue(std::wstring_view name) const {
  if (!handle_) return std::nullopt;
  return handle_->GetValue(name);
}

RegStatus RegKey::ReadText(std::wstring_view name, std::wstring& text) const {
  text.clear();
  const auto value = GetValue(name);
  // A missing value is success with empty text.
  if (!value) return {};
  // The text stays empty here because it was cleared first.
  if (!value->IsText()) return {RegStatus::kInvalidData};
  text = value->Text();
  return {};
}

std::wstring RegKey::TextOrEmpty(std::wstring_view name) const {
  std::wstring text;
  if (!ReadText(name, text).ok()) text.clear();
  return text;
}

std::vector<std::wstring> RegKey::SubkeyNames() const {
  if (!handle_) return {};
  return handle_->SubkeyNames();
}

std::vector<std::pair<std::wstring, RegValue>> RegKey::Values() const {
  if (!handle_) return {};
  return handle_->Values();
}

RegKeyInfo RegKey::Info() const {
  if (!handle_) return {};
  return handle_->Info();
}

RegStatus RegKey::SetValue(std::wstring_view name, const RegValue& value) {
  if (!handle_) return {RegStatus::kNotFound};
  return handle_->SetValue(name, value);
}

RegStatus RegKey::DeleteValue(std::wstring_view name) {
  if (!handle_) return {RegStatus::kNotFound};
  return handle_->DeleteValue(name);
}

RegKey Registry::OpenRead(Hive hive, std::wstring_view path) {
  RegKey key;
  // A failed Open leaves the caller an empty key, even if Open stored a handle before it failed.
  if (!Open(hive, path, kKeyRead, key).ok()) key.Close();
  return key;
}

std::wstring JoinKeyPath(std::wstring_view a, std::wstring_view b) {
  // Empty parts are skipped so the result has no leading or trailing backslash; A and B give A\B.
  if (a.empty()) return std::wstring(b);
  if (b.empty()) return std::wstring(a);
  std::wstring out(a);
  out += L'\\';
  out += b;
  return out;
}

}  // namespace tavrel
