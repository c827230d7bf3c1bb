// The styles that glyph records name for glyphs a fallback face drew: the
// run's style with that face as its font, made here and disposed with the
// run's style. A program that reads a record's style, or measures its glyph
// with it, meets the face that drew the glyph.
#pragma once

#include <optional>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// The run style's style for the face, made on first use and brought up to
// date with the run style's attributes since; kATSUInvalidStyleErr for an
// unknown run style, memFullErr when no style can be made.
OSStatus fallbackStyle(ATSUStyle runStyle, ATSUFontID face, ATSUStyle* style);

// The face of a style made by fallbackStyle; nullopt for every other style.
std::optional<ATSUFontID> fallbackStyleFace(ATSUStyle style);

// The styles made for the run style go with it.
void disposeFallbackStylesOf(ATSUStyle runStyle);

}  // namespace platform::atsui
