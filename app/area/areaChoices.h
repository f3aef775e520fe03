// The area scan's choice kept in the settings file ([area]): the size chosen last ("side", 3 or 5),
// which Ctrl+F5 and watch mode's area scans use. 3 until the user chooses.
#pragma once

// Start-up: the size chosen last becomes the area's size. A value that is not a size counts as a
// fault of the file.
void restoreAreaChoices();

// The user chose an area of `side` × `side` points: it is kept.
void areaSideChosen(int side);
