#pragma once
// Stand-ins for the window side of the ports, for programs without windows (tavrelc, the
// benchmarks): a view that only keeps the status text, and a prompter with nobody to ask.
#include <optional>
#include <string>
#include <string_view>

#include "platform/main_view.h"
#include "platform/prompter.h"

namespace tavrel {

class StatusOnlyView final : public MainView {
 public:
  void ShowStatus(std::wstring_view text) override { status_ = text; }
  void SetBusyCursor(bool) override {}
  void SetListVisible(bool) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void FocusList() override {}
  void RowsChanged() override {}
  void RowChanged(int) override {}
  void EnsureVisible(int) override {}
  void SetIconWidth(int) override {}

  const std::wstring& Status() const { return status_; }

 private:
  std::wstring status_;
};

// Every box answers as if closed; the scan never asks anything.
class SilentPrompter final : public Prompter {
 public:
  BoxResult Show(const MessageBoxSpec&) override { return BoxResult::None; }
  std::optional<std::wstring> BrowseForFolder(const FolderBrowseSpec&) override { return std::nullopt; }
  std::optional<std::wstring> OpenFile(const OpenFileSpec&) override { return std::nullopt; }
};

}  // namespace tavrel
