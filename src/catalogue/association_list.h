#pragma once
// The rows of the main list. The window's list view is an owner-data view of this model:
// every operation changes the model and the view only redraws it.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavrel {

// Sub-item positions (the caption, the extension, is not a sub-item).
enum SubItem : int {
  kFileType = 0,
  kDescription = 1,
  kAction = 2,
  kProgram = 3,
  kIcon = 4,
  kUser = 5,
};
inline constexpr int kSubItemCount = 6;
inline constexpr int kColumnCount = 7;  // the caption and the six sub-items

struct AssociationRow {
  std::wstring extension;                        // the caption
  std::array<std::wstring, kSubItemCount> sub;  // file type, description, action, program, icon, user
  int image = -1;                                // index into the icon list, -1 for none
  bool marked = false;
  bool selected = false;

  // Column 0 is the extension, column 1 + i is sub-item i.
  const std::wstring& Column(int column) const { return column == 0 ? extension : sub[column - 1]; }
  const std::wstring& FileType() const { return sub[kFileType]; }
  const std::wstring& Program() const { return sub[kProgram]; }
  const std::wstring& User() const { return sub[kUser]; }
};

// The seven texts of a row, named, in column order.
struct RowTexts {
  std::wstring extension{};
  std::wstring fileType{};
  std::wstring description{};
  std::wstring action{};
  std::wstring program{};
  std::wstring icon{};
  std::wstring user{};
};

class AssociationList {
 public:
  int Count() const { return static_cast<int>(rows_.size()); }
  bool Empty() const { return rows_.empty(); }
  AssociationRow& Row(int index) { return rows_.at(static_cast<std::size_t>(index)); }
  const AssociationRow& Row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
  std::vector<AssociationRow>& Rows() { return rows_; }
  const std::vector<AssociationRow>& Rows() const { return rows_; }

  // Inserts at index (a negative index appends) and returns the new row's index. Rows
  // after it move down, and so does the focus.
  int Insert(int index, AssociationRow row);
  void Remove(int index);
  void Clear();

  // The focused row, or -1.
  int Focus() const { return focus_; }
  void SetFocus(int index) { focus_ = index; }
  int SelectedCount() const;
  // Index of the first selected row at or after start, or -1.
  int NextSelected(int start) const;
  void ClearSelection();

  // Sorts the rows so that less(a, b) holds for no later row a before an earlier b. Rows
  // that compare equal keep their order, so a sort gives the same list every time. The
  // focus moves with its row.
  void SortStable(const std::function<bool(const AssociationRow&, const AssociationRow&)>& less);

 private:
  std::vector<AssociationRow> rows_;
  int focus_ = -1;
};

// Inserts a row with these texts and image index at index (a negative index appends) and
// returns the new row's index. The row is unmarked and unselected. Nothing is redrawn:
// outside a bulk update the caller tells the view (MainView::RowsChanged).
int InsertRow(AssociationList& rows, int index, int image, RowTexts texts);

}  // namespace tavrel
