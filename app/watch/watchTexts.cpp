// Watch mode's texts, each cut to what the notification area holds.
#include "app/watch/watchTexts.h"

#include <algorithm>

#include "text/gbk.h"
#include "time/dateTimeReader.h"
#include "time/secondsForm.h"

namespace {

constexpr std::string_view Ellipsis = "…";

// One balloon line at most this long, so that four of them and the count line always fit the balloon.
constexpr std::size_t LongestBalloonLineCharacters = 58;

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += gbkCharacterLength(text, at)) ++count;
  return count;
}

}  // namespace

std::string cutToCharacters(std::string_view text, std::size_t characters) {
  if (characterCount(text) <= characters) return std::string(text);
  if (characters == 0) return {};
  std::size_t at = 0;
  for (std::size_t kept = 0; kept + 1 < characters; ++kept) at += gbkCharacterLength(text, at);
  std::string cut(text.substr(0, at));
  cut += Ellipsis;
  return cut;
}

std::string watchIntervalText(int minutes) { return std::to_string(minutes) + "分钟"; }

std::string watchCaptionText(int minutes) {
  std::string text(MainWindowCaption);
  text += " — 自动扫描 每";
  text += watchIntervalText(minutes);
  return text;
}

namespace {

// "10:42:05", or "10:42" without the seconds; led by "7月24日 " when it is not today.
std::string momentText(const CivilTime& at, bool today, bool withSeconds) {
  std::string text;
  if (!today) text = std::to_string(at.month) + "月" + std::to_string(at.day) + "日 ";
  const std::string time = pictureTimeText(at, /*twentyFourHourClock=*/true);
  text += withSeconds ? time : time.substr(0, time.rfind(':'));
  return text;
}

// "5分钟", "1小时", "1小时30分钟": a wait in whole minutes.
std::string minutesText(std::int64_t minutes) {
  if (minutes < 60) return std::to_string(minutes) + "分钟";
  std::string text = std::to_string(minutes / 60) + "小时";
  if (minutes % 60 != 0) text += std::to_string(minutes % 60) + "分钟";
  return text;
}

}  // namespace

std::string watchTipText(const WatchTipState& state) {
  std::string text = watchCaptionText(state.minutes);
  text += "\n";
  if (state.scanning) {
    text += "正在扫描…";
  } else {
    if (state.lastFailed) text += "上次扫描失败，";
    text += "下次扫描 ";
    text += momentText(state.nextScan, state.nextScanToday, /*withSeconds=*/true);
  }
  return cutToCharacters(text, LongestTipCharacters);
}

std::string watchScanStateText(const WatchScanState& state) {
  if (!state.failed) return "（下次扫描 " + momentText(state.nextScan, state.nextScanToday, false) + "）";
  const std::int64_t minute = std::max<std::int64_t>(state.minute, 1);
  const std::int64_t minutes = std::max<std::int64_t>((state.wait + minute - 1) / minute, 1);
  std::string text = "（" + minutesText(minutes) + "后重试";
  if (state.rowsFrom) text += "，显示的是 " + momentText(*state.rowsFrom, state.rowsFromToday, false) + " 的结果";
  text += "）";
  return text;
}

std::string balloonTimeText(std::string_view disappearTime, const CivilTime& today) {
  return balloonTimeText(disappearTime, DisappearMoment{readDateTime(disappearTime)}, today);
}

std::string balloonTimeText(std::string_view disappearTime, const DisappearMoment& moment, const CivilTime& today) {
  const double reading = moment.reading;
  const std::size_t space = disappearTime.rfind(' ');
  if (reading == EarliestDateTime || space == std::string_view::npos) return std::string(disappearTime);
  const auto days = static_cast<std::int64_t>(reading - OleDateDaysBefore1970);
  if (days != daysFromCivil(today.year, today.month, today.day)) return std::string(disappearTime);
  return std::string(disappearTime.substr(space + 1));
}

std::string watchBalloonTitle(std::size_t count) { return "发现" + std::to_string(count) + "只特别关注的精灵"; }

std::string watchBalloonText(std::span<const AnnouncedCreature> creatures) {
  std::string text;
  std::size_t shown = 0;
  for (const AnnouncedCreature& creature : creatures) {
    if (shown == BalloonCreatureLines) break;
    std::string line(creature.name);
    line += " ";
    line += creature.latitude;
    line += ",";
    line += creature.longitude;
    line += " 至 ";
    line += creature.disappearTime;
    if (shown++ > 0) text += "\n";
    text += cutToCharacters(line, LongestBalloonLineCharacters);
  }
  if (creatures.size() > shown) {
    text += "\n…等另外";
    text += std::to_string(creatures.size() - shown);
    text += "只";
  }
  return cutToCharacters(text, LongestBalloonCharacters);
}
