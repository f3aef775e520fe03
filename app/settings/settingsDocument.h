// The settings file "Vantelo.ini" as text: UTF-8 lines of `key=value` under `[section]` headers, which a
// user can read and edit by hand. Lines starting with ";" or "#" are comments; blank lines and comments
// are kept, and so is every key the program does not know, in its place, when the program rewrites the
// file. Section names and keys compare without regard to ASCII case; spaces around them and around a
// value do not count.
//
// Reading never fails: what cannot be read is left out and the reading says that the file had faults,
// so that the program uses its defaults for those parts and says so once. A file that is not text
// (a zero byte, bytes that are not UTF-8) or longer than MaxSettingsBytes is left out whole; a line
// that is neither a header, a comment nor `key=value`, and a key met again in the same section, are
// left out alone (the first of two equal keys counts).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// 256 KiB: a hundred favourite places take some 20 KB.
inline constexpr std::size_t MaxSettingsBytes = std::size_t{256} << 10;

class SettingsDocument {
 public:
  // The value of `key` in `section` (UTF-8), or nothing when it is not there.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Sets `key` in `section` to `value` (UTF-8, one line): in its place when the key is there, else at
  // the end of the section, which is added at the end of the file when it is not there.
  void set(std::string_view section, std::string_view key, std::string_view value);

  // Removes `key` from `section`; every key of `section` with removeEntries.
  void remove(std::string_view section, std::string_view key);
  void removeEntries(std::string_view section);

  // The keys and values of `section`, in file order.
  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

  // The file's bytes: UTF-8 without a byte-order mark, each line ended by CR LF.
  std::string text() const;

 private:
  struct Line {
    std::string text;     // as read, or as written by set
    std::string section;  // the section the line stands in ("" before the first header)
    std::string key;      // the key of an entry line, else empty
    bool header = false;
  };
  friend struct SettingsReading readSettings(std::string_view bytes);
  std::vector<Line> lines_;
};

struct SettingsReading {
  SettingsDocument document;
  bool faulty = false;  // something was left out
};

SettingsReading readSettings(std::string_view bytes);

// Typed values, read from their text. Each reader gives nothing when the key is missing; when its
// text is not of the reader's kind, or out of range, it gives nothing too and sets `faulty`.
std::optional<long long> integerSetting(const SettingsDocument& document, std::string_view section,
                                        std::string_view key, long long lowest, long long highest, bool& faulty);
// "1" or "0".
std::optional<bool> switchSetting(const SettingsDocument& document, std::string_view section, std::string_view key,
                                  bool& faulty);
