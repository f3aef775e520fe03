// The check items of the 视图 submenu: choices of how the window shows the rows, each off by default and
// kept in the settings file ([view], "1" on, "0" off).
//
// A new choice takes three lines: its constant below, named in ViewChoices too (so that start-up
// restores it); its item, one line of ViewItems in app/view/viewCommands.cpp; and, in the code that owns
// what it changes, whenViewChoiceChanges(TheChoice, apply) once when that part of the window is made
// (apply(true) and apply(false) turn it on and off, and must do nothing when it already is).
#pragma once

#include <string_view>

struct ViewChoice {
  std::string_view text;  // the check item's text (GBK)
  std::string_view key;   // its key in the [view] section of the settings
};

inline constexpr std::string_view ViewMenuText = "视图";

// The result list's two columns of facts (app/view/optionalColumns.h).
inline constexpr ViewChoice TimeLeftColumnChoice{"剩余时间", "timeLeftColumn"};
inline constexpr ViewChoice DistanceColumnChoice{"距中心", "distanceColumn"};

// The choices of a list tool: a sizing border for the main window (app/mainWindow.h), the user's sort
// kept across scans (app/results/keptSort.h), several rows selected at once (app/commands/multiSelect.h).
inline constexpr ViewChoice SizableWindowChoice{"可调整窗口大小", "sizableWindow"};
inline constexpr ViewChoice KeepSortChoice{"保持排序", "keepSort"};
inline constexpr ViewChoice MultiSelectChoice{"多选", "multiSelect"};

// Every choice, for start-up to restore.
inline constexpr const ViewChoice* ViewChoices[] = {&TimeLeftColumnChoice, &DistanceColumnChoice, &SizableWindowChoice,
                                                    &KeepSortChoice, &MultiSelectChoice};

// Whether the user turned the choice on (off when the settings do not say, or say something else).
bool viewChoiceOn(const ViewChoice& choice);

// Keeps the choice in the settings and tells its watchers.
void setViewChoice(const ViewChoice& choice, bool on);

// `changed` runs, with the choice's new state, whenever the user changes the choice and when start-up
// restores it (restoreViewChoices). Handing the same function again changes nothing.
void whenViewChoiceChanges(const ViewChoice& choice, void (*changed)(bool on));

// Start-up, once the settings are read: every choice that is on is applied; a value other than "0" and
// "1" counts as a fault of the file, and the choice stays off.
void restoreViewChoices();
