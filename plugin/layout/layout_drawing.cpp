// ATSUTextLayoutVXN's drawing into the graphics context given with
// SetCGContext, highlighting, and the bounds of the drawn image. Host doubles
// become 16.16 coordinates.
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/value_conversions.h"

namespace layout_members {

// The coordinates are fractional: an x of 12.5 goes to ATSUI as 819200, which is 12.5 times 65536.
void rbATSUDrawText(REALobject instance, int32_t lineOffset, int32_t lineLength, double x,
                    double y) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUDrawText(LayoutHandle(layout), Unsigned(lineOffset), Unsigned(lineLength),
                                   Double2Fixed(x), Double2Fixed(y));
}

// Here the position comes before the range, the reverse of rbATSUDrawText. It is the origin the
// text was drawn at, not a corner of the highlight.
void HighlightText(REALobject instance, double x, double y, int32_t start, int32_t length) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUHighlightText(LayoutHandle(layout), Double2Fixed(x), Double2Fixed(y),
                                        Unsigned(start), Unsigned(length));
}

// How the background comes back depends on the method last set through SetHighlightingMethod.
void UnhighlightText(REALobject instance, double x, double y, int32_t start, int32_t length) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUUnhighlightText(LayoutHandle(layout), Double2Fixed(x), Double2Fixed(y),
                                          Unsigned(start), Unsigned(length));
}

// The only member here that tests Handle: without a layout, ATSUI is not asked.
uint8_t rbATSUMeasureTextImage(REALobject instance, int32_t lineOffset, int32_t lineLength,
                               double x, double y, int32_t* left, int32_t* top, int32_t* width,
                               int32_t* height) {
  *left = *top = *width = *height = 0;
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  if (layout->Handle == 0) return 0;
  // Rect has 16-bit edges, so the extents are computed in 32 bits: left -20000 and right 20000
  // give a width of 40000, which an edge could not hold.
  Rect image{};
  layout->Lasterror =
      ATSUMeasureTextImage(LayoutHandle(layout), Unsigned(lineOffset), Unsigned(lineLength),
                           Double2Fixed(x), Double2Fixed(y), &image);
  // The four results are still the zeros set on entry, and the status stays in Lasterror.
  if (layout->Lasterror != noErr) return 0;
  *left = image.left;
  *top = image.top;
  *width = static_cast<int32_t>(image.right) - image.left;
  *height = static_cast<int32_t>(image.bottom) - image.top;
  // 1 means that the measure succeeded, even if the width or height is 0.
  return 1;
}

}  // namespace layout_members
