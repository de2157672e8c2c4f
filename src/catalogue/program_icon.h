#pragma once
// Program icons of the rows: from a DefaultIcon text or a command line to an image in the
// row icon list, and rows inserted with their icon.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/association_list.h"
#include "platform/text_compare.h"

namespace tavrel {

struct AppContext;

// The images loaded during one re-read, by resolved file and icon index, so that a file
// named by many rows is opened and extracted once. It is only valid while the icon list
// keeps its images: make one per re-read.
class IconCache {
 public:
  explicit IconCache(const TextCompare& text) : text_(text) {}

  // The image of this file and icon index that an earlier load gave (-1 for none), or
  // nothing when it was not loaded yet.
  const int* Find(std::wstring_view path, int index) const;
  void Remember(std::wstring_view path, int index, int image);

  // Files looked at (existence test and extraction), one per distinct (file, index).
  std::size_t Loads() const { return images_.size(); }
  std::size_t Hits() const { return hits_; }

 private:
  std::wstring Key(std::wstring_view path, int index) const;

  const TextCompare& text_;
  std::unordered_map<std::wstring, int> images_;
  mutable std::size_t hits_ = 0;
};

// The icon index part of a DefaultIcon text ("file,index"), read as an integer: leading
// blanks and a sign allowed, nothing after the digits; 0 when it is not such a number.
int ParseIconIndex(std::wstring_view text);

// Loads the icon a text names into the row icon list and returns its new index, or -1
// when icons are switched off, the text is empty, the file does not exist or holds no
// icon. isIconSpec: the text is a DefaultIcon value ("file" or "file,index"); otherwise a
// command line. With a cache, a (file, index) already loaded gives its image again.
int LoadProgramIcon(AppContext& ctx, std::wstring_view text, bool isIconSpec, IconCache* cache = nullptr);

// Inserts a row (as InsertRow) with the icon its DefaultIcon text names, or, when that is
// empty or "%1" (the document's own icon), the icon of its program. Returns the row's
// index. Nothing is redrawn (see InsertRow).
int InsertRowWithIcon(AppContext& ctx, int index, RowTexts texts, IconCache* cache = nullptr);

}  // namespace tavrel
