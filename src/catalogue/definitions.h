#pragma once
// The fixed texts and registry locations every part of the program shares. Key paths are
// relative to the hive named where they are used; a single backslash separates parts.
#include <array>
#include <string_view>

namespace tavrel {

inline constexpr std::wstring_view kProgramVersion = L"1.10";
// The help topic of registry failures: updates that did not arrive, folders that cannot be
// made, regedit or a backup batch file that cannot be started.
inline constexpr int kRegistryHelpContext = 74;
inline constexpr std::wstring_view kProductName = L"Tavrel";
inline constexpr std::wstring_view kMakerKey = L"Software\\Vesk";
inline constexpr std::wstring_view kSettingsKey = L"Software\\Vesk\\Tavrel";

// The plain column captions (the fifth differs from the list's design caption on purpose:
// these are what the list shows again after the search column moves away).
inline constexpr std::array<std::wstring_view, 7> kColumnNames = {
    L"拡張子", L"ファイルタイプ", L"ファイルの種類", L"アクション", L"実行アプリケーション", L"アイコン", L"ユーザー",
};

// The user letters, indexed by scope code, and the text that maps a letter back to it.
inline constexpr std::array<std::wstring_view, 3> kUserLetters = {L" ", L"A", L"P"};
inline constexpr std::wstring_view kUserLetterOrder = L" AP";

inline constexpr std::wstring_view kClassesKey = L"Software\\Classes";
inline constexpr std::wstring_view kClassesPrefix = L"Software\\Classes\\";
inline constexpr std::wstring_view kFileExtsPrefix = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
inline constexpr std::wstring_view kUserChoiceSuffix = L"\\UserChoice";
inline constexpr std::wstring_view kProgIdValueName = L"ProgID";
inline constexpr std::wstring_view kFriendlyTypeNameValueName = L"FriendlyTypeName";
inline constexpr std::wstring_view kApplicationsKey = L"Applications";
inline constexpr std::wstring_view kOpenCommandPath = L"shell\\open\\command";
inline constexpr std::wstring_view kMuiCacheSubKey = L"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";

// The first line of a registry script is kRegFileHeader of platform/regfile/reg_file.h.
inline constexpr std::wstring_view kRegMachineClassesOpen = L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\";
inline constexpr std::wstring_view kRegMachineClassesDelete = L"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\";
inline constexpr std::wstring_view kRegClassesRootDelete = L"[-HKEY_CLASSES_ROOT\\";

inline constexpr std::wstring_view kLineBreak = L"\r\n";
// The action of a file type that has no shell key; the edit dialog reads it back as none.
inline constexpr std::wstring_view kNoVerbMark = L" -";

// The per-user Explorer key itself (kFileExtsPrefix without its closing separator).
inline constexpr std::wstring_view kFileExtsKey = kFileExtsPrefix.substr(0, kFileExtsPrefix.size() - 1);

}  // namespace tavrel
