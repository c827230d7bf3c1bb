/*
 * Packs the start of a host string into a 32-bit tag and unpacks a tag into four characters.
 */
#include "support/font_tags.h"

#include "support/string_builders.h"
#include "support/string_views.h"

FourCharCode TagFromString(REALstring tag) {
  if (tag == nullptr) return 0;
  rbText text(tag);
  const int32_t length = text.LengthMacRoman();
  if (length <= 0) return 0;
  const char* characters = text.GetMacRoman();
  FourCharCode code = 0;
  for (int32_t index = 0; index < 4; ++index) {
    // The unsigned type keeps a byte above 0x7F from sign-extending over the characters already
    // packed; "wg" gives 0x77672020.
    const unsigned char character = index < length ? characters[index] : ' ';
    code = code << 8 | character;
  }
  return code;
}

REALstring StringFromTag(FourCharCode tag) {
  const char characters[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
  return REALBuildUnicodeString(characters, 4, kREALASCIIEncoding);
}
