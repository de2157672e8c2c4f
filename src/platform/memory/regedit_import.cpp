#include "platform/memory/regedit_simulator.h"

namespace tavrel {

RegeditImport ImportRegFileBytes(Registry& /*registry*/, std::wstring_view file,
                                 const std::vector<std::uint8_t>& /*bytes*/) {
  RegeditImport out;
  out.file = std::wstring(file);
  out.error = L"the .reg reader is not built yet";
  return out;
}

}  // namespace tavrel
