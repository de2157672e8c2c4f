/*
 * Implements ScriptedPrompter. Show, BrowseForFolder and OpenFile each record the request first,
 * then ask Take for the front queued answer of their kind. Take reports a failure and yields
 * nothing when the queue is empty or its front is of another kind, and it leaves the queue
 * untouched. The caller then falls back to HarmlessAnswer for a box or to no path for a dialog.
 * DescribeBox renders a box's texts in UTF-8 for the failure messages.
 */
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"

namespace tavrel {
namespace {

// Takes the Kind as an int in enumerator order: Box, Folder, File.
const char* KindName(int kind) {
  switch (kind) {
    case 0: return "a message box";
    case 1: return "the folder browser";
    default: return "the file-open dialog";
  }
}

// Tries Cancel, then No; a box offering neither gets Ok, and so does a box with no buttons listed.
BoxResult HarmlessAnswer(const MessageBoxSpec& box) {
  const auto has = [&](BoxButton b) { return std::find(box.buttons.begin(), box.buttons.end(), b) != box.buttons.end(); };
  if (has(BoxButton::Cancel)) return BoxResult::Cancel;
  if (has(BoxButton::No)) return BoxResult::No;
  return BoxResult::Ok;
}

}  // namespace

std::string DescribeBox(const MessageBoxSpec& box) {
  std::string out;
  // Example: caption "削除", no heading and text "x" give "削除" / "x", each part in double quotes.
  const auto quoted = [&out](const std::wstring& text) {
    out += '"';
    out += ToUtf8(text);
    out += '"';
  };
  quoted(box.caption);
  if (!box.heading.empty()) {
    out += " / ";
    quoted(box.heading);
  }
  out += " / ";
  quoted(box.text);
  return out;
}

ScriptedPrompter::~ScriptedPrompter() {
  // Gives the count and the kind of the first unused answer.
  if (!answers_.empty()) {
    ADD_FAILURE() << answers_.size() << " expected prompt(s) never came; the first was "
                  << KindName(static_cast<int>(answers_.front().kind));
  }
}

void ScriptedPrompter::ExpectBox(BoxResult result) { answers_.push_back({Kind::Box, result, std::nullopt}); }

void ScriptedPrompter::ExpectFolder(std::optional<std::wstring> folder) {
  answers_.push_back({Kind::Folder, BoxResult::None, std::move(folder)});
}

void ScriptedPrompter::ExpectFile(std::optional<std::wstring> file) {
  answers_.push_back({Kind::File, BoxResult::None, std::move(file)});
}

std::optional<ScriptedPrompter::Answer> ScriptedPrompter::Take(Kind kind, const std::wstring& what) {
  if (answers_.empty()) {
    ADD_FAILURE() << "Unexpected " << KindName(static_cast<int>(kind)) << ": " << ToUtf8(what);
    return std::nullopt;
  }
  if (answers_.front().kind != kind) {
    ADD_FAILURE() << "Expected " << KindName(static_cast<int>(answers_.front().kind)) << " but got "
                  << KindName(static_cast<int>(kind)) << ": " << ToUtf8(what);
    return std::nullopt;
  }
  // Moved out before pop_front, so the stored path survives the removal.
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

BoxResult ScriptedPrompter::Show(const MessageBoxSpec& box) {
  // Recorded before Take, so an unexpected box still appears in Boxes.
  boxes_.push_back(box);
  const auto answer = Take(Kind::Box, FromUtf8(DescribeBox(box)));
  return answer ? answer->box : HarmlessAnswer(box);
}

std::optional<std::wstring> ScriptedPrompter::BrowseForFolder(const FolderBrowseSpec& spec) {
  folders_.push_back(spec);
  const auto answer = Take(Kind::Folder, L"\"" + spec.title + L"\"");
  return answer ? answer->path : std::nullopt;
}

std::optional<std::wstring> ScriptedPrompter::OpenFile(const OpenFileSpec& spec) {
  files_.push_back(spec);
  const auto answer = Take(Kind::File, L"\"" + spec.title + L"\"");
  return answer ? answer->path : std::nullopt;
}

const MessageBoxSpec& ScriptedPrompter::LastBox() const {
  // A static empty box gives LastBox something to return by reference after the failure.
  static const MessageBoxSpec kNone{};
  if (boxes_.empty()) {
    ADD_FAILURE() << "No message box was shown";
    return kNone;
  }
  return boxes_.back();
}

}  // namespace tavrel
