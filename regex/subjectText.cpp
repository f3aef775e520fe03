// SubjectText: the conversion of a GBK subject and its unit-to-byte map.
//
// GBK characters are one byte (below 0x80, and 0x80 itself, the euro sign) or a lead byte 0x81-0xFE
// with a trail byte 0x40-0xFE other than 0x7F; any other byte stands alone. Each character gives one
// UTF-16 unit (a byte sequence that is no character gives one "?" per byte), so when the converted text
// has as many units as the GBK text has characters, unit k is character k. Otherwise each character is
// converted on its own and its units all point at its first byte.
#include "regex/subjectText.h"

#include "regex/unitScan.h"
#include "text/codePage.h"

namespace {

std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x81 || lead == 0xFF || at + 1 >= text.size()) return 1;
  const auto trail = static_cast<unsigned char>(text[at + 1]);
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// The UTF-16 unit of every double-byte character (a lead byte 0x81-0xFE, a trail byte 0x40-0xFE other
// than 0x7F) as the platform's converter gives it, or 0 where it gives anything but one unit of its own:
// worked out once per process, every character converted in one call, one to a line. A text of such
// characters and ASCII then converts without the converter (whose per-character cost, iconv's and
// MultiByteToWideChar's alike, is most of the work on a long non-ASCII subject), to the same units.
constexpr unsigned kLeads = 0xFE - 0x81 + 1, kTrails = 0xFE - 0x40 + 1;

std::size_t pairIndex(unsigned lead, unsigned trail) { return (lead - 0x81) * kTrails + (trail - 0x40); }

// Calls visit(lead, trail) for every double-byte character, in order.
template <class Visit>
void forEachPair(Visit visit) {
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail != 0x7F) visit(lead, trail);
    }
  }
}

// The table, or none (empty) when the lines did not come out one for one: every text then takes the
// converter.
std::vector<char16_t> convertedPairs() {
  std::string lines;
  lines.reserve(kLeads * kTrails * 3);
  forEachPair([&](unsigned lead, unsigned trail) {
    lines += static_cast<char>(lead);
    lines += static_cast<char>(trail);
    lines += '\n';
  });
  const std::u16string units = toUtf16(lines);
  std::vector<char16_t> table(kLeads * kTrails, 0);
  std::size_t at = 0;
  bool inStep = true;
  forEachPair([&](unsigned lead, unsigned trail) {
    const std::size_t end = inStep ? units.find(u'\n', at) : std::u16string::npos;
    if (end == std::u16string::npos) {
      inStep = false;
      return;
    }
    const char16_t unit = units[at];
    if (end == at + 1 && unit != u'?' && unit != 0xFFFD) table[pairIndex(lead, trail)] = unit;
    at = end + 1;
  });
  if (!inStep || at != units.size()) return {};
  return table;
}

const std::vector<char16_t>& pairUnits() {
  static const std::vector<char16_t> table = convertedPairs();
  return table;
}

// The byte buffer of the last SubjectText that ended on this thread, kept for the next one. A large
// subject would otherwise go into freshly mapped memory on every run, and under Wine every page of it
// then faults on first touch (the C runtime there returns large blocks to the system at once); with the
// buffer kept, a scan after a scan copies its reply into memory that is already there. One buffer per
// thread, the largest seen: a bounded amount kept.
struct SpareBuffer {
  std::unique_ptr<char[]> bytes;
  std::size_t capacity = 0;
};
SpareBuffer& spareBuffer() {
  thread_local SpareBuffer spare;
  return spare;
}

}  // namespace

SubjectText::~SubjectText() {
  SpareBuffer& spare = spareBuffer();
  if (capacity_ > spare.capacity) {
    spare.bytes = std::move(bytes_);
    spare.capacity = capacity_;
  }
}

void SubjectText::assign(std::string_view gbk) {
  units_.clear();
  unitBytes_.clear();
  size_ = 0;
  text_ = nullptr;
  if (capacity_ < gbk.size()) {
    SpareBuffer& spare = spareBuffer();
    if (spare.capacity >= gbk.size()) {
      std::swap(bytes_, spare.bytes);
      std::swap(capacity_, spare.capacity);
    } else {
      bytes_.reset();  // before the new buffer is taken, so that both are never held at once
      capacity_ = 0;
      bytes_.reset(new char[gbk.size()]);
      capacity_ = gbk.size();
    }
  }
  // ASCII when no byte has its high bit set, tested as the bytes are copied: one pass over memory.
  const bool ascii = copyAsciiTested(bytes_.get(), gbk.data(), gbk.size());
  text_ = bytes_.get();
  convert(gbk, ascii);
}

void SubjectText::borrow(std::string_view gbk) {
  units_.clear();
  unitBytes_.clear();
  text_ = gbk.data();
  convert(gbk, isAsciiText(gbk.data(), gbk.size()));
}

void SubjectText::convert(std::string_view gbk, bool ascii) {
  size_ = gbk.size();
  ascii_ = ascii;
  if (ascii || convertByTable(gbk)) return;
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

bool SubjectText::convertByTable(std::string_view gbk) {
  const std::vector<char16_t>& table = pairUnits();
  if (table.empty()) return false;
  units_.resize(gbk.size());
  unitBytes_.resize(gbk.size());
  std::size_t n = 0;
  for (std::size_t at = 0; at < gbk.size(); ++n) {
    const auto lead = static_cast<unsigned char>(gbk[at]);
    unitBytes_[n] = static_cast<std::uint32_t>(at);
    if (lead < 0x80) {
      units_[n] = lead;
      at += 1;
      continue;
    }
    const char16_t unit =
        characterLength(gbk, at) == 2 ? table[pairIndex(lead, static_cast<unsigned char>(gbk[at + 1]))] : char16_t{0};
    if (unit == 0) {
      // A byte of its own above 0x7F, or a character the converter gives otherwise: it decides.
      units_.clear();
      unitBytes_.clear();
      return false;
    }
    units_[n] = unit;
    at += 2;
  }
  units_.resize(n);
  unitBytes_.resize(n);
  return true;
}
