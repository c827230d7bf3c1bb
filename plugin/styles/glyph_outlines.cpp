// ATSUStyleVXN's glyph outline methods: ATSUI walks the outline of one glyph
// in the style's font and size, and each step raises an event of the
// program's ATSPathEventsVXN object, inside the call. The result is ATSUI's
// status; Lasterror stays kNoServiceCall.
#include "styles/path_event_callbacks.h"
#include "styles/style_block.h"
#include "styles/style_members.h"

namespace style_members {
namespace {

GlyphID LowSixteenBits(int32_t glyphID) {
  return static_cast<GlyphID>(glyphID & 0xFFFF);
}

}  // namespace

int32_t rbATSUGlyphGetCubicPaths(REALobject instance, REALobject pathEvents, int32_t glyphID) {
  StyleBlock* style = BeginCall(StyleData(instance));
  if (pathEvents == nullptr) return kNoServiceCall;
  OSStatus callbackResult = noErr;
  return ATSUGlyphGetCubicPaths(StyleHandle(style), LowSixteenBits(glyphID),
                                MyATSCubicMoveToCallback, MyATSCubicLineToCallback,
                                MyATSCubicCurveToCallback, MyATSCubicClosePathCallback, pathEvents,
                                &callbackResult);
}

int32_t rbATSUGlyphGetQuadraticPaths(REALobject instance, REALobject pathEvents, int32_t glyphID) {
  StyleBlock* style = BeginCall(StyleData(instance));
  if (pathEvents == nullptr) return kNoServiceCall;
  OSStatus callbackResult = noErr;
  return ATSUGlyphGetQuadraticPaths(StyleHandle(style), LowSixteenBits(glyphID),
                                    MyATSQuadraticNewPathCallback, ATSQuadraticLineProcCallback,
                                    MyATSQuadraticCurveCallback, MyATSQuadraticClosePathCallback,
                                    pathEvents, &callbackResult);
}

}  // namespace style_members
