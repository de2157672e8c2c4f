/*
 * Builds a synthetic registry model that is always the same for the same RegistryShape, because
 * one seeded Random makes every choice. GenerateRegistry fills the machine hive first: ProgIDs and
 * COM class keys, Applications tool keys, then extensions. It then fills the per-user hive:
 * shadowing and AppX-style ProgIDs, extensions, and Explorer FileExts data. As command lines and
 * icon specs are drawn, the Pool records each resolved icon file and index, and that set is
 * returned so the caller can make those icons exist. All helpers draw from the one generator in
 * turn, so adding, removing or reordering any draw changes everything generated after it.
 */
#include "registry_generator.h"

#include <set>

namespace tavrel::bench {
namespace {

// A small generator with a fixed sequence on every platform (unlike the standard
// distributions), so a shape always gives the same registry.
class Random {
 public:
  // The state starts at the seed and each Next adds a fixed step to it, then mixes the sum with
  // xor-shifts and multiplications. The sequence depends only on the seed, with no platform
  // distribution involved.
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Takes the 64-bit draw modulo n, giving 0..n-1; for example Below(16) picks one hex digit in
  // Guid.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Percent(30) is true when Below(100) is 0..29, so about 30 draws in 100.
  bool Percent(int p) { return Below(100) < p; }

 private:
  std::uint64_t state_;
};

std::wstring Num(int n) { return std::to_wstring(n); }

// Builds a braced GUID-shaped string of 8-4-4-4-12 random uppercase hex digits, using one
// Below(16) draw per digit, 32 draws in all.
std::wstring Guid(Random& rnd) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring g = L"{";
  const int groups[] = {8, 4, 4, 4, 12};
  for (int gi = 0; gi < 5; ++gi) {
    if (gi > 0) g += L'-';
    for (int i = 0; i < groups[gi]; ++i) g += kHex[rnd.Below(16)];
  }
  return g + L"}";
}

// The shared program and icon files: a few system libraries with many icons, and a
// couple of hundred installed programs.
struct Pool {
  struct Program {
    std::wstring dir;  // C:\Program Files\VendorN\AppN
    std::wstring exe;  // appN.exe
  };
  std::vector<Program> programs;
  // Each (resolved file path, icon index) pair that some generated spec points at. As a set it
  // keeps every pair once, however many keys share it.
  std::set<std::pair<std::wstring, int>> icons;

  // Joins the program's directory and exe name, for example program 3 gives C:\Program
  // Files\Vendor3\App 3\app3.exe.
  std::wstring ProgramPath(int p) const { return programs[static_cast<std::size_t>(p)].dir + L"\\" + programs[static_cast<std::size_t>(p)].exe; }
};

Pool MakePool(Random& rnd) {
  Pool pool;
  // Makes 200 programs spread over 60 vendor folders (i % 60), so programs 0, 60, 120 and 180
  // share Vendor0.
  for (int i = 0; i < 200; ++i) {
    pool.programs.push_back({L"C:\\Program Files\\Vendor" + Num(i % 60) + L"\\App " + Num(i), L"app" + Num(i) + L".exe"});
  }
  (void)rnd;
  return pool;
}

// A command line as installers write them, and the resolved program it names.
std::wstring CommandLine(Random& rnd, Pool& pool) {
  // One draw picks the form: 0..54 an installed program (55%), 55..69 Notepad, 70..84 rundll32
  // with a DLL entry point, 85..94 Explorer with an idlist, and 95..99 a removed program. Each
  // live form registers its resolved exe at index 0 as an icon.
  const int kind = rnd.Below(100);
  if (kind < 55) {
    const int p = rnd.Below(static_cast<int>(pool.programs.size()));
    pool.icons.insert({pool.ProgramPath(p), 0});
    return L"\"" + pool.ProgramPath(p) + L"\" \"%1\"";
  }
  if (kind < 70) {
    pool.icons.insert({L"C:\\Windows\\system32\\NOTEPAD.EXE", 0});
    return L"%SystemRoot%\\system32\\NOTEPAD.EXE %1";
  }
  if (kind < 85) {
    pool.icons.insert({L"C:\\Windows\\system32\\rundll32.exe", 0});
    return L"rundll32.exe \"%ProgramFiles%\\Windows Photo Viewer\\PhotoViewer.dll\", ImageView_Fullscreen %1";
  }
  if (kind < 95) {
    pool.icons.insert({L"C:\\Windows\\explorer.exe", 0});
    return L"%SystemRoot%\\Explorer.exe /idlist,%I,%L";
  }
  // A program that is not installed any more: no icon.
  return L"\"C:\\Program Files\\Removed\\gone" + Num(rnd.Below(50)) + L".exe\" \"%1\"";
}

std::wstring IconSpec(Random& rnd, Pool& pool) {
  // Splits 100 as 40 imageres resource ids, 15 shell32 indexes, 25 quoted program paths, 12
  // unquoted program paths, and 8 "%1". The "%1" case registers no icon.
  const int kind = rnd.Below(100);
  if (kind < 40) {
    // A negative resource id from -2 to -61. The same negative number is stored in the pool, so
    // the icon pair matches the spec text.
    const int id = -(2 + rnd.Below(60));
    pool.icons.insert({L"C:\\Windows\\System32\\imageres.dll", id});
    return L"%SystemRoot%\\System32\\imageres.dll," + Num(id);
  }
  if (kind < 55) {
    const int index = rnd.Below(40);
    pool.icons.insert({L"C:\\Windows\\system32\\shell32.dll", index});
    return L"%SystemRoot%\\system32\\shell32.dll," + Num(index);
  }
  if (kind < 80) {
    const int p = rnd.Below(static_cast<int>(pool.programs.size()));
    const int index = rnd.Below(3);
    pool.icons.insert({pool.ProgramPath(p), index});
    return L"\"" + pool.ProgramPath(p) + L"\"," + Num(index);
  }
  if (kind < 92) {
    const int p = rnd.Below(static_cast<int>(pool.programs.size()));
    pool.icons.insert({pool.ProgramPath(p), 0});
    return pool.ProgramPath(p) + L",0";
  }
  return L"%1";
}

// Extra verb names. Index 0 is never drawn for extra verbs (1 + Below(6) covers 1..6), so only the
// first verb can be open.
const wchar_t* const kVerbs[] = {L"open", L"edit", L"print", L"printto", L"Play", L"Enqueue", L"runas"};

// A ProgID's keys: description, FriendlyTypeName, shell verbs with commands, DefaultIcon.
void AddProgId(RegFile& file, Hive hive, const std::wstring& classes, const std::wstring& name, Random& rnd,
               Pool& pool, bool withShell) {
  // All keys of the type hang under classes\name in the chosen hive.
  const std::wstring base = classes + L"\\" + name;
  {
    RegFileKey& key = file.AddKey(hive, base);
    // The default value appends Japanese text, so the UTF-16 output carries non-ASCII characters.
    key.Set(L"", RegValue::String(name + L" ドキュメント"));
    if (rnd.Percent(40)) {
      // A FriendlyTypeName resource reference with an index from -10000 to -10899, in 40% of
      // types.
      key.Set(L"FriendlyTypeName", RegValue::ExpandString(L"@%SystemRoot%\\system32\\shell32.dll,-" + Num(10000 + rnd.Below(900))));
    }
    if (rnd.Percent(30)) key.Set(L"EditFlags", RegValue::Dword(0x10000));
  }
  if (withShell) {
    // One verb normally; in 35% of types 2 to 4 (1 + 1 + Below(3)).
    const int verbs = 1 + (rnd.Percent(35) ? 1 + rnd.Below(3) : 0);
    {
      RegFileKey& shell = file.AddKey(hive, base + L"\\shell");
      if (rnd.Percent(20)) shell.Set(L"", RegValue::String(L"open"));
    }
    for (int v = 0; v < verbs; ++v) {
      // The first verb is "open" or, in 10% of cases, "Open", so readers face both cases. Later
      // verbs come from kVerbs and may repeat.
      const std::wstring verb = v == 0 ? std::wstring(rnd.Percent(90) ? L"open" : L"Open") : std::wstring(kVerbs[1 + rnd.Below(6)]);
      file.AddKey(hive, base + L"\\shell\\" + verb + L"\\command").Set(L"", RegValue::ExpandString(CommandLine(rnd, pool)));
    }
  }
  // Types with verbs get a DefaultIcon 70% of the time, types without 60%.
  if (rnd.Percent(withShell ? 70 : 60)) file.AddKey(hive, base + L"\\DefaultIcon").Set(L"", RegValue::ExpandString(IconSpec(rnd, pool)));
  if (rnd.Percent(15)) file.AddKey(hive, base + L"\\CurVer").Set(L"", RegValue::String(name + L".1"));
}

// A COM registration's class key: a CLSID and maybe a current version, but no shell.
void AddComClass(RegFile& file, Hive hive, const std::wstring& classes, const std::wstring& name, Random& rnd) {
  // Class keys with a CLSID subkey and no shell key. They have rows to list but no verbs or icon
  // to read.
  const std::wstring base = classes + L"\\" + name;
  file.AddKey(hive, base).Set(L"", RegValue::String(name + L" Class"));
  file.AddKey(hive, base + L"\\CLSID").Set(L"", RegValue::String(Guid(rnd)));
  if (rnd.Percent(30)) file.AddKey(hive, base + L"\\CurVer").Set(L"", RegValue::String(name + L".1"));
}

void AddExtension(RegFile& file, Hive hive, const std::wstring& classes, const std::wstring& ext,
                  const std::wstring& progId, Random& rnd, Pool& pool) {
  const std::wstring base = classes + L"\\" + ext;
  {
    RegFileKey& key = file.AddKey(hive, base);
    if (!progId.empty()) key.Set(L"", RegValue::String(progId));
    // Content Type is "application/x" plus the extension without its dot, for example ".e12" gives
    // application/xe12.
    if (rnd.Percent(30)) key.Set(L"Content Type", RegValue::String(L"application/x" + ext.substr(1)));
    if (rnd.Percent(30)) key.Set(L"PerceivedType", RegValue::String(rnd.Percent(50) ? L"text" : L"document"));
  }
  if (rnd.Percent(40)) {
    RegFileKey& open = file.AddKey(hive, base + L"\\OpenWithProgids");
    // The OpenWithProgids value has empty binary data. When the extension has no type, the value
    // name is made from the extension, for example ".e7" gives "e7file".
    open.Set(progId.empty() ? ext.substr(1) + L"file" : progId, RegValue::Binary({}));
  }
  if (rnd.Percent(10)) file.AddKey(hive, base + L"\\PersistentHandler").Set(L"", RegValue::String(Guid(rnd)));
  if (rnd.Percent(5)) file.AddKey(hive, base + L"\\ShellNew").Set(L"NullFile", RegValue::String(L""));
  // An extension without a file type carries its own verbs.
  if (progId.empty() && rnd.Percent(50)) {
    file.AddKey(hive, base + L"\\shell\\open\\command").Set(L"", RegValue::ExpandString(CommandLine(rnd, pool)));
    if (rnd.Percent(50)) file.AddKey(hive, base + L"\\DefaultIcon").Set(L"", RegValue::ExpandString(IconSpec(rnd, pool)));
  }
}

}  // namespace

// Every call restarts Random at shape.seed, so two calls with one shape give the same keys, values
// and icon list.
GeneratedRegistry GenerateRegistry(const RegistryShape& shape) {
  GeneratedRegistry out;
  Random rnd(shape.seed);
  Pool pool = MakePool(rnd);
  RegFile& file = out.file;
  const std::wstring machine = L"Software\\Classes";
  const std::wstring user = L"Software\\Classes";

  // Machine hive: a third of the class keys are ProgIDs with verbs, the rest COM
  // registrations without a shell key.
  const int machineProgIds = shape.machineClasses / 3;
  std::vector<std::wstring> progIds;
  for (int i = 0; i < shape.machineClasses; ++i) {
    if (i < machineProgIds) {
      std::wstring name = L"Vendor" + Num(i % 60) + L".Document" + Num(i);
      // Only 5% of ProgIDs are made without a shell key.
      AddProgId(file, Hive::LocalMachine, machine, name, rnd, pool, !rnd.Percent(5));
      progIds.push_back(std::move(name));
    } else {
      AddComClass(file, Hive::LocalMachine, machine, L"Vendor" + Num(i % 90) + L".Component" + Num(i) + L".1", rnd);
    }
  }
  // 100 Applications\toolN.exe keys, each with an open command stored as a plain string, not an
  // expandable one.
  for (int i = 0; i < 100; ++i) {
    const std::wstring base = machine + L"\\Applications\\tool" + Num(i) + L".exe";
    file.AddKey(Hive::LocalMachine, base + L"\\shell\\open\\command").Set(L"", RegValue::String(CommandLine(rnd, pool)));
  }

  std::vector<std::wstring> extensions;
  for (int i = 0; i < shape.machineExtensions; ++i) {
    std::wstring ext = L".e" + Num(i);
    // Of the extensions, 85% name an existing machine ProgID, 10% name none, and 5% name a type
    // that has no key.
    const int kind = rnd.Below(100);
    std::wstring progId;
    if (kind < 85) {
      progId = progIds[static_cast<std::size_t>(rnd.Below(static_cast<int>(progIds.size())))];
    } else if (kind < 95) {
      progId.clear();
    } else {
      progId = L"Missing.Type" + Num(i);
    }
    AddExtension(file, Hive::LocalMachine, machine, ext, progId, rnd, pool);
    extensions.push_back(std::move(ext));
  }

  // Per-user hive: store-app style ProgIDs, some ProgIDs that shadow machine ones, the
  // rest without verbs; half of the extensions override machine ones.
  std::vector<std::wstring> userProgIds;
  for (int i = 0; i < shape.userClasses; ++i) {
    // With the default 1500 user classes, the first 150 re-create machine ProgID names in HKCU so
    // they shadow them, up to index 999 are AppX-style ProgIDs, and the last 500 are COM class
    // keys.
    if (i < shape.userClasses / 10) {
      std::wstring name = progIds[static_cast<std::size_t>(rnd.Below(static_cast<int>(progIds.size())))];
      AddProgId(file, Hive::CurrentUser, user, name, rnd, pool, true);
      userProgIds.push_back(std::move(name));
    } else if (i < shape.userClasses * 2 / 3) {
      // The AppX number is 100000 + (i * 7919 % 900000), for example i = 1 gives "AppX107919u1".
      std::wstring name = L"AppX" + Num(100000 + i * 7919 % 900000) + L"u" + Num(i);
      AddProgId(file, Hive::CurrentUser, user, name, rnd, pool, true);
      userProgIds.push_back(std::move(name));
    } else {
      AddComClass(file, Hive::CurrentUser, user, L"User.Component" + Num(i), rnd);
    }
  }
  for (int i = 0; i < shape.userExtensions; ++i) {
    // Even indexes reuse a machine extension, so the user key overrides it. Odd ones add new ".uN"
    // extensions.
    const std::wstring ext = i % 2 == 0 ? extensions[static_cast<std::size_t>(rnd.Below(static_cast<int>(extensions.size())))]
                                        : L".u" + Num(i);
    const std::wstring progId =
        rnd.Percent(70) ? userProgIds[static_cast<std::size_t>(rnd.Below(static_cast<int>(userProgIds.size())))]
                        : progIds[static_cast<std::size_t>(rnd.Below(static_cast<int>(progIds.size())))];
    AddExtension(file, Hive::CurrentUser, user, ext, progId, rnd, pool);
  }

  // Explorer's per-user data: open-with lists for many extensions, a UserChoice for some.
  const std::wstring fileExts = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";
  // FileExts gets twice as many extensions as there are UserChoice keys; only the first
  // userChoices of them get a UserChoice.
  const int fileExtCount = shape.userChoices * 2;
  for (int i = 0; i < fileExtCount; ++i) {
    // A stride of 37 walks the extension list; with the default 4000 extensions, 37 and 4000 share
    // no factor, so the 800 picks are all different.
    const std::wstring ext = extensions[static_cast<std::size_t>((i * 37) % extensions.size())];
    const std::wstring base = fileExts + L"\\" + ext;
    {
      RegFileKey& list = file.AddKey(Hive::CurrentUser, base + L"\\OpenWithList");
      list.Set(L"a", RegValue::String(L"app" + Num(rnd.Below(200)) + L".exe"));
      list.Set(L"MRUList", RegValue::String(L"a"));
    }
    file.AddKey(Hive::CurrentUser, base + L"\\OpenWithProgids").Set(progIds[static_cast<std::size_t>(i % progIds.size())], RegValue::Binary({}));
    if (i < shape.userChoices) {
      std::wstring progId;
      const int kind = rnd.Below(100);
      // The UserChoice ProgId is 60% a machine type, 25% a user type, 10% an Applications tool
      // key, and 5% a type that has no key.
      if (kind < 60) {
        progId = progIds[static_cast<std::size_t>(rnd.Below(static_cast<int>(progIds.size())))];
      } else if (kind < 85) {
        progId = userProgIds[static_cast<std::size_t>(rnd.Below(static_cast<int>(userProgIds.size())))];
      } else if (kind < 95) {
        progId = L"Applications\\tool" + Num(rnd.Below(100)) + L".exe";
      } else {
        progId = L"Uninstalled.App" + Num(i);
      }
      RegFileKey& choice = file.AddKey(Hive::CurrentUser, base + L"\\UserChoice");
      choice.Set(L"ProgId", RegValue::String(progId));
      choice.Set(L"Hash", RegValue::String(L"q1w2e3r4t5Y=" + Num(i)));
    }
  }

  // The set comes out sorted by path and index, with no duplicates.
  out.icons.assign(pool.icons.begin(), pool.icons.end());
  // Both system icon libraries are also listed as plain files, so they exist as files as well as
  // icon sources.
  out.plainFiles.push_back(L"C:\\Windows\\System32\\imageres.dll");
  out.plainFiles.push_back(L"C:\\Windows\\system32\\shell32.dll");
  return out;
}

}  // namespace tavrel::bench
