#include "app/settings_store.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/settings_blocks.h"
#include "catalogue/definitions.h"

namespace tavrel {
namespace {

static_assert(std::tuple_size_v<decltype(Settings::columnWords)> * 4 == kColumnBlockBytes);

constexpr std::wstring_view kVersionValue = L"Version";
constexpr std::wstring_view kSwitchesValue = L"Setsw";
constexpr std::wstring_view kBackupFolderValue = L"BackDir";
constexpr std::wstring_view kRectangleValue = L"Winpos";
constexpr std::wstring_view kColumnsValue = L"Clmwid";

// A window this close to the right or bottom edge of the screen, or beyond it, would be
// out of reach of the mouse.
constexpr int kScreenEdgeMargin = 10;

constexpr std::wstring_view kEraseQuestion = L"設定をレジストリから削除して終了します。よろしいですか？";
constexpr std::wstring_view kSaveFailed = L"設定をレジストリに保存できませんでした。";
constexpr std::wstring_view kEraseFailed = L"設定をレジストリから削除できませんでした。";

// Columns whose width has a word in the column block.
std::size_t StoredColumnCount(std::size_t columns) {
  return std::min(columns, std::tuple_size_v<decltype(Settings::columnWords)> - kFirstColumnWidthWord);
}

// Reads the values in their fixed order; the first one that cannot be read ends the
// reading, and what was read before it stays.
void ReadStoredValues(const RegKey& key, Settings& settings, MainWindowState& window) {
  if (!key.ReadText(kBackupFolderValue, settings.backupFolder).ok()) return;

  auto switches = EncodeSwitches(settings);
  if (!ReadBlock(key, kSwitchesValue, switches).ok()) return;
  DecodeSwitches(switches, settings);

  auto columns = EncodeColumns(settings);
  if (!ReadBlock(key, kColumnsValue, columns).ok()) return;
  DecodeColumns(columns, settings);

  // A maximised window's bounds are not its restored ones; leave them alone.
  if (window.show == WindowShowState::Maximised) return;
  auto rect = EncodeRectangle({window.left, window.top, window.width, window.height});
  if (!ReadBlock(key, kRectangleValue, rect).ok()) return;
  const StoredRectangle stored = DecodeRectangle(rect);
  window.left = stored.left;
  window.top = stored.top;
  window.width = stored.width;
  window.height = stored.height;
}

void ApplyColumnWidths(Settings& settings, MainWindowState& window) {
  const std::size_t count = StoredColumnCount(window.columnWidths.size());
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t& word = settings.columnWords[kFirstColumnWidthWord + i];
    if (word <= 0) word = kMinimumColumnWidth;
    window.columnWidths[i] = word;
  }
}

void KeepOnScreen(System& system, MainWindowState& window) {
  const int screenWidth = system.GetSystemMetrics(kSmCxScreen);
  const int screenHeight = system.GetSystemMetrics(kSmCyScreen);
  if (window.left < 0 || window.left > screenWidth - kScreenEdgeMargin) window.left = 0;
  if (window.top < 0 || window.top > screenHeight - kScreenEdgeMargin) window.top = 0;
}

std::wstring SettingsKeyName() {
  return std::wstring(HiveName(Hive::CurrentUser)) + L"\\" + std::wstring(kSettingsKey);
}

void ShowRegistryError(AppContext& ctx, std::wstring_view headline, std::wstring_view valueName, RegStatus status) {
  MessageBoxSpec box;
  box.icon = BoxIcon::Error;
  box.owner = ctx.mainWindow;
  box.text = std::wstring(headline) + L"\r\n" + SettingsKeyName();
  if (!valueName.empty()) box.text += L" : " + std::wstring(valueName);
  box.text += L"\r\n" + ctx.system.ErrorMessage(static_cast<std::uint32_t>(status.code));
  (void)ctx.prompter.Show(box);  // OK is the only answer
}

}  // namespace

std::wstring DefaultBackupFolder(System& system) {
  return system.SpecialFolderPath(kCsidlPersonal) + L"\\" + std::wstring(kProductName);
}

void LoadSettings(AppContext& ctx, MainWindowState& window) {
  Settings& settings = ctx.settings;
  settings.backupFolder.clear();
  // The stored rectangle replaces these; when none is read the window opens at its
  // designed position with the first-run size.
  window.width = kFirstRunWindowWidth;
  window.height = kFirstRunWindowHeight;

  if (!ctx.registry.KeyExists(Hive::CurrentUser, kSettingsKey)) {
    RegKey created;
    // A key that cannot be made leaves this run unsaved: the closing save finds no key.
    (void)ctx.registry.Create(Hive::CurrentUser, kSettingsKey, kKeyAllAccess, created);
  } else {
    RegKey key;
    // A key that exists but does not open reads as one without values.
    if (ctx.registry.Open(Hive::CurrentUser, kSettingsKey, kKeyRead, key).ok()) {
      ReadStoredValues(key, settings, window);
    }
    key.Close();
    ApplyColumnWidths(settings, window);
    KeepOnScreen(ctx.system, window);
  }

  if (settings.backupFolder.empty()) settings.backupFolder = DefaultBackupFolder(ctx.system);
}

RegStatus SaveSettings(AppContext& ctx, const MainWindowState& window) {
  RegKey key;
  if (const RegStatus opened = ctx.registry.Open(Hive::CurrentUser, kSettingsKey, kKeyWrite, key); !opened.ok()) {
    // A missing key means the settings were erased: nothing is to be written.
    if (opened.code == RegStatus::kNotFound) return {};
    ShowRegistryError(ctx, kSaveFailed, L"", opened);
    return opened;
  }

  Settings& settings = ctx.settings;
  const auto columns = static_cast<std::int32_t>(window.columnWidths.size());
  settings.columnWords[0] = columns;
  settings.columnWords[1] = columns;
  const std::size_t stored = StoredColumnCount(window.columnWidths.size());
  for (std::size_t i = 0; i < stored; ++i) settings.columnWords[kFirstColumnWidthWord + i] = window.columnWidths[i];

  struct Write {
    std::wstring_view name;
    RegValue value;
  };
  std::vector<Write> writes;
  writes.push_back({kVersionValue, RegValue::String(kProgramVersion)});
  writes.push_back({kSwitchesValue, RegValue::Binary(ToBytes(EncodeSwitches(settings)))});
  writes.push_back({kBackupFolderValue, RegValue::String(settings.backupFolder)});
  // Bounds of a maximised or minimised window are not the ones to restore.
  if (window.show == WindowShowState::Normal) {
    writes.push_back({kRectangleValue,
                      RegValue::Binary(ToBytes(EncodeRectangle({window.left, window.top, window.width, window.height})))});
  }
  writes.push_back({kColumnsValue, RegValue::Binary(ToBytes(EncodeColumns(settings)))});

  for (const Write& write : writes) {
    if (const RegStatus status = key.SetValue(write.name, write.value); !status.ok()) {
      key.Close();
      ShowRegistryError(ctx, kSaveFailed, write.name, status);
      return status;
    }
  }
  return {};
}

EraseOutcome EraseSettings(AppContext& ctx) {
  MessageBoxSpec question;
  question.icon = BoxIcon::Warning;
  question.owner = ctx.mainWindow;
  question.text = kEraseQuestion;
  question.buttons = {BoxButton::Yes, BoxButton::No};
  question.defaultButton = BoxButton::No;
  if (ctx.prompter.Show(question) != BoxResult::Yes) return EraseOutcome::Declined;

  {
    RegKey maker;
    // Only the settings key below it matters; the delete reports what went wrong.
    (void)ctx.registry.Create(Hive::CurrentUser, kMakerKey, kKeyAllAccess, maker);
  }
  const RegStatus deleted = ctx.registry.DeleteTree(Hive::CurrentUser, kSettingsKey);
  if (!deleted.ok() && deleted.code != RegStatus::kNotFound) {
    // Closing now would save the settings again while the user believes them gone.
    ShowRegistryError(ctx, kEraseFailed, L"", deleted);
    return EraseOutcome::Failed;
  }
  return EraseOutcome::Erased;
}

}  // namespace tavrel
