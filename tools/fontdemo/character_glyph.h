// The glyph that a font gives a character, as ATSUI lays the character out:
// a one-character text layout in the style, and its glyph information.
#pragma once

#include <host/host.h>

#include <string>

namespace fontdemo {

// The number of UTF-16 units of the text's one character; throws a
// UsageError when it holds anything other than exactly one well-formed
// character.
int32_t utf16LengthOfOneCharacter(const std::string& utf8);

// The glyph ID of the one character (UTF-8) laid out in the style; throws
// when the text is not one character or the layout cannot be made.
int32_t glyphOfCharacter(host::Runtime& runtime, host::Object& style, const std::string& utf8);

}  // namespace fontdemo
