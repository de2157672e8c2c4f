#pragma once
// A MainView for tests: remembers every call so a test can check what the window was
// asked to show. Unbalanced EndUpdate calls fail the test.
#include <string>
#include <vector>

#include "platform/main_view.h"

namespace tavrel {

class RecordingMainView final : public MainView {
 public:
  void ShowStatus(std::wstring_view text) override;
  void SetBusyCursor(bool busy) override;
  void SetListVisible(bool visible) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void FocusList() override { ++focusListCalls_; }
  void RowsChanged() override { ++rowsChangedCalls_; }
  void RowChanged(int index) override { rowChanged_.push_back(index); }
  void EnsureVisible(int index) override { ensureVisible_.push_back(index); }
  void SetIconWidth(int width) override { iconWidth_ = width; }
  ScreenPoint WindowOrigin() const override { return origin_; }
  void SetWindowOrigin(ScreenPoint origin) { origin_ = origin; }

  // The status text now shown, and every text shown, in order.
  const std::wstring& Status() const { return status_; }
  const std::vector<std::wstring>& StatusHistory() const { return statusHistory_; }
  bool BusyCursor() const { return busy_; }
  // Every SetBusyCursor argument, in order.
  const std::vector<bool>& CursorHistory() const { return cursorHistory_; }
  bool ListVisible() const { return listVisible_; }
  const std::vector<bool>& VisibilityHistory() const { return visibilityHistory_; }
  // Open BeginUpdate calls (0 when balanced) and how many there were in all.
  int UpdateDepth() const { return updateDepth_; }
  int BeginUpdateCalls() const { return beginUpdateCalls_; }
  int FocusListCalls() const { return focusListCalls_; }
  int RowsChangedCalls() const { return rowsChangedCalls_; }
  const std::vector<int>& RowChangedCalls() const { return rowChanged_; }
  const std::vector<int>& EnsureVisibleCalls() const { return ensureVisible_; }
  int IconWidth() const { return iconWidth_; }

 private:
  std::wstring status_;
  std::vector<std::wstring> statusHistory_;
  bool busy_ = false;
  std::vector<bool> cursorHistory_;
  bool listVisible_ = true;
  std::vector<bool> visibilityHistory_;
  int updateDepth_ = 0;
  int beginUpdateCalls_ = 0;
  int focusListCalls_ = 0;
  int rowsChangedCalls_ = 0;
  std::vector<int> rowChanged_;
  std::vector<int> ensureVisible_;
  int iconWidth_ = 0;
  ScreenPoint origin_{};
};

}  // namespace tavrel
