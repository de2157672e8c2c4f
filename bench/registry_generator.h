#pragma once
// A registry shaped like a well-used Windows 11 machine, for the scan benchmarks and for
// timing tavrelc under Wine: thousands of extensions and class keys, per-user overrides
// and UserChoice keys, and many rows sharing a few icon files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/regfile/reg_file.h"

namespace tavrel::bench {

struct RegistryShape {
  int machineExtensions = 4000;
  int machineClasses = 12000;  // ProgIDs and CLSID-like keys
  int userExtensions = 600;
  int userClasses = 1500;
  int userChoices = 400;
  std::uint64_t seed = 20240611;
};

struct GeneratedRegistry {
  RegFile file;
  // The icon resources that exist, as resolved paths (the memory system's defaults:
  // SystemRoot C:\Windows, Path C:\Windows\system32;C:\Windows) with their indexes.
  std::vector<std::pair<std::wstring, int>> icons;
  // Programs that exist but were not given icons of their own.
  std::vector<std::wstring> plainFiles;
};

GeneratedRegistry GenerateRegistry(const RegistryShape& shape);

}  // namespace tavrel::bench
