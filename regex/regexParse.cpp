// Parser: pattern text (UTF-16) -> syntax tree. Entry point: parseRegex.
//
// The grammar is ECMAScript 3's (15.10.1) with the leniency that browsers keep for patterns without the
// unicode flag: a "]", "{" or "}" that starts no quantifier is literal; "\c" without a letter, "\x" and
// "\u" without enough hex digits are literal; "\N" above the number of groups is an octal escape (or the
// digit itself for 8 and 9); a lookahead may take a quantifier; class escapes may stand at either end of
// a "-" and then make no range. Everything else outside ES3 is rejected. The parser is recursive descent
// whose depth follows the nesting of groups, which is bounded by kMaxNesting.
#include <climits>

#include "regex/regexSyntax.h"
#include "text/digits.h"

namespace {

constexpr int kMaxNesting = 200;
constexpr int kMaxGroups = 65535;
constexpr std::size_t kMaxNodes = std::size_t{1} << 24;

bool isOctal(char16_t c) { return c >= u'0' && c <= u'7'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Counts the capture groups of the whole pattern, so that "\N" can be told from an octal escape
// before the groups after it have been parsed.
int countGroups(std::u16string_view p) {
  int count = 0;
  bool inClass = false;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const char16_t c = p[k];
    if (c == u'\\') {
      ++k;
    } else if (inClass) {
      if (c == u']') inClass = false;
    } else if (c == u'[') {
      inClass = true;
    } else if (c == u'(' && (k + 1 >= p.size() || p[k + 1] != u'?')) {
      ++count;
    }
  }
  return count;
}

class Parser {
 public:
  Parser(std::u16string_view pattern, Syntax& out) : p_(pattern), out_(out), totalGroups_(countGroups(pattern)) {}

  bool run(RegexError& error) {
    if (totalGroups_ > kMaxGroups) return fail(RegexErrorCode::TooLarge, 0, error);
    const int root = disjunction(0);
    if (root >= 0 && at_ < p_.size()) fail(RegexErrorCode::UnmatchedParenthesis, at_);  // a stray ")"
    if (error_.code != RegexErrorCode::None) {
      error = error_;
      return false;
    }
    out_.root = root;
    out_.groupCount = groups_;
    return true;
  }

 private:
  bool fail(RegexErrorCode code, std::size_t offset, RegexError& error) {
    error = {code, static_cast<int>(offset)};
    return false;
  }
  int fail(RegexErrorCode code, std::size_t offset) {
    if (error_.code == RegexErrorCode::None) error_ = {code, static_cast<int>(offset)};
    return -1;
  }
  bool more() const { return at_ < p_.size(); }
  char16_t peek(std::size_t ahead = 0) const { return at_ + ahead < p_.size() ? p_[at_ + ahead] : 0; }
  bool has(std::size_t ahead) const { return at_ + ahead < p_.size(); }

  int add(Node node) {
    if (out_.nodes.size() >= kMaxNodes) return fail(RegexErrorCode::TooLarge, at_);
    out_.nodes.push_back(std::move(node));
    return static_cast<int>(out_.nodes.size() - 1);
  }
  int addChar(char16_t unit) {
    Node n;
    n.kind = NodeKind::Char;
    n.unit = unit;
    return add(std::move(n));
  }
  int addSet(CharSet set, bool negated, bool dot = false) {
    out_.sets.push_back(std::move(set));
    Node n;
    n.kind = NodeKind::Set;
    n.set = static_cast<int>(out_.sets.size() - 1);
    n.negated = negated;
    n.dot = dot;
    return add(std::move(n));
  }

  // Disjunction :: Alternative ( "|" Alternative )*
  int disjunction(int depth) {
    if (depth > kMaxNesting) return fail(RegexErrorCode::TooDeep, at_);
    std::vector<int> alternatives;
    for (;;) {
      const int alt = alternative(depth);
      if (alt < 0) return -1;
      alternatives.push_back(alt);
      if (more() && peek() == u'|') {
        ++at_;
        continue;
      }
      break;
    }
    if (alternatives.size() == 1) return alternatives[0];
    Node n;
    n.kind = NodeKind::Alt;
    n.children = std::move(alternatives);
    return add(std::move(n));
  }

  // Alternative :: Term*, ended by "|", ")" or the end of the pattern.
  int alternative(int depth) {
    std::vector<int> terms;
    while (more() && peek() != u'|' && peek() != u')') {
      const int t = term(depth);
      if (t < 0) return -1;
      terms.push_back(t);
    }
    if (terms.size() == 1) return terms[0];
    Node n;
    n.kind = terms.empty() ? NodeKind::Empty : NodeKind::Seq;
    n.children = std::move(terms);
    return add(std::move(n));
  }

  int assertion(AssertKind kind) {
    Node n;
    n.kind = NodeKind::Assert;
    n.assertion = kind;
    return add(std::move(n));
  }

  int term(int depth) {
    const char16_t c = peek();
    // Assertions other than lookahead take no quantifier.
    int node = -1;
    bool quantifiable = true;
    if (c == u'^' || c == u'$') {
      ++at_;
      node = assertion(c == u'^' ? AssertKind::LineStart : AssertKind::LineEnd);
      quantifiable = false;
    } else if (c == u'\\' && (peek(1) == u'b' || peek(1) == u'B')) {
      at_ += 2;
      node = assertion(p_[at_ - 1] == u'b' ? AssertKind::WordBoundary : AssertKind::NotWordBoundary);
      quantifiable = false;
    } else if (c == u'*' || c == u'+' || c == u'?') {
      return fail(RegexErrorCode::NothingToRepeat, at_);
    } else if (c == u'{') {
      int min = 0, max = 0;
      std::size_t after = 0;
      if (bracedQuantifier(at_, min, max, after)) return fail(RegexErrorCode::NothingToRepeat, at_);
      // A "{" that starts no quantifier is a literal, and may itself take one.
      ++at_;
      node = addChar(u'{');
      if (node < 0) return -1;
      return quantifier(node, groups_);
    } else {
      const int groupsBefore = groups_;
      node = atom(depth);
      if (node < 0) return -1;
      return quantifier(node, groupsBefore);
    }
    if (node < 0) return -1;
    if (!quantifiable && quantifierStartsHere()) return fail(RegexErrorCode::NothingToRepeat, at_);
    return node;
  }

  // True when a quantifier ("*", "+", "?" or a well-formed "{n,m}") starts at the current position.
  bool quantifierStartsHere() const {
    if (!more()) return false;
    const char16_t q = peek();
    int min = 0, max = 0;
    std::size_t after = 0;
    return q == u'*' || q == u'+' || q == u'?' || (q == u'{' && bracedQuantifier(at_, min, max, after));
  }

  // "{n}", "{n,}" or "{n,m}" at `from`; numbers too large for an int are clamped to INT_MAX, which
  // as a maximum means unbounded.
  bool bracedQuantifier(std::size_t from, int& min, int& max, std::size_t& after) const {
    std::size_t k = from + 1;
    auto number = [&](int& value) {
      if (k >= p_.size() || !isDecimalDigit(p_[k])) return false;
      long long v = 0;
      while (k < p_.size() && isDecimalDigit(p_[k])) {
        v = v * 10 + (p_[k] - u'0');
        if (v > INT_MAX) v = INT_MAX;
        ++k;
      }
      value = static_cast<int>(v);
      return true;
    };
    if (!number(min)) return false;
    max = min;
    if (k < p_.size() && p_[k] == u',') {
      ++k;
      max = kUnbounded;
      if (k < p_.size() && isDecimalDigit(p_[k]) && !number(max)) return false;
      if (max == INT_MAX) max = kUnbounded;
    }
    if (k >= p_.size() || p_[k] != u'}') return false;
    after = k + 1;
    return true;
  }

  int quantifier(int atomNode, int groupsBefore) {
    if (!more()) return atomNode;
    int min = 0, max = kUnbounded;
    const char16_t q = peek();
    if (q == u'*') {
      ++at_;
    } else if (q == u'+') {
      min = 1;
      ++at_;
    } else if (q == u'?') {
      max = 1;
      ++at_;
    } else if (q == u'{') {
      std::size_t after = 0;
      if (!bracedQuantifier(at_, min, max, after)) return atomNode;  // a literal "{" follows
      if (max != kUnbounded && min > max) return fail(RegexErrorCode::QuantifierOutOfOrder, at_);
      at_ = after;
    } else {
      return atomNode;
    }
    bool greedy = true;
    if (more() && peek() == u'?') {
      greedy = false;
      ++at_;
    }
    if (quantifierStartsHere()) return fail(RegexErrorCode::NothingToRepeat, at_);
    Node n;
    n.kind = NodeKind::Repeat;
    n.min = min;
    n.max = max;
    n.greedy = greedy;
    n.firstGroup = groupsBefore + 1;
    n.groupCount = groups_ - groupsBefore;
    n.children = {atomNode};
    return add(std::move(n));
  }

  int atom(int depth) {
    const char16_t c = peek();
    switch (c) {
      case u'.': {
        ++at_;
        return addSet(CharSet::lineTerminators(), true, true);
      }
      case u'(':
        return group(depth);
      case u'[':
        return characterClass();
      case u'\\':
        return atomEscape();
      default:
        ++at_;
        return addChar(c);
    }
  }

  int group(int depth) {
    const std::size_t open = at_;
    ++at_;
    Node n;
    if (peek() == u'?') {
      const char16_t kind = peek(1);
      if (kind == u':') {
        n.kind = NodeKind::Group;
      } else if (kind == u'=' || kind == u'!') {
        n.kind = NodeKind::Look;
        n.negated = kind == u'!';
      } else {
        return fail(RegexErrorCode::InvalidGroup, at_);
      }
      at_ += 2;
    } else {
      n.kind = NodeKind::Group;
      n.group = ++groups_;
    }
    const int body = disjunction(depth + 1);
    if (body < 0) return -1;
    if (!more() || peek() != u')') return fail(RegexErrorCode::UnmatchedParenthesis, open);
    ++at_;
    n.children = {body};
    return add(std::move(n));
  }

  // The octal escape of the browsers: up to three octal digits with a value below 256.
  char16_t octal() {
    int value = p_[at_] - u'0';
    ++at_;
    if (more() && isOctal(peek())) {
      value = value * 8 + (peek() - u'0');
      ++at_;
      if (value < 32 && more() && isOctal(peek())) {
        value = value * 8 + (peek() - u'0');
        ++at_;
      }
    }
    return static_cast<char16_t>(value);
  }

  // After "\x" or "\u": `digits` hex digits make the unit; otherwise the letter stands for itself.
  char16_t hexEscape(std::size_t digits) {
    int value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      const int h = hexDigitValue(peek(1 + k));
      if (!has(1 + k) || h < 0) {
        const char16_t letter = peek();
        ++at_;
        return letter;
      }
      value = value * 16 + h;
    }
    at_ += 1 + digits;
    return static_cast<char16_t>(value);
  }

  // One escape that stands for a unit, at the letter after "\" (shared by atoms and classes).
  // Returns false when the escape is a class escape (\d \D \s \S \w \W), which the caller handles.
  char16_t characterEscape(bool inClass) {
    const char16_t c = peek();
    switch (c) {
      case u'f': ++at_; return u'\f';
      case u'n': ++at_; return u'\n';
      case u'r': ++at_; return u'\r';
      case u't': ++at_; return u'\t';
      case u'v': ++at_; return u'\v';
      case u'x': return hexEscape(2);
      case u'u': return hexEscape(4);
      case u'0':
        if (!isDecimalDigit(peek(1))) {
          ++at_;
          return 0;
        }
        return octal();
      case u'1': case u'2': case u'3': case u'4': case u'5': case u'6': case u'7':
        return octal();
      case u'c': {
        const char16_t letter = peek(1);
        if (has(1) && (isAsciiLetter(letter) || (inClass && (isDecimalDigit(letter) || letter == u'_')))) {
          at_ += 2;
          return static_cast<char16_t>(letter & 0x1F);
        }
        // "\c" without a control letter: the backslash is literal and "c" is read next as itself.
        return u'\\';
      }
      default:
        ++at_;
        return c;
    }
  }

  // A class escape letter at the current position, as a set; false when it is none.
  bool classEscape(CharSet& set, bool& negated) {
    switch (peek()) {
      case u'd': set = CharSet::digits(); negated = false; break;
      case u'D': set = CharSet::digits(); negated = true; break;
      case u's': set = CharSet::whiteSpace(); negated = false; break;
      case u'S': set = CharSet::whiteSpace(); negated = true; break;
      case u'w': set = CharSet::wordUnits(); negated = false; break;
      case u'W': set = CharSet::wordUnits(); negated = true; break;
      default: return false;
    }
    ++at_;
    return true;
  }

  int atomEscape() {
    const std::size_t slash = at_;
    ++at_;
    if (!more()) return fail(RegexErrorCode::TrailingBackslash, slash);
    CharSet set;
    bool negated = false;
    if (classEscape(set, negated)) return addSet(std::move(set), negated);
    const char16_t c = peek();
    if (c >= u'1' && c <= u'9') {
      std::size_t k = at_;
      long long value = 0;
      while (k < p_.size() && isDecimalDigit(p_[k])) {
        value = value * 10 + (p_[k] - u'0');
        if (value > kMaxGroups + 1) value = kMaxGroups + 1;
        ++k;
      }
      if (value <= totalGroups_) {
        at_ = k;
        Node n;
        n.kind = NodeKind::Backref;
        n.group = static_cast<int>(value);
        return add(std::move(n));
      }
      if (c == u'8' || c == u'9') {
        ++at_;
        return addChar(c);
      }
    }
    if (c == u'c' && !(has(1) && isAsciiLetter(peek(1)))) return addChar(u'\\');  // "c" comes next
    return addChar(characterEscape(false));
  }

  // One class atom: a unit, or a class escape as a set.
  bool classAtom(char16_t& unit, CharSet& set, bool& isSet, bool& negated) {
    isSet = false;
    if (peek() != u'\\') {
      unit = peek();
      ++at_;
      return true;
    }
    const std::size_t slash = at_;
    ++at_;
    if (!more()) {
      fail(RegexErrorCode::TrailingBackslash, slash);
      return false;
    }
    if (classEscape(set, negated)) {
      isSet = true;
      return true;
    }
    if (peek() == u'b') {
      ++at_;
      unit = u'\b';
      return true;
    }
    unit = characterEscape(true);
    return true;
  }

  int characterClass() {
    const std::size_t open = at_;
    ++at_;
    bool negated = false;
    if (more() && peek() == u'^') {
      negated = true;
      ++at_;
    }
    CharSet set;
    auto addAtom = [&set](char16_t unit, const CharSet& atomSet, bool isSet, bool atomNegated) {
      if (!isSet) {
        set.add(unit);
      } else {
        set.add(atomNegated ? atomSet.inverted() : atomSet);
      }
    };
    for (;;) {
      if (!more()) return fail(RegexErrorCode::UnterminatedClass, open);
      if (peek() == u']') {
        ++at_;
        break;
      }
      char16_t low = 0;
      CharSet lowSet;
      bool lowIsSet = false, lowNegated = false;
      const std::size_t lowAt = at_;
      if (!classAtom(low, lowSet, lowIsSet, lowNegated)) return -1;
      if (more() && peek() == u'-' && has(1) && peek(1) != u']') {
        ++at_;
        char16_t high = 0;
        CharSet highSet;
        bool highIsSet = false, highNegated = false;
        if (!classAtom(high, highSet, highIsSet, highNegated)) return -1;
        if (lowIsSet || highIsSet) {
          // A class escape at either end makes no range: both atoms and the "-" are members.
          addAtom(low, lowSet, lowIsSet, lowNegated);
          set.add(u'-');
          addAtom(high, highSet, highIsSet, highNegated);
        } else {
          if (low > high) return fail(RegexErrorCode::RangeOutOfOrder, lowAt);
          set.add(low, high);
        }
      } else {
        addAtom(low, lowSet, lowIsSet, lowNegated);
      }
    }
    set.finish();
    return addSet(std::move(set), negated);
  }

  std::u16string_view p_;
  Syntax& out_;
  std::size_t at_ = 0;
  int groups_ = 0;
  int totalGroups_ = 0;
  RegexError error_;
};

}  // namespace

const char* regexErrorText(RegexErrorCode code) {
  switch (code) {
    case RegexErrorCode::None: return "no error";
    case RegexErrorCode::UnmatchedParenthesis: return "unmatched parenthesis";
    case RegexErrorCode::NothingToRepeat: return "nothing to repeat";
    case RegexErrorCode::QuantifierOutOfOrder: return "numbers out of order in {} quantifier";
    case RegexErrorCode::RangeOutOfOrder: return "range out of order in character class";
    case RegexErrorCode::UnterminatedClass: return "unterminated character class";
    case RegexErrorCode::TrailingBackslash: return "\\ at end of pattern";
    case RegexErrorCode::InvalidGroup: return "invalid group";
    case RegexErrorCode::TooDeep: return "too deeply nested";
    case RegexErrorCode::TooLarge: return "pattern too large";
    case RegexErrorCode::RunFailed: return "backtrack memory exhausted";
  }
  return "unknown error";
}

bool parseRegex(std::u16string_view pattern, Syntax& out, RegexError& error) {
  out = Syntax{};
  Parser parser(pattern, out);
  return parser.run(error);
}
