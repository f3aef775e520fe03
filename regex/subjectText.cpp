// SubjectText: the conversion of a GBK subject and its unit-to-byte map.
//
// GBK characters are one byte (below 0x80, and 0x80 itself, the euro sign) or a lead byte 0x81-0xFE
// with a trail byte 0x40-0xFE other than 0x7F; any other byte stands alone. Each character gives one
// UTF-16 unit (a byte sequence that is no character gives one "?" per byte), so when the converted text
// has as many units as the GBK text has characters, unit k is character k. Otherwise each character is
// converted on its own and its units all point at its first byte.
#include "regex/subjectText.h"

#include <algorithm>
#include <cstring>

#include "text/codePage.h"

namespace {

std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x81 || lead == 0xFF || at + 1 >= text.size()) return 1;
  const auto trail = static_cast<unsigned char>(text[at + 1]);
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// The byte buffer of the last SubjectText that ended on this thread, kept for the next one. A large
// subject would otherwise go into freshly mapped memory on every run, and under Wine every page of it
// then faults on first touch (the C runtime there returns large blocks to the system at once); with the
// buffer kept, a scan after a scan copies its reply into memory that is already there. One buffer per
// thread, the largest seen: a bounded amount kept.
std::string& spareBuffer() {
  thread_local std::string spare;
  return spare;
}

}  // namespace

SubjectText::~SubjectText() {
  std::string& spare = spareBuffer();
  if (gbk_.capacity() > spare.capacity()) spare.swap(gbk_);
}

void SubjectText::assign(std::string_view gbk) {
  units_.clear();
  unitBytes_.clear();
  if (gbk_.capacity() < gbk.size() && spareBuffer().capacity() >= gbk.size()) gbk_.swap(spareBuffer());
  // ASCII when no byte has its high bit set. The text is copied in pieces that stay in the cache, and
  // each piece is tested (eight bytes at a time) right after it is copied: one pass over memory.
  gbk_.clear();
  gbk_.reserve(gbk.size());
  constexpr std::size_t kPiece = 32 * 1024;
  std::uint64_t high = 0;
  for (std::size_t at = 0; at < gbk.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, gbk.size() - at);
    gbk_.append(gbk.data() + at, n);
    const char* piece = gbk_.data() + at;
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
      std::uint64_t word;
      std::memcpy(&word, piece + k, 8);
      high |= word;
    }
    for (; k < n; ++k) high |= static_cast<unsigned char>(piece[k]);
  }
  const bool ascii = (high & 0x8080808080808080ULL) == 0;
  ascii_ = ascii;
  if (ascii) return;
  units_ = toUtf16(gbk);
  std::vector<std::uint32_t> starts;
  starts.reserve(units_.size());
  for (std::size_t at = 0; at < gbk.size(); at += characterLength(gbk, at))
    starts.push_back(static_cast<std::uint32_t>(at));
  if (starts.size() == units_.size()) {
    unitBytes_ = std::move(starts);
    return;
  }
  units_.clear();
  for (std::uint32_t start : starts) {
    const std::size_t n = characterLength(gbk, start);
    const std::u16string piece = toUtf16(gbk.substr(start, n));
    for (std::size_t k = 0; k < piece.size(); ++k) {
      units_.push_back(piece[k]);
      unitBytes_.push_back(start + static_cast<std::uint32_t>(k < n ? k : n - 1));
    }
  }
}
