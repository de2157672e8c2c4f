#pragma once
// "tavrelc list": the main list as the program would fill it, printed for scripts.
#include <cstdio>

#include "cli/list_options.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/text_compare.h"

namespace tavrel::cli {

// The live registry and system of the machine, where the build has them.
struct LivePlatform {
  Registry* registry = nullptr;  // null: scanning needs --reg
  System* system = nullptr;
};

// Scans (the .reg files of the options loaded into a memory registry, else the live
// registry), writes the rows to out and the scan's status text as the last line to err.
// Returns the exit status: 0 done, 1 a .reg file could not be read, 2 nothing to scan.
int RunList(const ListOptions& options, const LivePlatform& live, const TextCompare& text, std::FILE* out,
            std::FILE* err);

}  // namespace tavrel::cli
