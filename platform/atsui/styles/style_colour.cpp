/*
 * Picks the fill colour of a style's glyphs from its two colour tags, the one with alpha going
 * first.
 */
#include "atsui/styles/style_colour.h"

#include <ApplicationServices/QuickdrawTypes.h>

#include "atsui/styles/style_values.h"

namespace platform::atsui {

OSStatus styleColour(ATSUStyle style, ATSURGBAlphaColor* colour) {
  AttributeValue value;
  if (OSStatus status = effectiveAttribute(style, kATSURGBAlphaColorTag, &value)) return status;
  // Unset, this tag still reads as opaque black, which would hide a colour set through
  // kATSUColorTag.
  if (value.isSet) {
    *colour = valueOf<ATSURGBAlphaColor>(value.bytes);
    return noErr;
  }
  if (OSStatus status = effectiveAttribute(style, kATSUColorTag, &value)) return status;
  const auto quickDraw = valueOf<RGBColor>(value.bytes);
  constexpr float kChannelMax = 65535.0f;
  *colour = ATSURGBAlphaColor{quickDraw.red / kChannelMax, quickDraw.green / kChannelMax,
                              quickDraw.blue / kChannelMax, 1.0f};
  return noErr;
}

}  // namespace platform::atsui
