#pragma once
// Everything the logic works with, passed explicitly: the ports, the row model, the
// settings and the program-wide state. The Win32 program owns one for its lifetime; tests
// build one over the memory platform.
#include <string>
#include <vector>

#include "app/settings.h"
#include "catalogue/association_list.h"
#include "catalogue/edit_ini.h"
#include "platform/icon.h"
#include "platform/main_view.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/text_compare.h"

namespace tavrel {

struct AppContext {
  Registry& registry;
  System& system;
  Prompter& prompter;
  const TextCompare& text;
  MainView& view;
  IconList& icons;  // the row icons (imIcon)
  AssociationList& rows;
  Settings& settings;

  WindowHandle mainWindow = 0;
  // PATH directories, each ending in a backslash; built once at start-up.
  std::vector<std::wstring> pathDirectories{};
  // The list's sort state: column + 1, negative for descending.
  int sortKey = 1;
  // Type-to-jump: the column it searches (0, 1, 2 or 4) and the characters typed since
  // the prefix was last emptied.
  int searchColumn = 0;
  std::wstring typedPrefix{};
  // Raised by the backup dialog's Cancel; a backup run and its batch-file wait stop on it.
  bool backupCancelled = false;
};

}  // namespace tavrel
