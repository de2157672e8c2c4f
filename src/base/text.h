#pragma once
// Text helpers shared by every layer. Texts are std::wstring everywhere: UTF-16 on
// Windows, UTF-32 on Linux; both hold every character the registry can.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

std::string ToUtf8(std::wstring_view text);
// Invalid UTF-8 sequences become U+FFFD.
std::wstring FromUtf8(std::string_view text);

// UTF-16LE bytes as the registry and .reg files store them, and back. Decoding stops at
// the end of the data, not at a NUL; callers cut at NUL where a format says so.
std::vector<std::uint8_t> ToUtf16Le(std::wstring_view text);
std::wstring FromUtf16Le(const std::uint8_t* data, std::size_t size);

// Upper-casing with the registry's rule: per character, independent of the C locale
// (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and the full-width forms).
wchar_t UpperChar(wchar_t c);
std::wstring UpperCase(std::wstring_view text);
// Ordinal comparison of the upper-cased texts: equal names of registry keys.
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);

// Lower-cases ASCII letters only.
std::wstring AsciiLower(std::wstring_view text);

std::wstring ToWide(long long number);  // plain decimal, no grouping

}  // namespace tavrel
