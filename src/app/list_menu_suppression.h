#pragma once
// SuppressListMenu: a right click on a column header must not open the list's popup menu,
// but the list asks for its menu after the header has had the click. The header's handler
// raises the flag; the list's menu request reads and lowers it.

namespace tavrel {

class ListMenuSuppression {
 public:
  void Raise() { raised_ = true; }
  bool Raised() const { return raised_; }
  // lvContextPopup: true when the menu request is handled here (no menu opens). The flag
  // is lowered in every case, so only the one request after the header click is eaten.
  bool lvContextPopup() {
    const bool handled = raised_;
    raised_ = false;
    return handled;
  }

 private:
  bool raised_ = false;
};

}  // namespace tavrel
