// TEMPORARY stand-in for RegexObject while the regular-expression engine is being written: every
// create fails, so decodeResponseText returns every body unchanged. Removed when the engine is merged.
#include "regex/RegexObject.h"

struct RegexObject::State {};
RegexObject::RegexObject() = default;
RegexObject::~RegexObject() = default;
bool RegexObject::create(std::string_view, std::string_view, const RegexOptions&) { return false; }
std::string RegexObject::subMatchText(int, int) const { return {}; }
