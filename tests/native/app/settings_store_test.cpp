/*
 * Tests LoadSettings, SaveSettings and EraseSettings against the memory registry of TestPlatform.
 * The settings key holds Version, an 8-byte Setsw block (show-icons byte, three reserved bytes, a
 * 32-bit read scope), BackDir, four Winpos words (left, top, width, height), and an 84-byte Clmwid
 * block of 21 words. Loading reads BackDir, Setsw, Clmwid and Winpos in that order. An absent
 * value is skipped, but the first value present and unreadable stops the reading. Each load and
 * save must leave no registry handle open.
 */
#include "app/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "catalogue/definitions.h"
#include "support/test_platform.h"

namespace tavrel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A first run, where the key did not exist, keeps these designed widths.
const std::vector<int> kDesignedWidths = {130, 130, 100, 40, 130, 30, 30};
const std::wstring kDefaultBackup = L"C:\\Users\\user\\Documents\\Tavrel";
// The .reg header of the settings key, put before every LoadReg input.
const std::wstring kKeyLine = L"[HKEY_CURRENT_USER\\Software\\Vesk\\Tavrel]\n";

// The main window as it is created: designed position, a designed size the store replaces,
// designed column widths.
MainWindowState DesignedWindow() {
  MainWindowState w;
  w.left = kDesignedWindowLeft;
  w.top = kDesignedWindowTop;
  // Load replaces this 638×573 with 640×480 even when no Winpos is stored.
  w.width = 638;
  w.height = 573;
  w.columnWidths = kDesignedWidths;
  return w;
}

// Writes each word little-endian, so -1 becomes ff,ff,ff,ff. It then pads with zeros up to count
// words.
std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words, std::size_t count = 0) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t word : words) {
    const auto u = static_cast<std::uint32_t>(word);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  if (bytes.size() < count * 4) bytes.resize(count * 4, 0);
  return bytes;
}

// A .reg line "name"=hex:.. (or hex(type):..) with these bytes.
std::wstring HexLine(std::wstring_view name, const std::vector<std::uint8_t>& bytes, int type = 3) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  // Type 3 gets plain "hex:", other types "hex(N):". Each byte becomes two lowercase digits, so
  // {0x45, 0} gives "45,00".
  std::wstring line = L"\"" + std::wstring(name) + L"\"=" + (type == 3 ? std::wstring(L"hex:") : L"hex(" + ToWide(type) + L"):");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) line += L',';
    line += kDigits[bytes[i] >> 4];
    line += kDigits[bytes[i] & 15];
  }
  return line + L"\n";
}

// The column block of a save with the designed widths.
std::vector<std::uint8_t> ColumnBlock(std::initializer_list<std::int32_t> widths) {
  // Both leading words hold the number of widths, and the widths follow. With 7 widths that is 9
  // words, and resize zero-fills the rest of the 84 bytes.
  std::vector<std::int32_t> words = {static_cast<std::int32_t>(widths.size()), static_cast<std::int32_t>(widths.size())};
  words.insert(words.end(), widths);
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t w : words) {
    const auto part = Words({w});
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  bytes.resize(84, 0);
  return bytes;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::optional<RegValue> Stored(std::wstring_view name) {
    // Opens the key afresh on each call, so it sees only what was stored.
    return t.registry.OpenRead(Hive::CurrentUser, kSettingsKey).GetValue(name);
  }
  bool KeyExists() { return t.registry.KeyExists(Hive::CurrentUser, kSettingsKey); }

  MainWindowState Load() {
    MainWindowState w = DesignedWindow();
    LoadSettings(t.ctx, w);
    // A load must close every handle it opened.
    EXPECT_EQ(t.registry.OpenHandleCount(), 0u);
    return w;
  }
  void Save(const MainWindowState& w) {
    EXPECT_TRUE(SaveSettings(t.ctx, w).ok());
    EXPECT_EQ(t.registry.OpenHandleCount(), 0u);
  }

  TestPlatform t;
};

TEST_F(SettingsStoreTest, FirstRunCreatesTheKeyAndTheCloseWritesEveryValue) {
  const MainWindowState w = Load();

  ASSERT_TRUE(KeyExists());
  // A first load creates the key but stores no values.
  EXPECT_TRUE(t.registry.OpenRead(Hive::CurrentUser, kSettingsKey).Values().empty());
  EXPECT_EQ(w.left, 645);
  EXPECT_EQ(w.top, 125);
  EXPECT_EQ(w.width, 640);
  EXPECT_EQ(w.height, 480);
  EXPECT_EQ(w.columnWidths, kDesignedWidths);
  EXPECT_EQ(t.settings.backupFolder, kDefaultBackup);
  EXPECT_TRUE(t.settings.showIcons);
  EXPECT_EQ(t.settings.readScope, 1);

  Save(w);
  const auto values = t.registry.OpenRead(Hive::CurrentUser, kSettingsKey).Values();
  // The save writes five values in the order Version, Setsw, BackDir, Winpos, Clmwid.
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0].first, L"Version");
  EXPECT_EQ(values[0].second, RegValue::String(L"1.10"));
  EXPECT_EQ(values[1].first, L"Setsw");
  // Icons on (1), three reserved zeros, read scope 1.
  EXPECT_EQ(values[1].second, RegValue::Binary({1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(values[2].first, L"BackDir");
  EXPECT_EQ(values[2].second, RegValue::String(kDefaultBackup));
  EXPECT_EQ(values[3].first, L"Winpos");
  EXPECT_EQ(values[3].second, RegValue::Binary(Words({645, 125, 640, 480})));
  EXPECT_EQ(values[4].first, L"Clmwid");
  EXPECT_EQ(values[4].second, RegValue::Binary(ColumnBlock({130, 130, 100, 40, 130, 30, 30})));
}

TEST_F(SettingsStoreTest, EveryValueSurvivesASaveAndALoad) {
  // Reserved bytes and the words after the last column come from a later version.
  std::vector<std::uint8_t> columns = ColumnBlock({1, 2, 3, 4, 5, 6, 7});
  const auto tail = Words({-1, 0x12345678, 99});
  // Overwrites words 18 to 20, the last three of the 21-word block.
  std::copy(tail.begin(), tail.end(), columns.begin() + 4 * 18);
  t.LoadReg(kKeyLine + L"\"BackDir\"=\"D:\\\\バックアップ\"\n" + HexLine(L"Setsw", {0, 7, 8, 9, 2, 0, 0, 0}) +
            HexLine(L"Clmwid", columns) + HexLine(L"Winpos", Words({-3000, 40, 800, 600})));
  // The screen is wide, so left -3000 is clamped only because it is negative.
  t.system.SetSystemMetric(kSmCxScreen, 3840);

  // A second monitor left of the primary one still counts as off the screen.
  MainWindowState w = Load();
  EXPECT_EQ(w.left, 0);
  EXPECT_EQ(w.top, 40);
  EXPECT_EQ(w.width, 800);
  EXPECT_EQ(w.height, 600);
  EXPECT_THAT(w.columnWidths, ElementsAre(1, 2, 3, 4, 5, 6, 7));
  EXPECT_EQ(t.settings.backupFolder, L"D:\\バックアップ");
  EXPECT_FALSE(t.settings.showIcons);
  // The reserved bytes of Setsw are kept in memory so a save can write them back.
  EXPECT_THAT(t.settings.switchReserved, ElementsAre(7, 8, 9));
  EXPECT_EQ(t.settings.readScope, 2);

  // The user widens a column, moves the window and turns icons on.
  w.columnWidths[4] = 250;
  w.left = 100;
  t.settings.showIcons = true;
  Save(w);

  // Only byte 0 changed. The reserved bytes and the scope are written back as loaded.
  EXPECT_EQ(*Stored(L"Setsw"), RegValue::Binary({1, 7, 8, 9, 2, 0, 0, 0}));
  EXPECT_EQ(*Stored(L"BackDir"), RegValue::String(L"D:\\バックアップ"));
  EXPECT_EQ(*Stored(L"Winpos"), RegValue::Binary(Words({100, 40, 800, 600})));
  std::vector<std::uint8_t> saved = ColumnBlock({1, 2, 3, 4, 250, 6, 7});
  // The trailing words of the block round-trip unchanged.
  std::copy(tail.begin(), tail.end(), saved.begin() + 4 * 18);
  EXPECT_EQ(*Stored(L"Clmwid"), RegValue::Binary(saved));

  // And the next start finds all of it.
  t.settings = Settings{};
  const MainWindowState again = Load();
  EXPECT_EQ(again.left, 100);
  EXPECT_EQ(again.top, 40);
  EXPECT_EQ(again.width, 800);
  EXPECT_EQ(again.height, 600);
  EXPECT_THAT(again.columnWidths, ElementsAre(1, 2, 3, 4, 250, 6, 7));
  EXPECT_TRUE(t.settings.showIcons);
  EXPECT_EQ(t.settings.readScope, 2);
  // Word 19 is the second trailing word, 0x12345678.
  EXPECT_EQ(t.settings.columnWords[19], 0x12345678);
}

struct ShortSwitchCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool showIcons;
  std::vector<std::uint8_t> reserved;
  std::int32_t readScope;
};

class ShortSwitchTest : public SettingsStoreTest, public ::testing::WithParamInterface<ShortSwitchCase> {};

// A Setsw shorter than 8 bytes overwrites only its leading bytes, and the rest keep the defaults
// (icons on, reserved zeros, scope 1). For example, the six bytes 0,0,0,0,02,01 replace the
// scope's low two bytes, giving 0x0102.
TEST_P(ShortSwitchTest, FillsOnlyTheFirstBytesOfTheBlock) {
  const ShortSwitchCase& c = GetParam();
  t.LoadReg(kKeyLine + HexLine(L"Setsw", c.bytes) + HexLine(L"Clmwid", ColumnBlock({50, 51, 52, 53, 54, 55, 56})));
  const MainWindowState w = Load();
  EXPECT_EQ(t.settings.showIcons, c.showIcons);
  EXPECT_THAT(t.settings.switchReserved, ElementsAreArray(c.reserved));
  EXPECT_EQ(t.settings.readScope, c.readScope);
  // Column width 50 comes from Clmwid, so a short Setsw does not stop the reading.
  EXPECT_EQ(w.columnWidths[0], 50);  // reading went on after the short value
}

INSTANTIATE_TEST_SUITE_P(
    Setsw, ShortSwitchTest,
    ::testing::Values(ShortSwitchCase{"FourBytes", {0, 5, 6, 7}, false, {5, 6, 7}, 1},
                      ShortSwitchCase{"OneByteNonZeroIsOn", {0xff}, true, {0, 0, 0}, 1},
                      ShortSwitchCase{"Empty", {}, true, {0, 0, 0}, 1},
                      ShortSwitchCase{"SixBytesHalfAScope", {0, 0, 0, 0, 0x02, 0x01}, false, {0, 0, 0}, 0x0102},
                      ShortSwitchCase{"NegativeScope", {1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}, true, {0, 0, 0}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// One value in the stored set is unreadable; the values before it are taken, the ones
// after it are not.
struct BadValueCase {
  const char* name;
  std::wstring backDir, setsw, clmwid, winpos;  // .reg lines
  int valuesRead;  // 0 to 4, in reading order
};

const std::wstring kGoodBackDir = L"\"BackDir\"=\"E:\\\\bk\"\n";
const std::wstring kGoodSetsw = HexLine(L"Setsw", {0, 0, 0, 0, 2, 0, 0, 0});
const std::wstring kGoodClmwid = HexLine(L"Clmwid", ColumnBlock({61, 62, 63, 64, 65, 66, 67}));
const std::wstring kGoodWinpos = HexLine(L"Winpos", Words({10, 20, 700, 500}));

class BadValueTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, StopsTheReadingAtThatValue) {
  const BadValueCase& c = GetParam();
  t.LoadReg(kKeyLine + c.backDir + c.setsw + c.clmwid + c.winpos);
  const MainWindowState w = Load();

  // A value not reached keeps its default.
  EXPECT_EQ(t.settings.backupFolder, c.valuesRead >= 1 ? L"E:\\bk" : kDefaultBackup);
  // kGoodSetsw has byte 0 = 0, so the icons are off only when Setsw was read.
  EXPECT_EQ(t.settings.showIcons, c.valuesRead < 2);
  EXPECT_EQ(t.settings.readScope, c.valuesRead >= 2 ? 2 : 1);
  if (c.valuesRead >= 3) {
    EXPECT_THAT(w.columnWidths, ElementsAre(61, 62, 63, 64, 65, 66, 67));
  } else {
    // When the key exists but Clmwid is not read, every width is 20, not the designed widths of a
    // first run.
    EXPECT_THAT(w.columnWidths, ElementsAre(20, 20, 20, 20, 20, 20, 20));
  }
  if (c.valuesRead >= 4) {
    EXPECT_EQ(w.left, 10);
    EXPECT_EQ(w.top, 20);
    EXPECT_EQ(w.width, 700);
    EXPECT_EQ(w.height, 500);
  } else {
    EXPECT_EQ(w.left, 645);
    EXPECT_EQ(w.top, 125);
    EXPECT_EQ(w.width, 640);
    EXPECT_EQ(w.height, 480);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValueCase{"AllGood", kGoodBackDir, kGoodSetsw, kGoodClmwid, kGoodWinpos, 4},
        BadValueCase{"BackDirDword", L"\"BackDir\"=dword:00000001\n", kGoodSetsw, kGoodClmwid, kGoodWinpos, 0},
        BadValueCase{"BackDirBinary", HexLine(L"BackDir", {0x45, 0}), kGoodSetsw, kGoodClmwid, kGoodWinpos, 0},
        BadValueCase{"SetswLongerThanBlock", kGoodBackDir, HexLine(L"Setsw", std::vector<std::uint8_t>(9, 1)), kGoodClmwid,
                     kGoodWinpos, 1},
        BadValueCase{"SetswHuge", kGoodBackDir, HexLine(L"Setsw", std::vector<std::uint8_t>(5000, 1)), kGoodClmwid,
                     kGoodWinpos, 1},
        BadValueCase{"SetswString", kGoodBackDir, L"\"Setsw\"=\"0\"\n", kGoodClmwid, kGoodWinpos, 1},
        BadValueCase{"SetswDword", kGoodBackDir, L"\"Setsw\"=dword:00000000\n", kGoodClmwid, kGoodWinpos, 1},
        BadValueCase{"ClmwidLongerThanBlock", kGoodBackDir, kGoodSetsw, HexLine(L"Clmwid", std::vector<std::uint8_t>(85, 1)),
                     kGoodWinpos, 2},
        BadValueCase{"ClmwidMultiString", kGoodBackDir, kGoodSetsw, HexLine(L"Clmwid", {0x41, 0, 0, 0, 0, 0}, 7),
                     kGoodWinpos, 2},
        BadValueCase{"WinposLongerThanBlock", kGoodBackDir, kGoodSetsw, kGoodClmwid,
                     HexLine(L"Winpos", std::vector<std::uint8_t>(17, 1)), 3},
        BadValueCase{"WinposExpandString", kGoodBackDir, kGoodSetsw, kGoodClmwid, L"\"Winpos\"=hex(2):31,00,00,00\n", 3},
        BadValueCase{"WinposMissing", kGoodBackDir, kGoodSetsw, kGoodClmwid, L"", 3},
        BadValueCase{"NoValues", L"", L"", L"", L"", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AShortWinposKeepsTheRestOfTheStartRectangle) {
  // Two words fill only left and top. Width and height keep 640×480.
  t.LoadReg(kKeyLine + HexLine(L"Winpos", Words({30, 40})));
  const MainWindowState w = Load();
  EXPECT_EQ(w.left, 30);
  EXPECT_EQ(w.top, 40);
  EXPECT_EQ(w.width, 640);
  EXPECT_EQ(w.height, 480);
}

TEST_F(SettingsStoreTest, ColumnWidthsOfZeroOrLessBecomeTwentyInTheBlockToo) {
  // 0, -5 and INT_MIN become 20. 1, 20 and 21 are kept.
  t.LoadReg(kKeyLine + HexLine(L"Clmwid", ColumnBlock({0, -5, 1, 20, 300, INT_MIN, 21})));
  const MainWindowState w = Load();
  EXPECT_THAT(w.columnWidths, ElementsAre(20, 20, 1, 20, 300, 20, 21));
  // Words 2, 3 and 7 hold widths 0, 1 and 5, so the replaced value is also written into the stored
  // block.
  EXPECT_EQ(t.settings.columnWords[2], 20);
  EXPECT_EQ(t.settings.columnWords[3], 20);
  EXPECT_EQ(t.settings.columnWords[7], 20);
}

struct ClampCase {
  int left, top;
  int expectedLeft, expectedTop;
};

class ClampTest : public SettingsStoreTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, KeepsTheWindowOnThePrimaryScreen) {
  const ClampCase& c = GetParam();
  // The primary screen is set to 1280×720.
  t.system.SetSystemMetric(kSmCxScreen, 1280);
  t.system.SetSystemMetric(kSmCyScreen, 720);
  t.LoadReg(kKeyLine + HexLine(L"Winpos", Words({c.left, c.top, 900, 700})));
  const MainWindowState w = Load();
  EXPECT_EQ(w.left, c.expectedLeft);
  EXPECT_EQ(w.top, c.expectedTop);
  EXPECT_EQ(w.width, 900);
  EXPECT_EQ(w.height, 700);
}

// Each coordinate is checked on its own. Negative values become 0, left 1270 and top 710 are kept,
// and 1271 and 711 become 0. The 900×700 size is not checked against the screen.
INSTANTIATE_TEST_SUITE_P(Winpos, ClampTest,
                         ::testing::Values(ClampCase{-50, 10, 0, 10}, ClampCase{-1, -1, 0, 0}, ClampCase{0, 0, 0, 0},
                                           ClampCase{1270, 710, 1270, 710}, ClampCase{1271, 711, 0, 0},
                                           ClampCase{300, 5000, 300, 0}, ClampCase{INT_MIN, INT_MAX, 0, 0}));

TEST_F(SettingsStoreTest, LoadingWhileMaximisedLeavesTheRectangleAlone) {
  t.LoadReg(kKeyLine + kGoodWinpos);
  MainWindowState w = DesignedWindow();
  // A maximised window does not take the stored position, so left and top stay at the designed
  // values.
  w.show = WindowShowState::Maximised;
  LoadSettings(t.ctx, w);
  EXPECT_EQ(w.left, 645);
  EXPECT_EQ(w.top, 125);
}

class SaveShowStateTest : public SettingsStoreTest, public ::testing::WithParamInterface<WindowShowState> {};

TEST_P(SaveShowStateTest, KeepsTheOldWinposAndWritesTheRest) {
  t.LoadReg(kKeyLine + kGoodWinpos);
  MainWindowState w = Load();
  w.show = GetParam();
  w.left = 0;
  w.top = 0;
  w.width = 1920;
  w.height = 1040;
  w.columnWidths[0] = 99;
  t.settings.readScope = 0;
  Save(w);

  // Outside the normal show state the stored Winpos 10,20,700,500 is kept instead of the window's
  // current rectangle.
  EXPECT_EQ(*Stored(L"Winpos"), RegValue::Binary(Words({10, 20, 700, 500})));
  // Icons keep their default of on, and the read scope changed to 0.
  EXPECT_EQ(*Stored(L"Setsw"), RegValue::Binary({1, 0, 0, 0, 0, 0, 0, 0}));
  // Clmwid was absent, so the other widths are the 20s from loading.
  EXPECT_EQ(*Stored(L"Clmwid"), RegValue::Binary(ColumnBlock({99, 20, 20, 20, 20, 20, 20})));
  EXPECT_TRUE(Stored(L"Version").has_value());
  EXPECT_TRUE(Stored(L"BackDir").has_value());
}

INSTANTIATE_TEST_SUITE_P(NotNormal, SaveShowStateTest,
                         ::testing::Values(WindowShowState::Maximised, WindowShowState::Minimised));

TEST_F(SettingsStoreTest, SaveWritesNothingWhenTheKeyIsGone) {
  // No Load ran, so the key was never created and the save writes nothing.
  const std::uint64_t writes = t.registry.WriteCount();
  Save(DesignedWindow());
  EXPECT_FALSE(KeyExists());
  EXPECT_EQ(t.registry.WriteCount(), writes);
}

TEST_F(SettingsStoreTest, AFailedWriteIsShownAndStopsTheSave) {
  (void)Load();
  // Writes to the settings key fail. The first write is Version, so the box names that value and
  // nothing is stored.
  t.registry.InjectFault(Hive::CurrentUser, kSettingsKey, MemoryRegistry::Fault::CannotWrite);
  t.prompter.ExpectBox(BoxResult::Ok);

  const RegStatus status = SaveSettings(t.ctx, DesignedWindow());

  EXPECT_FALSE(status.ok());
  EXPECT_EQ(t.registry.OpenHandleCount(), 0u);
  EXPECT_TRUE(t.registry.OpenRead(Hive::CurrentUser, kSettingsKey).Values().empty());
  const MessageBoxSpec& box = t.prompter.LastBox();
  EXPECT_EQ(box.icon, BoxIcon::Error);
  EXPECT_EQ(box.text,
            L"設定をレジストリに保存できませんでした。\r\nHKEY_CURRENT_USER\\Software\\Vesk\\Tavrel : Version\r\n" +
                t.system.ErrorMessage(5));
}

TEST_F(SettingsStoreTest, EraseAsksWithNoAsTheDefault) {
  (void)Load();
  // Answering No returns Declined and leaves the key in place.
  t.prompter.ExpectBox(BoxResult::No);

  EXPECT_EQ(EraseSettings(t.ctx), EraseOutcome::Declined);

  EXPECT_TRUE(KeyExists());
  const MessageBoxSpec& box = t.prompter.LastBox();
  EXPECT_EQ(box.style, BoxStyle::Classic);
  EXPECT_EQ(box.icon, BoxIcon::Warning);
  EXPECT_EQ(box.caption, L"");  // the application title
  EXPECT_EQ(box.text, L"設定をレジストリから削除して終了します。よろしいですか？");
  EXPECT_THAT(box.buttons, ElementsAre(BoxButton::Yes, BoxButton::No));
  EXPECT_EQ(box.defaultButton, BoxButton::No);
  EXPECT_EQ(box.helpContext, 0);
  EXPECT_EQ(box.owner, kTestMainWindow);
}

TEST_F(SettingsStoreTest, EraseThenCloseLeavesNothingAndTheNextStartIsAFirstRun) {
  // The Sub subkey shows that erasing removes the whole settings tree, while its parent kMakerKey
  // stays.
  t.LoadReg(kKeyLine + kGoodBackDir + kGoodSetsw + kGoodClmwid + kGoodWinpos +
            L"[HKEY_CURRENT_USER\\Software\\Vesk\\Tavrel\\Sub]\n\"x\"=\"y\"\n");
  const MainWindowState w = Load();
  t.prompter.ExpectBox(BoxResult::Yes);

  EXPECT_EQ(EraseSettings(t.ctx), EraseOutcome::Erased);
  EXPECT_FALSE(KeyExists());
  EXPECT_TRUE(t.registry.KeyExists(Hive::CurrentUser, kMakerKey));

  // The close after an erase saves nothing, because the key is gone.
  Save(w);  // the close that follows
  EXPECT_FALSE(KeyExists());

  t.settings = Settings{};
  // The next load behaves as a first run: it creates the key and uses the defaults.
  const MainWindowState next = Load();
  EXPECT_TRUE(KeyExists());
  EXPECT_EQ(next.left, 645);
  EXPECT_EQ(next.width, 640);
  EXPECT_EQ(next.columnWidths, kDesignedWidths);
  EXPECT_EQ(t.settings.backupFolder, kDefaultBackup);
  EXPECT_EQ(t.settings.readScope, 1);
}

TEST_F(SettingsStoreTest, EraseWithoutAKeyStillEnds) {
  t.prompter.ExpectBox(BoxResult::Yes);
  // Erasing an absent key still counts as Erased.
  EXPECT_EQ(EraseSettings(t.ctx), EraseOutcome::Erased);
  EXPECT_TRUE(t.registry.KeyExists(Hive::CurrentUser, kMakerKey));
}

TEST_F(SettingsStoreTest, AFailedEraseIsShownAndKeepsTheProgramRunning) {
  (void)Load();
  t.registry.InjectFault(Hive::CurrentUser, kSettingsKey, MemoryRegistry::Fault::CannotDelete);
  t.prompter.ExpectBox(BoxResult::Yes);
  // Two boxes are expected: Yes to confirm, then Ok for the error. The result is Failed and the
  // key stays.
  t.prompter.ExpectBox(BoxResult::Ok);

  EXPECT_EQ(EraseSettings(t.ctx), EraseOutcome::Failed);

  EXPECT_TRUE(KeyExists());
  const MessageBoxSpec& box = t.prompter.LastBox();
  EXPECT_EQ(box.icon, BoxIcon::Error);
  EXPECT_THAT(ToUtf8(box.text), ::testing::StartsWith("設定をレジストリから削除できませんでした。\r\n"));
}

}  // namespace
}  // namespace tavrel
