// Cookie and header text helpers, over findText and splitText.
#include "net/cookieText.h"

#include <unordered_set>

#include "text/gbk.h"
#include "text/quotePlaceholder.h"
#include "text/text.h"

namespace {

constexpr std::string_view deletedMark = "=deleted";

// The length of the space character at `at`, or 0 when no space starts there.
std::size_t spaceLength(std::string_view text, std::size_t at) {
  if (text[at] == ' ') return 1;
  if (gbkCharacterLength(text, at) == 2 && text[at] == '\xA1' && text[at + 1] == '\xA1') return 2;
  return 0;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string textBetween(std::string_view text, std::string_view left, std::string_view right, int start,
                        bool ignoreCase) {
  const std::string leftMarker = replaceQuotePlaceholder(left);
  const std::string rightMarker = replaceQuotePlaceholder(right);
  int a = findText(text, leftMarker, start, ignoreCase);
  if (a != -1) a += static_cast<int>(leftMarker.size());
  const int b = findText(text, rightMarker, a, ignoreCase);
  if (a == -1 || b == -1 || b < a) return {};
  return std::string(text.substr(static_cast<std::size_t>(a) - 1, static_cast<std::size_t>(b - a)));
}

std::string mergeCookies(std::string& cookies, std::string& newCookies) {
  cookies = removeSpaces(cookies);
  newCookies = removeSpaces(newCookies);
  const std::vector<std::string> oldPieces = splitText(cookies, ";");
  std::vector<std::string> pieces = splitText(newCookies, ";");
  // The names listed so far, looked up by hash: thousands of cookies must not cost millions of
  // comparisons. An old piece that is kept lists its name too, as it does in `pieces`.
  std::unordered_set<std::string> listed;
  for (const std::string& piece : pieces) listed.insert(cookieName(piece));
  for (const std::string& old : oldPieces) {
    if (listed.insert(cookieName(old)).second) pieces.push_back(old);
  }
  std::string merged;
  for (const std::string& piece : pieces) {
    if (endsWith(piece, deletedMark)) continue;
    merged += piece;
    merged += "; ";
  }
  merged.resize(merged.size() > 2 ? merged.size() - 2 : 0);
  cookies = dropDuplicateParts(merged, "; ");
  return cookies;
}

std::string cookieName(std::string_view piece) {
  const int equals = findText(piece, "=");
  return trimSpaces(equals > 0 ? piece.substr(0, static_cast<std::size_t>(equals) - 1) : piece);
}

bool cookieNameListed(const std::vector<std::string>& pieces, std::string_view name) {
  for (const std::string& piece : pieces) {
    if (cookieName(piece) == name) return true;
  }
  return false;
}

std::string dropDuplicateParts(std::string_view text, std::string_view separator) {
  std::unordered_set<std::string> kept;
  std::string out;
  for (std::string& piece : splitText(text, separator)) {
    if (!kept.insert(piece).second) continue;
    out += piece;
    out += separator;
  }
  out.resize(out.size() > separator.size() ? out.size() - separator.size() : 0);
  return out;
}

int indexOfText(const std::vector<std::string>& list, std::string_view text) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k] == text) return static_cast<int>(k) + 1;
  }
  return -1;
}

std::string trimSpaces(std::string_view text) {
  // Walk whole characters from the front: scanning backwards could take the second byte of a
  // double-byte character for the start of a full-width space.
  std::size_t first = text.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t space = spaceLength(text, at);
    const std::size_t length = space ? space : gbkCharacterLength(text, at);
    if (!space) {
      if (first == text.size()) first = at;
      end = at + length;
    }
    at += length;
  }
  return first < end ? std::string(text.substr(first, end - first)) : std::string();
}

std::string removeSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t space = spaceLength(text, at);
    const std::size_t length = space ? space : gbkCharacterLength(text, at);
    if (!space) out.append(text.substr(at, length));
    at += length;
  }
  return out;
}
