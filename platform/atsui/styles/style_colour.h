// The colour a style's glyphs are filled with.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// kATSURGBAlphaColorTag when set, else kATSUColorTag (opaque, black unless
// set). kATSUInvalidStyleErr for a style that is not live.
OSStatus styleColour(ATSUStyle style, ATSURGBAlphaColor* colour);

}  // namespace platform::atsui
