#pragma once
// What the logic asks of the main window. The Win32 main window implements it; tests use
// a recording fake. The list view only renders the AssociationList model, so after
// changing rows the logic calls RowsChanged (or RowChanged) to have them redrawn.
#include <string>
#include <string_view>

namespace tavrel {

// A point on the screen, in pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class MainView {
 public:
  virtual ~MainView() = default;

  virtual void ShowStatus(std::wstring_view text) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // Bulk updates: the list hidden and not redrawn while rows are replaced.
  virtual void SetListVisible(bool visible) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void FocusList() = 0;
  // The row count or order changed: redraw everything.
  virtual void RowsChanged() = 0;
  // One row's texts, image, mark or selection changed.
  virtual void RowChanged(int index) = 0;
  // Scrolls the row wholly into view.
  virtual void EnsureVisible(int index) = 0;
  // The icon width the list reserves in front of captions (0: none).
  virtual void SetIconWidth(int width) = 0;
  // The window's left and top on the screen; the backup's console windows open there.
  virtual ScreenPoint WindowOrigin() const { return {}; }
};

}  // namespace tavrel
