// Reading the command line. Every argument is looked at once, left to right; a switch is compared
// without case. The first fault found is the one reported.
#include "app/export/commandLine.h"

#include <cstdlib>
#include <optional>

#include "text/text.h"

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds single bytes, so it can also alter the second byte of a GBK character; the result serves
// for comparing, while messages and stored values use the argument as given.
std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

// Only a slash marks a switch, which lets a negative coordinate such as -122.475876 pass as a
// value.
bool isSwitch(std::string_view argument) { return !argument.empty() && argument.front() == '/'; }

// Starts from a fresh CommandLine, so nothing read before the fault reaches the caller and
// fileArgument is -1.
CommandLine bad(std::string problem) {
  CommandLine command;
  command.action = CommandLine::Action::Bad;
  command.problem = std::move(problem);
  return command;
}

// Gives nothing when the text is acceptable. Both ends of the range are allowed: with a bound of
// 90, "90" passes and "90.5" is refused.
std::optional<std::string> coordinateProblem(std::string_view text, double bound, std::string_view which) {
  if (!isDecimalNumber(text)) return "“" + std::string(text) + "”不是数字（" + std::string(which) + "）";
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  // Negating the in-range test refuses a NaN as well, which a pair of out-of-range comparisons
  // would let through.
  if (!(value >= -bound && value <= bound)) {
    return std::string(which) + "超出范围：" + std::string(text);
  }
  return std::nullopt;
}

}  // namespace

CommandLine readCommandLine(std::span<const std::string> arguments) {
  CommandLine command;
  if (arguments.empty()) return command;
  // Help is recognised only as the sole argument; the loop below has no case for it.
  if (arguments.size() == 1 && (arguments[0] == "/?" || arguments[0] == "-?" || lowered(arguments[0]) == "/help")) {
    command.action = CommandLine::Action::Usage;
    return command;
  }
  bool scan = false;
  bool output = false;
  const int count = static_cast<int>(arguments.size());
  for (int at = 0; at < count; ++at) {
    const std::string& argument = arguments[static_cast<std::size_t>(at)];
    const std::string name = lowered(argument);
    if (name == "/scan") {
      if (scan) return bad("/scan 只能给一次");
      scan = true;
      // The centre follows as two numbers, or not at all.
      if (at + 1 < count && !isSwitch(arguments[static_cast<std::size_t>(at) + 1])) {
        if (at + 2 >= count || isSwitch(arguments[static_cast<std::size_t>(at) + 2])) {
          return bad("/scan 后面要么是纬度和经度两个数，要么什么都不给");
        }
        command.latitudeText = arguments[static_cast<std::size_t>(at) + 1];
        command.longitudeText = arguments[static_cast<std::size_t>(at) + 2];
        if (auto problem = coordinateProblem(command.latitudeText, 90, "纬度")) return bad(*problem);
        if (auto problem = coordinateProblem(command.longitudeText, 180, "经度")) return bad(*problem);
        // Steps over both numbers: with /scan at 0 they are at 1 and 2, and the loop goes on at 3.
        at += 2;
      }
    } else if (const std::optional<ExportFormat> format = formatOfSwitch(argument)) {
      if (output) return bad("只能给一个保存开关（/scomma、/stab、/shtml、/skml、/sgpx）");
      output = true;
      command.format = *format;
      if (at + 1 >= count || arguments[static_cast<std::size_t>(at) + 1].empty()) {
        return bad(argument + " 后面缺少文件名");
      }
      // Whatever follows the save switch is the file name, even with a leading slash. In "/scan
      // /scomma out.csv" the index is 2, and the caller uses it in its own wide-character list.
      command.fileArgument = ++at;
    } else if (name == "/area") {
      // Zero doubles as "not given yet", since only 3 or 5 is ever stored.
      if (command.areaSide != 0) return bad("/area 只能给一次");
      const std::string side = at + 1 < count ? arguments[static_cast<std::size_t>(at) + 1] : std::string();
      if (side != "3" && side != "5") return bad("/area 后面要给 3 或 5（3×3 或 5×5 个点）");
      command.areaSide = side[0] - '0';
      ++at;
    } else if (name == "/watchonly") {
      command.watchedOnly = true;
    } else if (isSwitch(argument)) {
      return bad("未知的开关：" + argument);
    } else {
      return bad("多余的参数：" + argument);
    }
  }
  // Checked after the loop, so the switches may come in any order.
  if (!scan) return bad("缺少 /scan");
  if (!output) return bad("缺少保存开关（/scomma、/stab、/shtml、/skml、/sgpx）和文件名");
  // Set last, so a Scan action guarantees that fileArgument is a valid index.
  command.action = CommandLine::Action::Scan;
  return command;
}

// The centre's coordinates and the exit codes are written out here by hand; a change to either
// elsewhere must be repeated in this text.
std::string usageText() {
  return "用法：\r\n"
         "  Vantelo.exe                       打开窗口\r\n"
         "  Vantelo.exe /?                    显示本说明\r\n"
         "  Vantelo.exe /scan [纬度 经度] [/area 3|5] /scomma 文件 [/watchonly]\r\n"
         "\r\n"
         "/scan 不显示窗口扫描一次（不给坐标时扫描启动时的中心 37.807976 -122.475876），\r\n"
         "把结果保存到文件后退出。保存开关（只能给一个）：\r\n"
         "  /scomma 文件   逗号分隔 CSV（UTF-8，带 BOM）\r\n"
         "  /stab 文件     制表符分隔文本（UTF-8，带 BOM）\r\n"
         "  /shtml 文件    HTML 网页\r\n"
         "  /skml 文件     KML 地图标注\r\n"
         "  /sgpx 文件     GPX 1.1 航点\r\n"
         "  /watchonly     只保存特别关注的精灵\r\n"
         "  /area 3 或 5   扫描中心周围 3×3 或 5×5 个点的区域，合并保存（每个精灵一次）\r\n"
         "\r\n"
         "区域中失败的点列在“文件.error.txt”中。\r\n"
         "\r\n"
         "退出码：0 已保存（零行也算）；1 扫描失败（原因写到控制台和“文件.error.txt”；区域扫描：\r\n"
         "所有点都失败）；\r\n"
         "2 参数错误；3 扫描成功但文件无法写入。";
}
