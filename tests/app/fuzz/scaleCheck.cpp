// Scaling check for the reply fuzz target (not part of the CMake build or CI): each corpus file, and
// a few shapes known to make text scanners slow, is repeated to about 8 KB and 64 KB; the time of one
// call of the fuzz entry over the large input is compared with that over the small one. A linear entry
// point gives a ratio near 8; anything far above it is reported with its file.
//
//     scaleCheck FILE...
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

double secondsFor(const std::string& input, int runs) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t k = 0; k < times; ++k) out += piece;
  return out;
}

// `count` cookies with names of their own, as a cookie text and as Set-Cookie lines.
std::string distinctCookies(std::size_t count, bool asLines) {
  std::string out = asLines ? "HTTP/1.1 200 OK\r\n" : "";
  for (std::size_t k = 0; k < count; ++k) {
    const std::string piece = "c" + std::to_string(k) + "=" + std::to_string(k);
    out += asLines ? "Set-Cookie: " + piece + "; path=/\r\n" : piece + "; ";
  }
  return out;
}

double growth(const std::string& smallInput, const std::string& largeInput) {
  double ratio = secondsFor(largeInput, 1) / std::max(secondsFor(smallInput, 1), 1e-6);
  // A growth that looks too large is timed again, best of three, before it counts.
  if (ratio > 20) ratio = secondsFor(largeInput, 3) / std::max(secondsFor(smallInput, 3), 1e-6);
  return ratio;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> inputs = {
      {"record heads without commas", "\"expiration_time\":1"},
      {"record heads with ids", "\"expiration_time\":1,\"pokemonId\":\"2"},
      {"almost records", "\"expiration_time\":1,\"pokemonId\":\"2\",\"latitude\":3,\"longitude\":4"},
      {"cookie lines", "Set-Cookie: a=1; path=/\r\n"},
      {"cookie lines without end", "Set-Cookie: a"},
      {"set-cookie words", "sEt-CoOkIe"},
      {"meta without charset", "<meta "},
      {"creature lines", "1----n\r\n"},
      {"double-byte lines", "\xC4\xE3\r\n"},
      {"location lines", "Location: x\r\n"},
  };
  for (int k = 1; k < argc; ++k) {
    std::ifstream file(argv[k], std::ios::binary);
    inputs.push_back({argv[k], std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
  }
  double worst = 0;
  std::string worstName;
  auto record = [&](const std::string& name, double ratio) {
    if (ratio > worst) {
      worst = ratio;
      worstName = name;
    }
    if (ratio > 20) std::printf("%-40s ratio %.1f\n", name.c_str(), ratio);
  };
  // Cookies with names of their own: the old cookie text (the first line) and the new ones both grow.
  record("distinct cookie text", growth(distinctCookies(300, false), distinctCookies(2400, false)));
  record("distinct Set-Cookie lines",
         growth(distinctCookies(300, false) + "\n" + distinctCookies(300, true),
                distinctCookies(2400, false) + "\n" + distinctCookies(2400, true)));
  for (const auto& [name, piece] : inputs) {
    if (piece.empty()) continue;
    // Small enough to stay fast, large enough to be timed: about 8 KB and 64 KB.
    const std::size_t base = std::max<std::size_t>(1, 1024 / piece.size());
    record(name, growth(repeated(piece, base * 8), repeated(piece, base * 64)));
  }
  std::printf("inputs %zu, largest growth for 8 times the input: %.1f (%s)\n", inputs.size(), worst, worstName.c_str());
  return worst > 20 ? 1 : 0;
}
