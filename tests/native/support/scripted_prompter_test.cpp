/*
 * Exercises the two recording fakes used by logic tests. ScriptedPrompter answers boxes and
 * dialogs from a queue filled beforehand and records every request; RecordingMainView records
 * every call made to the main window. Failure paths run inside EXPECT_NONFATAL_FAILURE, which
 * expects the wrapped statement to report exactly one nonfatal failure containing the given text.
 */
#include "support/scripted_prompter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/recording_main_view.h"

namespace tavrel {
namespace {

// A Yes/No question with No as default and a help context, so the recording can be checked field
// by field.
MessageBoxSpec Question() {
  MessageBoxSpec box;
  box.icon = BoxIcon::Question;
  box.caption = L"削除";
  box.text = L".txt を削除しますか?";
  box.buttons = {BoxButton::Yes, BoxButton::No};
  box.defaultButton = BoxButton::No;
  box.helpContext = 44;
  return box;
}

TEST(ScriptedPrompter, AnswersInOrderAndRecordsEverything) {
  ScriptedPrompter prompter;
  // Answers are queued in the order the prompts must arrive; the nullopt file answer stands for a
  // cancelled dialog.
  prompter.ExpectBox(BoxResult::Yes);
  prompter.ExpectFolder(L"C:\\bk");
  prompter.ExpectFile(std::nullopt);
  EXPECT_EQ(prompter.Show(Question()), BoxResult::Yes);
  EXPECT_EQ(prompter.BrowseForFolder({L"バックアップ用フォルダの選択", L"C:\\", true, 7}), L"C:\\bk");
  EXPECT_FALSE(prompter.OpenFile({L"プログラムの選択", L"*.exe|*.exe", L"C:\\", L"", 7}).has_value());
  // All three queued answers were used, so the destructor reports nothing.
  EXPECT_EQ(prompter.PendingAnswers(), 0u);

  ASSERT_EQ(prompter.Boxes().size(), 1u);
  const MessageBoxSpec& box = prompter.LastBox();
  EXPECT_EQ(box.icon, BoxIcon::Question);
  EXPECT_EQ(box.text, L".txt を削除しますか?");
  EXPECT_EQ(box.defaultButton, BoxButton::No);
  EXPECT_EQ(box.helpContext, 44);
  EXPECT_EQ(prompter.Folders().at(0).title, L"バックアップ用フォルダの選択");
  EXPECT_EQ(prompter.Folders().at(0).owner, 7u);
  EXPECT_EQ(prompter.Files().at(0).filter, L"*.exe|*.exe");
}

TEST(ScriptedPrompter, UnexpectedBoxFailsTheTestAndGetsAHarmlessAnswer) {
  ScriptedPrompter prompter;
  BoxResult result = BoxResult::None;
  // The queue is empty, so the failure message carries the box text. The box offers No but not
  // Cancel, so No comes back.
  EXPECT_NONFATAL_FAILURE(result = prompter.Show(Question()), ".txt を削除しますか?");
  EXPECT_EQ(result, BoxResult::No);
  EXPECT_EQ(prompter.Boxes().size(), 1u);  // recorded all the same

  MessageBoxSpec ok;
  ok.text = L"x";
  // A default box lists no buttons, so neither Cancel nor No is found and Ok is returned.
  EXPECT_NONFATAL_FAILURE(result = prompter.Show(ok), "Unexpected a message box");
  EXPECT_EQ(result, BoxResult::Ok);
}

TEST(ScriptedPrompter, PromptOfTheWrongKindFails) {
  ScriptedPrompter prompter;
  prompter.ExpectFolder(L"C:\\bk");
  std::optional<std::wstring> file;
  // When the kinds differ the queued folder answer stays in place. It is dropped here so the
  // destructor does not fail the test a second time.
  EXPECT_NONFATAL_FAILURE(file = prompter.OpenFile({L"開く", L"", L"", L"", 0}), "Expected the folder browser but got the file-open dialog");
  EXPECT_FALSE(file.has_value());
  prompter.DropPendingAnswers();
}

TEST(ScriptedPrompter, UnusedAnswersFailWhenDestroyed) {
  // The braces end the prompter's life inside the macro, so the failure raised by its destructor
  // is the one caught.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompter prompter;
        prompter.ExpectBox(BoxResult::Ok);
      },
      "expected prompt(s) never came");
}

TEST(ScriptedPrompter, LastBoxWithoutBoxFails) {
  ScriptedPrompter prompter;
  // After failing, LastBox still returns a reference, to an empty box, so the caller has something
  // to read.
  EXPECT_NONFATAL_FAILURE(prompter.LastBox(), "No message box was shown");
}

TEST(RecordingMainView, RecordsCallsAndCatchesUnbalancedUpdates) {
  RecordingMainView view;
  view.ShowStatus(L"レジストリ読み込み中...");
  view.SetBusyCursor(true);
  view.BeginUpdate();
  view.SetListVisible(false);
  view.SetIconWidth(16);
  view.SetListVisible(true);
  view.EndUpdate();
  view.SetBusyCursor(false);
  view.RowChanged(3);
  view.EnsureVisible(3);
  view.ShowStatus(L"完了");
  EXPECT_EQ(view.Status(), L"完了");
  EXPECT_EQ(view.StatusHistory(), (std::vector<std::wstring>{L"レジストリ読み込み中...", L"完了"}));
  EXPECT_EQ(view.CursorHistory(), (std::vector<bool>{true, false}));
  EXPECT_EQ(view.VisibilityHistory(), (std::vector<bool>{false, true}));
  EXPECT_EQ(view.UpdateDepth(), 0);
  EXPECT_EQ(view.BeginUpdateCalls(), 1);
  EXPECT_EQ(view.IconWidth(), 16);
  EXPECT_EQ(view.RowChangedCalls(), std::vector<int>{3});
  EXPECT_EQ(view.EnsureVisibleCalls(), std::vector<int>{3});
  // Begin and End were balanced above, so the depth is 0. One more EndUpdate is reported instead
  // of driving the depth below zero.
  EXPECT_NONFATAL_FAILURE(view.EndUpdate(), "EndUpdate without BeginUpdate");
}

}  // namespace
}  // namespace tavrel
