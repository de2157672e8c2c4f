#include "app/command_state.h"

namespace tavrel {
namespace {

// Help only opens the help viewer beside the program; it touches neither list nor registry.
bool RunsDuringScan(Command c) { return c == Command::Help || c == Command::PopupHelp; }

}  // namespace

CommandUi CommandAvailability(Command c, const CommandState& state) {
  CommandUi ui;
  ui.enabled = state.wired[static_cast<std::size_t>(CommandIndex(c))] && (!state.scanning || RunsDuringScan(c));
  const int column = SearchColumnOfCommand(c);
  ui.checked = column >= 0 && column == state.searchColumn;
  return ui;
}

}  // namespace tavrel
