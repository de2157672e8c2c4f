// The memory platform expands %NAME% for every native test; it must expand as the
// system's ExpandEnvironmentStringsW does.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "platform/memory/memory_environment.h"

namespace tavrel {
namespace {

// Two-call pattern: the first call with no buffer returns the size including the terminating null,
// and the second fills the buffer. The resize then drops that null; "%TAVREL_Y%" gives needed 2
// and a result of "y". A failed size query yields a marker text instead.
std::wstring SystemExpand(const std::wstring& text) {
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (needed == 0) return L"<failed>";
  std::wstring out(needed, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), out.data(), needed);
  out.resize(written > 0 ? written - 1 : 0);
  return out;
}

TEST(EnvironmentAgreement, MemoryExpansionMatchesTheSystem) {
  MemoryEnvironment memory;
  const std::pair<const wchar_t*, const wchar_t*> variables[] = {
      {L"TAVREL_ROOT", L"C:\\Tav"}, {L"TAVREL_Y", L"y"}, {L"TAVREL_SELF", L"%TAVREL_Y%"}};
  // Each variable is set in both the process environment and the memory copy. TAVREL_SELF's value
  // is itself a reference, so that case shows whether a value gets expanded a second time.
  for (const auto& [name, value] : variables) {
    ASSERT_TRUE(SetEnvironmentVariableW(name, value));
    memory.Set(name, value);
  }
  // The texts cover case-differing names, unset names, lone, trailing and doubled percent signs,
  // an unterminated reference and back-to-back references.
  const wchar_t* texts[] = {
      L"%TAVREL_ROOT%\\app.exe,-3", L"%tavrel_root%\\a %1",  L"%TAVREL_UNSET%\\a", L"%TAVREL_UNSET%TAVREL_Y%",
      L"100%",                      L"%%TAVREL_Y%",          L"a%TAVREL_Y%b%TAVREL_Y%", L"%TAVREL_SELF%",
      L"%",                         L"%TAVREL_Y",            L"x%%y",             L"%TAVREL_Y%%TAVREL_Y%",
  };
  for (const wchar_t* text : texts) EXPECT_EQ(memory.Expand(text), SystemExpand(text)) << ToUtf8(text);
  // Passing nullptr removes each variable. This line is reached only when the ASSERT in the loop
  // above did not return early.
  for (const auto& [name, value] : variables) SetEnvironmentVariableW(name, nullptr);
}

}  // namespace
}  // namespace tavrel
