#include "platform/win32/win32_registry.h"

#include "platform/win32/win_api.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/win32/handles.h"

namespace tavrel {
namespace {

using win32::UniqueHKey;

HKEY RootKey(Hive hive) {
  switch (hive) {
    case Hive::ClassesRoot: return HKEY_CLASSES_ROOT;
    case Hive::CurrentUser: return HKEY_CURRENT_USER;
    case Hive::LocalMachine: return HKEY_LOCAL_MACHINE;
    case Hive::Users: return HKEY_USERS;
  }
  return HKEY_CURRENT_USER;
}

RegStatus Status(LSTATUS code) { return {static_cast<long>(code)}; }

// Enumeration retries a name or value that outgrew its buffer; a key changed this often
// while it is read gives up on that entry rather than spin.
constexpr DWORD kMaxRetries = 8;

class Win32RegKeyHandle final : public RegKeyHandle {
 public:
  explicit Win32RegKeyHandle(UniqueHKey key) : key_(std::move(key)) {}

  std::optional<RegValue> GetValue(std::wstring_view name) const override {
    const std::wstring valueName(name);
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS rc = RegQueryValueExW(key_.get(), valueName.c_str(), nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return std::nullopt;
    // The value can grow between the size query and the read; the read then reports the
    // new size and is repeated.
    std::vector<std::uint8_t> data;
    do {
      data.resize(size);
      rc = RegQueryValueExW(key_.get(), valueName.c_str(), nullptr, &type, data.empty() ? nullptr : data.data(),
                            &size);
    } while (rc == ERROR_MORE_DATA);
    if (rc != ERROR_SUCCESS) return std::nullopt;
    data.resize(size);
    return RegValue::Raw(type, std::move(data));
  }

  std::vector<std::wstring> SubkeyNames() const override {
    std::vector<std::wstring> names;
    const RegKeyInfo info = Info();
    std::wstring buffer(static_cast<std::size_t>(info.maxSubkeyLength) + 1, L'\0');
    for (DWORD index = 0, retries = 0;;) {
      DWORD length = static_cast<DWORD>(buffer.size());
      const LSTATUS rc = RegEnumKeyExW(key_.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_MORE_DATA && ++retries < kMaxRetries) {  // a longer name was added since the size query
        buffer.resize(buffer.size() * 2);
        continue;
      }
      retries = 0;
      if (rc == ERROR_MORE_DATA) {
        ++index;
        continue;
      }
      if (rc != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS, or the key went away
      names.emplace_back(buffer.data(), length);
      ++index;
    }
    return names;
  }

  std::vector<std::pair<std::wstring, RegValue>> Values() const override {
    std::vector<std::pair<std::wstring, RegValue>> values;
    const RegKeyInfo info = Info();
    std::wstring name(static_cast<std::size_t>(info.maxValueNameLength) + 1, L'\0');
    std::vector<std::uint8_t> data(info.maxValueDataBytes);
    for (DWORD index = 0, retries = 0;;) {
      DWORD nameLength = static_cast<DWORD>(name.size());
      DWORD dataSize = static_cast<DWORD>(data.size());
      DWORD type = 0;
      const LSTATUS rc = RegEnumValueW(key_.get(), index, name.data(), &nameLength, nullptr, &type,
                                       data.empty() ? nullptr : data.data(), &dataSize);
      if (rc == ERROR_MORE_DATA && ++retries < kMaxRetries) {  // the value grew since the size query
        name.resize(name.size() * 2);
        data.resize(std::max<std::size_t>(data.size() * 2, dataSize));
        continue;
      }
      retries = 0;
      if (rc == ERROR_MORE_DATA) {  // still growing: leave this one out rather than loop on it
        ++index;
        continue;
      }
      if (rc != ERROR_SUCCESS) break;
      values.emplace_back(std::wstring(name.data(), nameLength),
                          RegValue::Raw(type, std::vector<std::uint8_t>(data.begin(), data.begin() + dataSize)));
      ++index;
    }
    return values;
  }

  RegKeyInfo Info() const override {
    DWORD subkeys = 0, maxSubkey = 0, values = 0, maxValueName = 0, maxValueData = 0;
    if (RegQueryInfoKeyW(key_.get(), nullptr, nullptr, nullptr, &subkeys, &maxSubkey, nullptr, &values,
                         &maxValueName, &maxValueData, nullptr, nullptr) != ERROR_SUCCESS) {
      return {};
    }
    return {subkeys, values, maxSubkey, maxValueName, maxValueData};
  }

  RegStatus SetValue(std::wstring_view name, const RegValue& value) override {
    const std::wstring valueName(name);
    return Status(RegSetValueExW(key_.get(), valueName.c_str(), 0, value.type,
                                 value.data.empty() ? nullptr : value.data.data(),
                                 static_cast<DWORD>(value.data.size())));
  }

  RegStatus DeleteValue(std::wstring_view name) override {
    const std::wstring valueName(name);
    return Status(RegDeleteValueW(key_.get(), valueName.c_str()));
  }

 private:
  UniqueHKey key_;
};

RegKey Wrap(UniqueHKey key) { return RegKey(std::make_unique<Win32RegKeyHandle>(std::move(key))); }

}  // namespace

RegStatus Win32Registry::Open(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) {
  key.Close();
  const std::wstring subkey(path);
  UniqueHKey opened;
  const LSTATUS rc = RegOpenKeyExW(RootKey(hive), subkey.c_str(), 0, access, opened.put());
  if (rc == ERROR_SUCCESS) key = Wrap(std::move(opened));
  return Status(rc);
}

RegStatus Win32Registry::Create(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) {
  key.Close();
  const std::wstring subkey(path);
  UniqueHKey created;
  const LSTATUS rc = RegCreateKeyExW(RootKey(hive), subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                     nullptr, created.put(), nullptr);
  if (rc == ERROR_SUCCESS) key = Wrap(std::move(created));
  return Status(rc);
}

RegStatus Win32Registry::DeleteTree(Hive hive, std::wstring_view path) {
  // An empty path would name the hive itself: never delete a whole hive's contents.
  if (path.empty()) return {ERROR_INVALID_PARAMETER};
  const std::wstring subkey(path);
  const HKEY root = RootKey(hive);
  // RegDeleteTreeW with a subkey deletes the key itself as well; should an implementation
  // leave the emptied key behind, it is removed here.
  const LSTATUS rc = RegDeleteTreeW(root, subkey.c_str());
  if (rc != ERROR_SUCCESS) return Status(rc);
  if (!KeyExists(hive, path)) return {};
  return Status(RegDeleteKeyW(root, subkey.c_str()));
}

bool Win32Registry::KeyExists(Hive hive, std::wstring_view path) {
  const std::wstring subkey(path);
  UniqueHKey opened;
  return RegOpenKeyExW(RootKey(hive), subkey.c_str(), 0, KEY_READ, opened.put()) == ERROR_SUCCESS;
}

}  // namespace tavrel
