#pragma once
// A registry script: the .reg text that regedit.exe imports, elevated, for changes to the
// machine hive's classes. Callers add whole blocks through typed methods, so every line has
// one of the few forms the program writes and the block structure is always right.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The value as a .reg string literal's contents: a backslash becomes two backslashes and a
// double quote becomes a backslash and the quote; nothing else changes.
std::wstring EscapeRegString(std::wstring_view value);

class RegScript {
 public:
  // A script starts with the header line and one empty line.
  RegScript();

  // Key block: "[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\<path>]", which creates the key, followed
  // by the value lines added after it. Every AddKey must be followed by one or two value lines.
  RegScript& AddKey(std::wstring_view path);
  // @="<escaped value>": the default value of the key opened by the last AddKey.
  RegScript& AddDefaultValue(std::wstring_view value);
  // "<name>"=-: deletes the named value of the key opened by the last AddKey.
  RegScript& AddDeleteValue(std::wstring_view name);
  // Deletion block "[-HKEY_LOCAL_MACHINE\SOFTWARE\Classes\<path>]": the key with its subkeys.
  RegScript& AddDeleteKey(std::wstring_view path);
  // Deletion block "[-HKEY_CLASSES_ROOT\<path>]": the key as the merged view shows it.
  RegScript& AddDeleteClassesRootKey(std::wstring_view path);

  // Every line without its line break; the last one is the empty line closing the last block.
  std::vector<std::wstring> Lines() const;

  // The first key path, value or value name that cannot stand inside one line because it
  // holds CR, LF or NUL. A script with such text is never written: the text would become
  // lines of its own in a file that runs with administrator rights.
  const std::optional<std::wstring>& UnsafeText() const { return unsafe_; }

  // The file form: UTF-16LE with a byte-order mark, CR LF after every line. Nothing for a
  // script with unsafe text.
  std::optional<std::vector<std::uint8_t>> FileBytes() const;

 private:
  void StartBlock(std::wstring line);
  void AddValueLine(std::wstring line);
  void Check(std::wstring_view text);

  std::vector<std::wstring> lines_;
  bool inKeyBlock_ = false;
  bool blockOpen_ = false;
  std::optional<std::wstring> unsafe_;
};

}  // namespace tavrel
