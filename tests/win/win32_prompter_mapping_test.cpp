// How box descriptions become MessageBox flags and task-dialog buttons. The boxes themselves
// are modal and are not shown here.
#include "platform/win32/win32_prompter.h"

#include <gtest/gtest.h>

#include "platform/win32/win_api.h"

#include <commctrl.h>

namespace tavrel {
namespace {

using namespace prompter_mapping;
using B = BoxButton;

// Builds a box description; helpContext 0 is the default when a case needs no help.
MessageBoxSpec Box(std::vector<BoxButton> buttons, BoxButton defaultButton, BoxIcon icon = BoxIcon::None,
                   int helpContext = 0) {
  MessageBoxSpec box;
  box.buttons = std::move(buttons);
  box.defaultButton = defaultButton;
  box.icon = icon;
  box.helpContext = helpContext;
  return box;
}

TEST(PrompterMapping, ClassicBoxFlags) {
  struct Case {
    const char* what;
    MessageBoxSpec box;
    UINT flags;
  };
  // MB_OK and MB_DEFBUTTON1 are both 0, so a default on the first button adds nothing. The
  // default's position follows the classic button order, not the order listed: No, Yes with Yes as
  // default gives no MB_DEFBUTTON bit. Yes with Cancel has no classic set and is shown as
  // OK/Cancel, Help adds MB_HELP, and a default that is not among the buttons adds no bit.
  const Case cases[] = {
      {"refusal", Box({B::Ok}, B::Ok, BoxIcon::Warning), MB_OK | MB_ICONWARNING | MB_DEFBUTTON1},
      {"update failure", Box({B::Ok, B::Help}, B::Ok, BoxIcon::Warning, 74), MB_OK | MB_ICONWARNING | MB_HELP},
      {"help as default", Box({B::Ok, B::Help}, B::Help, BoxIcon::Error, 74),
       MB_OK | MB_ICONERROR | MB_HELP | MB_DEFBUTTON2},
      {"confirm, No default", Box({B::Yes, B::No}, B::No, BoxIcon::Warning), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2},
      {"listed out of order", Box({B::No, B::Yes}, B::Yes, BoxIcon::Question), MB_YESNO | MB_ICONQUESTION},
      {"three answers", Box({B::Yes, B::No, B::Cancel}, B::Cancel, BoxIcon::Question),
       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3},
      {"ok cancel", Box({B::Ok, B::Cancel}, B::Cancel, BoxIcon::Information),
       MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2},
      {"yes or cancel", Box({B::Yes, B::Cancel, B::Help}, B::Yes, BoxIcon::Question, 48),
       MB_OKCANCEL | MB_ICONQUESTION | MB_HELP},
      {"abort retry ignore", Box({B::Abort, B::Retry, B::Ignore}, B::Ignore), MB_ABORTRETRYIGNORE | MB_DEFBUTTON3},
      {"retry cancel", Box({B::Retry, B::Cancel}, B::Retry), MB_RETRYCANCEL},
      {"no buttons given", Box({}, B::Ok), MB_OK},
      {"default not shown", Box({B::Ok}, B::Cancel), MB_OK},
  };
  // Each case carries a name, so a failure says which mapping broke.
  for (const Case& c : cases) EXPECT_EQ(ClassicBoxOf(c.box).flags, c.flags) << c.what;
}

TEST(PrompterMapping, ClassicAnswers) {
  const ClassicBox plain = ClassicBoxOf(Box({B::Yes, B::No}, B::No));
  EXPECT_EQ(ClassicResult(plain, IDYES), BoxResult::Yes);
  EXPECT_EQ(ClassicResult(plain, IDNO), BoxResult::No);
  EXPECT_EQ(ClassicResult(ClassicBoxOf(Box({B::Ok}, B::Ok)), IDOK), BoxResult::Ok);
  // The Yes+Cancel question shown with OK and Cancel: OK means Yes.
  const ClassicBox question = ClassicBoxOf(Box({B::Yes, B::Cancel, B::Help}, B::Yes));
  // The OK button of that OK/Cancel box maps back to Yes.
  EXPECT_EQ(ClassicResult(question, IDOK), BoxResult::Yes);
  EXPECT_EQ(ClassicResult(question, IDCANCEL), BoxResult::Cancel);
  // MessageBox returns 0 when it fails, and that gives BoxResult::None.
  EXPECT_EQ(ClassicResult(plain, 0), BoxResult::None) << "the box could not be shown";
}

TEST(PrompterMapping, TaskDialogButtons) {
  const TaskBox change = TaskBoxOf(Box({B::Yes, B::Cancel, B::Help}, B::Yes, BoxIcon::Question, 48));
  // Yes and Cancel are common task-dialog buttons, while Help has none and becomes the single
  // custom button with IDHELP.
  EXPECT_EQ(change.commonButtons, static_cast<std::uint32_t>(TDCBF_YES_BUTTON | TDCBF_CANCEL_BUTTON));
  ASSERT_EQ(change.customButtons.size(), 1u);
  EXPECT_EQ(change.customButtons[0].id, IDHELP);
  EXPECT_EQ(change.defaultId, IDYES);
  EXPECT_TRUE(change.allowCancel);

  const TaskBox failure = TaskBoxOf(Box({B::Ok, B::Help}, B::Ok, BoxIcon::Warning, 74));
  EXPECT_EQ(failure.commonButtons, static_cast<std::uint32_t>(TDCBF_OK_BUTTON));
  EXPECT_TRUE(failure.allowCancel) << "Esc closes a box that only informs";

  const TaskBox confirm = TaskBoxOf(Box({B::Yes, B::No}, B::No));
  EXPECT_EQ(confirm.defaultId, IDNO);
  EXPECT_FALSE(confirm.allowCancel) << "a Yes/No question must be answered";
  EXPECT_TRUE(confirm.customButtons.empty());

  // Abort and Ignore have no common task-dialog button, so they become custom buttons, and Retry
  // stays common. Help is not among the buttons, so the default falls to the first, Abort.
  const TaskBox abort = TaskBoxOf(Box({B::Abort, B::Retry, B::Ignore}, B::Help));
  EXPECT_EQ(abort.commonButtons, static_cast<std::uint32_t>(TDCBF_RETRY_BUTTON));
  ASSERT_EQ(abort.customButtons.size(), 2u);
  EXPECT_EQ(abort.customButtons[0].id, IDABORT);
  EXPECT_EQ(abort.customButtons[1].id, IDIGNORE);
  EXPECT_EQ(abort.defaultId, IDABORT) << "a default that is not shown falls back to the first button";
}

TEST(PrompterMapping, TaskDialogAnswers) {
  // A box that only informs turns Esc, IDCANCEL, into Ok; a box with Cancel keeps it as Cancel.
  EXPECT_EQ(TaskResult(Box({B::Ok}, B::Ok), IDCANCEL), BoxResult::Ok) << "Esc on an information box";
  EXPECT_EQ(TaskResult(Box({B::Yes, B::Cancel}, B::Yes), IDCANCEL), BoxResult::Cancel);
  EXPECT_EQ(TaskResult(Box({B::Yes, B::Cancel}, B::Yes), IDYES), BoxResult::Yes);
  EXPECT_EQ(TaskResult(Box({B::Abort, B::Retry, B::Ignore}, B::Retry), IDIGNORE), BoxResult::Ignore);
}

TEST(PrompterMapping, OpenFileFilterBecomesNulSeparatedPairs) {
  using namespace std::string_literals;
  // Each | becomes a NUL and the list ends with a second NUL; an empty filter stays empty.
  EXPECT_EQ(FilterForOpenFileName(L"プログラム|*.exe|すべて|*.*"), L"プログラム\0*.exe\0すべて\0*.*\0\0"s);
  EXPECT_EQ(FilterForOpenFileName(L""), L"");
}

}  // namespace
}  // namespace tavrel
