// UTF-8 text as the Unicode characters it holds, and back.
#pragma once

#include <string>

namespace fontdemo {

// The characters of the text; throws std::invalid_argument when it is not
// UTF-8.
std::u32string charactersOf(const std::string& utf8);

// The character as UTF-8.
std::string utf8Of(char32_t c);

// "U+0915", "U+1F600".
std::string codePointName(char32_t c);

}  // namespace fontdemo
