// How the radar and the rows' tips write a distance: the rings, the scale bar, the dots' tips and the
// list's info tip all say it with this one formatter, so that a kilometre is never "1000 米" in one place
// and "1 公里" in another.
#pragma once

#include <string>

// "850 米" below a kilometre (whole metres); "1 公里", "1.2 公里" up to 10 km (tenths, a trailing ".0"
// left out); "12 公里" from there on (whole kilometres). The distance is rounded first, so 999.6 m is
// "1 公里" and 9,960 m "10 公里". A negative or unreadable distance counts as 0.
std::string distanceText(double metres);
