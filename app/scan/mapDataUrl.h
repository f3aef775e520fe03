// The URL of the map-data request for one search centre.
#pragma once

#include <string>
#include <string_view>

// `text` as one URL path segment: ASCII letters, digits and "-._~" stay, every other byte (GBK bytes
// included) becomes %XX with upper-case hex digits. A typed "/", "?", "#", "%" or "../" thus stays
// part of the coordinate instead of changing which resource is asked for.
std::string percentEncodePathSegment(std::string_view text);

// "https://" + host + "/map/data/" + latitude segment + "/" + longitude segment.
std::string mapDataUrl(std::string_view host, std::string_view latitudeText, std::string_view longitudeText);
