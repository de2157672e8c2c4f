// How a box description becomes MessageBox flags and task-dialog buttons.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/win32_prompter.h"

namespace tavrel::prompter_mapping {
namespace {

// The buttons without Help, which is not a button set of its own but an addition to one.
std::vector<BoxButton> AnswerButtons(const MessageBoxSpec& box) {
  // Keeps the first occurrence of each non-Help button in the caller's order, e.g. {Help, Yes, No,
  // Yes} gives {Yes, No}. A box with no answer buttons, even one with only Help, gets OK.
  std::vector<BoxButton> answers;
  for (const BoxButton b : box.buttons) {
    if (b != BoxButton::Help && std::find(answers.begin(), answers.end(), b) == answers.end()) answers.push_back(b);
  }
  if (answers.empty()) answers.push_back(BoxButton::Ok);
  return answers;
}

bool Has(const std::vector<BoxButton>& buttons, BoxButton b) {
  return std::find(buttons.begin(), buttons.end(), b) != buttons.end();
}

bool HasHelp(const MessageBoxSpec& box) { return Has(box.buttons, BoxButton::Help); }

// Takes copies so sorting leaves the callers' vectors alone; the comparison ignores order, so {No,
// Yes} matches {Yes, No}.
bool SameSet(std::vector<BoxButton> a, std::vector<BoxButton> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

struct ClassicSet {
  UINT flags;
  std::vector<BoxButton> order;  // left to right, as MessageBox lays them out
};

const std::vector<ClassicSet>& ClassicSets() {
  static const std::vector<ClassicSet> sets = {
      {MB_OK, {BoxButton::Ok}},
      {MB_OKCANCEL, {BoxButton::Ok, BoxButton::Cancel}},
      {MB_YESNO, {BoxButton::Yes, BoxButton::No}},
      {MB_YESNOCANCEL, {BoxButton::Yes, BoxButton::No, BoxButton::Cancel}},
      {MB_RETRYCANCEL, {BoxButton::Retry, BoxButton::Cancel}},
      {MB_ABORTRETRYIGNORE, {BoxButton::Abort, BoxButton::Retry, BoxButton::Ignore}},
  };
  return sets;
}

UINT IconFlag(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return 0;
    case BoxIcon::Information: return MB_ICONINFORMATION;
    case BoxIcon::Warning: return MB_ICONWARNING;
    case BoxIcon::Error: return MB_ICONERROR;
    case BoxIcon::Question: return MB_ICONQUESTION;
  }
  return 0;
}

UINT DefaultButtonFlag(std::size_t position) {
  static constexpr UINT kFlags[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3, MB_DEFBUTTON4};
  // Positions 0 to 3 pick the first to fourth button; any later one falls back to the first.
  return position < std::size(kFlags) ? kFlags[position] : MB_DEFBUTTON1;
}

}  // namespace

int CommandId(BoxButton button) {
  switch (button) {
    case BoxButton::Ok: return IDOK;
    case BoxButton::Cancel: return IDCANCEL;
    case BoxButton::Yes: return IDYES;
    case BoxButton::No: return IDNO;
    case BoxButton::Abort: return IDABORT;
    case BoxButton::Retry: return IDRETRY;
    case BoxButton::Ignore: return IDIGNORE;
    case BoxButton::Help: return IDHELP;
  }
  // Reached only for a value outside the enumeration.
  return IDOK;
}

BoxResult ResultOfCommand(int id) {
  switch (id) {
    case IDOK: return BoxResult::Ok;
    case IDCANCEL: return BoxResult::Cancel;
    case IDYES: return BoxResult::Yes;
    case IDNO: return BoxResult::No;
    case IDABORT: return BoxResult::Abort;
    case IDRETRY: return BoxResult::Retry;
    case IDIGNORE: return BoxResult::Ignore;
    // IDHELP and any unknown id map to None.
    default: return BoxResult::None;
  }
}

ClassicBox ClassicBoxOf(const MessageBoxSpec& box) {
  const std::vector<BoxButton> answers = AnswerButtons(box);
  ClassicBox classic;
  // When no set matches, e.g. OK with No, the box falls back to a lone OK.
  ClassicSet chosen = ClassicSets().front();
  if (SameSet(answers, {BoxButton::Yes, BoxButton::Cancel})) {
    // No classic set asks Yes or Cancel; OK and Cancel keep Cancel and Esc as they are.
    chosen = {MB_OKCANCEL, {BoxButton::Yes, BoxButton::Cancel}};
    // ClassicResult turns the IDOK this box returns into Yes.
    classic.okAnswers = BoxResult::Yes;
  } else {
    for (const ClassicSet& set : ClassicSets()) {
      if (SameSet(answers, set.order)) chosen = set;
    }
  }

  std::vector<BoxButton> shown = chosen.order;
  if (HasHelp(box)) shown.push_back(BoxButton::Help);  // MB_HELP adds it last
  const auto at = std::find(shown.begin(), shown.end(), box.defaultButton);
  // Help counts in the position, and a default that is not shown picks the first button. With Yes,
  // No, Cancel and Cancel as default the position is 2, giving MB_DEFBUTTON3.
  const std::size_t position = at == shown.end() ? 0 : static_cast<std::size_t>(at - shown.begin());

  classic.flags = chosen.flags | IconFlag(box.icon) | DefaultButtonFlag(position) | (HasHelp(box) ? MB_HELP : 0);
  return classic;
}

BoxResult ClassicResult(const ClassicBox& classic, int id) {
  const BoxResult result = ResultOfCommand(id);
  // Only an OK press is remapped, to the answer ClassicBoxOf recorded for it; every other id
  // passes through.
  return result == BoxResult::Ok ? classic.okAnswers : result;
}

TaskBox TaskBoxOf(const MessageBoxSpec& box) {
  const std::vector<BoxButton> answers = AnswerButtons(box);
  TaskBox task;
  for (const BoxButton b : answers) {
    switch (b) {
      case BoxButton::Ok: task.commonButtons |= TDCBF_OK_BUTTON; break;
      case BoxButton::Yes: task.commonButtons |= TDCBF_YES_BUTTON; break;
      case BoxButton::No: task.commonButtons |= TDCBF_NO_BUTTON; break;
      case BoxButton::Cancel: task.commonButtons |= TDCBF_CANCEL_BUTTON; break;
      case BoxButton::Retry: task.commonButtons |= TDCBF_RETRY_BUTTON; break;
      // The task dialog has no common Abort or Ignore button, so these become custom buttons with
      // their own labels and access keys. They carry the classic ids so ResultOfCommand still
      // reads them.
      case BoxButton::Abort: task.customButtons.push_back({IDABORT, L"中止(&A)"}); break;
      case BoxButton::Ignore: task.customButtons.push_back({IDIGNORE, L"無視(&I)"}); break;
      case BoxButton::Help: break;
    }
  }
  if (HasHelp(box)) task.customButtons.push_back({IDHELP, L"ヘルプ(&H)"});
  // A Help default counts only when the box has Help, and any other default must be an answer
  // button. Otherwise the first answer becomes the default, e.g. Yes for Yes/No with Cancel asked.
  const bool defaultShown = box.defaultButton == BoxButton::Help ? HasHelp(box) : Has(answers, box.defaultButton);
  task.defaultId = CommandId(defaultShown ? box.defaultButton : answers.front());
  // Esc and the close box answer Cancel, or OK in a box that only informs, as a classic box does.
  task.allowCancel = Has(answers, BoxButton::Cancel) || answers == std::vector<BoxButton>{BoxButton::Ok};
  return task;
}

BoxResult TaskResult(const MessageBoxSpec& box, int id) {
  const BoxResult result = ResultOfCommand(id);
  // Esc on an OK-only box returns IDCANCEL, since allowCancel is set there; the box never showed
  // Cancel, so the press is reported as OK.
  if (result == BoxResult::Cancel && !Has(AnswerButtons(box), BoxButton::Cancel)) return BoxResult::Ok;
  return result;
}

std::wstring FilterForOpenFileName(std::wstring_view filter) {
  // An empty result makes OpenFile pass no filter at all.
  if (filter.empty()) return {};
  // A '|'-separated list such as "Text|*.txt|All|*.*" becomes "Text\0*.txt\0All\0*.*" followed by
  // two more NULs.
  std::wstring out(filter);
  std::replace(out.begin(), out.end(), L'|', L'\0');
  out.push_back(L'\0');
  out.push_back(L'\0');  // the list ends with an empty pair
  return out;
}

}  // namespace tavrel::prompter_mapping
