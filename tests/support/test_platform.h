#pragma once
// The memory platform assembled for a logic test: every port, the row model, the
// settings and an AppContext over them. The settings are as LoadSettings leaves them on
// a first run (the backup folder defaulted), and the system's regedit imports into the
// registry.
//
//   TestPlatform t;
//   t.LoadReg(LR"([HKEY_LOCAL_MACHINE\Software\Classes\.txt]
//   @="txtfile")");
//   t.prompter.ExpectBox(BoxResult::Ok);
//   SomeOperation(t.ctx);
#include <string_view>

#include "app/app_context.h"
#include "app/settings.h"
#include "catalogue/association_list.h"
#include "platform/memory/memory_icon_list.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_system.h"
#include "platform/memory/memory_text_compare.h"
#include "support/recording_main_view.h"
#include "support/scripted_prompter.h"

namespace tavrel {

inline constexpr WindowHandle kTestMainWindow = 0x10010;

class TestPlatform {
 public:
  TestPlatform();
  TestPlatform(const TestPlatform&) = delete;
  TestPlatform& operator=(const TestPlatform&) = delete;

  // Applies .reg text (with or without the header line) to the registry; a parse or
  // apply error fails the test with its line number.
  void LoadReg(std::wstring_view text);

  MemoryRegistry registry;
  MemorySystem system;
  ScriptedPrompter prompter;
  MemoryTextCompare text;
  MemoryIconList icons;
  RecordingMainView view;
  AssociationList rows;
  Settings settings;
  AppContext ctx;
};

}  // namespace tavrel
