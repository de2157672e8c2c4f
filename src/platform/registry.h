#pragma once
// The registry port. Logic opens one key at a time through a Registry and holds it in a
// RegKey, which closes it on destruction. MemoryRegistry (memory/) models Windows for the
// tests and for offline .reg scans; Win32Registry (win32/) is advapi32.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reg_value.h"

namespace tavrel {

enum class Hive { ClassesRoot, CurrentUser, LocalMachine, Users };

// Hive names as regedit writes them ("HKEY_CURRENT_USER") and back; the short forms
// ("HKCU") are accepted too.
std::wstring_view HiveName(Hive hive);
std::optional<Hive> ParseHive(std::wstring_view name);

// Access masks as Windows numbers them; only these are asked for.
inline constexpr std::uint32_t kKeyRead = 0x20019;       // KEY_READ
inline constexpr std::uint32_t kKeyWrite = 0x20006;      // KEY_WRITE
inline constexpr std::uint32_t kKeyAllAccess = 0xF003F;  // KEY_ALL_ACCESS

// A Win32 error code (ERROR_*); 0 is success.
struct [[nodiscard]] RegStatus {
  long code = 0;
  bool ok() const { return code == 0; }
  explicit operator bool() const { return ok(); }
  friend bool operator==(const RegStatus&, const RegStatus&) = default;

  static constexpr long kSuccess = 0;
  static constexpr long kNotFound = 2;        // ERROR_FILE_NOT_FOUND
  static constexpr long kAccessDenied = 5;    // ERROR_ACCESS_DENIED
  static constexpr long kInvalidData = 13;    // ERROR_INVALID_DATA: a value of the wrong type
  static constexpr long kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
  static constexpr long kCannotOpen = 1011;   // ERROR_CANTOPEN
  static constexpr long kCannotWrite = 1013;  // ERROR_CANTWRITE
  static constexpr long kKeyDeleted = 1018;   // ERROR_KEY_DELETED
};

struct RegKeyInfo {
  std::uint32_t subkeys = 0;
  std::uint32_t values = 0;
  std::uint32_t maxSubkeyLength = 0;    // characters, without NUL
  std::uint32_t maxValueNameLength = 0;  // characters, without NUL
  std::uint32_t maxValueDataBytes = 0;
};

// What an implementation provides for one open key.
class RegKeyHandle {
 public:
  virtual ~RegKeyHandle() = default;
  virtual std::optional<RegValue> GetValue(std::wstring_view name) const = 0;
  virtual std::vector<std::wstring> SubkeyNames() const = 0;
  virtual std::vector<std::pair<std::wstring, RegValue>> Values() const = 0;
  virtual RegKeyInfo Info() const = 0;
  virtual RegStatus SetValue(std::wstring_view name, const RegValue& value) = 0;
  virtual RegStatus DeleteValue(std::wstring_view name) = 0;
};

// A move-only open key; an empty RegKey is a key that did not open. Every operation on
// an empty key reads as empty and writes fail with kNotFound.
class RegKey {
 public:
  RegKey() = default;
  explicit RegKey(std::unique_ptr<RegKeyHandle> handle) : handle_(std::move(handle)) {}
  RegKey(RegKey&&) noexcept = default;
  RegKey& operator=(RegKey&&) noexcept = default;
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  explicit operator bool() const { return IsOpen(); }
  void Close() { handle_.reset(); }

  // The value, or nothing when the key or the value is missing.
  std::optional<RegValue> GetValue(std::wstring_view name) const;
  // Text of a REG_SZ/REG_EXPAND_SZ value; a missing value reads as empty text with
  // success; a value of another type gives kInvalidData and empty text.
  RegStatus ReadText(std::wstring_view name, std::wstring& text) const;
  // ReadText for callers that treat every failure as empty text.
  std::wstring TextOrEmpty(std::wstring_view name) const;
  // The default (unnamed) value as text, or empty.
  std::wstring DefaultText() const { return TextOrEmpty(L""); }

  // Subkey names in the registry's enumeration order.
  std::vector<std::wstring> SubkeyNames() const;
  // Values in the registry's enumeration order (creation order).
  std::vector<std::pair<std::wstring, RegValue>> Values() const;
  RegKeyInfo Info() const;

  RegStatus SetValue(std::wstring_view name, const RegValue& value);
  RegStatus SetText(std::wstring_view name, std::wstring_view text) { return SetValue(name, RegValue::String(text)); }
  RegStatus DeleteValue(std::wstring_view name);

 private:
  std::unique_ptr<RegKeyHandle> handle_;
};

// Paths are relative to the hive, parts separated by one backslash, no leading or trailing
// backslash; an empty path is the hive's root.
class Registry {
 public:
  virtual ~Registry() = default;

  // Opens an existing key with the given access mask. Missing: kNotFound.
  virtual RegStatus Open(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) = 0;
  // Opens the key, creating it and any missing parents.
  virtual RegStatus Create(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) = 0;
  // Deletes the key with all its subkeys and values. A missing key gives kNotFound.
  virtual RegStatus DeleteTree(Hive hive, std::wstring_view path) = 0;
  // A read-only existence test.
  virtual bool KeyExists(Hive hive, std::wstring_view path) = 0;

  // Convenience over Open: the opened key, or an empty one.
  RegKey OpenRead(Hive hive, std::wstring_view path);
};

// Joins key path parts with single backslashes, skipping empty parts.
std::wstring JoinKeyPath(std::wstring_view a, std::wstring_view b);

}  // namespace tavrel
