// ATSUTextLayoutVXN's soft line breaks: reading them into a memory block of
// 32-bit offsets, setting one and clearing a range.
#include <cstdint>

#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "support/runtime_services.h"

namespace layout_members {

REALmemoryBlock rbATSUGetSoftLineBreaks(REALobject instance, int32_t rangeStart,
                                        int32_t rangeLength) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  const ATSUTextLayout handle = LayoutHandle(layout);
  ItemCount count = 0;
  layout->Lasterror = ATSUGetSoftLineBreaks(handle, Unsigned(rangeStart), Unsigned(rangeLength), 0,
                                            nullptr, &count);
  if (layout->Lasterror != noErr) return nullptr;
  const ItemCount room = count;
  const int64_t size =
      static_cast<int64_t>(room) * static_cast<int64_t>(sizeof(UniCharArrayOffset));
  // A range without breaks asks for no bytes, which gives no buffer either.
  auto* breaks = static_cast<UniCharArrayOffset*>(AllocateClearMemory(size));
  if (breaks == nullptr) {
    layout->Lasterror = kNoServiceCall;
    return nullptr;
  }
  layout->Lasterror = ATSUGetSoftLineBreaks(handle, Unsigned(rangeStart), Unsigned(rangeLength),
                                            room, breaks, &count);
  // Only what was written: never more entries than the buffer has room for.
  const int64_t written =
      static_cast<int64_t>(count < room ? count : room) * sizeof(UniCharArrayOffset);
  REALmemoryBlock result = layout->Lasterror == noErr
                               ? REALBuildMemoryblock(breaks, static_cast<int32_t>(written))
                               : nullptr;
  FreeMemoryNow(breaks);
  return result;
}

void rbATSUClearSoftLineBreaks(REALobject instance, int32_t rangeStart, int32_t rangeLength) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror =
      ATSUClearSoftLineBreaks(LayoutHandle(layout), Unsigned(rangeStart), Unsigned(rangeLength));
}

void rbATSUSetSoftLineBreak(REALobject instance, int32_t lineBreak) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  layout->Lasterror = ATSUSetSoftLineBreak(LayoutHandle(layout), Unsigned(lineBreak));
}

}  // namespace layout_members
