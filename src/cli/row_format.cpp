/*
 * Turns one association row into a line of UTF-8 text, either tab-separated or as a JSON array of
 * strings. Both forms write the columns in the order 0 to kColumnCount - 1 and end the line with a
 * newline.
 */
#include "cli/row_format.h"

#include "base/text.h"

namespace tavrel::cli {
namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void AppendEscape(std::string& out, unsigned unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void AppendJsonString(std::string& out, const std::wstring& text) {
  out += '"';
  std::wstring plain;  // a run of characters that UTF-8 carries as they are
  auto flush = [&] {
    out += ToUtf8(plain);
    plain.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<char32_t>(text[i]) & (sizeof(wchar_t) == 2 ? 0xFFFF : 0xFFFFFFFF);
    if constexpr (sizeof(wchar_t) == 2) {
      // A high surrogate followed by a low one is one character; keep the pair together.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
        const auto low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          plain += text[i];
          plain += text[++i];
          continue;
        }
      }
    }
    const char* escape = nullptr;
    switch (c) {
      case U'"': escape = "\\\""; break;
      case U'\\': escape = "\\\\"; break;
      case U'\b': escape = "\\b"; break;
      case U'\f': escape = "\\f"; break;
      case U'\n': escape = "\\n"; break;
      case U'\r': escape = "\\r"; break;
      case U'\t': escape = "\\t"; break;
      default: break;
    }
    if (escape != nullptr) {
      flush();
      out += escape;
    } else if (c < 0x20 || c == 0x7F || IsSurrogate(c)) {
      flush();
      AppendEscape(out, static_cast<unsigned>(c));
    } else {
      plain += text[i];
    }
  }
  flush();
  out += '"';
}

}  // namespace

// Tabs and line breaks inside a field become blanks, so each row stays on one line with exactly
// kColumnCount fields. For example, "a<tab>b" becomes "a b". Fields are not quoted.
std::string FormatTsvLine(const AssociationRow& row) {
  std::string line;
  for (int column = 0; column < kColumnCount; ++column) {
    if (column > 0) line += '\t';
    std::wstring field = row.Column(column);
    for (auto& c : field) {
      if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
    }
    line += ToUtf8(field);
  }
  line += '\n';
  return line;
}

// Each row becomes a JSON array of its column texts, for example [".txt","txtfile",...].
std::string FormatJsonlLine(const AssociationRow& row) {
  std::string line = "[";
  for (int column = 0; column < kColumnCount; ++column) {
    if (column > 0) line += ',';
    AppendJsonString(line, row.Column(column));
  }
  line += "]\n";
  return line;
}

}  // namespace tavrel::cli
