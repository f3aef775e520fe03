// Code page 936 conversion through iconv's "CP936", for the native build of the portable core.
//
// It follows Windows where the two differ in ways the program can see: a character that GBK lacks
// becomes "?" (one per UTF-16 unit), and a byte sequence that is no GBK character becomes one "?" per byte.
#include <iconv.h>

#include <cerrno>

#include "text/codePage.h"

namespace {

// One converter for one direction, closed on every path.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can into `out`; returns false at a sequence it cannot convert, with
  // `in` and `inLeft` at that sequence.
  bool run(char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[4096];
    while (inLeft > 0) {
      char* next = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t result = iconv(handle_, &in, &inLeft, &next, &room);
      out.append(buffer, static_cast<std::size_t>(next - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::u16string toUtf16(std::string_view gbk) {
  Converter converter("UTF-16LE", "CP936");
  std::string bytes;
  std::string input(gbk);
  char* in = input.data();
  std::size_t left = input.size();
  while (!converter.run(in, left, bytes)) {
    bytes.append("?\0", 2);
    ++in;
    --left;
  }
  std::u16string wide(bytes.size() / 2, u'\0');
  for (std::size_t k = 0; k < wide.size(); ++k) {
    wide[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                    (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
  }
  return wide;
}

std::string fromUtf16(std::u16string_view utf16) {
  Converter converter("CP936", "UTF-16LE");
  std::string input;
  input.reserve(utf16.size() * 2);
  for (char16_t c : utf16) {
    input.push_back(static_cast<char>(c & 0xFF));
    input.push_back(static_cast<char>(c >> 8));
  }
  std::string gbk;
  char* in = input.data();
  std::size_t left = input.size();
  while (!converter.run(in, left, gbk)) {
    // One "?" per UTF-16 unit that GBK lacks, a surrogate pair giving two, as the Windows converter does.
    const std::size_t skip = 2;
    gbk.push_back('?');
    in += skip;
    left -= skip;
  }
  return gbk;
}
