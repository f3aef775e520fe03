// The keys and comparisons of the column sort, apart from the list-view control.
//
// Kinds: 1 text order (the cell text is the key; compared by the Win32 layer as the user's locale
// orders words), 2 date and time (the cell text is the key, read by readDateTime), 3 and 4 numbers
// (the cell text read as a number, times 10000 for kind 4, written back as text; compared by the whole
// numbers at the start of the two keys).
//
// A sort compares each key many times (some thirty times a row for 20,000 rows), so the keys of kinds
// 2 to 4 are read once into a sort value before the sort, and the comparisons look at the values
// only. A value orders exactly as its key did when it was read for every comparison, ties included.
#pragma once

#include <string>
#include <string_view>

enum SortKindNumber : int { TextOrder = 1, DateTimeOrder = 2, NumberOrder = 3, TenThousandthsOrder = 4 };

// `kind`, or 1 when it lies outside 1 to 4.
int sortKindOrText(int kind);

// The key that `kind` (1 to 4) makes from a cell text.
std::string makeSortKey(int kind, std::string_view cellText);

// 1, -1 or 0 as the OLE Automation date `a` comes after, before or with `b`. Both are first limited to
// the years 100 to 9999; before 1899 the time of day counts forward, so the comparison does too.
int compareDateTimes(double a, double b);

// What a comparison of kind 2, 3 or 4 looks at, read once from a key: for a date-time the day count
// that compareDateTimes compares (the key's reading limited to the years 100 to 9999, running forward
// with the time of day also before 1899), for a number the whole number at the start of the key.
double sortValueOf(int kind, std::string_view key);

// The order of two sort values, turned round when not ascending: negative when the first row goes
// first, positive when after, 0 when they are equal.
int compareSortValues(bool ascending, double value1, double value2);

// The order of two keys of kind 2, 3 or 4, turned round when not ascending, as their sort values give it.
int compareKeysByValue(int kind, bool ascending, std::string_view key1, std::string_view key2);
