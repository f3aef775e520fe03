// formatExpiryTime: stub, filled in next.
#include "app/expiryTime.h"

std::string formatExpiryTime(std::string_view /*expiration*/) { return {}; }
