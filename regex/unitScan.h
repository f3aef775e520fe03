// Every vector scan of the engine, in one place: fast forward scans over UTF-16 text (the first unit
// that is one of up to four given units or, when asked, a line terminator: LF, CR, U+2028, U+2029;
// eight units at once with SSE2) and over byte text (sixteen or thirty-two bytes at once); the compare
// of a literal's byte form with ASCII text, eight or sixteen bytes at a time; and the test of a subject
// for ASCII, on its own or on the way of its copy. None of them calls the C runtime, whose byte loops
// are slow under Wine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "regex/charSet.h"

// The index of the first unit in [from, length) that is one of `units[0..count)` (count 0 to 4) or, with
// `lineTerminators`, a line terminator; `length` when there is none. Over byte text (ASCII subjects)
// only LF and CR can be line terminators, and units above 0xFF never occur.
inline std::size_t scanUnits(const char16_t* text, std::size_t from, std::size_t length, const char16_t* units,
                             int count, bool lineTerminators) {
  std::size_t k = from;
#if defined(__SSE2__)
  if (length >= 8) {
    __m128i want[6];
    int wanted = 0;
    for (int i = 0; i < count; ++i) want[wanted++] = _mm_set1_epi16(static_cast<short>(units[i]));
    if (lineTerminators) {
      want[wanted++] = _mm_set1_epi16('\n');
      want[wanted++] = _mm_set1_epi16('\r');
    }
    const __m128i sepMask = _mm_set1_epi16(static_cast<short>(0xFFFE));
    const __m128i sep = _mm_set1_epi16(static_cast<short>(0x2028));
    for (; k + 8 <= length; k += 8) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
      __m128i hit = _mm_setzero_si128();
      for (int i = 0; i < wanted; ++i) hit = _mm_or_si128(hit, _mm_cmpeq_epi16(block, want[i]));
      if (lineTerminators) hit = _mm_or_si128(hit, _mm_cmpeq_epi16(_mm_and_si128(block, sepMask), sep));
      const int mask = _mm_movemask_epi8(hit);
      if (mask != 0) return k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)) / 2);
    }
  }
#endif
  for (; k < length; ++k) {
    const char16_t u = text[k];
    for (int i = 0; i < count; ++i) {
      if (u == units[i]) return k;
    }
    if (lineTerminators && isLineTerminator(u)) return k;
  }
  return length;
}

// The index of the first byte in [from, length) that is one of the four given bytes; `length` when none.
inline std::size_t scanFourBytes(const unsigned char* text, std::size_t from, std::size_t length, unsigned char a,
                                 unsigned char b, unsigned char c, unsigned char d) {
  std::size_t k = from;
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(static_cast<char>(a)), vb = _mm_set1_epi8(static_cast<char>(b));
  const __m128i vc = _mm_set1_epi8(static_cast<char>(c)), vd = _mm_set1_epi8(static_cast<char>(d));
  for (; k + 16 <= length; k += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, va), _mm_cmpeq_epi8(block, vb)),
                                     _mm_or_si128(_mm_cmpeq_epi8(block, vc), _mm_cmpeq_epi8(block, vd)));
    const int mask = _mm_movemask_epi8(hit);
    if (mask != 0) return k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; k < length; ++k) {
    const unsigned char u = text[k];
    if (u == a || u == b || u == c || u == d) return k;
  }
  return length;
}

inline std::size_t scanUnits(const unsigned char* text, std::size_t from, std::size_t length, const char16_t* units,
                             int count, bool lineTerminators) {
  unsigned char bytes[6];
  int wanted = 0;
  for (int i = 0; i < count; ++i) {
    if (units[i] <= 0xFF) bytes[wanted++] = static_cast<unsigned char>(units[i]);
  }
  if (lineTerminators) {
    bytes[wanted++] = '\n';
    bytes[wanted++] = '\r';
  }
  std::size_t k = from;
#if defined(__SSE2__)
  __m128i want[6];
  for (int i = 0; i < wanted; ++i) want[i] = _mm_set1_epi8(static_cast<char>(bytes[i]));
  for (; k + 16 <= length; k += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    __m128i hit = _mm_setzero_si128();
    for (int i = 0; i < wanted; ++i) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, want[i]));
    const int mask = _mm_movemask_epi8(hit);
    if (mask != 0) return k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; k < length; ++k) {
    for (int i = 0; i < wanted; ++i) {
      if (text[k] == bytes[i]) return k;
    }
  }
  return length;
}

// The index of the first byte b in [from, length) with (b | fold) == want (fold 0x20 finds both cases
// of an ASCII letter, 0 finds the byte itself) or, with `lineEnds`, b being LF or CR; `length` when
// there is none. Thirty-two bytes per step with SSE2, so that long gaps cost little.
inline std::size_t scanFoldedByte(const unsigned char* text, std::size_t from, std::size_t length, unsigned char want,
                                  unsigned char fold, bool lineEnds) {
  std::size_t k = from;
#if defined(__SSE2__)
  const __m128i vwant = _mm_set1_epi8(static_cast<char>(want)), vfold = _mm_set1_epi8(static_cast<char>(fold));
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  auto hits = [&](const __m128i block) {
    __m128i hit = _mm_cmpeq_epi8(_mm_or_si128(block, vfold), vwant);
    if (lineEnds) hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
  };
  if (k + 16 <= length) {
    // The first block on its own: most scans of a short field end in it.
    const unsigned mask = hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k)));
    if (mask != 0) return k + static_cast<std::size_t>(__builtin_ctz(mask));
    k += 16;
  }
  for (; k + 32 <= length; k += 32) {
    const unsigned low = hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k)));
    const unsigned high = hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k + 16)));
    if ((low | high) != 0) return k + static_cast<std::size_t>(__builtin_ctz(low | high << 16));
  }
  for (; k + 16 <= length; k += 16) {
    const unsigned mask = hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k)));
    if (mask != 0) return k + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  for (; k < length; ++k) {
    const unsigned char u = text[k];
    if (static_cast<unsigned char>(u | fold) == want || (lineEnds && (u == '\n' || u == '\r'))) return k;
  }
  return length;
}

// Whether the n units at `text` are `units`, or have them as canonical forms when `fold` (the case table
// of canonicalTable) is given.
template <class Unit>
inline bool unitsEqual(const Unit* text, const char16_t* units, std::size_t n, const char16_t* fold) {
  if (fold) {
    for (std::size_t k = 0; k < n; ++k) {
      if (fold[text[k]] != units[k]) return false;
    }
    return true;
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (text[k] != units[k]) return false;
  }
  return true;
}

// Whether the n bytes at `text` match `lower` under `mask`: (byte | mask) == lower for each, compared
// eight bytes at a time and without the case table.
inline bool asciiEqual(const unsigned char* text, const char* lower, const char* mask, std::size_t n) {
  if (n < 8) {
    unsigned difference = 0;
    for (std::size_t i = 0; i < n; ++i)
      difference |= (text[i] | static_cast<unsigned char>(mask[i])) ^ static_cast<unsigned char>(lower[i]);
    return difference == 0;
  }
  auto word = [&](std::size_t i) {
    std::uint64_t w, l, m;
    std::memcpy(&w, text + i, 8);
    std::memcpy(&l, lower + i, 8);
    std::memcpy(&m, mask + i, 8);
    return (w | m) ^ l;
  };
  std::uint64_t difference = word(n - 8);  // the last eight bytes, overlapping the words before
  for (std::size_t i = 0; i + 8 < n; i += 8) difference |= word(i);
  return difference == 0;
}

// Whether the sixteen bytes at `text` agree with `lower` under `mask` ((byte | mask) == lower) at every
// place whose bit is set in `keep` (bit k for byte k). All sixteen bytes must be readable; `lower` and
// `mask` are aligned to sixteen bytes.
inline bool maskedBlockEqual(const unsigned char* text, const unsigned char* lower, const unsigned char* mask,
                             unsigned keep) {
#if defined(__SSE2__)
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const __m128i vmask = _mm_load_si128(reinterpret_cast<const __m128i*>(mask));
  const __m128i vlower = _mm_load_si128(reinterpret_cast<const __m128i*>(lower));
  const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(block, vmask), vlower)));
  return (equal & keep) == keep;
#else
  for (unsigned k = 0; k < 16; ++k) {
    if ((keep & (1u << k)) && static_cast<unsigned char>(text[k] | mask[k]) != lower[k]) return false;
  }
  return true;
#endif
}

// Whether the literal of a chain step (Program::ChainStep) stands at `at` in byte text of `length`
// bytes: its first sixteen bytes at once, read from the step's own copy of them, the rest from `full`,
// the literal's whole byte form. Inlined into the scans that call it for every candidate place.
template <class Step, class Literal>
[[gnu::always_inline]] inline bool chainStepAt(const Step& step, const Literal& full, const unsigned char* text,
                                               std::size_t length, std::size_t at) {
  if (at + 16 <= length) {
    if (!maskedBlockEqual(text + at, step.lower, step.mask, step.keep)) return false;
    return step.n <= 16 || (at + step.n <= length &&
                            asciiEqual(text + at + 16, full.lower.data() + 16, full.mask.data() + 16, step.n - 16));
  }
  return at + step.n <= length && asciiEqual(text + at, full.lower.data(), full.mask.data(), step.n);
}

// The places p in [from, length) whose byte b has (b | fold) == want, offered in order to `accept`
// until it takes one: its place is returned. With `lineEnds`, an LF or CR ends the scan first, and the
// place of that line end is returned with `ended` set; the end of the text returns `length`, `ended`
// set too. `wants` and `folds` (aligned to sixteen bytes) hold want and fold in each of sixteen bytes, loaded as
// vectors rather than built from bytes (which, on 32-bit x86, stalls on the store of the byte). Thirty-two bytes
// per step: most of a long gap holds no candidate.
template <class Accept>
std::size_t scanFoldedPlaces(const unsigned char* text, std::size_t from, std::size_t length,
                             const unsigned char* wants, const unsigned char* folds, bool lineEnds, bool& ended,
                             Accept&& accept) {
  std::size_t p = from;
  ended = true;
#if defined(__SSE2__)
  const __m128i want = _mm_load_si128(reinterpret_cast<const __m128i*>(wants));
  const __m128i fold = _mm_load_si128(reinterpret_cast<const __m128i*>(folds));
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  // The candidates of one block in `places`, its line ends in `ends`.
  auto block = [&](std::size_t at, unsigned& ends) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    ends = lineEnds ? static_cast<unsigned>(
                          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))))
                    : 0u;
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, fold), want)));
  };
  // Offers the candidates of the places in `places` (bit k: place at + k) before the first line end.
  auto offer = [&](std::size_t at, std::uint32_t places, std::uint32_t ends, std::size_t& found) {
    for (places |= ends; places != 0; places &= places - 1) {
      const auto bit = static_cast<unsigned>(__builtin_ctz(places));
      if (ends & (std::uint32_t{1} << bit)) {
        found = at + bit;
        return true;
      }
      if (accept(at + bit)) {
        ended = false;
        found = at + bit;
        return true;
      }
    }
    return false;
  };
  std::size_t found = 0;
  if (p + 16 <= length) {
    // The first block on its own: most scans over a short field end in it.
    unsigned ends = 0;
    const unsigned places = block(p, ends);
    if (offer(p, places, ends, found)) return found;
    p += 16;
  }
  for (; p + 32 <= length; p += 32) {
    unsigned lowEnds = 0, highEnds = 0;
    const unsigned low = block(p, lowEnds), high = block(p + 16, highEnds);
    if ((low | high | lowEnds | highEnds) == 0) continue;
    if (offer(p, low | high << 16, lowEnds | highEnds << 16, found)) return found;
  }
  for (; p + 16 <= length; p += 16) {
    unsigned ends = 0;
    const unsigned places = block(p, ends);
    if (offer(p, places, ends, found)) return found;
  }
#endif
  for (; p < length; ++p) {
    const unsigned char u = text[p];
    if (lineEnds && (u == '\n' || u == '\r')) return p;
    if (static_cast<unsigned char>(u | folds[0]) == wants[0] && accept(p)) {
      ended = false;
      return p;
    }
  }
  return length;
}

// Whether the n bytes at `text` are all ASCII: one pass, reading sixty-four bytes per step with SSE2.
inline bool isAsciiText(const char* text, std::size_t n) {
  std::size_t k = 0;
#if defined(__SSE2__)
  __m128i high = _mm_setzero_si128();
  for (; k + 64 <= n; k += 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k + 48));
    high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
  }
  if (_mm_movemask_epi8(high) != 0) return false;
#endif
  unsigned char rest = 0;
  for (; k < n; ++k) rest |= static_cast<unsigned char>(text[k]);
  return rest < 0x80;
}

// Copies n bytes from `from` to `to` (which must not overlap) and tells whether they are all ASCII:
// one pass over memory, sixteen bytes per step with SSE2.
inline bool copyAsciiTested(char* to, const char* from, std::size_t n) {
  std::size_t k = 0;
#if defined(__SSE2__)
  __m128i high = _mm_setzero_si128();
  for (; k + 64 <= n; k += 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k + 48));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 16), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 32), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 48), d);
    high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
  }
  for (; k + 16 <= n; k += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), a);
    high = _mm_or_si128(high, a);
  }
  bool ascii = _mm_movemask_epi8(high) == 0;
#else
  bool ascii = true;
#endif
  unsigned char rest = 0;
  for (; k < n; ++k) {
    to[k] = from[k];
    rest |= static_cast<unsigned char>(from[k]);
  }
  return ascii && rest < 0x80;
}
