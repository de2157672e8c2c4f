#include <span>

#include "platform/memory/regedit_simulator.h"
#include "platform/regfile/reg_file.h"

namespace tavrel {

RegeditImport ImportRegFileBytes(Registry& registry, std::wstring_view file, const std::vector<std::uint8_t>& bytes) {
  RegeditImport out;
  out.file = std::wstring(file);
  RegFile parsed;
  RegFileStatus status = ParseRegFile(std::span<const std::uint8_t>(bytes), parsed);
  if (!status.ok()) {
    // A file that does not read as a whole changes nothing here; the real regedit may
    // carry out the lines before the fault, which no test should rely on.
    out.error = L"line " + std::to_wstring(status.line) + L": " + status.reason;
    return out;
  }
  status = ApplyRegFile(parsed, registry);
  out.applied = status.ok();
  out.error = status.reason;
  return out;
}

}  // namespace tavrel
