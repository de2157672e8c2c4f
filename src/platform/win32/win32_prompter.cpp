// Win32Prompter: classic message boxes and task dialogs.
#include "platform/win32/win32_prompter.h"

#include "platform/win32/win_api.h"

#include <commctrl.h>

namespace tavrel {
namespace {

using prompter_mapping::ClassicBoxOf;
using prompter_mapping::TaskBoxOf;

// Runs the help handler for a box. Called from system code, so nothing may escape it.
void CallHelp(const std::function<void(int)>* help, int context) noexcept {
  if (help == nullptr || !*help) return;
  try {
    (*help)(context);
  } catch (...) {
    // The box stays usable; a help topic that failed to open is not worth ending it for.
  }
}

// MessageBoxIndirectW's help callback gets no pointer of ours: the handler of the box being
// shown on this thread is kept here for its lifetime.
thread_local const std::function<void(int)>* tClassicHelp = nullptr;

void CALLBACK ClassicHelpCallback(LPHELPINFO info) {
  CallHelp(tClassicHelp, info != nullptr ? static_cast<int>(info->dwContextId) : 0);
}

class ClassicHelpScope {
 public:
  explicit ClassicHelpScope(const std::function<void(int)>* help) : previous_(tClassicHelp) { tClassicHelp = help; }
  ~ClassicHelpScope() { tClassicHelp = previous_; }
  ClassicHelpScope(const ClassicHelpScope&) = delete;
  ClassicHelpScope& operator=(const ClassicHelpScope&) = delete;

 private:
  const std::function<void(int)>* previous_;
};

using TaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// TaskDialogIndirect exists only in comctl32 version 6, which the executable's manifest
// selects; without it the program shows classic boxes. The library stays loaded for the
// life of the process, as the common controls do anyway.
TaskDialogIndirectFn TaskDialogFunction() {
  static const TaskDialogIndirectFn fn = [] {
    HMODULE module = LoadLibraryW(L"comctl32.dll");
    if (module == nullptr) return TaskDialogIndirectFn{};
    return reinterpret_cast<TaskDialogIndirectFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "TaskDialogIndirect")));
  }();
  return fn;
}

struct TaskHelp {
  const std::function<void(int)>* help;
  int context;
};

HRESULT CALLBACK TaskCallback(HWND, UINT notification, WPARAM wParam, LPARAM, LONG_PTR data) {
  const auto* task = reinterpret_cast<const TaskHelp*>(data);
  if (notification == TDN_HELP) {
    CallHelp(task->help, task->context);
  } else if (notification == TDN_BUTTON_CLICKED && static_cast<int>(wParam) == IDHELP) {
    CallHelp(task->help, task->context);
    return S_FALSE;  // keep the box open
  }
  return S_OK;
}

}  // namespace

Win32Prompter::Win32Prompter(std::wstring applicationTitle) : title_(std::move(applicationTitle)) {}

BoxResult Win32Prompter::Show(const MessageBoxSpec& box) {
  const std::wstring& caption = box.caption.empty() ? title_ : box.caption;
  if (box.style == BoxStyle::Task) {
    if (const auto result = ShowTask(box, caption)) return *result;
  }
  return ShowClassic(box, caption);
}

BoxResult Win32Prompter::ShowClassic(const MessageBoxSpec& box, const std::wstring& caption) {
  const auto classic = ClassicBoxOf(box);
  // A classic box has no heading line: it goes first, above the text.
  const std::wstring text = box.heading.empty() ? box.text : box.heading + L"\r\n\r\n" + box.text;

  MSGBOXPARAMSW params{};
  params.cbSize = sizeof(params);
  params.hwndOwner = reinterpret_cast<HWND>(box.owner);
  params.lpszText = text.c_str();
  params.lpszCaption = caption.c_str();
  params.dwStyle = classic.flags;
  params.dwContextHelpId = static_cast<DWORD_PTR>(box.helpContext);
  params.lpfnMsgBoxCallback = ClassicHelpCallback;

  const ClassicHelpScope scope(&help_);
  return prompter_mapping::ClassicResult(classic, MessageBoxIndirectW(&params));
}

std::optional<BoxResult> Win32Prompter::ShowTask(const MessageBoxSpec& box, const std::wstring& caption) {
  const TaskDialogIndirectFn taskDialog = TaskDialogFunction();
  if (taskDialog == nullptr) return std::nullopt;

  const auto task = TaskBoxOf(box);
  std::vector<TASKDIALOG_BUTTON> buttons;
  for (const auto& b : task.customButtons) buttons.push_back({b.id, b.text.c_str()});
  TaskHelp help{&help_, box.helpContext};

  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = reinterpret_cast<HWND>(box.owner);
  config.dwFlags = task.allowCancel ? TDF_ALLOW_DIALOG_CANCELLATION : 0;
  config.dwCommonButtons = task.commonButtons;
  config.pszWindowTitle = caption.c_str();
  switch (box.icon) {
    case BoxIcon::None: break;
    case BoxIcon::Information: config.pszMainIcon = TD_INFORMATION_ICON; break;
    case BoxIcon::Warning: config.pszMainIcon = TD_WARNING_ICON; break;
    case BoxIcon::Error: config.pszMainIcon = TD_ERROR_ICON; break;
    case BoxIcon::Question:
      // Task dialogs have no question icon of their own; the system's shared one needs no freeing.
      config.dwFlags |= TDF_USE_HICON_MAIN;
      config.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
      break;
  }
  config.pszMainInstruction = box.heading.empty() ? nullptr : box.heading.c_str();
  config.pszContent = box.text.c_str();
  config.cButtons = static_cast<UINT>(buttons.size());
  config.pButtons = buttons.empty() ? nullptr : buttons.data();
  config.nDefaultButton = task.defaultId;
  config.pfCallback = TaskCallback;
  config.lpCallbackData = reinterpret_cast<LONG_PTR>(&help);

  int pressed = 0;
  if (FAILED(taskDialog(&config, &pressed, nullptr, nullptr))) return std::nullopt;
  return prompter_mapping::TaskResult(box, pressed);
}

}  // namespace tavrel
