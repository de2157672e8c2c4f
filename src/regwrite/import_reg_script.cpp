#include "regwrite/import_reg_script.h"

#include <string>
#include <string_view>

#include "base/text.h"
#include "catalogue/definitions.h"
#include "regwrite/update_failure.h"

namespace tavrel {
namespace {

constexpr std::wstring_view kScriptFileName = L"tmp.reg";
constexpr std::uint32_t kWaitSliceMs = 100;
// Timed-out waits after which the program goes on without regedit (about ten seconds).
constexpr int kMaxWaitSlices = 100;
// ShellExecuteExW's hInstApp is greater than this when the program started.
constexpr std::intptr_t kLastShellError = 32;

// The text with its line breaks and NULs drawn as visible marks, so the box shows where
// they are instead of breaking its own lines.
std::wstring ShowControlMarks(std::wstring_view text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      out.push_back(L'↵');
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else if (c == L'\0') {
      out.push_back(L'␀');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void ShowUnsafeTextBox(AppContext& ctx, std::wstring_view text, WindowHandle owner) {
  const bool lineBreak = text.find_first_of(L"\r\n") != std::wstring_view::npos;
  MessageBoxSpec box;
  box.icon = BoxIcon::Warning;
  box.text = lineBreak ? L"改行を含むため、レジストリスクリプトに書き込めません:\r\n"
                       : L"NUL 文字を含むため、レジストリスクリプトに書き込めません:\r\n";
  box.text += ShowControlMarks(text);
  box.owner = owner;
  (void)ctx.prompter.Show(box);  // OK is the only answer
}

void ShowImportErrorBox(AppContext& ctx, std::wstring text, WindowHandle owner) {
  // OK and Help: the answer carries nothing.
  (void)ctx.prompter.Show(HelpBox(BoxIcon::Error, std::move(text), kRegistryHelpContext, owner));
}

// The folder without trailing backslashes, so that a drive root ("D:\") gives "D:\tmp.reg".
std::wstring_view WithoutTrailingDelimiter(std::wstring_view folder) {
  while (!folder.empty() && folder.back() == L'\\') folder.remove_suffix(1);
  return folder;
}

}  // namespace

bool ImportRegScript(AppContext& ctx, const RegScript& script, WindowHandle owner) {
  // Refused before anything is touched: text with a line break would become lines of its
  // own in a script that runs with administrator rights.
  if (const auto& unsafe = script.UnsafeText()) {
    ShowUnsafeTextBox(ctx, *unsafe, owner);
    return false;
  }
  const auto bytes = script.FileBytes();
  if (!bytes) return false;  // unreachable: only unsafe scripts have no file form

  const std::wstring& folder = ctx.settings.backupFolder;
  if (folder.empty() || !ctx.system.CreateDirectories(folder)) {
    ShowImportErrorBox(ctx, folder + L" フォルダが作れません.", owner);
    return false;
  }

  std::wstring path(WithoutTrailingDelimiter(folder));
  path.append(L"\\").append(kScriptFileName);
  // regedit must never be started on a file that was not written: it might still hold the
  // script of an earlier import that did not start.
  if (!ctx.system.WriteFile(path, *bytes)) {
    ShowImportErrorBox(ctx, path + L" ファイルが作れません.", owner);
    return false;
  }

  ShellExecuteRequest request;
  request.mask = kRegeditLaunchMask;
  request.owner = owner;
  request.verb = L"runas";
  request.file = L"regedit.exe";
  // "/s" is regedit's silent import; a further switch makes a strict regedit reject the
  // command line and import nothing.
  request.parameters = L"/s \"" + path + L"\"";
  request.show = 1;  // SW_SHOWNORMAL
  ShellExecuteResult started = ctx.system.ShellExecute(request);

  // Bounded wait: a regedit that runs on is left running and the caller's read-back check
  // decides. Without a process handle the first wait fails and the loop ends at once.
  int timeouts = 0;
  while (started.process.Wait(kWaitSliceMs) == WaitResult::Timeout) {
    if (++timeouts > kMaxWaitSlices) break;
    ctx.system.ProcessMessages();
  }
  started.process.Close();

  if (started.instApp > kLastShellError) {
    // A file left behind is overwritten by the next import; nothing to tell the user.
    (void)ctx.system.DeleteFile(path);
  } else {
    const auto code = static_cast<std::uint32_t>(started.instApp);
    ShowImportErrorBox(ctx,
                       ctx.system.ErrorMessage(code) + L"\r\nregedit実行失敗または中断(" +
                           ToWide(static_cast<long long>(started.instApp)) + L")",
                       owner);
  }
  return started.ok;
}

}  // namespace tavrel
