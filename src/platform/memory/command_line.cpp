/*
 * Splits a command line in one left-to-right pass, tracking whether the scan is inside double
 * quotes and counting each run of backslashes before deciding what it means.
 */
#include "platform/memory/command_line.h"

namespace tavrel {

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
  std::vector<std::wstring> out;
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::wstring arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !blank(line[i]))) {
      const wchar_t c = line[i];
      if (c == L'\\') {
        std::size_t n = 0;
        while (i < line.size() && line[i] == L'\\') {
          ++n;
          ++i;
        }
        // For a run of n backslashes before a quote: three give one backslash and a literal quote;
        // two give one backslash and leave the quote to toggle quoting on the next step.
        if (i < line.size() && line[i] == L'"') {
          arg.append(n / 2, L'\\');
          if (n % 2 == 1) {
            arg += L'"';
            ++i;
          }
        } else {
          arg.append(n, L'\\');
        }
      } else if (c == L'"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
          arg += L'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += c;
        ++i;
      }
    }
    // A pair of quotes with nothing between them still yields an argument, an empty string.
    out.push_back(std::move(arg));
  }
  return out;
}

}  // namespace tavrel
