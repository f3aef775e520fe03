// Cookie and header text helpers: cutting text between markers out of a header line and keeping a
// caller's cookie text up to date with the cookies a response sets.
//
// All of them work on GBK text only and keep no state. Positions are 1-based bytes; a double-byte
// character is never split, so markers and separators match only at character starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text after the first `left` marker at or after `start`, up to the first `right` marker after it;
// empty when either marker is missing. "#引号" in a marker stands for one double quote.
std::string textBetween(std::string_view text, std::string_view left, std::string_view right, int start = 1,
                        bool ignoreCase = false);

// Brings `cookies` up to date with `newCookies` (both lose their spaces): the new pieces first, in their
// order, then the old pieces whose names the new ones do not carry; pieces ending in "=deleted" are dropped
// and exact duplicates removed. Pieces are separated by "; ". Returns a copy of the new `cookies`.
std::string mergeCookies(std::string& cookies, std::string& newCookies);

// The name of one cookie piece: the bytes before the first "=", or the whole piece, trimmed of spaces.
std::string cookieName(std::string_view piece);

// True when some piece of `pieces` has the name `name`, letter case counting.
bool cookieNameListed(const std::vector<std::string>& pieces, std::string_view name);

// `text` cut at `separator` and joined again with `separator`, keeping only the first of equal pieces.
std::string dropDuplicateParts(std::string_view text, std::string_view separator);

// The 1-based index of the first element of `list` equal to `text` byte for byte, or -1.
int indexOfText(const std::vector<std::string>& list, std::string_view text);

// Without the leading and trailing runs of ASCII spaces and full-width spaces (GBK A1 A1).
std::string trimSpaces(std::string_view text);

// Without any ASCII space or full-width space.
std::string removeSpaces(std::string_view text);
