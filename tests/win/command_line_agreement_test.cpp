// The memory platform's regedit reads its parameters with SplitCommandLine; it must split
// as the system's CommandLineToArgvW does.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "platform/memory/command_line.h"

namespace tavrel {
namespace {

std::vector<std::wstring> SystemSplit(const std::wstring& parameters) {
  // The first argument is the program name, which has rules of its own: put one in front.
  const std::wstring line = L"prog.exe " + parameters;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> out;
  if (argv == nullptr) return out;
  for (int i = 1; i < count; ++i) out.emplace_back(argv[i]);
  LocalFree(argv);
  return out;
}

TEST(CommandLineAgreement, SplitMatchesTheSystem) {
  const wchar_t* lines[] = {
      L"/s \"C:\\My Documents\\Tavrel\\tmp.reg\"",
      L"/s /i \"C:\\t\\tmp.reg\"",
      L"/s C:\\My Documents\\tmp.reg",
      L"  a  \"b c\"\td ",
      L"a\\\\\"b c\" d\\e",
      L"a\\\"b",
      L"\"\"",
      L"\"a\"\"b\"",
      L"\"C:\\Program Files\\Tavrel\\tvback.bat\" \"C:\\bk\" \"txt+txtfile.reg\" \"HKCU\\Software\\Classes\\.txt\"",
  };
  for (const wchar_t* line : lines) EXPECT_EQ(SplitCommandLine(line), SystemSplit(line)) << ToUtf8(line);
}

}  // namespace
}  // namespace tavrel
