// The registry scan against a bare walk that opens and reads the same keys once, on a
// registry shaped like a well-used Windows 11 machine.
#include <benchmark/benchmark.h>

#include <set>
#include <unordered_set>

#include "base/text.h"

#include "app/app_context.h"
#include "catalogue/definitions.h"
#include "catalogue/reload.h"
#include "platform/headless.h"
#include "platform/memory/memory_icon_list.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_system.h"
#include "platform/memory/memory_text_compare.h"
#include "registry_generator.h"

namespace tavrel::bench {
namespace {

// Builds the generated registry once into a MemoryRegistry and aborts if the model cannot be
// applied. It then tells the MemorySystem which icon resources and plain files exist, so scans
// resolve them.
struct Machine {
  Machine() {
    generated = GenerateRegistry(RegistryShape{});
    if (!ApplyRegFile(generated.file, registry).ok()) std::abort();
    for (const auto& [file, index] : generated.icons) system.AddIcon(file, index);
    for (const auto& file : generated.plainFiles) system.AddFile(file);
  }
  GeneratedRegistry generated;
  MemoryRegistry registry;
  MemorySystem system;
  MemoryTextCompare text;
};

// A function-local static, so all three benchmarks share one Machine. It is built on the first
// call, which comes before that benchmark's timed loop.
Machine& SharedMachine() {
  static Machine machine;
  return machine;
}

// The keys and values the scan needs, each opened and read once, with no logic besides
// skipping the file types already read: UserChoice keys and their file types, extension
// keys and the file types they name (through HKEY_CLASSES_ROOT), then every other class
// key of each hive. This is the registry work no scan can avoid.
std::size_t BareWalk(Registry& registry) {
  // Sums the lengths of the texts read, giving a result the loop can pass to DoNotOptimize.
  std::size_t reads = 0;
  std::unordered_set<std::wstring> typesRead;
  // Reads one type's default text and FriendlyTypeName, then the shell key. If the shell key is
  // missing it returns before reading any command or DefaultIcon. The verb is the shell default,
  // or else the first verb subkey.
  auto readType = [&](Hive hive, const std::wstring& path) {
    RegKey type = registry.OpenRead(hive, path);
    if (!type) return;
    reads += type.DefaultText().size() + type.TextOrEmpty(kFriendlyTypeNameValueName).size();
    std::wstring verb;
    {
      RegKey shell = registry.OpenRead(hive, path + L"\\shell");
      if (!shell) return;
      verb = shell.DefaultText();
      const auto names = shell.SubkeyNames();
      if (verb.empty() && !names.empty()) verb = names.front();
    }
    if (!verb.empty()) {
      RegKey command = registry.OpenRead(hive, path + L"\\shell\\" + verb + L"\\command");
      reads += command.DefaultText().size();
    }
    RegKey icon = registry.OpenRead(hive, path + L"\\DefaultIcon");
    reads += icon.DefaultText().size();
  };
  auto readClassesRootType = [&](const std::wstring& name) {
    // Names are stored uppercased, so types that differ only in case are read once, through the
    // merged HKEY_CLASSES_ROOT view.
    if (typesRead.insert(UpperCase(name)).second) readType(Hive::ClassesRoot, name);
  };

  std::vector<std::wstring> choices;
  {
    RegKey fileExts = registry.OpenRead(Hive::CurrentUser, kFileExtsKey);
    choices = fileExts.SubkeyNames();
  }
  // UserChoice types are read first, as each FileExts entry's ProgId value.
  for (const auto& name : choices) {
    RegKey choice = registry.OpenRead(Hive::CurrentUser, std::wstring(kFileExtsPrefix) + name + L"\\UserChoice");
    const std::wstring progId = choice.TextOrEmpty(kProgIdValueName);
    if (!progId.empty()) readClassesRootType(progId);
  }
  // Each hive's class key names are kept, so the second pass can go over the non-extension names
  // without listing them again.
  std::vector<std::wstring> names[2];
  const Hive hives[2] = {Hive::CurrentUser, Hive::LocalMachine};
  for (int h = 0; h < 2; ++h) {
    {
      RegKey classes = registry.OpenRead(hives[h], kClassesKey);
      names[h] = classes.SubkeyNames();
    }
    for (const auto& name : names[h]) {
      if (name.empty() || name[0] != L'.') continue;
      RegKey ext = registry.OpenRead(hives[h], std::wstring(kClassesPrefix) + name);
      const std::wstring type = ext.DefaultText();
      // An extension with no default value is read as its own type.
      readClassesRootType(type.empty() ? name : type);
    }
  }
  // CurrentUser comes before LocalMachine, so a type that a user key shadows is read from HKCU,
  // and the machine copy is skipped through typesRead.
  for (int h = 0; h < 2; ++h) {
    for (const auto& name : names[h]) {
      if (name.empty() || name[0] == L'.') continue;
      if (typesRead.insert(UpperCase(name)).second) readType(hives[h], std::wstring(kClassesPrefix) + name);
    }
  }
  return reads;
}

void BM_BareWalk(benchmark::State& state) {
  Machine& m = SharedMachine();
  for (auto _ : state) benchmark::DoNotOptimize(BareWalk(m.registry));
  // After timing, one more walk runs with freshly reset counters, so key_opens reports the opens
  // of a single walk.
  m.registry.ResetCounters();
  BareWalk(m.registry);
  state.counters["key_opens"] = static_cast<double>(m.registry.OpenCount());
}

// Each benchmark builds its own view, icon list, rows and settings over the shared Machine. It
// times RefillList, then records counters from one extra untimed scan.
void RunScan(benchmark::State& state, bool icons) {
  Machine& m = SharedMachine();
  StatusOnlyView view;
  SilentPrompter prompter;
  MemoryIconList iconList;
  AssociationList rows;
  Settings settings;
  settings.showIcons = icons;
  settings.readScope = 2;
  AppContext ctx{m.registry, m.system, prompter, m.text, view, iconList, rows, settings};
  // These match the PATH the generated icons were resolved against, C:\Windows\system32 and
  // C:\Windows.
  ctx.pathDirectories = {L"C:\\Windows\\system32\\", L"C:\\Windows\\"};
  // The Machine is shared, so its call logs still hold earlier benchmarks' calls. Only calls after
  // these marks are counted.
  std::size_t extractsBefore = m.system.ExtractCalls().size();
  int existsBefore = m.system.FileExistsCalls();
  std::int64_t scans = 0;
  for (auto _ : state) {
    RefillList(ctx);
    ++scans;
  }
  std::set<std::pair<std::wstring, int>> distinct;
  // Counts the different (file, index) pairs this benchmark's timed scans extracted, however often
  // each was extracted.
  for (auto it = m.system.ExtractCalls().begin() + static_cast<std::ptrdiff_t>(extractsBefore); it != m.system.ExtractCalls().end(); ++it) {
    distinct.insert({it->file, it->index});
  }
  m.registry.ResetCounters();
  RefillList(ctx);
  state.counters["rows"] = rows.Count();
  state.counters["key_opens"] = static_cast<double>(m.registry.OpenCount());
  state.counters["images"] = iconList.Count();
  state.counters["extracts_per_scan"] =
      static_cast<double>(m.system.ExtractCalls().size() - extractsBefore) / static_cast<double>(scans + 1);
  state.counters["distinct_extracted"] = static_cast<double>(distinct.size());
  state.counters["exists_per_scan"] =
      static_cast<double>(m.system.FileExistsCalls() - existsBefore) / static_cast<double>(scans + 1);
}

void BM_ScanIconsOff(benchmark::State& state) { RunScan(state, false); }
void BM_ScanIconsOn(benchmark::State& state) { RunScan(state, true); }

BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanIconsOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanIconsOn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel::bench

// The Google Benchmark main runs every benchmark registered above.
BENCHMARK_MAIN();
