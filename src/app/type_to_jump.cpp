#include "app/type_to_jump.h"

#include "app/list_selection.h"
#include "platform/system.h"

namespace tavrel {
namespace {

constexpr wchar_t kEnter = L'\r';

// The program's file name in a command line: the quoted path when there is one (an
// unclosed quote runs to the end), else the whole line; then what follows its last
// backslash or colon.
std::wstring_view ProgramName(std::wstring_view command) {
  std::wstring_view path = command;
  if (!command.empty() && command.front() == L'"') {
    std::wstring_view quoted = command.substr(1);
    quoted = quoted.substr(0, quoted.find(L'"'));
    if (!quoted.empty()) path = quoted;
  }
  const std::size_t cut = path.find_last_of(L"\\:");
  return cut == std::wstring_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::optional<std::wstring> PrefixCandidate(const AssociationRow& row, int searchColumn, std::size_t n) {
  std::wstring_view text;
  switch (searchColumn) {
    case 0:
      text = row.extension;
      if (!text.empty()) text.remove_prefix(1);  // the leading dot: typing txt finds .txt
      break;
    case 1:
      text = row.sub[kFileType];
      break;
    case 2:
      text = row.sub[kDescription];
      break;
    case 4:
      text = ProgramName(row.sub[kProgram]);
      break;
    default:
      return std::nullopt;
  }
  return std::wstring(text.substr(0, n));
}

bool RowMatchesPrefix(const AppContext& ctx, int index) {
  const auto candidate = PrefixCandidate(ctx.rows.Row(index), ctx.searchColumn, ctx.typedPrefix.size());
  return candidate && ctx.text.EqualIgnoreCase(*candidate, ctx.typedPrefix);
}

ListKeyOutcome ListKeyPress(AppContext& ctx, wchar_t key, bool changeAssociationMode) {
  // Ctrl shortcuts reach the list untouched.
  if (ctx.system.IsKeyDown(kVkControl)) return {ListKeyResult::Ignored};
  if (changeAssociationMode && key == kEnter) return {ListKeyResult::ChangeAssociation};

  ctx.typedPrefix.push_back(key);
  const int count = ctx.rows.Count();
  if (count == 0) return {ListKeyResult::NoMatch};

  const int first = FirstSelected(ctx);
  const int start = first < 0 ? 0 : first;
  DeselectRow(ctx, start);
  for (int step = 1; step <= count; ++step) {
    const int i = (start + step) % count;
    if (!RowMatchesPrefix(ctx, i)) continue;
    SelectRow(ctx, i);
    return {ListKeyResult::Jumped, i};
  }
  return {ListKeyResult::NoMatch};
}

void EmptyTypedPrefix(AppContext& ctx) { ctx.typedPrefix.clear(); }

}  // namespace tavrel
