#pragma once
// Whether a command can run and whether its menu entry is ticked: one pure function of a
// plain state struct, so that menus, toolbar, accelerators and the dispatch agree.
#include <array>

#include "app/commands.h"

namespace tavrel {

struct CommandState {
  // Commands that have a handler. The others stay visible and disabled.
  std::array<bool, kCommandCount> wired{};
  // A registry scan is running: it lets window messages through, and no command may
  // act on the half-filled list or start a second scan meanwhile.
  bool scanning = false;
  // The list column of type-to-jump (0, 1, 2 or 4).
  int searchColumn = 0;
};

struct CommandUi {
  bool enabled = false;
  bool checked = false;
};

CommandUi CommandAvailability(Command c, const CommandState& state);

}  // namespace tavrel
