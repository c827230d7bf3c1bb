// Fonts for the characters a run's font has no glyph for, when the layout
// matches fonts transiently: fontconfig's best font for the run's family that
// covers the character, as the catalogue knows it.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// How a character asks to be shown: as text, or as a colour emoji (its
// default presentation, or a following U+FE0F, says which).
enum class Presentation { kText, kEmoji };

// kATSUInvalidFontID when no usable font of the catalogue has the
// character. For emoji presentation only a colour font answers; for text a
// colour font only when no other has the character. Answers are kept until
// the catalogue changes.
ATSUFontID fallbackFont(ATSUFontID runFont, UTF32Char character,
                        Presentation presentation = Presentation::kText);

}  // namespace platform::atsui
