#pragma once
// The toolkit's text: UTF-16, as both window systems keep it, so whatever the operator
// types reaches the board unit for unit, a lone surrogate too. Texts are held as String
// and handed over as StringView, so a long edit box's text is read without a copy.

#include <string>
#include <string_view>

namespace toolkit {

using String = std::u16string;
using StringView = std::u16string_view;

// Each byte that begins no valid sequence becomes U+FFFD.
String fromUtf8(std::string_view utf8);
// A surrogate that is not half of a pair becomes "?".
std::string toUtf8(StringView text);

}  // namespace toolkit
