// tavrelc: the association list for scripts and diffs, from the live registry (Windows) or
// from .reg exports (any system).
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "cli/list_command.h"
#include "cli/list_options.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_text_compare.h"
#else
#include "platform/memory/memory_text_compare.h"
#endif

namespace {

void WriteError(const std::wstring& text) {
  const std::string bytes = tavrel::ToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

int Run(const std::vector<std::wstring>& args) {
  using namespace tavrel;
  if (args.empty() || args[0] != L"list") {
    if (!args.empty()) WriteError(L"tavrelc: 不明なコマンドです: " + args[0] + L"\n");
    std::fputs(tavrel::cli::kListUsage, stderr);
    return 2;
  }
  cli::ListOptions options;
  std::wstring error;
  if (!cli::ParseListArguments(std::vector<std::wstring>(args.begin() + 1, args.end()), options, error)) {
    WriteError(L"tavrelc: " + error + L"\n");
    std::fputs(tavrel::cli::kListUsage, stderr);
    return 2;
  }
#ifdef _WIN32
  Win32Registry registry;
  Win32System system;
  Win32TextCompare text;
  const cli::LivePlatform live{&registry, &system};
#else
  MemoryTextCompare text;
  const cli::LivePlatform live{};
#endif
  return cli::RunList(options, live, text, stdout, stderr);
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  // The output is UTF-8 with LF line ends, byte for byte. Should a switch fail, the
  // streams keep text mode and LF becomes CR LF: still readable, so go on.
  (void)_setmode(_fileno(stdout), _O_BINARY);
  (void)_setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::wstring> args(argv + 1, argv + argc);
  return Run(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i) args.push_back(tavrel::FromUtf8(argv[i]));
  return Run(args);
}
#endif
