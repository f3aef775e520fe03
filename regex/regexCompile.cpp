// Compiler: syntax tree -> Program. Entry point: compileRegex.
//
// Each node becomes a short instruction sequence (see REGEX_OPCODES). Beside the code the compiler
// works out what lets the matcher skip work: for a quantified single unit, the set that the next unit
// must belong to (the "follow" set, the first units of whatever comes after it), and for the whole
// pattern its literal prefix and the set of units that a match can start with. The recursion follows
// the tree, whose depth the parser bounds.
#include <algorithm>
#include <cstdio>

#include "regex/caseTable.h"
#include "regex/regexProgram.h"

namespace {

constexpr std::size_t kMaxFollowRanges = 64;  // larger first sets are not worth a filter
constexpr int kMaxFollowChildren = 16;        // nullable siblings looked through for a follow set

// The units that a node's match can start with. `any`: no useful bound; `nullable`: the node can
// match the empty text, so what follows it counts as well; `end`: the node can also match at the end of
// the subject, where there is no unit ($, a negative lookahead of one unit).
struct First {
  CharSet set;
  bool any = false;
  bool nullable = false;
  bool end = false;
};

First anyFirst() {
  First f;
  f.any = true;
  f.nullable = true;
  return f;
}

// `a` followed by `b`.
First sequence(const First& a, const First& b) {
  if (a.any) return a;
  if (!a.nullable) return a;
  if (b.any) return b;
  First f;
  f.set = a.set;
  f.set.add(b.set);
  f.set.finish();
  f.nullable = b.nullable;
  f.end = a.end || b.end;
  if (f.set.ranges().size() > kMaxFollowRanges) f.any = true;
  return f;
}

First either(const First& a, const First& b) {
  if (a.any || b.any) return anyFirst();
  First f;
  f.set = a.set;
  f.set.add(b.set);
  f.set.finish();
  f.nullable = a.nullable || b.nullable;
  f.end = a.end || b.end;
  if (f.set.ranges().size() > kMaxFollowRanges) f.any = true;
  return f;
}

class Compiler {
 public:
  Compiler(const Syntax& syntax, RegexFlags flags, Program& out) : s_(syntax), flags_(flags), p_(out) {}

  void run() {
    p_.groupCount = s_.groupCount;
    p_.ignoreCase = flags_.ignoreCase;
    p_.groupStartSlot = 2 * (s_.groupCount + 1);
    nextSlot_ = p_.groupStartSlot + s_.groupCount + 1;
    p_.memoSlots.push_back(backrefSlots(s_.root));
    compile(s_.root, anyFirst());
    emit(Op::Match);
    p_.minLength = minLength(s_.root);
    p_.slotCount = nextSlot_;
    searchAids();
    followLiterals();
    chain();
  }

 private:
  const Node& node(int k) const { return s_.nodes[static_cast<std::size_t>(k)]; }
  int emit(Op op, int a = 0, int b = 0) {
    p_.code.push_back({op, a, b});
    return static_cast<int>(p_.code.size() - 1);
  }
  int here() const { return static_cast<int>(p_.code.size()); }

  // The final set of a Set node: closed under case when IgnoreCase, then negated.
  CharSet finalSet(const Node& n) const {
    CharSet set = s_.sets[static_cast<std::size_t>(n.set)];
    set.finish();
    if (flags_.ignoreCase && !n.dot) set = set.closedUnderCase();
    return n.negated ? set.inverted() : set;
  }
  int addSet(CharSet set) {
    p_.sets.push_back(std::move(set));
    return static_cast<int>(p_.sets.size() - 1);
  }
  CharSet unitSet(char16_t unit) const {
    CharSet set;
    set.add(unit);
    if (flags_.ignoreCase) {
      for (char16_t other : caseEquivalents(unit)) set.add(other);
    }
    set.finish();
    return set;
  }

  // The fewest units a match of node k takes, saturated at the largest int.
  int minLength(int k) const {
    const Node& n = node(k);
    constexpr long long kMax = 0x7FFFFFFF;
    switch (n.kind) {
      case NodeKind::Char:
      case NodeKind::Set:
        return 1;
      case NodeKind::Seq: {
        long long sum = 0;
        for (int child : n.children) sum = std::min(kMax, sum + minLength(child));
        return static_cast<int>(sum);
      }
      case NodeKind::Alt: {
        long long least = kMax;
        for (int child : n.children) least = std::min<long long>(least, minLength(child));
        return static_cast<int>(least);
      }
      case NodeKind::Group:
        return minLength(n.children[0]);
      case NodeKind::Repeat:
        if (n.max == 0) return 0;
        return static_cast<int>(std::min(kMax, static_cast<long long>(n.min) * minLength(n.children[0])));
      case NodeKind::Empty:
      case NodeKind::Look:
      case NodeKind::Backref:
      case NodeKind::Assert:
        return 0;
    }
    return 0;
  }

  // The slots that the back-references in node k's subtree read (see Program::memoSlots).
  std::vector<int> backrefSlots(int k) const {
    std::vector<bool> referenced(static_cast<std::size_t>(s_.groupCount + 1), false);
    std::vector<int> pending{k};
    while (!pending.empty()) {
      const Node& n = node(pending.back());
      pending.pop_back();
      if (n.kind == NodeKind::Backref && n.group >= 1 && n.group <= s_.groupCount)
        referenced[static_cast<std::size_t>(n.group)] = true;
      pending.insert(pending.end(), n.children.begin(), n.children.end());
    }
    std::vector<int> slots;
    for (int g = 1; g <= s_.groupCount; ++g) {
      if (referenced[static_cast<std::size_t>(g)]) slots.insert(slots.end(), {2 * g, 2 * g + 1, p_.groupStartSlot + g});
    }
    return slots;
  }

  // Whether no match of node k takes a unit: empty groups, assertions and lookaheads, and what is
  // made of them only. A back-reference counts as taking units.
  bool consumesNothing(int k) const {
    const Node& n = node(k);
    switch (n.kind) {
      case NodeKind::Empty:
      case NodeKind::Assert:
      case NodeKind::Look:
        return true;
      case NodeKind::Char:
      case NodeKind::Set:
      case NodeKind::Backref:
        return false;
      case NodeKind::Seq:
      case NodeKind::Alt:
        return std::all_of(n.children.begin(), n.children.end(), [&](int child) { return consumesNothing(child); });
      case NodeKind::Group:
        return consumesNothing(n.children[0]);
      case NodeKind::Repeat:
        return n.max == 0 || consumesNothing(n.children[0]);
    }
    return false;
  }

  First first(int k, int budget = kMaxFollowChildren) const {
    const Node& n = node(k);
    switch (n.kind) {
      case NodeKind::Empty: {
        First f;
        f.nullable = true;
        return f;
      }
      case NodeKind::Assert: {
        First f;
        if (n.assertion == AssertKind::LineEnd) {
          // At the end, or with Multiline before a line terminator.
          if (flags_.multiline) f.set = CharSet::lineTerminators();
          f.end = true;
        } else {
          f.nullable = true;
        }
        return f;
      }
      case NodeKind::Look: {
        // A positive lookahead's body matches where the lookahead stands. A negative one of one unit
        // needs a unit outside that unit's set there, or the end; any other needs nothing known.
        if (!n.negated) return first(n.children[0], budget);
        First f;
        const Node* unit = &node(n.children[0]);
        while (unit->kind == NodeKind::Group) unit = &node(unit->children[0]);
        if (unit->kind == NodeKind::Char || unit->kind == NodeKind::Set) {
          f.set = (unit->kind == NodeKind::Char ? unitSet(unit->unit) : finalSet(*unit)).inverted();
          f.end = true;
          if (f.set.ranges().size() > kMaxFollowRanges) f.any = f.nullable = true;
        } else {
          f.nullable = true;
        }
        return f;
      }
      case NodeKind::Char: {
        First f;
        f.set = unitSet(n.unit);
        return f;
      }
      case NodeKind::Set: {
        First f;
        f.set = finalSet(n);
        if (f.set.ranges().size() > kMaxFollowRanges) f.any = true;
        return f;
      }
      case NodeKind::Seq: {
        First f;
        f.nullable = true;
        int used = 0;
        for (int child : n.children) {
          if (!f.nullable || f.any) break;
          if (++used > budget) return anyFirst();
          f = sequence(f, first(child, budget / 2));
        }
        return f;
      }
      case NodeKind::Alt: {
        if (static_cast<int>(n.children.size()) > budget) return anyFirst();
        First f;
        bool started = false;
        for (int child : n.children) {
          f = started ? either(f, first(child, budget / 2)) : first(child, budget / 2);
          started = true;
        }
        return f;
      }
      case NodeKind::Group:
        return first(n.children[0], budget);
      case NodeKind::Backref:
        return anyFirst();
      case NodeKind::Repeat: {
        if (n.max == 0) {
          First f;
          f.nullable = true;
          return f;
        }
        First f = first(n.children[0], budget);
        if (n.min == 0) f.nullable = true;
        return f;
      }
    }
    return anyFirst();
  }

  // Sets of units of which every match of node k needs one (see Program::requiredSets), at most
  // kMaxRequired of them, each small enough to be worth a scan.
  static constexpr std::size_t kMaxRequired = 8;
  static constexpr std::uint32_t kMaxRequiredUnits = 1024;
  std::vector<CharSet> required(int k) const {
    const Node& n = node(k);
    std::vector<CharSet> out;
    auto add = [&](CharSet set) {
      if (out.size() >= kMaxRequired || set.empty() || set.size(kMaxRequiredUnits + 1) > kMaxRequiredUnits) return;
      for (const CharSet& known : out) {
        if (known.ranges() == set.ranges()) return;
      }
      out.push_back(std::move(set));
    };
    switch (n.kind) {
      case NodeKind::Char:
        add(unitSet(n.unit));
        break;
      case NodeKind::Set:
        if (!n.dot) add(finalSet(n));
        break;
      case NodeKind::Seq:
        for (int child : n.children) {
          for (CharSet& set : required(child)) add(std::move(set));
        }
        break;
      case NodeKind::Alt: {
        // One set from each alternative, joined: every match takes one of the alternatives.
        CharSet joined;
        for (int child : n.children) {
          std::vector<CharSet> sets = required(child);
          if (sets.empty()) return {};
          joined.add(sets[rarest(sets)]);
        }
        joined.finish();
        if (joined.ranges().size() <= kMaxFollowRanges) add(std::move(joined));
        break;
      }
      case NodeKind::Group:
        return required(n.children[0]);
      case NodeKind::Look:
        // A positive lookahead's body matches at or after the place it stands; a negative one needs nothing.
        if (!n.negated) return required(n.children[0]);
        break;
      case NodeKind::Repeat:
        if (n.min >= 1 && n.max != 0) return required(n.children[0]);
        break;
      case NodeKind::Empty:
      case NodeKind::Backref:
      case NodeKind::Assert:
        break;
    }
    return out;
  }
  // The index of the set least likely to occur in text: one with no ASCII unit (which an ASCII subject
  // never has), else the one with the fewest units.
  static std::size_t rarest(const std::vector<CharSet>& sets) {
    std::size_t best = 0;
    auto score = [](const CharSet& set) {
      const bool ascii = !set.ranges().empty() && set.ranges()[0].first < 0x80;
      return (ascii ? 1u << 20 : 0u) + set.size(kMaxRequiredUnits + 1);
    };
    for (std::size_t k = 1; k < sets.size(); ++k) {
      if (score(sets[k]) < score(sets[best])) best = k;
    }
    return best;
  }

  void compile(int k, const First& follow) {
    const Node& n = node(k);
    switch (n.kind) {
      case NodeKind::Empty:
        return;
      case NodeKind::Char:
        compileChar(n.unit);
        return;
      case NodeKind::Set:
        emit(Op::Set, addSet(finalSet(n)));
        return;
      case NodeKind::Seq: {
        // The follow set of each child is built from right to left, and so are the fewest units after it.
        std::vector<First> follows(n.children.size());
        std::vector<int> tails(n.children.size());
        First after = follow;
        const int tailAround = tail_;
        long long tail = tailAround;
        for (std::size_t i = n.children.size(); i-- > 0;) {
          follows[i] = after;
          tails[i] = static_cast<int>(tail);
          tail = std::min<long long>(0x7FFFFFFF, tail + minLength(n.children[i]));
          if (i > 0) after = needsFollow(n.children[i - 1]) ? sequence(first(n.children[i]), after) : anyFirst();
        }
        for (std::size_t i = 0; i < n.children.size(); ++i) {
          // Two or more units in a row make one Literal instruction.
          std::size_t j = i;
          while (j < n.children.size() && node(n.children[j]).kind == NodeKind::Char) ++j;
          if (j - i >= 2) {
            std::u16string units;
            for (std::size_t c = i; c < j; ++c) {
              const char16_t u = node(n.children[c]).unit;
              units.push_back(flags_.ignoreCase ? canonicalize(u) : u);
            }
            p_.asciiLiterals.push_back(asciiLiteralOf(units, flags_.ignoreCase));
            p_.literals.push_back(std::move(units));
            emit(Op::Literal, static_cast<int>(p_.literals.size() - 1), flags_.ignoreCase ? 1 : 0);
            // At the start of the pattern this literal is its prefix, which the search checks already.
            if (i == 0 && k == s_.root) p_.prefixSkipPc = here();
            i = j - 1;
            continue;
          }
          tail_ = tails[i];
          compile(n.children[i], follows[i]);
        }
        tail_ = tailAround;
        return;
      }
      case NodeKind::Alt: {
        std::vector<int> jumps;
        for (std::size_t i = 0; i < n.children.size(); ++i) {
          if (i + 1 < n.children.size()) {
            const int split = emit(Op::Split);
            compile(n.children[i], follow);
            jumps.push_back(emit(Op::Jump));
            p_.code[static_cast<std::size_t>(split)].a = here();
          } else {
            compile(n.children[i], follow);
          }
        }
        for (int j : jumps) p_.code[static_cast<std::size_t>(j)].a = here();
        return;
      }
      case NodeKind::Group:
        if (n.group == 0) {
          compile(n.children[0], follow);
          return;
        }
        emit(Op::Open, n.group);
        openGroups_.push_back({n.group, lookId_, loopStack_.empty() ? -1 : loopStack_.back()});
        compile(n.children[0], follow);
        openGroups_.pop_back();
        emit(Op::Close, n.group);
        return;
      case NodeKind::Look: {
        const int begin = emit(Op::LookBegin, 0, n.negated ? 1 : 0);
        const int around = lookId_, tailAround = tail_;
        lookId_ = ++lookCount_;
        p_.memoSlots.push_back(backrefSlots(n.children[0]));  // list lookId_
        tail_ = 0;  // the body ends at the lookahead's end, whatever follows it
        lookLoops_.emplace_back();
        compile(n.children[0], anyFirst());
        lookId_ = around;
        tail_ = tailAround;
        const int end = emit(Op::LookEnd);
        p_.code[static_cast<std::size_t>(begin)].a = end;
        for (int index : lookLoops_.back()) p_.loops[static_cast<std::size_t>(index)].lookEnd = end;
        lookLoops_.pop_back();
        return;
      }
      case NodeKind::Backref:
        emit(flags_.ignoreCase ? Op::BackrefFold : Op::Backref, n.group);
        return;
      case NodeKind::Assert:
        switch (n.assertion) {
          case AssertKind::LineStart:
            emit(flags_.multiline ? Op::LineStartMulti : Op::LineStart);
            return;
          case AssertKind::LineEnd:
            emit(flags_.multiline ? Op::LineEndMulti : Op::LineEnd);
            return;
          case AssertKind::WordBoundary:
            emit(Op::WordBoundary);
            return;
          case AssertKind::NotWordBoundary:
            emit(Op::NotWordBoundary);
            return;
        }
        return;
      case NodeKind::Repeat:
        compileRepeat(n, follow);
        return;
    }
  }

  // Only quantified single units use their follow set; computing it elsewhere would be wasted work.
  bool needsFollow(int k) const {
    const Node& n = node(k);
    if (n.kind == NodeKind::Repeat) return true;
    if (n.kind == NodeKind::Group || n.kind == NodeKind::Alt || n.kind == NodeKind::Seq) return true;
    return false;
  }

  void compileChar(char16_t unit) {
    if (!flags_.ignoreCase) {
      emit(Op::Char, unit);
      return;
    }
    const auto equivalents = caseEquivalents(unit);
    if (equivalents.empty()) {
      emit(Op::Char, unit);
    } else if (equivalents.size() == 2) {
      emit(Op::Char2, equivalents[0], equivalents[1]);
    } else {
      emit(Op::CharFold, canonicalize(unit));
    }
  }

  void compileRepeat(const Node& n, const First& follow) {
    if (n.max == 0) return;  // the atom never runs and its groups stay as they are
    const int child = n.children[0];
    const Node& c = node(child);
    if (consumesNothing(child)) {
      // Every iteration of such a body starts where the loop does, with the same state (the body's
      // groups cleared, nothing else changed by it), so every iteration has the same ways through, in
      // the same order. Past the minimum an iteration matches empty, which fails it: the loop takes
      // exactly its minimum. Each iteration clears the captures of the one before, so what the rest of
      // the pattern sees after the minimum, in order, is the outcomes of one iteration over and over,
      // and an outcome that failed once fails again: one run of the body stands for any minimum, and
      // a minimum of 0 for no run at all (the groups then keep what they had, as after the failed
      // iteration). This spares the count's walk at every place: (?:){100000}, ((?=a){1000}){256}.
      if (n.min > 0) compile(child, follow);
      return;
    }
    if (c.kind == NodeKind::Char || c.kind == NodeKind::Set) {
      Star star;
      star.set = addSet(c.kind == NodeKind::Char ? unitSet(c.unit) : finalSet(c));
      star.dot = c.kind == NodeKind::Set && c.dot;
      star.min = n.min;
      star.max = n.max;
      star.greedy = n.greedy;
      // (A run that may also end at the subject's end, before a "$", stops anywhere.)
      if (!follow.any && !follow.nullable && !follow.end) {
        star.follow = addSet(follow.set);
        if (follow.set.size(3) <= 2) {
          for (const auto& r : follow.set.ranges()) {
            for (std::uint32_t u = r.first; u <= r.second; ++u)
              star.followUnits[star.followUnitCount++] = static_cast<char16_t>(u);
          }
        }
      }
      // Only a run without a maximum is long enough for noting failed places after it to pay.
      if (star.greedy && star.max == kUnbounded) {
        star.memoLoop = !loopStack_.empty() && loopLook_[static_cast<std::size_t>(loopStack_.back())] == lookId_
                            ? loopStack_.back()
                            : -1;
        star.memoSlotList = lookId_;
        int bits = 32 * static_cast<int>(p_.memoSlots[static_cast<std::size_t>(lookId_)].size());
        for (int around = star.memoLoop; around >= 0; around = p_.loops[static_cast<std::size_t>(around)].memoParent)
          bits += p_.loops[static_cast<std::size_t>(around)].countBits;
        star.memoWords = (bits + 63) / 64;
        star.memo = star.memoWords <= kMaxMemoWords;
      }
      p_.stars.push_back(star);
      emit(Op::Star, static_cast<int>(p_.stars.size() - 1));
      return;
    }
    if (n.min == 1 && n.max == 1) {
      compile(child, follow);
      return;
    }
    Loop loop;
    loop.min = n.min;
    loop.max = n.max;
    loop.greedy = n.greedy;
    loop.firstGroup = n.firstGroup;
    loop.groupCount = n.groupCount;
    loop.countSlot = nextSlot_++;
    loop.startSlot = nextSlot_++;
    loop.bodyMinLength = minLength(child);
    loop.tailMinLength = tail_;
    loop.parent = loopStack_.empty() ? -1 : loopStack_.back();
    const long long cap = loop.max == kUnbounded ? loop.min : loop.max;
    while (loop.countBits < 31 && (1LL << loop.countBits) <= cap) ++loop.countBits;
    // The memo key: this loop's count, then of each loop around it inside the same lookahead its count
    // and one bit, then the slots that back-references read (those in the lookahead, inside one), 32 bits
    // each (see Backtracker::memoKey).
    loop.memoParent =
        loop.parent >= 0 && loopLook_[static_cast<std::size_t>(loop.parent)] == lookId_ ? loop.parent : -1;
    int bits = loop.countBits;
    for (int around = loop.memoParent; around >= 0; around = p_.loops[static_cast<std::size_t>(around)].memoParent)
      bits += p_.loops[static_cast<std::size_t>(around)].countBits + 1;
    loop.memoSlotList = lookId_;
    bits += 32 * static_cast<int>(p_.memoSlots[static_cast<std::size_t>(lookId_)].size());
    loop.memoWords = (bits + 63) / 64;
    loop.memo = loop.memoWords <= kMaxMemoWords;
    const int index = static_cast<int>(p_.loops.size());
    // Inside a lookahead, the states of this loop's head may be noted as reaching the lookahead's end
    // unless a group around it there is repeated by a loop there (see Loop::lookEnd).
    if (lookId_ != 0) {
      bool repeated = false;
      for (const OpenGroup& open : openGroups_) {
        if (open.look != lookId_) continue;
        loop.openGroups.push_back(open.group);
        repeated = repeated || (open.loop >= 0 && loopLook_[static_cast<std::size_t>(open.loop)] == lookId_);
      }
      if (!repeated) lookLoops_.back().push_back(index);
    }
    p_.loops.push_back(loop);
    loopLook_.push_back(lookId_);
    loopStack_.push_back(index);
    emit(Op::LoopInit, index);
    const int head = emit(Op::LoopHead, index);
    p_.loops[static_cast<std::size_t>(index)].bodyPc = emit(Op::LoopBody, index);
    const First bodyFollow = either(first(child), follow);
    compile(child, bodyFollow);
    loopStack_.pop_back();
    emit(Op::LoopTail, index, head);
    p_.loops[static_cast<std::size_t>(index)].exitPc = here();
  }

  // For each Star: the units that the straight code after it must match. Group marks consume nothing
  // and cannot fail, so they are passed over; the walk stops at the first other instruction.
  void followLiterals() {
    for (std::size_t pc = 0; pc < p_.code.size(); ++pc) {
      if (p_.code[pc].op != Op::Star) continue;
      std::u16string units;
      for (std::size_t next = pc + 1; next < p_.code.size() && units.size() < 64; ++next) {
        const Inst& in = p_.code[next];
        if (in.op == Op::Open || in.op == Op::Close) continue;
        const auto unit = static_cast<char16_t>(in.a);
        if (in.op == Op::Char) {
          units.push_back(flags_.ignoreCase ? canonicalize(unit) : unit);
        } else if (in.op == Op::Char2 || in.op == Op::CharFold) {
          units.push_back(canonicalize(unit));
        } else if (in.op == Op::Literal) {
          units += p_.literals[static_cast<std::size_t>(in.a)];
        } else {
          break;
        }
      }
      p_.stars[static_cast<std::size_t>(p_.code[pc].a)].followLiteral = std::move(units);
    }
  }

  // The literal of a run of Char nodes, or false when one of them is a line terminator (a run of dots
  // could then not be passed over by a scan) or has more than four forms under IgnoreCase.
  bool chainLiteral(const std::vector<int>& items, std::size_t from, std::size_t to, Program::Chain& chain) const {
    std::u16string units, first;
    for (std::size_t k = from; k < to; ++k) {
      const char16_t u = node(items[k]).unit;
      if (isLineTerminator(u)) return false;
      units.push_back(flags_.ignoreCase ? canonicalize(u) : u);
    }
    first.push_back(node(items[from]).unit);
    if (flags_.ignoreCase) {
      first.clear();
      for (char16_t other : caseEquivalents(units[0])) {
        if (canonicalize(other) == units[0]) first.push_back(other);
      }
      if (first.empty()) first.push_back(units[0]);
      if (first.size() > 4) return false;
    }
    chain.asciiLiterals.push_back(asciiLiteralOf(units, flags_.ignoreCase));
    chain.literals.push_back(std::move(units));
    chain.firstUnits.push_back(std::move(first));
    return true;
  }

  // The capture group of a lazy dot run (0 when it has none), or -1 when node k is no such run.
  int lazyDotRun(int k) const {
    int group = 0;
    const Node* n = &node(k);
    if (n->kind == NodeKind::Group) {
      group = n->group;
      n = &node(n->children[0]);
      if (n->kind == NodeKind::Group && n->group == 0) n = &node(n->children[0]);
    }
    if (n->kind != NodeKind::Repeat || n->greedy || n->min != 0 || n->max != kUnbounded) return -1;
    const Node& body = node(n->children[0]);
    if (body.kind != NodeKind::Set || !body.dot) return -1;
    return group;
  }

  // Recognises the chain shape (see Program::Chain): literal, then (run, literal) pairs, every capture
  // group around a run.
  void chain() {
    const Node& root = node(s_.root);
    if (root.kind != NodeKind::Seq) return;
    const std::vector<int>& items = root.children;
    Program::Chain chain;
    int groups = 0;
    for (std::size_t i = 0; i < items.size();) {
      std::size_t j = i;
      while (j < items.size() && node(items[j]).kind == NodeKind::Char) ++j;
      if (j == i || !chainLiteral(items, i, j, chain)) return;
      if (j == items.size()) break;
      const int group = lazyDotRun(items[j]);
      if (group < 0 || j + 1 == items.size()) return;
      if (group > 0) ++groups;
      chain.runGroups.push_back(group);
      i = j + 1;
    }
    if (chain.runGroups.empty() || chain.runGroups.size() > Program::kMaxChainRuns || groups != s_.groupCount) return;
    p_.chain = std::move(chain);
  }

  void searchAids() {
    const Node& root = node(s_.root);
    // The literal prefix: the leading Char nodes of the top-level sequence.
    if (root.kind == NodeKind::Seq || root.kind == NodeKind::Char) {
      const std::vector<int> single{s_.root};
      const std::vector<int>& items = root.kind == NodeKind::Seq ? root.children : single;
      for (int k : items) {
        const Node& n = node(k);
        if (n.kind != NodeKind::Char) break;
        p_.prefix.push_back(flags_.ignoreCase ? canonicalize(n.unit) : n.unit);
      }
      if (root.kind == NodeKind::Seq && !items.empty()) {
        const Node& lead = node(items[0]);
        p_.anchored = lead.kind == NodeKind::Assert && lead.assertion == AssertKind::LineStart && !flags_.multiline;
      }
    } else if (root.kind == NodeKind::Assert) {
      p_.anchored = root.assertion == AssertKind::LineStart && !flags_.multiline;
    }
    const First f = first(s_.root);
    if (!f.any && !f.nullable) {
      p_.startSet = addSet(f.set);
      p_.startAtEnd = f.end;
    }
    std::vector<CharSet> sets = required(s_.root);
    while (!sets.empty()) {
      const std::size_t k = rarest(sets);
      p_.requiredSets.push_back(addSet(std::move(sets[k])));
      sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }

  const Syntax& s_;
  RegexFlags flags_;
  Program& p_;
  int nextSlot_ = 0;
  // The fewest units that the code after the node being compiled takes before the pattern's end or the
  // end of the lookahead it is in. After a loop's body come more iterations or the loop's own exit, so
  // the body's bound is the loop's.
  int tail_ = 0;
  int lookId_ = 0;              // the innermost lookahead around the node being compiled (numbered from 1), or 0
  int lookCount_ = 0;           // lookaheads numbered so far
  std::vector<int> loopLook_;   // per loop, the innermost lookahead around it, or 0
  std::vector<int> loopStack_;  // loops around the node being compiled, outermost first
  // The capture groups around the node being compiled, outermost first: each with the innermost
  // lookahead and the innermost loop around it (0 and -1 for none).
  struct OpenGroup {
    int group, look, loop;
  };
  std::vector<OpenGroup> openGroups_;
  std::vector<std::vector<int>> lookLoops_;  // per lookahead being compiled, its loops that may note successes
};

}  // namespace

const char* opName(Op op) {
  static const char* const names[] = {
#define REGEX_OPCODE_NAME(name) #name,
      REGEX_OPCODES(REGEX_OPCODE_NAME)
#undef REGEX_OPCODE_NAME
  };
  return names[static_cast<std::size_t>(op)];
}

bool compileRegex(std::u16string_view pattern, RegexFlags flags, Program& out, RegexError& error) {
  Syntax syntax;
  if (!parseRegex(pattern, syntax, error)) return false;
  out = Program{};
  Compiler(syntax, flags, out).run();
  finishSearchAids(out);
  return true;
}

std::string dumpProgram(const Program& program) {
  std::string text;
  char line[96];
  for (std::size_t pc = 0; pc < program.code.size(); ++pc) {
    const Inst& i = program.code[pc];
    std::snprintf(line, sizeof line, "%4zu %-16s %d %d\n", pc, opName(i.op), i.a, i.b);
    text += line;
  }
  const Program::Chain& chain = program.chain;
  if (!chain.literals.empty()) {
    // One line: the literals in brackets (printable ASCII as itself, anything else as \uXXXX) and the
    // runs between them with their capture groups.
    text += "chain";
    for (std::size_t k = 0; k < chain.literals.size(); ++k) {
      if (k > 0) {
        std::snprintf(line, sizeof line, " run(%d)", chain.runGroups[k - 1]);
        text += line;
      }
      text += " [";
      for (char16_t u : chain.literals[k]) {
        if (u >= 0x20 && u < 0x7F) {
          text.push_back(static_cast<char>(u));
        } else {
          std::snprintf(line, sizeof line, "\\u%04x", static_cast<unsigned>(u));
          text += line;
        }
      }
      text += "]";
    }
    text += "\n";
  }
  return text;
}
