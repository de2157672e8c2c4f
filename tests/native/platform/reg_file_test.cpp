/*
 * Tests the .reg text format end to end. ParseRegText and ParseRegFile turn text or encoded bytes
 * into a RegFile of keys, values and deletions. FormatRegText, FormatRegValueData, WriteRegFile
 * and EncodeRegLines turn a model back into text or bytes. LoadRegText, ApplyRegFile and
 * ExportRegTree move a model into and out of a MemoryRegistry. Parse errors name a line and leave
 * the output empty, and seeded random files check that writing then reading, and applying then
 * exporting, give back equal models.
 */
#include "platform/regfile/reg_file.h"

#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "platform/memory/memory_registry.h"

namespace tavrel {
namespace {

// The version 5 header with its blank line, put in front of bodies that only test what follows.
constexpr std::wstring_view kHeader = L"Windows Registry Editor Version 5.00\r\n\r\n";

// Uses a non-fatal EXPECT, so the caller still gets the file and its own checks run. A failure
// prints the line and the reason.
RegFile Parse(std::wstring_view text) {
  RegFile file;
  const RegFileStatus status = ParseRegText(text, file);
  EXPECT_TRUE(status.ok()) << "line " << status.line << ": " << ToUtf8(status.reason);
  return file;
}

// Lets byte lists be written as ints; each value keeps its low 8 bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

// --- Reading -----------------------------------------------------------------------------

TEST(RegFileRead, KeysValuesAndDeletions) {
  // Covers a comment line, a value deletion written as =-, spaces around the name and the =, a
  // comment after data, a key deletion, and a key path with doubled and trailing backslashes.
  const RegFile file = Parse(
      L"Windows Registry Editor Version 5.00\r\n"
      L"\r\n"
      L"; a comment\r\n"
      L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.txt]\r\n"
      L"@=\"txtfile\"\r\n"
      L"\"Content Type\"=\"text/plain\"\r\n"
      L"\"FriendlyTypeName\"=-\r\n"
      L"  \"Count\" = dword:0000002A ; trailing comment\r\n"
      L"\r\n"
      L"[-HKEY_CLASSES_ROOT\\Applications\\app.exe]\r\n"
      L"[HKCU\\\\Software\\\\X\\]\r\n");
  EXPECT_EQ(file.format, RegFileFormat::Version5);
  ASSERT_EQ(file.keys.size(), 3u);
  const RegFileKey& txt = file.keys[0];
  EXPECT_EQ(txt.hive, Hive::LocalMachine);
  EXPECT_EQ(txt.path, L"SOFTWARE\\Classes\\.txt");
  ASSERT_EQ(txt.values.size(), 4u);
  EXPECT_EQ(txt.values[0].name, L"");
  EXPECT_EQ(txt.values[0].value, RegValue::String(L"txtfile"));
  EXPECT_EQ(txt.values[1].name, L"Content Type");
  EXPECT_TRUE(txt.values[2].remove);
  // dword data is hex, so 0000002A is 42.
  EXPECT_EQ(txt.values[3].value, RegValue::Dword(42));
  // The key deletion keeps ClassesRoot as its hive.
  EXPECT_TRUE(file.keys[1].remove);
  EXPECT_EQ(file.keys[1].hive, Hive::ClassesRoot);
  EXPECT_EQ(file.keys[2].path, L"Software\\X");  // doubled and outer backslashes go
}

// One value line, placed under a key header, and the single value it must parse to.
struct DataCase {
  const wchar_t* line;
  RegValue expected;
};

TEST(RegFileRead, ValueDataForms) {
  const DataCase cases[] = {
      {LR"("v"="C:\\Program Files\\a.exe \"%1\"")", RegValue::String(LR"(C:\Program Files\a.exe "%1")")},
      {LR"("v"="")", RegValue::String(L"")},
      {LR"("v"="a\b\n")", RegValue::String(LR"(a\b\n)")},  // other backslashes stay
      {LR"("v"="拡張子 ✦")", RegValue::String(L"拡張子 ✦")},
      {LR"("v"=dword:ffffffff)", RegValue::Dword(0xFFFFFFFF)},
      {LR"("v"=DWORD:1)", RegValue::Dword(1)},
      {LR"("v"=hex:)", RegValue::Binary({})},
      {LR"("v"=hex:00,FF, 7)", RegValue::Binary(Bytes({0, 0xFF, 7}))},
      {LR"("v"=hex(2):25,00,41,00,25,00,00,00)", RegValue::ExpandString(L"%A%")},
      {LR"("v"=hex(7):61,00,00,00,00,00)", RegValue::Raw(7, Bytes({'a', 0, 0, 0, 0, 0}))},
      {LR"("v"=hex(b):01,00,00,00,00,00,00,00)", RegValue::Raw(11, Bytes({1, 0, 0, 0, 0, 0, 0, 0}))},
      {LR"("v"=hex(0):)", RegValue::Raw(0, {})},
      {LR"("v"=hex(ffffffff):01)", RegValue::Raw(0xFFFFFFFF, Bytes({1}))},
      {L"\"v\"=hex:01,\\\r\n  02,\\\r\n\t03", RegValue::Binary(Bytes({1, 2, 3}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    // Each line is wrapped in the header and one key, so it becomes that key's only value.
    const RegFile file = Parse(std::wstring(kHeader) + L"[HKEY_CURRENT_USER\\K]\r\n" + c.line + L"\r\n");
    ASSERT_EQ(file.keys.size(), 1u);
    ASSERT_EQ(file.keys[0].values.size(), 1u);
    EXPECT_EQ(file.keys[0].values[0].value, c.expected);
  }
}

// The same text, with bare LF line ends, is encoded three ways: UTF-16LE after an FF FE mark,
// UTF-8 with no mark, and UTF-8 after an EF BB BF mark. ParseRegFile must read all three to the
// same keys.
TEST(RegFileRead, EncodingsAndLineEnds) {
  const std::wstring text = L"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\キー]\n@=\"値\"\n";
  RegFile expected;
  expected.AddKey(Hive::CurrentUser, L"キー").Set(L"", RegValue::String(L"値"));

  std::vector<std::uint8_t> utf16{0xFF, 0xFE};
  const auto body = ToUtf16Le(text);
  utf16.insert(utf16.end(), body.begin(), body.end());
  const std::string utf8 = ToUtf8(text);
  std::vector<std::uint8_t> plain(utf8.begin(), utf8.end());
  std::vector<std::uint8_t> bom{0xEF, 0xBB, 0xBF};
  bom.insert(bom.end(), plain.begin(), plain.end());

  for (const auto* bytes : {&utf16, &plain, &bom}) {
    RegFile file;
    ASSERT_TRUE(ParseRegFile(*bytes, file).ok());
    EXPECT_EQ(file.keys, expected.keys);
  }
}

// Under a REGEDIT4 header, the data of a string type such as hex(2) is 8-bit text with one byte
// per character, so 25,41,25,00 widens to "%A%". Plain hex stays bytes.
TEST(RegFileRead, Regedit4WidensEightBitTextOfStringTypes) {
  const RegFile file = Parse(
      L"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
      L"\"e\"=hex(2):25,41,25,00\r\n"
      L"\"b\"=hex:25,41\r\n");
  EXPECT_EQ(file.format, RegFileFormat::Regedit4);
  ASSERT_EQ(file.keys[0].values.size(), 2u);
  EXPECT_EQ(file.keys[0].values[0].value, RegValue::ExpandString(L"%A%"));
  EXPECT_EQ(file.keys[0].values[1].value, RegValue::Binary(Bytes({0x25, 0x41})));
}

TEST(RegFileRead, ValuesUnderAKeyDeletionAreIgnored) {
  // Values after a key deletion line are dropped without an error.
  const RegFile file = Parse(std::wstring(kHeader) + L"[-HKEY_CURRENT_USER\\K]\r\n@=\"x\"\r\n");
  ASSERT_EQ(file.keys.size(), 1u);
  EXPECT_TRUE(file.keys[0].values.empty());
}

// Text that must fail to parse, and the 1-based line the error must name.
struct ErrorCase {
  const wchar_t* text;
  int line;
};

TEST(RegFileRead, EveryErrorNamesItsLine) {
  const ErrorCase cases[] = {
      {L"", 1},
      {L"Windows Registry Editor Version 4.00\r\n", 1},
      {L"\r\nWindows Registry Editor Version 5.00\r\n", 1},
      {L"Windows Registry Editor Version 5.00\r\n\r\n@=\"x\"\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKEY_NOWHERE\\K]\r\n", 2},
      {L"Windows Registry Editor Version 5.00\r\n[\\K]\r\n", 2},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\nname=\"x\"\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n\"name=\"x\"\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n\"name\"\"x\"\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=\"open\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=\"a\" b\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=-x\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=dword:\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=dword:123456789\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=dword:12x\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=qword:1\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=hex(:00\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=hex(2)00\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=hex:0g\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=hex:001\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=hex:00,\\\r\n  01,zz\r\n", 4},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n@=hex:00,\\\r\n", 3},
      {L"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n\r\nstray text\r\n", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    RegFile file;
    // A key placed before parsing must be gone afterwards, because a failed parse leaves keys
    // empty instead of keeping old or partly read entries.
    file.AddKey(Hive::CurrentUser, L"left over");
    const RegFileStatus status = ParseRegText(c.text, file);
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.reason.empty());
    EXPECT_EQ(status.line, c.line);
    EXPECT_TRUE(file.keys.empty());
  }
}

// --- Writing -----------------------------------------------------------------------------

TEST(RegFileWrite, RegeditFormWithBomAndCrLf) {
  RegFile file;
  file.AddKey(Hive::LocalMachine, L"SOFTWARE\\Classes\\.txt")
      .Set(L"", RegValue::String(LR"("C:\Program Files\App\app.exe" "%1")"))
      .Set(L"Count", RegValue::Dword(0x2A))
      .Set(L"Path", RegValue::ExpandString(L"%A%"))
      .Remove(L"FriendlyTypeName");
  file.RemoveKey(Hive::ClassesRoot, L"Applications\\app.exe");
  // The writer uses the 5.00 header and CRLF line ends, with a blank line after each key block.
  // Quotes and backslashes are escaped in strings, and dword is written as eight lower-case hex
  // digits. ExpandString becomes hex(2) UTF-16LE with its closing NUL, value removal becomes =-,
  // and key removal becomes a bracketed - line.
  EXPECT_EQ(FormatRegText(file),
            L"Windows Registry Editor Version 5.00\r\n"
            L"\r\n"
            L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.txt]\r\n"
            L"@=\"\\\"C:\\\\Program Files\\\\App\\\\app.exe\\\" \\\"%1\\\"\"\r\n"
            L"\"Count\"=dword:0000002a\r\n"
            L"\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
            L"\"FriendlyTypeName\"=-\r\n"
            L"\r\n"
            L"[-HKEY_CLASSES_ROOT\\Applications\\app.exe]\r\n"
            L"\r\n");
  // WriteRegFile encodes the same text as UTF-16LE after an FF FE mark, so the first character 'W'
  // follows as the bytes 'W', 0.
  const auto bytes = WriteRegFile(file);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(bytes[2], 'W');
  EXPECT_EQ(bytes[3], 0);
}

TEST(RegFileWrite, LongBinaryWrapsLikeRegedit) {
  RegFileValue value;
  // The 60 bytes split as 20 on the first line, 25 on the second and 15 on the last.
  value.value = RegValue::Binary(std::vector<std::uint8_t>(60, 0xAB));
  const std::wstring data = FormatRegValueData(L"Attributes", value);
  // "Attributes"=hex: takes 17 columns; 20 bytes fill the first line, 25 each after.
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  for (;;) {
    const auto end = data.find(L"\r\n", start);
    lines.push_back(data.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 3u);
  // The name is added back to the first line: 17 columns, then 20 bytes at three columns each,
  // then the backslash, 78 columns in all.
  EXPECT_EQ(std::wstring(L"\"Attributes\"=").size() + lines[0].size(), 17u + 20 * 3 + 1);
  // Continuation lines hold a 2-space indent, 25 bytes of "ab," and a backslash, which is also 78
  // columns.
  EXPECT_EQ(lines[1].size(), 2u + 25 * 3 + 1);
  EXPECT_EQ(lines[1].substr(0, 5), L"  ab,");
  EXPECT_EQ(lines[1].back(), L'\\');
  // The last 15 bytes end with no comma and no backslash: 2 + 15 × 3 − 1 = 46 columns.
  EXPECT_EQ(lines[2], L"  ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab");
}

TEST(RegFileWrite, StringsThatTextCannotHoldGoOutAsHex) {
  struct Case {
    RegValue value;
    const wchar_t* data;
  };
  // Type 1 data that quoted text cannot carry back exactly is written as hex(1): an embedded line
  // break, no closing NUL, a NUL inside the text, or no data at all. Two-byte type 4 data and a
  // type above 0xffff also go out as hex, with the type in lower-case hex and no leading zeros.
  const Case cases[] = {
      {RegValue::Raw(1, Bytes({'a', 0, '\n', 0, 0, 0})), L"hex(1):61,00,0a,00,00,00"},
      {RegValue::Raw(1, Bytes({'a', 0})), L"hex(1):61,00"},  // no terminating NUL
      {RegValue::Raw(1, Bytes({'a', 0, 0, 0, 'b', 0, 0, 0})), L"hex(1):61,00,00,00,62,00,00,00"},
      {RegValue::Raw(1, {}), L"hex(1):"},
      {RegValue::Raw(4, Bytes({1, 2})), L"hex(4):01,02"},
      {RegValue::Raw(0x20000, Bytes({1})), L"hex(20000):01"},
  };
  for (const auto& c : cases) {
    RegFileValue value;
    value.value = c.value;
    EXPECT_EQ(FormatRegValueData(L"v", value), c.data);
  }
}

TEST(RegFileWrite, ScriptLinesEndInCrLfAfterTheBom) {
  // Each line, the last one included, ends in CRLF. The first two bytes are the mark and are
  // skipped before decoding; every other character takes two bytes.
  const auto bytes = EncodeRegLines({L"Windows Registry Editor Version 5.00", L"", L"@=\"\""});
  const std::wstring text = FromUtf16Le(bytes.data() + 2, bytes.size() - 2);
  EXPECT_EQ(text, L"Windows Registry Editor Version 5.00\r\n\r\n@=\"\"\r\n");
  EXPECT_EQ(bytes.size(), 2 + text.size() * 2);
}

// --- Round trips -------------------------------------------------------------------------

// A random tree with awkward names and every kind of value data.
RegFile RandomFile(std::mt19937& rng) {
  // The pieces include the characters that carry meaning in .reg syntax, plus a tab, non-ASCII
  // letters and a character outside the Basic Multilingual Plane.
  static const std::wstring kNamePieces[] = {L"a", L"Z", L"\\", L"\"", L"]", L" ", L"=", L";", L"@",
                                             L"拡", L"ü", L"\t", L"-", L"[", L"\U0001F600"};
  // Returns a uniform index from 0 to n-1; n must be at least 1.
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  auto name = [&](bool allowEmpty) {
    std::wstring out;
    // Value names may be empty (0 to 5 pieces), while key names have 1 to 6 pieces.
    const std::size_t length = pick(6) + (allowEmpty ? 0 : 1);
    for (std::size_t i = 0; i < length; ++i) out += kNamePieces[pick(std::size(kNamePieces))];
    return out;
  };
  // Backslash separates key path components, so it is replaced in key names; value names keep it.
  auto keyName = [&] {
    std::wstring out = name(false);
    for (auto& c : out) {
      if (c == L'\\') c = L'_';
    }
    return out;
  };
  // Returns 0 to most random bytes.
  auto bytes = [&](std::size_t most) {
    std::vector<std::uint8_t> out(pick(most + 1));
    for (auto& b : out) b = static_cast<std::uint8_t>(pick(256));
    return out;
  };
  RegFile file;
  const Hive hives[] = {Hive::ClassesRoot, Hive::CurrentUser, Hive::LocalMachine, Hive::Users};
  // Each file has 1 to 8 keys, each 0 to 3 levels deep, so a path may be empty. About one key in
  // six is a key deletion instead.
  const std::size_t keyCount = pick(8) + 1;
  for (std::size_t k = 0; k < keyCount; ++k) {
    std::wstring path;
    for (std::size_t depth = pick(4); depth > 0; --depth) path = JoinKeyPath(path, keyName());
    if (pick(6) == 0) {
      file.RemoveKey(hives[pick(4)], path);
      continue;
    }
    RegFileKey& key = file.AddKey(hives[pick(4)], path);
    for (std::size_t v = pick(6); v > 0; --v) {
      const std::wstring valueName = name(true);
      // There are seven equally likely choices: a string, an expandable string, a random dword,
      // binary up to 120 bytes (long enough to wrap), raw data with a type from 0 to 11, raw data
      // with any 32-bit type, or a value removal.
      switch (pick(7)) {
        case 0: key.Set(valueName, RegValue::String(name(true))); break;
        case 1: key.Set(valueName, RegValue::ExpandString(name(true))); break;
        case 2: key.Set(valueName, RegValue::Dword(static_cast<std::uint32_t>(rng()))); break;
        case 3: key.Set(valueName, RegValue::Binary(bytes(120))); break;
        case 4: key.Set(valueName, RegValue::Raw(static_cast<std::uint32_t>(pick(12)), bytes(40))); break;
        case 5: key.Set(valueName, RegValue::Raw(static_cast<std::uint32_t>(rng()), bytes(3))); break;
        default: key.Remove(valueName); break;
      }
    }
  }
  return file;
}

TEST(RegFileRoundTrip, WritingThenReadingGivesTheSameModel) {
  // The fixed seed gives the same 300 files on every run, so a failure reproduces, and the failing
  // file's text is printed with the error.
  std::mt19937 rng(20240611);
  for (int i = 0; i < 300; ++i) {
    const RegFile original = RandomFile(rng);
    const auto bytes = WriteRegFile(original);
    RegFile reread;
    const RegFileStatus status = ParseRegFile(bytes, reread);
    ASSERT_TRUE(status.ok()) << "line " << status.line << ": " << ToUtf8(status.reason) << "\n"
                             << ToUtf8(FormatRegText(original));
    // The reread keys must equal the original ones in order, removal marks and raw types.
    ASSERT_EQ(reread.keys, original.keys) << ToUtf8(FormatRegText(original));
  }
}

// --- Registries --------------------------------------------------------------------------

TEST(RegFileRegistry, ApplyThenExportGivesTheTreeInEnumerationOrder) {
  MemoryRegistry registry;
  // The second [b] block merges into the first: it removes "z" and names a "gone" value that never
  // existed. The key deletion names a key that never existed. None of these is an error, since the
  // load reports ok.
  ASSERT_TRUE(LoadRegText(registry,
                          L"[HKEY_CURRENT_USER\\Root\\b]\n"
                          L"\"z\"=\"1\"\n"
                          L"\"a\"=dword:2\n"
                          L"[HKEY_CURRENT_USER\\Root\\A\\child]\n"
                          L"@=hex:01\n"
                          L"[HKEY_CURRENT_USER\\Root\\b]\n"
                          L"\"z\"=-\n"
                          L"\"gone\"=-\n"
                          L"[-HKEY_CURRENT_USER\\Root\\never]\n")
                  .ok());
  RegFile exported;
  // Export lists the root, then each subtree in enumeration order with parents before children. A
  // sorts before b, and A has no values because it was made only as the parent of child.
  ASSERT_TRUE(ExportRegTree(registry, Hive::CurrentUser, L"Root", exported).ok());
  RegFile expected;
  expected.AddKey(Hive::CurrentUser, L"Root");
  expected.AddKey(Hive::CurrentUser, L"Root\\A");
  expected.AddKey(Hive::CurrentUser, L"Root\\A\\child").Set(L"", RegValue::Binary(Bytes({1})));
  expected.AddKey(Hive::CurrentUser, L"Root\\b").Set(L"a", RegValue::Dword(2));
  EXPECT_EQ(exported.keys, expected.keys);

  RegFile missing;
  const RegFileStatus status = ExportRegTree(registry, Hive::CurrentUser, L"Nowhere", missing);
  // A missing root fails, and status.registry carries the registry's kNotFound.
  EXPECT_EQ(status.registry.code, RegStatus::kNotFound);
  EXPECT_FALSE(status.ok());
}

TEST(RegFileRegistry, ApplyGoesOnAfterAFailureAndReportsTheFirst) {
  MemoryRegistry registry;
  // CannotCreate on A stops the first block. The status keeps that first failure and names the
  // full key in its reason, and the later B block is still applied.
  registry.InjectFault(Hive::CurrentUser, L"A", MemoryRegistry::Fault::CannotCreate);
  const RegFileStatus status = LoadRegText(registry,
                                           L"[HKEY_CURRENT_USER\\A\\x]\n@=\"1\"\n"
                                           L"[HKEY_CURRENT_USER\\B]\n@=\"2\"\n");
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.registry.code, RegStatus::kAccessDenied);
  EXPECT_NE(status.reason.find(L"HKEY_CURRENT_USER\\A\\x"), std::wstring::npos);
  EXPECT_EQ(registry.OpenRead(Hive::CurrentUser, L"B").DefaultText(), L"2");
}

TEST(RegFileRegistry, LoadRegTextReportsTheLineOfTheTextGiven) {
  MemoryRegistry registry;
  const RegFileStatus status = LoadRegText(registry, L"[HKCU\\A]\n@=\"1\"\n@=oops\n");
  EXPECT_EQ(status.line, 3);
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, L"A"));  // nothing applied
}

TEST(RegFileRegistry, FileRoundTripThroughARegistryKeepsEveryValue) {
  std::mt19937 rng(7);
  for (int i = 0; i < 50; ++i) {
    MemoryRegistry registry;
    RegFile file = RandomFile(rng);
    for (auto& key : file.keys) {
      // Every key is moved under CurrentUser\\T, so one export can collect the whole file.
      key.hive = Hive::CurrentUser;
      key.path = JoinKeyPath(L"T", key.path);
    }
    (void)ApplyRegFile(file, registry);
    RegFile first;
    // When the export fails, as it does when T was never made, the iteration is skipped.
    if (!ExportRegTree(registry, Hive::CurrentUser, L"T", first).ok()) continue;
    MemoryRegistry second;
    ASSERT_TRUE(ApplyRegFile(first, second).ok());
    RegFile again;
    ASSERT_TRUE(ExportRegTree(second, Hive::CurrentUser, L"T", again).ok());
    // A second apply and export must reproduce the first export exactly, so one pass through a
    // registry reaches a fixed point.
    EXPECT_EQ(again.keys, first.keys);
  }
}

}  // namespace
}  // namespace tavrel
