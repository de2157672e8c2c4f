/*
 * Splits regedit's parameters into files, the silent flag and the first unknown switch, which a
 * caller can use to refuse the command.
 */
#include "platform/memory/regedit_simulator.h"

#include "base/text.h"
#include "platform/memory/command_line.h"

namespace tavrel {

RegeditCommandLine ParseRegeditParameters(std::wstring_view parameters) {
  RegeditCommandLine out;
  for (auto& arg : SplitCommandLine(parameters)) {
    // An empty argument counts as a file, not a switch.
    const bool isSwitch = !arg.empty() && (arg[0] == L'/' || arg[0] == L'-');
    if (!isSwitch) {
      out.files.push_back(std::move(arg));
    } else if (EqualsIgnoreCase(arg.substr(1), L"s")) {
      out.silent = true;
    } else if (out.rejectedSwitch.empty()) {
      out.rejectedSwitch = std::move(arg);
    }
  }
  return out;
}

}  // namespace tavrel
