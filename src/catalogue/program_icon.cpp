#include "catalogue/program_icon.h"

#include <climits>

#include "app/app_context.h"
#include "catalogue/program_path.h"

namespace tavrel {

const int* IconCache::Find(std::wstring_view path, int index) const {
  const auto it = images_.find(Key(path, index));
  if (it == images_.end()) return nullptr;
  ++hits_;
  return &it->second;
}

void IconCache::Remember(std::wstring_view path, int index, int image) { images_[Key(path, index)] = image; }

std::wstring IconCache::Key(std::wstring_view path, int index) const {
  // Windows file names ignore case, so one file spelled two ways is one entry. A NUL
  // cannot occur in a path and separates the index.
  std::wstring key = text_.FoldCase(path);
  key += L'\0';
  key += std::to_wstring(index);
  return key;
}

int ParseIconIndex(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
    negative = text[i] == L'-';
    ++i;
  }
  if (i == text.size()) return 0;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return 0;
    value = value * 10 + (text[i] - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return 0;
  return static_cast<int>(value);
}

int LoadProgramIcon(AppContext& ctx, std::wstring_view text, bool isIconSpec, IconCache* cache) {
  if (!ctx.settings.showIcons || text.empty()) return -1;

  std::wstring fileText(text);
  int iconIndex = 0;
  if (isIconSpec) {
    const auto comma = text.find(L',');
    if (comma != std::wstring_view::npos) {
      // Quoting the file part keeps blanks inside the path; a text that is quoted already
      // is cut at its closing quote by ResolveProgramPath.
      if (text.front() != L'"') {
        fileText = L'"';
        fileText += text.substr(0, comma);
        fileText += L'"';
      }
      // A negative index names an icon resource by its identifier.
      iconIndex = ParseIconIndex(text.substr(comma + 1));
    }
  }

  const std::wstring path = ResolveProgramPath(ctx.system, ctx.pathDirectories, fileText);
  if (cache != nullptr) {
    if (const int* image = cache->Find(path, iconIndex)) return *image;
  }

  int image = -1;
  if (ctx.system.FileExists(path)) {
    ExtractedIcons icons = ctx.system.ExtractIcons(path, iconIndex);
    if (icons.count > 0 && icons.small) image = ctx.icons.Add(icons.small);
    // Both handles are released when icons goes out of scope.
  }
  if (cache != nullptr) cache->Remember(path, iconIndex, image);
  return image;
}

int InsertRowWithIcon(AppContext& ctx, int index, RowTexts texts, IconCache* cache) {
  // "%1" names the document's own icon, which has no file here; there is no second try
  // with the program when the DefaultIcon text gives no icon.
  const int image = (!texts.icon.empty() && texts.icon != L"%1") ? LoadProgramIcon(ctx, texts.icon, true, cache)
                                                                   : LoadProgramIcon(ctx, texts.program, false, cache);
  return InsertRow(ctx.rows, index, image, std::move(texts));
}

}  // namespace tavrel
