// The one list of the choices the program keeps in its settings file (app/settings/settingsFile.h),
// and when it keeps them: read and applied at start-up, put into the file at most once a second while
// the program runs (only when one has changed) and once more when the window closes. Each feature reads
// and puts its own values; this file only says when.
//
// Only the program's start-up starts this (runProgram): a window made another way, as the window tests
// make theirs, neither reads nor writes the settings unless it is started for it.
#pragma once

// Start-up, once the main window exists and before it is shown.
void restoreKeptChoices();

// The window is closing: the choices as they are now go into the file.
void keepChoicesAtClose();

// The window is gone: no more ticks, nothing more is written.
void stopKeepingChoices();
