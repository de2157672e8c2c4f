#pragma once
// The column that type-to-jump searches, marked in its header with "✦".
#include <optional>
#include <string>
#include <string_view>

#include "app/app_context.h"

namespace tavrel {

inline constexpr std::wstring_view kSearchColumnMarker = L"✦";

// Type-to-jump can search the extension, file type, kind-of-file and program columns.
bool IsSearchableColumn(int column);

// One header caption to set.
struct HeaderCaption {
  int column = 0;
  std::wstring caption;
};

// The header changes when the search column moves. Only these two headers change, so a
// header keeps its design caption until the search column has been on it once.
struct SearchColumnMove {
  HeaderCaption previous;  // the old search column, back to its plain name
  HeaderCaption current;   // the new one, with the marker
};

// Makes column the search column and tells which headers to rewrite; nothing (and no
// change) for a column that cannot be searched.
std::optional<SearchColumnMove> SetSearchColumn(AppContext& ctx, int column);

}  // namespace tavrel
