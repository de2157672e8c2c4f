/*
 * Builds the text of a .reg file from a RegFile model and encodes it as UTF-16LE bytes behind a
 * byte order mark. Callers fill a RegFile with AddKey or RemoveKey, and then Set or Remove on each
 * key. Each of these calls appends an entry, so FormatRegText writes keys and values in the order
 * they were added. FormatRegText writes the header, then each key in brackets and its value lines.
 * FormatRegValueData chooses among a quoted string, a dword and a wrapped hex list for each value.
 */
#include "base/text.h"
#include "platform/regfile/reg_file.h"

namespace tavrel {
namespace {

constexpr std::wstring_view kLineBreak = L"\r\n";
// regedit breaks a hex list once a line holds this many characters, which keeps every
// line, its closing backslash included, within 80 columns.
constexpr std::size_t kHexLineLimit = 77;

// Puts a backslash before each backslash and double quote, so C:\a"b becomes C:\\a\"b.
std::wstring Escape(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + 2);
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'"') out += L'\\';
    out += c;
  }
  return out;
}

// REG_SZ data that "text" gives back byte for byte: whole UTF-16 units, one terminating
// NUL and no other, no line break (a .reg line cannot hold one).
bool IsPlainString(const RegValue& value) {
  const auto& d = value.data;
  // An odd size cannot be whole UTF-16 units, and fewer than 2 bytes leaves no room for the
  // terminator.
  if (d.size() < 2 || d.size() % 2 != 0) return false;
  // Every unit except the last is checked, and the last must be the NUL terminator. A NUL, CR or
  // LF anywhere earlier sends the value to the hex form.
  for (std::size_t i = 0; i + 2 < d.size(); i += 2) {
    const unsigned unit = d[i] | (d[i + 1] << 8);
    if (unit == 0 || unit == L'\r' || unit == L'\n') return false;
  }
  return d[d.size() - 2] == 0 && d[d.size() - 1] == 0;
}

// Writes lowercase hex, zero-padded to at least width digits and never cut short. For example,
// 0x1A at width 8 gives 0000001a, and 0 at width 1 gives 0.
std::wstring HexNumber(std::uint32_t number, int width) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring out;
  do {
    out.insert(out.begin(), kDigits[number & 0xF]);
    number >>= 4;
  } while (number != 0);
  while (static_cast<int>(out.size()) < width) out.insert(out.begin(), L'0');
  return out;
}

std::wstring ValueNamePart(std::wstring_view name) {
  // An empty name is the key's default value, which .reg writes as @.
  if (name.empty()) return L"@=";
  return L"\"" + Escape(name) + L"\"=";
}

}  // namespace

// Joins the hive and the path, so CurrentUser with Software\X gives HKEY_CURRENT_USER\Software\X.
// An empty path gives the hive name alone.
std::wstring RegFileKey::FullPath() const {
  std::wstring out(HiveName(hive));
  if (!path.empty()) {
    out += L'\\';
    out += path;
  }
  return out;
}

// Set and Remove only append entries, so a name given twice is written twice, in call order.
RegFileKey& RegFileKey::Set(std::wstring_view name, RegValue value) {
  RegFileValue v;
  v.name = name;
  v.value = std::move(value);
  values.push_back(std::move(v));
  return *this;
}

RegFileKey& RegFileKey::Remove(std::wstring_view name) {
  RegFileValue v;
  v.name = name;
  v.remove = true;
  values.push_back(std::move(v));
  return *this;
}

RegFileKey& RegFile::AddKey(Hive hive, std::wstring_view path) {
  RegFileKey key;
  key.hive = hive;
  key.path = path;
  keys.push_back(std::move(key));
  return keys.back();
}

// Adds an ordinary key entry with the remove flag set. FormatRegText writes it as [-path] and
// skips any values it holds.
void RegFile::RemoveKey(Hive hive, std::wstring_view path) {
  AddKey(hive, path).remove = true;
}

std::wstring FormatRegValueData(std::wstring_view name, const RegFileValue& value) {
  // Writing name=- deletes that value.
  if (value.remove) return L"-";
  const RegValue& v = value.value;
  if (v.Type() == RegType::String && IsPlainString(v)) return L"\"" + Escape(v.Text()) + L"\"";
  // The dword form is used only for exactly 4 bytes; any other size falls through to hex(4).
  if (v.Type() == RegType::Dword && v.data.size() == 4) {
    // The bytes are little-endian. Byte 3 is widened before the 24-bit shift so the shift does not
    // run into an int's sign bit.
    const std::uint32_t number = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) |
                                 (static_cast<std::uint32_t>(v.data[3]) << 24);
    return L"dword:" + HexNumber(number, 8);
  }
  // REG_BINARY is written as hex:, and every other type puts its type number in hex, so type 7
  // gives hex(7):.
  std::wstring out = v.Type() == RegType::Binary ? L"hex:" : L"hex(" + HexNumber(v.type, 1) + L"):";
  // Counts the characters already on the line: the name part plus the prefix.
  std::size_t column = ValueNamePart(name).size() + out.size();
  for (std::size_t i = 0; i < v.data.size(); ++i) {
    out += HexNumber(v.data[i], 2);
    if (i + 1 == v.data.size()) break;
    out += L',';
    // Each byte adds three characters, xx and a comma.
    column += 3;
    // Once the line reaches the limit, it ends after the comma with a backslash and CRLF, and the
    // next line starts with a two-space indent. No break follows the last byte, because the loop
    // exits at the break above.
    if (column >= kHexLineLimit) {
      out += L"\\\r\n  ";
      column = 2;
    }
  }
  return out;
}

std::wstring FormatRegText(const RegFile& file) {
  // The header and a blank line come first, and a blank line follows each key.
  std::wstring out(kRegFileHeader);
  out += kLineBreak;
  out += kLineBreak;
  for (const auto& key : file.keys) {
    out += key.remove ? L"[-" : L"[";
    out += key.FullPath();
    out += L']';
    out += kLineBreak;
    if (!key.remove) {
      for (const auto& value : key.values) {
        out += ValueNamePart(value.name);
        out += FormatRegValueData(value.name, value);
        out += kLineBreak;
      }
    }
    out += kLineBreak;
  }
  return out;
}

namespace {

std::vector<std::uint8_t> EncodeText(std::wstring_view text) {
  // FF FE is the UTF-16LE byte order mark.
  std::vector<std::uint8_t> bytes{0xFF, 0xFE};
  const auto body = ToUtf16Le(text);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> WriteRegFile(const RegFile& file) { return EncodeText(FormatRegText(file)); }

// Every line gets a CRLF, the last one included. No header is added here.
std::vector<std::uint8_t> EncodeRegLines(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const auto& line : lines) {
    text += line;
    text += kLineBreak;
  }
  return EncodeText(text);
}

}  // namespace tavrel
