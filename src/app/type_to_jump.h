#pragma once
// Type-to-jump: characters typed into the list select the next row whose text in the
// search column begins with them.
#include <optional>
#include <string>
#include <string_view>

#include "app/app_context.h"
#include "catalogue/association_list.h"

namespace tavrel {

// What a character typed into the list did.
enum class ListKeyResult {
  Ignored,            // Ctrl was held: nothing changed and the key goes on to the list
  ChangeAssociation,  // Enter in change-association mode: the caller completes the change
  Jumped,             // a row matched and is selected: the key is consumed
  NoMatch,            // no row matched: the key goes on to the list
};

struct ListKeyOutcome {
  ListKeyResult result = ListKeyResult::Ignored;
  int row = -1;  // the selected row when Jumped

  // The typed prefix was extended, so the timer that empties it starts over.
  bool RestartsPrefixTimer() const { return result == ListKeyResult::Jumped || result == ListKeyResult::NoMatch; }
  bool Consumed() const { return result == ListKeyResult::Jumped; }
};

// The text of the row that a typed prefix of length n is compared with, for the search
// column: the extension without its leading dot, the file type, the kind of file, or the
// program's file name (the quoted path's text when the command line starts with one, after
// the last backslash or colon); at most n characters. Nothing for any other column.
std::optional<std::wstring> PrefixCandidate(const AssociationRow& row, int searchColumn, std::size_t n);

// Whether the row's candidate equals ctx.typedPrefix, ignoring case under the locale rules.
bool RowMatchesPrefix(const AppContext& ctx, int index);

// A character typed while the list has the focus. Appends it to the prefix (control
// characters too) and selects the next matching row after the first selected one, wrapping
// round so that the start row is tested last. The start row is deselected; other
// selected rows keep their selection.
ListKeyOutcome ListKeyPress(AppContext& ctx, wchar_t key, bool changeAssociationMode);

// The prefix timer's tick: typing starts a new prefix.
void EmptyTypedPrefix(AppContext& ctx);

}  // namespace tavrel
