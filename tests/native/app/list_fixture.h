#pragma once
// A context over the row model for the list commands: they touch only the rows, the text
// comparison, the Ctrl key and the main view, so the other ports are inert stubs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "base/text.h"

namespace tavrel::testing_list {

// The locale's word order closely enough for these tests: letters compare without case
// first, and a lower-case letter sorts before its capital.
class LocaleLikeCompare : public TextCompare {
 public:
  int Compare(std::wstring_view a, std::wstring_view b) const override {
    if (const int r = UpperCase(a).compare(UpperCase(b)); r != 0) return r;
    return -std::wstring(a).compare(std::wstring(b));
  }
  int CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const override {
    return UpperCase(a).compare(UpperCase(b));
  }
  std::wstring FoldCase(std::wstring_view text) const override { return UpperCase(text); }
};

class RecordingView : public MainView {
 public:
  std::vector<std::wstring> statuses;
  std::vector<int> changedRows;
  std::vector<int> ensuredVisible;
  int rowsChanged = 0;

  void ShowStatus(std::wstring_view text) override { statuses.emplace_back(text); }
  void SetBusyCursor(bool) override {}
  void SetListVisible(bool) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void FocusList() override {}
  void RowsChanged() override { ++rowsChanged; }
  void RowChanged(int index) override { changedRows.push_back(index); }
  void EnsureVisible(int index) override { ensuredVisible.push_back(index); }
  void SetIconWidth(int) override {}
};

class KeySystem : public System {
 public:
  bool ctrlDown = false;

  bool IsKeyDown(int key) override { return key == kVkControl && ctrlDown; }
  bool FileExists(std::wstring_view) override { return false; }
  bool DirectoryExists(std::wstring_view) override { return false; }
  bool CreateDirectories(std::wstring_view) override { return false; }
  bool DeleteFile(std::wstring_view) override { return false; }
  bool WriteFile(std::wstring_view, const std::vector<std::uint8_t>&) override { return false; }
  std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view) override { return std::nullopt; }
  std::optional<std::wstring> GetEnvironmentVariable(std::wstring_view) override { return std::nullopt; }
  std::wstring ExpandEnvironmentStrings(std::wstring_view text) override { return std::wstring(text); }
  std::wstring SpecialFolderPath(int) override { return {}; }
  std::wstring ExecutablePath() override { return {}; }
  int GetSystemMetrics(int) override { return 0; }
  ExtractedIcons ExtractIcons(std::wstring_view, int) override { return {}; }
  std::optional<std::wstring> LoadIndirectString(std::wstring_view) override { return std::nullopt; }
  std::optional<std::wstring> FileDescription(std::wstring_view) override { return std::nullopt; }
  ShellExecuteResult ShellExecute(const ShellExecuteRequest&) override { return {}; }
  ProcessStartResult CreateProcess(std::wstring_view, const WindowPlacement&) override { return {}; }
  void Sleep(std::uint32_t) override {}
  void ProcessMessages() override {}
  std::wstring ErrorMessage(std::uint32_t) override { return {}; }
};

class NoRegistry : public Registry {
 public:
  RegStatus Open(Hive, std::wstring_view, std::uint32_t, RegKey&) override { return RegStatus{RegStatus::kNotFound}; }
  RegStatus Create(Hive, std::wstring_view, std::uint32_t, RegKey&) override { return RegStatus{RegStatus::kNotFound}; }
  RegStatus DeleteTree(Hive, std::wstring_view) override { return RegStatus{RegStatus::kNotFound}; }
  bool KeyExists(Hive, std::wstring_view) override { return false; }
};

class NoPrompter : public Prompter {
 public:
  BoxResult Show(const MessageBoxSpec&) override { return BoxResult::None; }
  std::optional<std::wstring> BrowseForFolder(const FolderBrowseSpec&) override { return std::nullopt; }
  std::optional<std::wstring> OpenFile(const OpenFileSpec&) override { return std::nullopt; }
};

class NoIcons : public IconList {
 public:
  void Reset(int) override {}
  int Add(const Icon&) override { return -1; }
  int Count() const override { return 0; }
};

// One row as its seven column texts, left to right.
struct RowSpec {
  std::wstring extension{}, fileType{}, description{}, action{}, program{}, icon{}, user{};
};

class ListTest : public ::testing::Test {
 protected:
  void SetRows(std::initializer_list<RowSpec> specs) {
    rows.Clear();
    for (const RowSpec& s : specs) {
      AssociationRow row;
      row.extension = s.extension;
      row.sub = {s.fileType, s.description, s.action, s.program, s.icon, s.user};
      rows.Insert(-1, std::move(row));
    }
  }
  // Rows named by extension only; the other columns are empty.
  void SetExtensions(std::initializer_list<std::wstring> extensions) {
    rows.Clear();
    for (const std::wstring& e : extensions) {
      AssociationRow row;
      row.extension = e;
      rows.Insert(-1, std::move(row));
    }
  }
  void Select(std::initializer_list<int> indexes) {
    for (int i : indexes) rows.Row(i).selected = true;
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (int i = 0; i < rows.Count(); ++i) {
      if (rows.Row(i).selected) out.push_back(i);
    }
    return out;
  }
  std::vector<int> Marked() const {
    std::vector<int> out;
    for (int i = 0; i < rows.Count(); ++i) {
      if (rows.Row(i).marked) out.push_back(i);
    }
    return out;
  }
  std::vector<std::wstring> Column(int column) const {
    std::vector<std::wstring> out;
    for (const AssociationRow& r : rows.Rows()) out.push_back(r.Column(column));
    return out;
  }
  std::wstring LastStatus() const { return view.statuses.empty() ? L"" : view.statuses.back(); }

  NoRegistry registry;
  KeySystem system;
  NoPrompter prompter;
  LocaleLikeCompare text;
  RecordingView view;
  NoIcons icons;
  AssociationList rows;
  Settings settings;
  AppContext ctx{registry, system, prompter, text, view, icons, rows, settings};
};

}  // namespace tavrel::testing_list
