// Fonts for the characters a run's font has no glyph for, when the layout
// matches fonts transiently: fontconfig's best font for the run's family that
// covers the character, as the catalogue knows it.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// kATSUInvalidFontID when no usable font of the catalogue has the
// character. Answers are kept until the catalogue changes.
ATSUFontID fallbackFont(ATSUFontID runFont, UTF32Char character);

}  // namespace platform::atsui
