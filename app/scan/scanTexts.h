// The fixed texts of a scan: the record pattern, the status line texts and the pattern error box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Picks one creature record out of the reply; "#引号" stands for a double quote. Groups: 1 the
// expiration time, 2 the creature ID, 3 the latitude, 4 the longitude.
inline constexpr std::string_view RecordPattern =
    "#引号expiration_time#引号:(.*?),#引号pokemonId#引号:#引号(.*?)#引号,#引号latitude#引号:(.*?),"
    "#引号longitude#引号:(.*?),";

// The record pattern's bound on backtracking for one search over a reply of `replyBytes`. A search over
// a reply of records backtracks about as often as there are bytes up to its match, far below this; a
// reply shaped so that every start runs to the end of the line (record heads without their latitude)
// would take time growing with the square of its size, and fails at this bound in linear time instead.
constexpr std::uint64_t recordStepLimit(std::size_t replyBytes) { return 4 * std::uint64_t{replyBytes} + (1u << 16); }

// The centre the coordinate boxes show at start-up, which a scan from the command line without a
// centre asks about.
inline constexpr std::string_view StartUpLatitudeText = "37.807976";
inline constexpr std::string_view StartUpLongitudeText = "-122.475876";

// Status line while the worker fetches the reply.
inline constexpr std::string_view ScanStartedText = "扫描开始，请耐心等待...";

// Status line when the reply holds no record.
inline constexpr std::string_view NoCreaturesText =
    "附近可能没有精灵哦，软件提示精灵数为：0，可能是软件问题，您可以重新扫描一遍";

// Message box text when the record pattern cannot be used.
inline constexpr std::string_view RecordPatternFailedText = "正则创建失败，请检查正则表达式语句是否有误！";

// Status line after a scan that found `count` creatures.
std::string scanFinishedText(int count);

// What the status line of a scan adds after the finished text when `count` of its rows had an ID that
// no line of the creature data file names (their name cells show the ID); empty when there were none.
std::string unknownIdsText(int count);

// True when the request's status text is an HTTP status of 200 to 299. Anything else is a failed
// request: a numbered failure of the request routine ("711 ..."), another HTTP status, or no text.
bool requestSucceeded(std::string_view statusText);

// Status line after a failed request, with the failure's own text (the numbered failure or the HTTP
// status line) and, when the request gave one, the reason after it; a request that could not even be
// started has no status text and says so.
std::string scanFailedText(std::string_view statusText, std::string_view reason = {});
