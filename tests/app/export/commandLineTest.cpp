// The command line read as tables: what each good line asks for, and the first fault of each bad one.
#include "app/export/commandLine.h"
#include "text/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One good line and the fields it must give. The latitude and longitude are the texts as typed, so
// "+1e1" stays "+1e1", and both are empty when no centre is given.
struct GoodCase {
  std::vector<std::string> arguments;
  CommandLine::Action action;
  const char* latitude;
  const char* longitude;
  // Compared only for a scan; the Csv in the other rows is just a filler.
  ExportFormat format;
  // The index of the file name within the arguments, or -1 when the line names no file.
  int fileArgument;
  bool watchedOnly;
};

// Switches may come in any order and in either case: with /watchonly first, "x.html" is still
// found at index 2 and the numbers after /scan are still its centre. A leading minus makes
// "-122.47" a number but "-?" a request for the usage. The limits themselves, such as -90 and 180,
// are accepted.
TEST(CommandLine, GoodLines) {
  const GoodCase cases[] = {
      {{}, CommandLine::Action::Window, "", "", ExportFormat::Csv, -1, false},
      {{"/?"}, CommandLine::Action::Usage, "", "", ExportFormat::Csv, -1, false},
      {{"-?"}, CommandLine::Action::Usage, "", "", ExportFormat::Csv, -1, false},
      {{"/HELP"}, CommandLine::Action::Usage, "", "", ExportFormat::Csv, -1, false},
      {{"/scan", "/scomma", "out.csv"}, CommandLine::Action::Scan, "", "", ExportFormat::Csv, 2, false},
      {{"/scan", "37.8", "-122.47", "/scomma", "out.csv"},
       CommandLine::Action::Scan,
       "37.8",
       "-122.47",
       ExportFormat::Csv,
       4,
       false},
      {{"/SCAN", "/stab", "a b.txt", "/watchonly"}, CommandLine::Action::Scan, "", "", ExportFormat::Tab, 2, true},
      {{"/watchonly", "/shtml", "x.html", "/scan", "+1e1", "-.5"},
       CommandLine::Action::Scan,
       "+1e1",
       "-.5",
       ExportFormat::Html,
       2,
       true},
      {{"/scan", "0", "180", "/skml", "m.kml"}, CommandLine::Action::Scan, "0", "180", ExportFormat::Kml, 4, false},
      {{"/scan", "-90", "-180", "/sgpx", "精灵.gpx"},
       CommandLine::Action::Scan,
       "-90",
       "-180",
       ExportFormat::Gpx,
       4,
       false},
  };
  for (const GoodCase& c : cases) {
    const CommandLine command = readCommandLine(c.arguments);
    const std::string line = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(command.action, c.action) << line << " " << command.problem;
    EXPECT_EQ(command.latitudeText, c.latitude) << line;
    EXPECT_EQ(command.longitudeText, c.longitude) << line;
    if (c.action == CommandLine::Action::Scan) {
      EXPECT_EQ(command.format, c.format) << line;
    }
    EXPECT_EQ(command.fileArgument, c.fileArgument) << line;
    EXPECT_EQ(command.watchedOnly, c.watchedOnly) << line;
    EXPECT_TRUE(command.problem.empty()) << line;
  }
}

// One bad line and the exact text of the single problem it must report.
struct BadCase {
  std::vector<std::string> arguments;
  const char* problem;
};

// Where a line has several faults, the table fixes which one is told: "file.txt" alone is reported
// as surplus, not as a missing /scan. An unknown word with a slash is a switch, one without is a
// surplus argument. An empty file name counts as a missing one, a repeated save switch is refused
// even when it is the same one, and /? is known only when it stands alone.
TEST(CommandLine, BadLinesSayWhatIsWrong) {
  const BadCase cases[] = {
      {{"/scan"}, "缺少保存开关（/scomma、/stab、/shtml、/skml、/sgpx）和文件名"},
      {{"/scomma", "a.csv"}, "缺少 /scan"},
      {{"/scan", "/scomma"}, "/scomma 后面缺少文件名"},
      {{"/scan", "/scomma", ""}, "/scomma 后面缺少文件名"},
      {{"/scan", "/scomma", "a.csv", "/stab", "b.txt"}, "只能给一个保存开关（/scomma、/stab、/shtml、/skml、/sgpx）"},
      {{"/scan", "/scomma", "a.csv", "/scomma", "b.csv"}, "只能给一个保存开关（/scomma、/stab、/shtml、/skml、/sgpx）"},
      {{"/scan", "abc", "-122", "/scomma", "a.csv"}, "“abc”不是数字（纬度）"},
      {{"/scan", "37.8", "12x", "/scomma", "a.csv"}, "“12x”不是数字（经度）"},
      {{"/scan", "37.8", "/scomma", "a.csv"}, "/scan 后面要么是纬度和经度两个数，要么什么都不给"},
      {{"/scan", "91", "0", "/scomma", "a.csv"}, "纬度超出范围：91"},
      {{"/scan", "0", "-180.5", "/scomma", "a.csv"}, "经度超出范围：-180.5"},
      {{"/scan", "/scomma", "a.csv", "/quiet"}, "未知的开关：/quiet"},
      {{"/scan", "/scomma", "a.csv", "extra"}, "多余的参数：extra"},
      {{"/scan", "/scan", "/scomma", "a.csv"}, "/scan 只能给一次"},
      {{"/?", "/scan"}, "未知的开关：/?"},
      {{"file.txt"}, "多余的参数：file.txt"},
      {{"/scan", "/area", "4", "/scomma", "a.csv"}, "/area 后面要给 3 或 5（3×3 或 5×5 个点）"},
      {{"/scan", "/scomma", "a.csv", "/area"}, "/area 后面要给 3 或 5（3×3 或 5×5 个点）"},
      {{"/scan", "/area", "3", "/area", "5", "/scomma", "a.csv"}, "/area 只能给一次"},
      {{"/area", "3", "/scomma", "a.csv"}, "缺少 /scan"},
  };
  for (const BadCase& c : cases) {
    const CommandLine command = readCommandLine(c.arguments);
    // The label is the expected problem, since many rows start with the same /scan.
    EXPECT_EQ(command.action, CommandLine::Action::Bad) << c.problem;
    EXPECT_EQ(command.problem, c.problem);
  }
}

// The side is 0 when /area is absent. /area and its value take two places, so in the first line
// the file name moves from index 4 to 6; in the second, /AREA works before /scan and in capitals.
TEST(CommandLine, AreaSides) {
  const std::vector<std::string> three = {"/scan", "37.8", "-122.4", "/area", "3", "/scomma", "a.csv"};
  const std::vector<std::string> five = {"/AREA", "5", "/scan", "/stab", "a.txt"};
  const std::vector<std::string> none = {"/scan", "/stab", "a.txt"};
  EXPECT_EQ(readCommandLine(three).areaSide, 3);
  EXPECT_EQ(readCommandLine(three).fileArgument, 6);
  EXPECT_EQ(readCommandLine(five).areaSide, 5);
  EXPECT_EQ(readCommandLine(five).action, CommandLine::Action::Scan);
  EXPECT_EQ(readCommandLine(none).areaSide, 0);
}

// The whole text must be the number. One digit on either side of the point is enough (".5", "5."),
// but an exponent needs digits of its own.
TEST(CommandLine, DecimalNumbers) {
  for (const char* number : {"0", "37.807976", "-122.475876", "+1", ".5", "5.", "1e3", "1E-3", "-0.0e+0"}) {
    EXPECT_TRUE(isDecimalNumber(number)) << number;
  }
  // Several of these, such as " 1", "0x10", "nan" and "inf", would pass strtod, so a bare strtod
  // call can't replace this check. The last one is a full-width digit.
  for (const char* other : {"", "-", ".", "e3", "1e", "1e+", "1.2.3", " 1", "1 ", "0x10", "nan", "inf", "１"}) {
    EXPECT_FALSE(isDecimalNumber(other)) << other;
  }
}

}  // namespace
