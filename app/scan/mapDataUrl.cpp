// Building the map-data URL. The coordinate texts come straight from the edit boxes, so each one is
// escaped as a single path segment: numbers go through unchanged, and anything else reaches the
// server as the text that was typed.
#include "app/scan/mapDataUrl.h"

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string percentEncodePathSegment(std::string_view text) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  std::string segment;
  segment.reserve(text.size());
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (isUnreserved(c)) {
      segment.push_back(byte);
    } else {
      segment.push_back('%');
      segment.push_back(hexDigits[c >> 4]);
      segment.push_back(hexDigits[c & 0x0F]);
    }
  }
  // "." and ".." are segments with a meaning of their own in a path; as coordinates they are text.
  if (segment == ".") return "%2E";
  if (segment == "..") return "%2E%2E";
  return segment;
}

std::string mapDataUrl(std::string_view host, std::string_view latitudeText, std::string_view longitudeText) {
  std::string url = "https://";
  url += host;
  url += "/map/data/";
  url += percentEncodePathSegment(latitudeText);
  url += "/";
  url += percentEncodePathSegment(longitudeText);
  return url;
}
