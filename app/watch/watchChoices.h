// Watch mode's choices kept in the settings file ([watch]): the interval chosen last ("minutes", one
// of WatchIntervalMinutes), whether watch mode starts with the program ("startWithProgram", the
// check item "启动时开启自动扫描" of the 自动扫描 submenu) and whether its scans cover an area ("area"). Off by
// default: the program starts without watch mode, as it always did.
#pragma once

#include "app/ui/commandTable.h"

inline constexpr std::string_view WatchAtStartUpText = "启动时开启自动扫描";

// The check item: flips the choice.
void toggleWatchAtStartUp();
CommandState watchAtStartUpState();

// The check item "自动扫描时扫描区域" ([watch] "area"): watch mode's scans cover an area of the size
// chosen last (app/area/areaScan.h) instead of one point. Off by default.
void toggleWatchArea();
CommandState watchAreaState();
bool watchScansArea();

// Start-up: watch mode starts, at the interval chosen last (else the first of the choices), when the
// user chose so. A value that is not one of the choices counts as a fault of the file.
void restoreWatchChoices();

// The user chose watch mode's interval: it is kept.
void watchIntervalChosen(int minutes);
