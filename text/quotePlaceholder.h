// The quote placeholder: the text "#引号" stands for one double-quote character inside regular-
// expression patterns and the marker texts of the cookie helpers, so that such texts can be written
// without quotes of their own.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view QuotePlaceholder = "#引号";

// `text` with every "#引号" replaced by one double quote. The scan goes from the first byte to the end
// comparing bytes exactly, not character by character: a placeholder right after a lone lead byte
// (which the character rule would pair with the "#") is replaced too.
std::string replaceQuotePlaceholder(std::string_view text);
