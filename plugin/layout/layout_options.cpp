// ATSUTextLayoutVXN's graphics context, highlighting method and caches. The
// Handle goes to ATSUI unchanged, 0 included, and ATSUI's answer lands in
// Lasterror.
#include <cstdint>

#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/one_tag_value.h"

namespace layout_members {

// The context reference itself is the control's value; the layout keeps no
// reference to the context.
void rbSetCGContext(REALobject instance, int32_t context) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  OneTagValue<uint32_t> one(kATSUCGContextTag, static_cast<uint32_t>(context));
  layout->Lasterror =
      ATSUSetLayoutControls(LayoutHandle(layout), 1, one.tags, one.sizes, one.values);
}

// The colour record is passed for either method; the method is not tested.
void SetHighlightingMethod(REALobject instance, int32_t method, double red, double green,
                           double blue, double alpha) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  ATSUUnhighlightData data{};
  data.dataType = kATSUBackgroundColor;
  data.unhighlightData.backgroundColor = {static_cast<float>(red), static_cast<float>(green),
                                          static_cast<float>(blue), static_cast<float>(alpha)};
  layout->Lasterror = ATSUSetHighlightingMethod(LayoutHandle(layout),
                                                static_cast<ATSUHighlightMethod>(method), &data);
}

void rbATSUIdle(REALobject instance) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUIdle(LayoutHandle(layout));
}

void rbATSUClearLayoutCache(REALobject instance, int32_t lineStart) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUClearLayoutCache(LayoutHandle(layout), Unsigned(lineStart));
}

}  // namespace layout_members
