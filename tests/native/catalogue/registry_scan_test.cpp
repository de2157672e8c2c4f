/*
 * Tests ReloadRegistry, which rebuilds the association list from the per-user and machine hives.
 * It makes one row per extension plus the file-type rows that the read scope allows, sorts the
 * rows by extension, and writes a status line with both counts. Each test loads .reg text into the
 * memory registry, reloads with a chosen scope and compares the column texts, the icon images and
 * the view's recorded status, cursor and visibility. A wrapping registry that throws shows that a
 * failed scan still restores the view and keeps the rows read so far.
 */
#include "catalogue/registry_scan.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "catalogue/reload.h"
#include "catalogue_fixture.h"

namespace tavrel {
namespace {

using Table = std::vector<std::vector<std::wstring>>;

class RegistryScanTest : public CatalogueTest {
 protected:
  // The scope goes into settings first, since ReloadRegistry reads it from there.
  void Reload(int readScope) {
    settings.readScope = readScope;
    ReloadRegistry(ctx);
  }
  // Rows with an empty extension are the file-type-only rows.
  std::vector<std::wstring> FileTypeRows() const {
    std::vector<std::wstring> names;
    for (const auto& row : rows.Rows()) {
      if (row.extension.empty()) names.push_back(row.FileType());
    }
    return names;
  }
};

// One registry that shows every rule of which row wins.
constexpr std::wstring_view kWinners = LR"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.chosen\UserChoice]
"ProgId"="ChosenType"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.chosen\OpenWithList]
"a"="other.exe"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\noDot\UserChoice]
"ProgId"="ChosenType"
[HKEY_LOCAL_MACHINE\Software\Classes\.chosen]
@="MachineType"
[HKEY_LOCAL_MACHINE\Software\Classes\ChosenType]
@="Chosen"
[HKEY_LOCAL_MACHINE\Software\Classes\ChosenType\shell\open\command]
@="chosen.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\MachineType]
@="Machine"
[HKEY_LOCAL_MACHINE\Software\Classes\MachineType\shell\open\command]
@="machine.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\.both]
@="MachineType"
[HKEY_CURRENT_USER\Software\Classes\.BOTH]
@="UserType"
[HKEY_CURRENT_USER\Software\Classes\UserType]
@="User"
[HKEY_CURRENT_USER\Software\Classes\UserType\shell\edit\command]
@="user.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\Shared]
@="Shared machine"
[HKEY_LOCAL_MACHINE\Software\Classes\Shared\shell\open\command]
@="shared.exe %1"
[HKEY_CURRENT_USER\Software\Classes\SHARED]
@="Shared user"
[HKEY_CURRENT_USER\Software\Classes\SHARED\shell\open\command]
@="shared-user.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\.mach]
@="MachineType"
[HKEY_LOCAL_MACHINE\Software\Classes\Hidden]
@="Machine only, per-user key without command"
[HKEY_LOCAL_MACHINE\Software\Classes\Hidden\shell\open\command]
@="hidden.exe"
[HKEY_CURRENT_USER\Software\Classes\hidden]
[HKEY_LOCAL_MACHINE\Software\Classes\Applications\app.exe\shell\open\command]
@="app.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\Applications\shell\open\command]
@="applications.exe"
[HKEY_LOCAL_MACHINE\Software\Classes\Lonely]
@="Lonely type"
[HKEY_LOCAL_MACHINE\Software\Classes\Lonely\shell\open\command]
@="lonely.exe %1"
)";

TEST_F(RegistryScanTest, WhichRowWins) {
  // The UserChoice beats the classes; the per-user .BOTH beats the machine one; types
  // named by shown extensions get no row; the per-user SHARED hides the machine one and
  // the per-user "hidden", though it has no command, hides the machine "Hidden"; neither
  // Applications nor the FileExts key without a dot give rows.
  LoadReg(kWinners);
  // Scope 1 makes file-type rows only for types that have a command.
  Reload(1);
  // File-type rows come first in scan order, the per-user SHARED before the machine Lonely, and
  // extension rows follow sorted. .BOTH keeps its per-user spelling, .chosen takes ChosenType from
  // UserChoice instead of MachineType, and MachineType, UserType and ChosenType get no rows of
  // their own.
  const Table expected = {
      {L"", L"SHARED", L"Shared user", L"open", L"shared-user.exe %1", L"", L"P"},
      {L"", L"Lonely", L"Lonely type", L"open", L"lonely.exe %1", L"", L"A"},
      {L".BOTH", L"UserType", L"User", L"edit", L"user.exe %1", L"", L"P PP"},
      {L".chosen", L"ChosenType", L"Chosen", L"open", L"chosen.exe %1", L"", L"P PA"},
      {L".mach", L"MachineType", L"Machine", L"open", L"machine.exe %1", L"", L"A"},
  };
  EXPECT_EQ(Columns(), expected);
  // The status counts the two file-type rows and the three extension rows of the table.
  EXPECT_EQ(view.Status(), L"ファイルタイプのみ2行, 拡張子3行 読み込みました.");
}

TEST_F(RegistryScanTest, ReadScopeChoosesTheFileTypeRows) {
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.txt]
@="txtfile"
[HKEY_LOCAL_MACHINE\Software\Classes\txtfile\shell\open\command]
@="notepad.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\WithCommand\shell\open\command]
@="run.exe"
[HKEY_LOCAL_MACHINE\Software\Classes\EmptyCommand\shell\open\command]
@=""
[HKEY_LOCAL_MACHINE\Software\Classes\NoShell]
@="no shell"
)");
  using Names = std::vector<std::wstring>;
  struct Case {
    int readScope;
    Names fileTypes;
  };
  // Scopes 0 and -1 give no file-type rows, and 1 keeps only WithCommand. Scopes 2 and 3 also add
  // a type without a shell key and a type whose command is empty. txtfile never gets its own row,
  // because .txt names it.
  const Case cases[] = {
      {0, {}},
      {-1, {}},
      {1, {L"WithCommand"}},
      {2, {L"EmptyCommand", L"NoShell", L"WithCommand"}},
      {3, {L"EmptyCommand", L"NoShell", L"WithCommand"}},
  };
  for (const auto& c : cases) {
    Reload(c.readScope);
    EXPECT_EQ(FileTypeRows(), c.fileTypes) << "ReadScope " << c.readScope;
    EXPECT_NE(FindRow(L".txt", L"txtfile"), nullptr) << "ReadScope " << c.readScope;
  }
  Reload(2);
  // A type without a shell key shows " -" as its action, while an empty command still names its
  // verb.
  EXPECT_EQ(FindRow(L"", L"NoShell")->sub[kAction], L" -");
  EXPECT_EQ(FindRow(L"", L"EmptyCommand")->sub[kAction], L"open");
}

TEST_F(RegistryScanTest, UserChoiceNamingAMissingProgIdIsCountedButGetsNoRow) {
  LoadReg(LR"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.gone\UserChoice]
"ProgId"="Uninstalled.App"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.blank\UserChoice]
"ProgId"=""
[HKEY_LOCAL_MACHINE\Software\Classes\.gone]
@="gonefile"
[HKEY_LOCAL_MACHINE\Software\Classes\.blank]
@="blankfile"
)");
  // .gone is counted among the extensions but gets no row, because its UserChoice ProgId key does
  // not exist. .blank's empty ProgId falls back to the machine type blankfile, whose missing key
  // leaves the other columns empty.
  Reload(1);
  EXPECT_EQ(Columns(), (Table{{L".blank", L"blankfile", L"", L"", L"", L"", L"A"}}));
  EXPECT_EQ(view.Status(), L"ファイルタイプのみ0行, 拡張子2行 読み込みました.");
}

TEST_F(RegistryScanTest, ExtensionRowDetailsComeFromTheFileTypeOrTheExtensionKey) {
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.own]
@=""
"FriendlyTypeName"="@own.dll,-1"
[HKEY_LOCAL_MACHINE\Software\Classes\.own\shell\play\command]
@="player.exe \"%1\""
[HKEY_LOCAL_MACHINE\Software\Classes\.own\DefaultIcon]
@="player.exe,1"
[HKEY_LOCAL_MACHINE\Software\Classes\.orphan]
@="NoSuchType"
[HKEY_LOCAL_MACHINE\Software\Classes\.odd]
@=dword:00000007
[HKEY_LOCAL_MACHINE\Software\Classes\.bare]
)");
  system.SetIndirectString(L"@own.dll,-1", L"自前の種類");
  // With an empty default, .own's own FriendlyTypeName (resolved through the indirect string),
  // shell verb and DefaultIcon fill the row. A type naming a missing key gives only that name, and
  // a DWORD default gives no type at all.
  Reload(2);
  const Table expected = {
      {L".bare", L"", L"", L"", L"", L"", L"A"},
      {L".odd", L"", L"", L"", L"", L"", L"A"},
      {L".orphan", L"NoSuchType", L"", L"", L"", L"", L"A"},
      {L".own", L"", L"自前の種類", L"play", L"player.exe \"%1\"", L"player.exe,1", L"A"},
  };
  EXPECT_EQ(Columns(), expected);
}

TEST_F(RegistryScanTest, FileTypesSharingAFriendlyTypeNameEachGetTheirOwnFallback) {
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\One]
@="First default"
"FriendlyTypeName"="@shared.dll,-1"
[HKEY_LOCAL_MACHINE\Software\Classes\Two]
@="Second default"
"FriendlyTypeName"="@shared.dll,-1"
[HKEY_LOCAL_MACHINE\Software\Classes\Three]
@="Third default"
"FriendlyTypeName"="@known.dll,-7"
[HKEY_LOCAL_MACHINE\Software\Classes\Four]
"FriendlyTypeName"="@known.dll,-7"
)");
  // Only "@known.dll,-7" resolves. One and Two, whose shared name does not resolve, each fall back
  // to their own default value, while Four has no default and still gets the resolved name.
  system.SetIndirectString(L"@known.dll,-7", L"既知の種類");
  Reload(2);
  EXPECT_EQ(FindRow(L"", L"One")->sub[kDescription], L"First default");
  EXPECT_EQ(FindRow(L"", L"Two")->sub[kDescription], L"Second default");
  EXPECT_EQ(FindRow(L"", L"Three")->sub[kDescription], L"既知の種類");
  EXPECT_EQ(FindRow(L"", L"Four")->sub[kDescription], L"既知の種類");
}

TEST_F(RegistryScanTest, AnEmptyRegistryGivesNoRowsAndZeroCounts) {
  // With no keys the list stays empty and both counts are 0.
  Reload(2);
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(view.Status(), L"ファイルタイプのみ0行, 拡張子0行 読み込みました.");
}

TEST_F(RegistryScanTest, TheFinalSortIsByExtensionAndKeepsTheScanOrderOfEqualCaptions) {
  // Enumeration is by upper-cased name; the file-type rows keep that order (per-user
  // hive first) under the stable sort, and come before every extension.
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.b]
[HKEY_LOCAL_MACHINE\Software\Classes\.A]
[HKEY_CURRENT_USER\Software\Classes\.c]
[HKEY_LOCAL_MACHINE\Software\Classes\Zeta]
[HKEY_LOCAL_MACHINE\Software\Classes\alpha]
[HKEY_CURRENT_USER\Software\Classes\Mid]
)");
  // The sort key starts at -3 and there is no focused row; the reload sets the key back to 1.
  ctx.sortKey = -3;
  rows.SetFocus(-1);
  Reload(2);
  std::vector<std::wstring> order;
  for (const auto& row : rows.Rows()) order.push_back(row.extension + L"|" + row.FileType());
  // Traced: the per-user Mid comes first. The machine alpha precedes Zeta because ALPHA sorts
  // before ZETA. The extensions .A, .b and .c are ordered regardless of case and of hive.
  EXPECT_EQ(order, (std::vector<std::wstring>{L"|Mid", L"|alpha", L"|Zeta", L".A|", L".b|", L".c|"}));
  EXPECT_EQ(ctx.sortKey, 1);
}

TEST_F(RegistryScanTest, ReloadHidesTheListAndRestoresIt) {
  LoadReg(kWinners);
  // The small-icon width is reported as 0, which the reload replaces with 16.
  system.SetSystemMetric(kSmCxSmIcon, 0);
  // A row present before the reload is gone after it.
  InsertRow(rows, -1, 7, {L".old"});
  Reload(1);
  // The first status is the reading message. The cursor goes busy and then back, and the list is
  // hidden and then shown, with exactly one update bracket that closes.
  EXPECT_EQ(view.StatusHistory().front(), L"レジストリ読み込み中...");
  EXPECT_EQ(view.CursorHistory(), (std::vector<bool>{true, false}));
  EXPECT_EQ(view.VisibilityHistory(), (std::vector<bool>{false, true}));
  EXPECT_EQ(view.UpdateDepth(), 0);
  EXPECT_EQ(view.BeginUpdateCalls(), 1);
  EXPECT_GE(view.FocusListCalls(), 1);
  EXPECT_EQ(view.IconWidth(), 16) << "a small-icon width below 1 becomes 16";
  EXPECT_EQ(icons.ResetSizes().back(), 16);
  // Messages are processed twice during one reload.
  EXPECT_EQ(system.ProcessMessagesCalls(), 2);
  EXPECT_EQ(FindRow(L".old", L""), nullptr);
  // Every key opened during the scan has been closed.
  EXPECT_EQ(registry.OpenHandleCount(), 0u);

  settings.showIcons = false;
  Reload(1);
  // With icons off the view gets an icon width of 0.
  EXPECT_EQ(view.IconWidth(), 0);
}

TEST_F(RegistryScanTest, IconsOffOpensNoFile) {
  LoadReg(kWinners);
  system.AddIcon(L"C:\\Windows\\chosen.exe", 0);
  settings.showIcons = false;
  Reload(2);
  ASSERT_GT(rows.Count(), 0);
  for (const auto& row : rows.Rows()) EXPECT_EQ(row.image, -1);
  // With icons off no file existence check is made at all.
  EXPECT_EQ(system.FileExistsCalls(), 0);
  EXPECT_TRUE(system.ExtractCalls().empty());
}

TEST_F(RegistryScanTest, IconsOnExtractEachFileOnceAndShareTheImage) {
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.a]
@="A.Type"
[HKEY_LOCAL_MACHINE\Software\Classes\.b]
@="B.Type"
[HKEY_LOCAL_MACHINE\Software\Classes\A.Type\shell\open\command]
@="notepad.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\B.Type\shell\open\command]
@="%SystemRoot%\\notepad.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\C.Type\shell\open\command]
@="other.exe"
[HKEY_LOCAL_MACHINE\Software\Classes\C.Type\DefaultIcon]
@="%SystemRoot%\\system32\\imageres.dll,-5"
)");
  system.AddIcon(L"C:\\Windows\\notepad.exe", 0);
  system.AddIcon(L"C:\\Windows\\system32\\imageres.dll", -5);
  Reload(1);
  // A.Type's notepad.exe, found through the search path, and B.Type's expanded %SystemRoot% path
  // name the same file, so .b reuses image 0. C.Type has a command, so it gets a file-type row,
  // and its DefaultIcon gives image 1.
  EXPECT_EQ(FindRow(L".a", L"A.Type")->image, 0);
  EXPECT_EQ(FindRow(L".b", L"B.Type")->image, 0);
  EXPECT_EQ(FindRow(L"", L"C.Type")->image, 1);
  EXPECT_EQ(system.ExtractCalls().size(), 2u);
  EXPECT_EQ(icons.Count(), 2);
  EXPECT_EQ(system.LiveIconCount(), 0);

  Reload(1);
  // The cache lasts only one reload, so both files are extracted again, and the list again holds
  // two images.
  EXPECT_EQ(system.ExtractCalls().size(), 4u) << "a new reload extracts again";
  EXPECT_EQ(icons.Count(), 2);
}

// Lets a test make the registry fail in the middle of a scan.
class ThrowingRegistry final : public Registry {
 public:
  explicit ThrowingRegistry(Registry& inner) : inner_(inner) {}
  RegStatus Open(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) override {
    // Opening any path that contains "Poison" throws std::bad_alloc, and every other call goes to
    // the wrapped registry unchanged.
    if (path.find(L"Poison") != std::wstring_view::npos) throw std::bad_alloc();
    return inner_.Open(hive, path, access, key);
  }
  RegStatus Create(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) override {
    return inner_.Create(hive, path, access, key);
  }
  RegStatus DeleteTree(Hive hive, std::wstring_view path) override { return inner_.DeleteTree(hive, path); }
  bool KeyExists(Hive hive, std::wstring_view path) override { return inner_.KeyExists(hive, path); }

 private:
  Registry& inner_;
};

TEST_F(RegistryScanTest, AFailureInTheMiddleStillRestoresListAndCursor) {
  // .b's default names the type "Poison", so opening that type's key throws after .a has been
  // added.
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.a]
[HKEY_LOCAL_MACHINE\Software\Classes\.b]
@="Poison"
[HKEY_LOCAL_MACHINE\Software\Classes\.c]
)");
  ThrowingRegistry failing(registry);
  // The same fixture parts, except that the context uses the throwing registry.
  AppContext failingCtx{failing, system, prompter, text, view, icons, rows, settings};
  ReloadRegistry(failingCtx);
  EXPECT_FALSE(view.BusyCursor());
  EXPECT_TRUE(view.ListVisible());
  EXPECT_EQ(view.UpdateDepth(), 0);
  // The busy cursor, hidden list and open update are all undone, and the status reports that
  // reading did not finish.
  EXPECT_EQ(view.Status(), L"レジストリを最後まで読み込めませんでした.");
  // Only .a remains, and .c is never reached.
  EXPECT_EQ(rows.Count(), 1) << "the rows read before the failure stay";
}

}  // namespace
}  // namespace tavrel
