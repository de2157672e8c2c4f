/*
 * Fills the row model from the registry in a fixed order: per-user UserChoice keys, then the
 * extension keys of the per-user and the all-users hive, then, depending on ReadScope, the
 * file-type keys of both hives. A ScanState lives for the whole scan. Its seenExtensions set makes
 * a later step skip an extension that an earlier step already claimed, and its seenTypes set keeps
 * a file type that an extension row names from getting a second row of its own. ScanExtensions
 * stores each hive's subkey names in hiveKeyNames, and ScanFileTypes reads them back, so the first
 * must run before the second for the same scope. The two row counters feed the closing status
 * text.
 */
#include "catalogue/registry_scan.h"

#include "app/app_context.h"
#include "base/text.h"
#include "catalogue/definitions.h"
#include "catalogue/type_readers.h"
#include "catalogue/user_scope.h"

namespace tavrel {

// Every text the scan reads goes through RegKey::TextOrEmpty or DefaultText: a value of
// another type than REG_SZ/REG_EXPAND_SZ reads as empty text and the scan goes on.

Hive HiveOfScope(int scope) { return scope == kScopePerUser ? Hive::CurrentUser : Hive::LocalMachine; }

// The file-type count comes before the extension count. For example, 3 and 40 put "3" after the
// first label and "40" after the second.
std::wstring ScanStatusText(int fileTypeRowCount, int extensionRowCount) {
  std::wstring text = L"ファイルタイプのみ";
  text += ToWide(fileTypeRowCount);
  text += L"行, 拡張子";
  text += ToWide(extensionRowCount);
  text += L"行 読み込みました.";
  return text;
}

// The order is what gives precedence. UserChoice rows claim their extensions first, and the
// per-user hive is scanned before the all-users one, so a per-user key wins. File types come last
// because they depend on seenTypes and hiveKeyNames from the extension steps. A readScope of 0 or
// below skips file-type rows entirely.
void ScanRegistry(AppContext& ctx) {
  ScanState state(ctx.text);
  ScanUserChoices(ctx, state);
  ScanExtensions(ctx, state, Hive::CurrentUser, kScopePerUser);
  ScanExtensions(ctx, state, Hive::LocalMachine, kScopeAllUsers);
  // Only "greater than 0" and "at least 2" are tested, so a stored value outside 0..2
  // acts as the nearest of them.
  if (ctx.settings.readScope > 0) {
    ScanFileTypes(ctx, state, Hive::CurrentUser, kScopePerUser);
    ScanFileTypes(ctx, state, Hive::LocalMachine, kScopeAllUsers);
  }
  ctx.view.ShowStatus(ScanStatusText(state.fileTypeRowCount, state.extensionRowCount));
}

// Reads the list of FileExts subkeys and closes that key before any UserChoice key is opened. The
// key is asked for all access, so when that is refused, names stays empty and no UserChoice rows
// come. A UserChoice key that does not open, or that has an empty ProgId, leaves its extension
// unclaimed, so a later extension step may still give it a row.
void ScanUserChoices(AppContext& ctx, ScanState& state) {
  std::vector<std::wstring> names;
  {
    RegKey fileExts;
    if (ctx.registry.Open(Hive::CurrentUser, kFileExtsKey, kKeyAllAccess, fileExts).ok()) {
      names = fileExts.SubkeyNames();
    }
  }
  for (const auto& name : names) {
    if (name.empty() || name.front() != L'.') continue;
    std::wstring path(kFileExtsPrefix);
    path += name;
    path += kUserChoiceSuffix;
    std::wstring progId;
    {
      RegKey choice = ctx.registry.OpenRead(Hive::CurrentUser, path);
      if (!choice) continue;
      progId = choice.TextOrEmpty(kProgIdValueName);
    }
    if (!progId.empty()) AddUserChoiceRow(ctx, state, name, progId);
  }
}

// The row's file type is the ProgId, read through the classes root. The user text is "P P"
// followed by the letter of the ProgId's own scope. For example, a ProgId found only under HKLM
// gives "P PA".
void AddUserChoiceRow(AppContext& ctx, ScanState& state, std::wstring_view extension, std::wstring_view progId) {
  // The extension is claimed and counted even when its ProgID turns out not to exist.
  state.seenExtensions.Add(extension);
  ++state.extensionRowCount;

  std::wstring description;
  {
    RegKey type = ctx.registry.OpenRead(Hive::ClassesRoot, progId);
    if (!type) return;
    description = ReadTypeDescription(type, ctx.system, &state.descriptions);
  }
  // The ProgId is marked seen, so ScanFileTypes gives it no second row.
  state.seenTypes.Add(progId);
  TypeCommand command;
  (void)ReadTypeCommand(ctx.registry, Hive::ClassesRoot, progId, command);

  std::wstring user(UserLetter(kScopePerUser));
  user += L' ';
  user += UserLetter(kScopePerUser);
  user += UserLetter(FindClassScope(ctx.registry, progId));

  InsertRowWithIcon(ctx, -1,
                    {std::wstring(extension), std::wstring(progId), std::move(description), std::move(command.verb),
                     std::move(command.command), std::move(command.icon), std::move(user)},
                    &state.icons);
}

// Replaces hiveKeyNames[scope] with the subkey names of this hive's Software\Classes. When that
// key does not open, the slot keeps whatever it held before. Only names starting with "." are
// handled here; the rest are left for ScanFileTypes.
void ScanExtensions(AppContext& ctx, ScanState& state, Hive hive, int scope) {
  auto& names = state.hiveKeyNames[static_cast<std::size_t>(scope)];
  {
    RegKey classes = ctx.registry.OpenRead(hive, kClassesKey);
    if (classes) names = classes.SubkeyNames();
  }
  for (const auto& name : names) {
    if (!name.empty() && name.front() == L'.') ReadExtensionKey(ctx, state, hive, name, scope);
  }
}

// The default value of the extension key is the file type it points to. An empty value means the
// extension names no file type.
void ReadExtensionKey(AppContext& ctx, ScanState& state, Hive hive, std::wstring_view extension, int scope) {
  if (state.seenExtensions.Contains(extension)) return;
  std::wstring fileType;
  {
    std::wstring path(kClassesPrefix);
    path += extension;
    RegKey key = ctx.registry.OpenRead(hive, path);
    fileType = key.DefaultText();
  }
  AddExtensionRow(ctx, state, extension, fileType, scope);
}

// Description, verb, command and icon come from the file type's key. When there is no file type,
// they come from the extension key itself: for example, ".foo" with an empty default is read from
// HKCR\.foo.
void AddExtensionRow(AppContext& ctx, ScanState& state, std::wstring_view extension, std::wstring_view fileType,
                     int scope) {
  std::wstring_view detailKey = extension;
  if (!fileType.empty()) {
    // A file type that an extension row already shows needs no file-type row.
    state.seenTypes.Add(fileType);
    detailKey = fileType;
  }
  std::wstring description;
  {
    RegKey type = ctx.registry.OpenRead(Hive::ClassesRoot, detailKey);
    description = ReadTypeDescription(type, ctx.system, &state.descriptions);
  }
  // Without a shell key the action stays empty here; only file-type rows show " -".
  TypeCommand command;
  (void)ReadTypeCommand(ctx.registry, Hive::ClassesRoot, detailKey, command);

  state.seenExtensions.Add(extension);
  ++state.extensionRowCount;
  std::wstring user = UserMarkOfRow(ctx.registry, scope, extension, fileType);

  InsertRowWithIcon(ctx, -1,
                    {std::wstring(extension), std::wstring(fileType), std::move(description), std::move(command.verb),
                     std::move(command.command), std::move(command.icon), std::move(user)},
                    &state.icons);
}

// Walks the names that ScanExtensions stored for the same scope. Extensions, and types that are
// already seen, are skipped.
void ScanFileTypes(AppContext& ctx, ScanState& state, Hive hive, int scope) {
  for (const auto& name : state.hiveKeyNames[static_cast<std::size_t>(scope)]) {
    if (name.empty() || name.front() == L'.') continue;
    if (state.seenTypes.Contains(name)) continue;
    AddFileTypeRow(ctx, state, hive, name, scope);
  }
}

// Skips the Applications key, in any letter case. FileTypeRowCount goes up only when a row is
// actually inserted.
void AddFileTypeRow(AppContext& ctx, ScanState& state, Hive hive, std::wstring_view name, int scope) {
  if (ctx.text.EqualIgnoreCase(name, kApplicationsKey)) return;
  // A per-user file type hides the all-users one of the same name even when it gives no
  // row itself.
  if (hive == Hive::CurrentUser) state.seenTypes.Add(name);

  std::wstring path(kClassesPrefix);
  path += name;
  std::wstring description;
  {
    RegKey type = ctx.registry.OpenRead(hive, path);
    if (!type) return;
    description = ReadTypeDescription(type, ctx.system, &state.descriptions);
  }
  TypeCommand command;
  const bool hasShell = ReadTypeCommand(ctx.registry, hive, path, command);

  // With readScope 1, a type whose shell key gives no command gets no row. With readScope 2, it is
  // listed anyway, and its verb shows the no-verb mark when it has no shell key at all.
  if (ctx.settings.readScope >= 2 || !command.command.empty()) {
    if (!hasShell) command.verb = kNoVerbMark;
    InsertRowWithIcon(ctx, -1,
                      {std::wstring(), std::wstring(name), std::move(description), std::move(command.verb),
                       std::move(command.command), std::move(command.icon), std::wstring(UserLetter(scope))},
                      &state.icons);
    ++state.fileTypeRowCount;
  }
}

}  // namespace tavrel
