// ATSUTextLayoutVXN's line breaking: where the line that starts at an offset
// ends for a width, optionally recorded as a soft line break.
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/value_conversions.h"

namespace layout_members {

// The offset is answered whatever the status: ATSUI reports a break even when
// it had to break inside a word.
int32_t rbATSUBreakLine(REALobject instance, int32_t lineStart, double lineWidth,
                        uint8_t useAsSoftLineBreak) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  UniCharArrayOffset lineBreak = 0;
  layout->Lasterror = ATSUBreakLine(LayoutHandle(layout), Unsigned(lineStart),
                                    Double2Fixed(lineWidth), useAsSoftLineBreak, &lineBreak);
  return static_cast<int32_t>(lineBreak);
}

}  // namespace layout_members
