/*
 * Builds TestPlatform. The AppContext is bound to the members, and the backup folder gets its
 * first-run default under the personal special folder. The system is connected to the registry so
 * that its regedit imports land there.
 */
#include "support/test_platform.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/regfile/reg_file.h"

namespace tavrel {

TestPlatform::TestPlatform()
    : ctx{registry, system, prompter, text, view, icons, rows, settings} {
  ctx.mainWindow = kTestMainWindow;
  settings.backupFolder = system.SpecialFolderPath(kCsidlPersonal) + L"\\Tavrel";
  system.ConnectRegistry(registry);
}

void TestPlatform::LoadReg(std::wstring_view text) {
  const RegFileStatus status = LoadRegText(registry, text);
  // The failure is nonfatal, so the test goes on; the message gives the parser's line and reason.
  if (!status.ok()) ADD_FAILURE() << "LoadReg, line " << status.line << ": " << ToUtf8(status.reason);
}

}  // namespace tavrel
