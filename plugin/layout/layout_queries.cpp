// ATSUTextLayoutVXN's questions about its text, its style runs, its
// reference constant and transient font matching, and the copying of its
// controls to another layout.
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/style_block.h"

namespace layout_members {
namespace {

// Which of ATSUGetTextLocation's outputs a query asks for; the others are null.
enum class TextLocationPart { Offset, Length, TotalLength };

// Serves the three text location members with a single ATSUGetTextLocation call. Only the output
// that part names gets the address of value; the other outputs are null, which ATSUI takes as not
// wanted. value starts at 0, so a call that fails without writing answers 0, and Lasterror tells
// that from a real 0.
int32_t ReadTextLocation(REALobject instance, TextLocationPart part) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  uint32_t value = 0;
  layout->Lasterror = ATSUGetTextLocation(LayoutHandle(layout), nullptr, nullptr,
                                          part == TextLocationPart::Offset ? &value : nullptr,
                                          part == TextLocationPart::Length ? &value : nullptr,
                                          part == TextLocationPart::TotalLength ? &value : nullptr);
  // The sign bit is carried over, so 0xFFFFFFFF would reach the program as -1.
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t TextLength(REALobject instance) {
  return ReadTextLocation(instance, TextLocationPart::Length);
}

int32_t TextTotalLength(REALobject instance) {
  return ReadTextLocation(instance, TextLocationPart::TotalLength);
}

int32_t TextOffset(REALobject instance) {
  return ReadTextLocation(instance, TextLocationPart::Offset);
}

int32_t GetRefcon(REALobject instance) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  URefCon value = 0;
  layout->Lasterror = ATSUGetTextLayoutRefCon(LayoutHandle(layout), &value);
  // A failed read and a stored 0 both answer 0; only Lasterror tells them apart.
  return layout->Lasterror == noErr ? static_cast<int32_t>(value) : 0;
}

void SetRefCon(REALobject instance, int32_t value) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUSetTextLayoutRefCon(LayoutHandle(layout), static_cast<URefCon>(value));
}

void rbATSUSetRunStyle(REALobject instance, REALobject style, int32_t runStart, int32_t runLength) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  // A nil style returns before StyleData is asked for its block, and Lasterror stays as BeginCall
  // left it.
  if (style == nullptr) return;
  // With runStart and runLength both -1 the style covers the whole text of the layout.
  layout->Lasterror = ATSUSetRunStyle(LayoutHandle(layout), StyleHandle(StyleData(style)),
                                      Unsigned(runStart), Unsigned(runLength));
}

// The instance is the source and the argument the destination. The status goes into the source's
// Lasterror; the destination's block is only read for its handle.
void rbATSUCopyLayoutControls(REALobject instance, REALobject destination) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  if (destination == nullptr) return;
  layout->Lasterror =
      ATSUCopyLayoutControls(LayoutHandle(layout), LayoutHandle(LayoutData(destination)));
}

uint8_t rbGetTransientFontMatching(REALobject instance) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  Boolean flag = 0;
  layout->Lasterror = ATSUGetTransientFontMatching(LayoutHandle(layout), &flag);
  // The conditional covers the whole && expression, so a failed call answers 0 and a nonzero flag
  // becomes exactly 1.
  return layout->Lasterror == noErr && flag != 0 ? 1 : 0;
}

void rbSetTransientFontMatching(REALobject instance, uint8_t value) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUSetTransientFontMatching(LayoutHandle(layout), value);
}

}  // namespace layout_members
