#pragma once
// A Prompter for tests: records every box and dialog and answers from a queue of expected
// answers, in order. A box or dialog nobody expected fails the test (showing its text)
// and gets a harmless answer: Cancel, or No, or OK for a box; nothing for a dialog.
// Answers still queued when the prompter is destroyed fail the test too.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace tavrel {

class ScriptedPrompter final : public Prompter {
 public:
  ScriptedPrompter() = default;
  ~ScriptedPrompter() override;
  ScriptedPrompter(const ScriptedPrompter&) = delete;
  ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

  // The next prompt is a message box, answered with result.
  void ExpectBox(BoxResult result = BoxResult::Ok);
  // The next prompt is the folder browser, answered with the folder (nothing: cancelled).
  void ExpectFolder(std::optional<std::wstring> folder);
  // The next prompt is the file-open dialog, answered with the file (nothing: cancelled).
  void ExpectFile(std::optional<std::wstring> file);

  BoxResult Show(const MessageBoxSpec& box) override;
  std::optional<std::wstring> BrowseForFolder(const FolderBrowseSpec& spec) override;
  std::optional<std::wstring> OpenFile(const OpenFileSpec& spec) override;

  const std::vector<MessageBoxSpec>& Boxes() const { return boxes_; }
  // The last box; fails the test when there was none.
  const MessageBoxSpec& LastBox() const;
  const std::vector<FolderBrowseSpec>& Folders() const { return folders_; }
  const std::vector<OpenFileSpec>& Files() const { return files_; }
  std::size_t PendingAnswers() const { return answers_.size(); }
  // Forgets the answers not yet used (a test that ends early on purpose).
  void DropPendingAnswers() { answers_.clear(); }

 private:
  enum class Kind { Box, Folder, File };
  struct Answer {
    Kind kind;
    BoxResult box = BoxResult::None;
    std::optional<std::wstring> path;
  };
  // The queued answer of that kind, or nothing (and a test failure naming what came).
  std::optional<Answer> Take(Kind kind, const std::wstring& what);

  std::deque<Answer> answers_;
  std::vector<MessageBoxSpec> boxes_;
  std::vector<FolderBrowseSpec> folders_;
  std::vector<OpenFileSpec> files_;
};

// "caption / heading / text" of a box in UTF-8, for failure messages.
std::string DescribeBox(const MessageBoxSpec& box);

}  // namespace tavrel
