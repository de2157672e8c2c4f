/*
 * Converts text between the program's wide strings and UTF-8 or UTF-16LE bytes, and upper-cases it
 * one character at a time without the C locale. Each converter checks sizeof(wchar_t) at compile
 * time, to choose between 16-bit units, where surrogate pairs are built or joined, and 32-bit code
 * points. Bad input never throws: lone surrogates and broken UTF-8 become U+FFFD. UpperCase and
 * EqualsIgnoreCase both go through UpperChar, so they share one case table.
 */
#include "base/text.h"

namespace tavrel {
namespace {

// Example with a 16-bit wchar_t: U+1F600 minus 0x10000 is 0xF600, which gives the high unit 0xD800
// + 0x3D = 0xD83D and the low unit 0xDC00 + 0x200 = 0xDE00.
void AppendCodePoint(std::wstring& out, char32_t cp) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
      return;
    }
  }
  out.push_back(static_cast<wchar_t>(cp));
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = static_cast<char32_t>(text[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      // Keeps only the unit's 16 bits, whatever the signedness of wchar_t.
      cp &= 0xFFFF;
      // A high surrogate joins the next unit only when that unit is a low surrogate; otherwise i
      // stays put and the lone high surrogate becomes U+FFFD below.
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
        char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate
    if (cp > 0x10FFFF) cp = 0xFFFD;
    // Writes one to four bytes by the code point's range; U+00E9, for example, gives 0xC0|0x03 =
    // 0xC3 and 0x80|0x29 = 0xA9.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      cp = b0 & 0x1F;
      extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = b0 & 0x0F;
      extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
      cp = b0 & 0x07;
      extra = 3;
    } else {
      // A stray continuation byte, or a byte from 0xF8 to 0xFF, starts no sequence and yields one
      // U+FFFD for that byte alone.
      out.push_back(L'\xFFFD');
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // A short or broken sequence yields one U+FFFD and decoding resumes at the very next byte, so
    // the bytes after the lead are read again on their own.
    if (!ok) {
      out.push_back(L'\xFFFD');
      ++i;
      continue;
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The per-length minimum rejects overlong forms: 0xC0 0x80 decodes to 0, which is below 0x80,
    // so it becomes U+FFFD but both bytes are still consumed.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    AppendCodePoint(out, cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::vector<std::uint8_t> ToUtf16Le(std::wstring_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 2);
  auto put = [&out](char32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
  };
  for (wchar_t ch : text) {
    char32_t cp = static_cast<char32_t>(ch);
    // With a 32-bit wchar_t, code points above the BMP are split into surrogate pairs; 16-bit
    // units are written unchanged.
    if constexpr (sizeof(wchar_t) == 4) {
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        put(0xD800 + (cp >> 10));
        put(0xDC00 + (cp & 0x3FF));
        continue;
      }
    }
    put(cp & 0xFFFF);
  }
  return out;
}

std::wstring FromUtf16Le(const std::uint8_t* data, std::size_t size) {
  std::wstring out;
  out.reserve(size / 2);
  // An odd final byte is dropped; with a 16-bit wchar_t each unit is kept unchanged, including
  // unpaired surrogates.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    char32_t unit = static_cast<char32_t>(data[i] | (data[i + 1] << 8));
    if constexpr (sizeof(wchar_t) == 4) {
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < size) {
        char32_t low = static_cast<char32_t>(data[i + 2] | (data[i + 3] << 8));
        if (low >= 0xDC00 && low <= 0xDFFF) {
          out.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
          i += 2;
          continue;
        }
      }
    }
    out.push_back(static_cast<wchar_t>(unit));
  }
  return out;
}

wchar_t UpperChar(wchar_t c) {
  const auto u = static_cast<char32_t>(c);
  if (u < 0x80) return (u >= 'a' && u <= 'z') ? static_cast<wchar_t>(u - 32) : c;
  // Latin-1 small letters sit 32 above their capitals; 0xF7 is skipped, and 0xFF maps outside
  // Latin-1 to 0x178.
  if ((u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<wchar_t>(u - 32);
  if (u == 0xFF) return static_cast<wchar_t>(0x178);
  if (u >= 0x100 && u <= 0x17F) {
    // Latin Extended-A pairs capitals with the next code point, except in three runs.
    if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E)) {
      return (u % 2 == 0) ? static_cast<wchar_t>(u - 1) : c;
    }
    // These four code points stay as they are.
    if (u == 0x131 || u == 0x138 || u == 0x149 || u == 0x17F) return c;
    // Elsewhere in the block capitals are even: 0x101 becomes 0x100.
    return (u % 2 == 1) ? static_cast<wchar_t>(u - 1) : c;
  }
  // Greek small letters move down 32; 0x3C2 is left unchanged.
  if (u >= 0x3B1 && u <= 0x3CB && u != 0x3C2) return static_cast<wchar_t>(u - 32);
  if (u >= 0x430 && u <= 0x44F) return static_cast<wchar_t>(u - 32);
  // Cyrillic 0x450..0x45F map 80 down, to 0x400..0x40F.
  if (u >= 0x450 && u <= 0x45F) return static_cast<wchar_t>(u - 80);
  if (u >= 0xFF41 && u <= 0xFF5A) return static_cast<wchar_t>(u - 32);
  return c;
}

std::wstring UpperCase(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = UpperChar(c);
  return out;
}

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Characters that already match skip the table. Since UpperChar maps one character to one,
    // equal lengths are required.
    if (a[i] != b[i] && UpperChar(a[i]) != UpperChar(b[i])) return false;
  }
  return true;
}

std::wstring AsciiLower(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) {
    // Non-ASCII letters stay as they are.
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
  }
  return out;
}

std::wstring ToWide(long long number) { return std::to_wstring(number); }

}  // namespace tavrel
