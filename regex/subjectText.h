// A GBK subject converted to UTF-16 for the engine, with the way back from a unit index to the byte
// offset in the GBK text, so that results are cut from the original bytes and positions are exact.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SubjectText {
 public:
  SubjectText() = default;
  SubjectText(const SubjectText&) = delete;
  SubjectText& operator=(const SubjectText&) = delete;
  ~SubjectText();

  // Takes a copy of `gbk`.
  void assign(std::string_view gbk);
  // Reads `gbk` where it stands: the caller keeps those bytes alive and unchanged while this text is read.
  void borrow(std::string_view gbk);

  std::string_view gbk() const { return {text_, size_}; }
  // True when the text is ASCII: its bytes are then its UTF-16 units, and `units` stays empty.
  bool ascii() const { return ascii_; }
  const std::u16string& units() const { return units_; }
  std::size_t size() const { return ascii_ ? size_ : units_.size(); }

  // The 0-based byte offset in the GBK text of the character that unit `index` belongs to;
  // the text's length for the index one past the last unit.
  std::size_t byteOffset(std::size_t index) const {
    if (unitBytes_.empty()) return index;
    return index < unitBytes_.size() ? unitBytes_[index] : size_;
  }
  // The GBK text of units [from, to).
  std::string_view slice(std::size_t from, std::size_t to) const {
    // A unit per byte (ASCII text): the offsets are the indices, and a match's lie inside the text.
    if (unitBytes_.empty() && from <= to && to <= size_) return {text_ + from, to - from};
    const std::size_t begin = byteOffset(from);
    const std::size_t end = byteOffset(to);
    return gbk().substr(begin, end > begin ? end - begin : 0);
  }

 private:
  // The GBK bytes, in a buffer that is never cleared before it is written: the copy is the only pass.
  std::unique_ptr<char[]> bytes_;
  const char* text_ = nullptr;  // bytes_, or the borrowed text
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::u16string units_;
  std::vector<std::uint32_t> unitBytes_;  // per unit; empty when unit index and byte offset agree
  bool ascii_ = true;

  void convert(std::string_view gbk, bool ascii);
  // The units and their byte offsets of a text of ASCII and double-byte characters from the table of
  // the converter's answers; false, with nothing kept, when the text holds anything else.
  bool convertByTable(std::string_view gbk);
};
