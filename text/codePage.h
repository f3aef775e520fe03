// Conversion between the program's GBK text (code page 936) and UTF-16, and the decoding of other code
// pages into UTF-16.
//
// This is the only place that calls the code-page converter: MultiByteToWideChar and
// WideCharToMultiByte on Windows, iconv elsewhere ("CP936" and the code pages by their glibc names), so
// that the portable core and its tests run natively with the same results. Characters that GBK lacks
// become "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `text` as UTF-16 little-endian bytes followed by one zero character; empty text gives empty bytes.
std::string gbkToUtf16(std::string_view text);

// The inverse: the byte count is halved (an odd last byte is ignored), that many UTF-16 characters
// are converted, and the text ends before the first zero byte of the result.
std::string utf16ToGbk(std::string_view bytes);

// Plain conversions for the boundaries with the OS and for the regular-expression engine.
std::u16string toUtf16(std::string_view gbk);
std::string fromUtf16(std::u16string_view utf16);

#ifdef _WIN32
std::wstring toWide(std::string_view gbk);
std::string fromWide(std::wstring_view wide);
// toWide into `wide`, whose room is kept from text to text: one buffer serves many short texts (the
// cells of a list) without an allocation each, and in one conversion call instead of two.
void toWideInto(std::string_view gbk, std::wstring& wide);
#endif

// The code-page converter of this platform: `bytes` in `codePage` as UTF-16, or nothing when the
// platform cannot decode that code page. Undecodable bytes become U+FFFD.
std::optional<std::u16string> decodeCodePage(std::string_view bytes, unsigned codePage);

// UTF-16 code units from bytes, two a unit, little- or big-endian; an odd last byte is ignored.
std::u16string utf16FromBytes(std::string_view bytes, bool bigEndian);

// The UTF-8 character at byte `at` of `bytes`: its code point and length in bytes; length 0 when the
// bytes there are not a well-formed sequence (overlong forms, surrogates and values above U+10FFFF are
// not).
struct Utf8Character {
  char32_t value = 0;
  std::size_t length = 0;
};
Utf8Character utf8CharacterAt(std::string_view bytes, std::size_t at);

// UTF-8 to UTF-16; each byte that does not start a well-formed sequence becomes "?".
std::u16string utf16FromUtf8(std::string_view utf8);

// UTF-16 to UTF-8; a surrogate without its partner is written as a three-byte form of its own.
std::string utf16ToUtf8(std::u16string_view utf16);
// The same appended to `out`.
void appendUtf8(std::string& out, std::u16string_view utf16);

// UTF-8 <-> GBK, for the developer tools whose command line and output are UTF-8.
std::string utf8ToGbk(std::string_view utf8);
std::string gbkToUtf8(std::string_view gbk);
// The same appended to `out`, so that a file's bytes after a mark are written in one piece.
void appendGbkAsUtf8(std::string& out, std::string_view gbk);
