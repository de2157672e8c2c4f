#pragma once
// One list row as a line of tavrelc's output, UTF-8, ending in LF.
#include <string>

#include "catalogue/association_list.h"

namespace tavrel::cli {

// The seven columns separated by TAB; a TAB, CR or LF inside a field becomes one blank.
std::string FormatTsvLine(const AssociationRow& row);

// A JSON array of the seven column texts, exact: quotes, backslashes and control
// characters escaped; a lone UTF-16 surrogate written as its \u escape.
std::string FormatJsonlLine(const AssociationRow& row);

}  // namespace tavrel::cli
