/*
 * Reads .reg text into a RegFile model. The public entry points decode the bytes or take the text,
 * drop a byte-order mark and hand the text to a Parser, which walks it line by line: the header
 * sets the format, each key line appends a RegFileKey and makes it current, and value lines attach
 * to that key. ParseBytes pulls continuation lines through the same NextLine, so error line
 * numbers stay right. On any failure the model is reset to empty.
 */
#include <optional>

#include "base/text.h"
#include "platform/regfile/reg_file.h"

namespace tavrel {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimLeft(std::wstring_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::wstring_view TrimRight(std::wstring_view s) {
  while (!s.empty() && (IsBlank(s.back()) || s.back() == L'\r')) s.remove_suffix(1);
  return s;
}

// Gives 0 to 15, or -1 for any other character, which ends the digit scans below.
int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool StartsWithIgnoreCase(std::wstring_view s, std::wstring_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// Nothing but blanks or a comment is left.
bool AtLineEnd(std::wstring_view rest) {
  rest = TrimLeft(rest);
  return rest.empty() || rest.front() == L';';
}

std::wstring NormalizePath(std::wstring_view path) {
  std::wstring out;
  std::size_t start = 0;
  // The <= lets the last segment, which has no backslash after it, be appended before start passes
  // the end; an empty path gives an empty result.
  while (start <= path.size()) {
    auto end = path.find(L'\\', start);
    if (end == std::wstring_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += L'\\';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

class Parser {
 public:
  explicit Parser(std::wstring_view text) : text_(text) {}

  // headerOptional serves LoadRegText: a first line that is no header is parsed as content, and
  // the file counts as 5.00.
  RegFileStatus Run(RegFile& file, bool headerOptional) {
    std::wstring_view line;
    if (!NextLine(line)) {
      if (headerOptional) return {};
      return Fail(L"the file is empty; the first line must be \"Windows Registry Editor Version 5.00\"");
    }
    // The header must match exactly in case once the surrounding blanks are trimmed.
    const std::wstring_view header = TrimRight(TrimLeft(line));
    if (header == kRegFileHeader) {
      file.format = RegFileFormat::Version5;
    } else if (header == kRegFileHeader4) {
      file.format = RegFileFormat::Regedit4;
    } else if (headerOptional) {
      file.format = RegFileFormat::Version5;
      RegFileStatus status = ParseLine(line, file);
      if (!status.ok()) return status;
    } else {
      return Fail(L"the first line must be \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\"");
    }
    // The format is recorded after the header so ParseData widens REGEDIT4 text types on every
    // later line.
    format_ = file.format;
    while (NextLine(line)) {
      RegFileStatus status = ParseLine(line, file);
      if (!status.ok()) return status;
    }
    return {};
  }

 private:
  bool NextLine(std::wstring_view& line) {
    // The first call always yields a line, an empty one for empty text; after that, reaching or
    // passing the end stops, so a final LF adds no empty line.
    if (pos_ > text_.size() || (pos_ == text_.size() && lineNumber_ > 0)) return false;
    auto end = text_.find(L'\n', pos_);
    if (end == std::wstring_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++lineNumber_;
    return true;
  }

  RegFileStatus Fail(std::wstring reason) const {
    RegFileStatus status;
    status.line = lineNumber_ > 0 ? lineNumber_ : 1;
    status.reason = std::move(reason);
    return status;
  }

  RegFileStatus ParseLine(std::wstring_view line, RegFile& file) {
    line = TrimLeft(line);
    if (line.empty() || line.front() == L';') return {};
    if (line.front() == L'[') return ParseKeyLine(line, file);
    if (line.front() == L'@' || line.front() == L'"') return ParseValueLine(line, file);
    return Fail(L"a line must be a key [..], a value \"name\"=.. or @=.., a comment or blank");
  }

  RegFileStatus ParseKeyLine(std::wstring_view line, RegFile& file) {
    line = TrimRight(line);
    // Blanks after ] are allowed, but any other text, a comment included, leaves ] not last and
    // fails.
    if (line.size() < 2 || line.back() != L']') return Fail(L"the key line has no closing ]");
    std::wstring_view inner = line.substr(1, line.size() - 2);
    bool remove = false;
    if (!inner.empty() && inner.front() == L'-') {
      remove = true;
      inner.remove_prefix(1);
    }
    // The hive is the text before the first backslash, or all of it when there is none: [HKCU]
    // names the hive's root with an empty path.
    const auto slash = inner.find(L'\\');
    const std::wstring_view root = inner.substr(0, slash);
    const auto hive = ParseHive(root);
    if (!hive) return Fail(L"unknown root key \"" + std::wstring(root) + L"\"");
    RegFileKey key;
    key.hive = *hive;
    key.remove = remove;
    if (slash != std::wstring_view::npos) key.path = NormalizePath(inner.substr(slash + 1));
    file.keys.push_back(std::move(key));
    // current_ is reset after every push_back, since growing file.keys may move its elements;
    // value lines use it until the next key line.
    current_ = &file.keys.back();
    return {};
  }

  // A quoted text starting at s[0] == '"'; s is left after the closing quote.
  std::optional<std::wstring> ReadQuoted(std::wstring_view& s) {
    // Returns nothing, leaving s as it was, when no closing quote follows. Example: "a\\b\"c"
    // reads as a\b"c, while "C:\x" keeps its backslash.
    std::wstring out;
    std::size_t i = 1;
    while (i < s.size()) {
      const wchar_t c = s[i];
      if (c == L'"') {
        s.remove_prefix(i + 1);
        return out;
      }
      if (c == L'\\' && i + 1 < s.size() && (s[i + 1] == L'\\' || s[i + 1] == L'"')) {
        out += s[i + 1];
        i += 2;
        continue;
      }
      out += c;
      ++i;
    }
    return std::nullopt;
  }

  RegFileStatus ParseValueLine(std::wstring_view line, RegFile& /*file*/) {
    if (!current_) return Fail(L"a value line comes before any key line");
    RegFileValue value;
    if (line.front() == L'@') {
      line.remove_prefix(1);
    } else {
      auto name = ReadQuoted(line);
      if (!name) return Fail(L"the value name has no closing double quote");
      value.name = std::move(*name);
    }
    line = TrimLeft(line);
    if (line.empty() || line.front() != L'=') return Fail(L"the value name is not followed by =");
    line = TrimLeft(line.substr(1));

    RegFileStatus status = ParseData(line, value);
    if (!status.ok()) return status;
    // Values under a key deletion have no key to go to; regedit ignores them too.
    if (!current_->remove) current_->values.push_back(std::move(value));
    return {};
  }

  RegFileStatus ParseData(std::wstring_view data, RegFileValue& value) {
    // An empty value such as "a"= is an error, not an empty string.
    if (data.empty()) return Fail(L"the value has no data after =");
    if (data.front() == L'-') {
      if (!AtLineEnd(data.substr(1))) return Fail(L"unexpected text after =-");
      value.remove = true;
      return {};
    }
    if (data.front() == L'"') {
      auto text = ReadQuoted(data);
      if (!text) return Fail(L"the string has no closing double quote");
      if (!AtLineEnd(data)) return Fail(L"unexpected text after the closing double quote");
      value.value = RegValue::String(*text);
      return {};
    }
    // Digits are read as written, so dword:1a2b gives 0x1A2B; a ninth digit would shift bits out,
    // hence the count check after the scan.
    if (StartsWithIgnoreCase(data, L"dword:")) {
      data.remove_prefix(6);
      std::uint32_t number = 0;
      std::size_t digits = 0;
      while (digits < data.size() && HexDigit(data[digits]) >= 0) {
        number = (number << 4) | static_cast<std::uint32_t>(HexDigit(data[digits]));
        ++digits;
      }
      if (digits == 0 || digits > 8) return Fail(L"dword: needs 1 to 8 hexadecimal digits");
      if (!AtLineEnd(data.substr(digits))) return Fail(L"unexpected text after the dword number");
      value.value = RegValue::Dword(number);
      return {};
    }
    // hex: is REG_BINARY (3), and hex(N) takes N in hexadecimal, so hex(b) is type 11, REG_QWORD.
    std::uint32_t type = 0;
    if (StartsWithIgnoreCase(data, L"hex:")) {
      type = static_cast<std::uint32_t>(RegType::Binary);
      data.remove_prefix(4);
    } else if (StartsWithIgnoreCase(data, L"hex(")) {
      data.remove_prefix(4);
      std::size_t digits = 0;
      while (digits < data.size() && HexDigit(data[digits]) >= 0) {
        type = (type << 4) | static_cast<std::uint32_t>(HexDigit(data[digits]));
        ++digits;
      }
      if (digits == 0 || digits > 8) return Fail(L"hex(..) needs a type number of 1 to 8 hexadecimal digits");
      data.remove_prefix(digits);
      if (data.size() < 2 || data[0] != L')' || data[1] != L':') return Fail(L"hex(..) must be followed by ):");
      data.remove_prefix(2);
    } else {
      return Fail(L"unknown value data; expected \"text\", dword:, hex:, hex(N): or -");
    }
    std::vector<std::uint8_t> bytes;
    // ParseBytes may consume more lines, which moves the line count used by later errors.
    RegFileStatus status = ParseBytes(data, bytes);
    if (!status.ok()) return status;
    // Example: in a REGEDIT4 file hex(1):c3,a9 is é in UTF-8 and is stored as e9,00; other types
    // keep their bytes.
    if (format_ == RegFileFormat::Regedit4 && (type == 1 || type == 2 || type == 7)) {
      // REGEDIT4 keeps these as 8-bit text.
      bytes = ToUtf16Le(FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    value.value = RegValue::Raw(type, std::move(bytes));
    return {};
  }

  // Comma-separated hexadecimal bytes; a "\" at the end of a line continues on the next.
  RegFileStatus ParseBytes(std::wstring_view data, std::vector<std::uint8_t>& bytes) {
    // A backslash with only blanks or a comment after it fetches the next line through NextLine,
    // so continuation lines are counted too.
    for (;;) {
      data = TrimLeft(data);
      if (!data.empty() && data.front() == L'\\' && AtLineEnd(data.substr(1))) {
        std::wstring_view next;
        if (!NextLine(next)) return Fail(L"the file ends where a continued line was expected");
        data = next;
        continue;
      }
      // The end of the line, blanks or a comment end the list, so a trailing comma is accepted and
      // hex: alone gives no bytes.
      if (AtLineEnd(data)) return {};
      const int high = HexDigit(data.front());
      if (high < 0) return Fail(L"expected a hexadecimal byte");
      int byte = high;
      data.remove_prefix(1);
      // A lone digit is a whole byte, so hex:1,ff gives 01 ff; a third digit in a row needs a
      // comma and fails.
      if (!data.empty() && HexDigit(data.front()) >= 0) {
        byte = byte * 16 + HexDigit(data.front());
        data.remove_prefix(1);
      }
      bytes.push_back(static_cast<std::uint8_t>(byte));
      data = TrimLeft(data);
      if (!data.empty() && data.front() == L',') {
        data.remove_prefix(1);
      } else if (!(data.empty() || data.front() == L';' || data.front() == L'\\')) {
        return Fail(L"expected a comma between hexadecimal bytes");
      }
    }
  }

  std::wstring_view text_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
  RegFileFormat format_ = RegFileFormat::Version5;
  RegFileKey* current_ = nullptr;  // the key the value lines belong to
};

// The model is cleared before parsing and again after a failure, so file is never left half
// filled; a leading U+FEFF is dropped so the header still matches.
RegFileStatus ParseInto(std::wstring_view text, RegFile& file, bool headerOptional) {
  file = RegFile{};
  if (!text.empty() && text.front() == L'\xFEFF') text.remove_prefix(1);
  RegFileStatus status = Parser(text).Run(file, headerOptional);
  if (!status.ok()) file = RegFile{};
  return status;
}

}  // namespace

RegFileStatus ParseRegText(std::wstring_view text, RegFile& file) { return ParseInto(text, file, false); }

// FF FE selects UTF-16LE; anything else is read as UTF-8, after skipping an EF BB BF mark.
RegFileStatus ParseRegFile(std::span<const std::uint8_t> bytes, RegFile& file) {
  std::wstring text;
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    text = FromUtf16Le(bytes.data() + 2, bytes.size() - 2);
  } else {
    std::size_t skip = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
    text = FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip));
  }
  return ParseInto(text, file, false);
}

// Nothing is applied when parsing fails.
RegFileStatus LoadRegText(Registry& registry, std::wstring_view text) {
  RegFile file;
  RegFileStatus status = ParseInto(text, file, true);
  if (!status.ok()) return status;
  return ApplyRegFile(file, registry);
}

}  // namespace tavrel
