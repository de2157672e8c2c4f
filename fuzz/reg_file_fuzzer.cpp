// Any bytes given to the .reg reader: no crash, no leak, no undefined behaviour; and
// whatever it accepts, the writer writes back so that the reader gives the same model,
// and the memory registry can take and export it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/memory/memory_registry.h"
#include "platform/regfile/reg_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "reg_file_fuzzer: %s\n", what);
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrel;
  RegFile file;
  const RegFileStatus status = ParseRegFile(std::span<const std::uint8_t>(data, size), file);
  if (!status.ok()) {
    if (status.line < 1 || !file.keys.empty()) Fail("an error without a line, or a half-filled model");
    return 0;
  }
  RegFile again;
  if (!ParseRegFile(WriteRegFile(file), again).ok()) Fail("the writer's output does not read back");
  if (again.keys != file.keys) Fail("the model changed in a write and read");

  MemoryRegistry registry;
  (void)ApplyRegFile(file, registry);
  for (Hive hive : {Hive::ClassesRoot, Hive::CurrentUser, Hive::LocalMachine, Hive::Users}) {
    RegFile exported;
    if (!ExportRegTree(registry, hive, L"", exported).ok()) Fail("a hive's root did not export");
    RegFile reread;
    if (!ParseRegFile(WriteRegFile(exported), reread).ok()) Fail("an export does not read back");
  }
  if (registry.OpenHandleCount() != 0) Fail("a key was left open");
  return 0;
}
