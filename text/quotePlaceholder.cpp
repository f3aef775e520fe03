// replaceQuotePlaceholder: one left-to-right pass over the bytes.
#include "text/quotePlaceholder.h"

// Copies bytes into a new string, one quote per placeholder; near the end substr returns fewer
// bytes, so the comparison simply fails.
std::string replaceQuotePlaceholder(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size();) {
    if (text.substr(k, QuotePlaceholder.size()) == QuotePlaceholder) {
      out.push_back('"');
      k += QuotePlaceholder.size();
    } else {
      out.push_back(text[k++]);
    }
  }
  return out;
}
