#pragma once
// What the memory platform's regedit.exe does with its parameters and a .reg file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class Registry;

struct RegeditCommandLine {
  bool silent = false;                // "/s" was given
  std::vector<std::wstring> files;    // the files to import, in order
  std::wstring rejectedSwitch;        // the first switch regedit does not know; empty if none
};

// Reads regedit's parameters. "/s" and "-s" (any case) are the only switches known here;
// like Wine's regedit, any other switch ("/i") makes regedit refuse the whole command.
RegeditCommandLine ParseRegeditParameters(std::wstring_view parameters);

// What regedit did with one file.
struct RegeditImport {
  std::wstring file;
  bool applied = false;  // every block carried out without error
  std::wstring error;    // the parse error (with its line) or the first failed block
};

// Parses the .reg file's bytes and applies them to the registry.
RegeditImport ImportRegFileBytes(Registry& registry, std::wstring_view file,
                                 const std::vector<std::uint8_t>& bytes);

}  // namespace tavrel
