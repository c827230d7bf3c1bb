// ATSUTextLayoutVXN's typographic measure of a range as one line.
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/value_conversions.h"

namespace layout_members {

// The results are typographic distances relative to the text's origin, not the pixel bounds that
// rbATSUMeasureTextImage is for.
void rbMeasureText(REALobject instance, int32_t textOffset, int32_t textLength, double* before,
                   double* after, double* ascent, double* descent) {
  *before = *after = *ascent = *descent = 0.0;
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  // ATSUI writes 16.16 integers, so they need their own storage before becoming doubles:
  // 0x00018000 turns into 1.5.
  ATSUTextMeasurement measured[4] = {0, 0, 0, 0};
  layout->Lasterror =
      ATSUMeasureText(LayoutHandle(layout), Unsigned(textOffset), Unsigned(textLength),
                      &measured[0], &measured[1], &measured[2], &measured[3]);
  // Leaves the zeros set at the start, so no partly filled result gets out.
  if (layout->Lasterror != noErr) return;
  *before = Fixed2Double(measured[0]);
  *after = Fixed2Double(measured[1]);
  *ascent = Fixed2Double(measured[2]);
  *descent = Fixed2Double(measured[3]);
}

}  // namespace layout_members
