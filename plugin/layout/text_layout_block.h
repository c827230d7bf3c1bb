// The instance data block of ATSUTextLayoutVXN and how its members reach the
// layout in it.
#pragma once

#include <cstddef>
#include <cstdint>

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "bridge/plugin_records.h"
#include "bridge/wrapper_block.h"

struct KeptText;

// The wrapper header, then the text the layout reads: the string, locked, and
// the holder of the view whose UTF-16 buffer ATSUI was given.
struct TextLayoutBlock {
  uint8_t Release;
  int32_t Lasterror;
  uint32_t Handle;
  REALstring Text;
  KeptText* TextView;
};
static_assert(offsetof(TextLayoutBlock, Release) == offsetof(WrapperBlock, Release) &&
                  offsetof(TextLayoutBlock, Lasterror) == offsetof(WrapperBlock, Lasterror) &&
                  offsetof(TextLayoutBlock, Handle) == offsetof(WrapperBlock, Handle),
              "the layout block starts with the wrapper header");
static_assert(offsetof(TextLayoutBlock, Text) == 12, "Text at offset 12");
static_assert(offsetof(TextLayoutBlock, TextView) == 16, "TextView at offset 16");
static_assert(sizeof(TextLayoutBlock) == 20, "the block is 20 bytes");

inline TextLayoutBlock* LayoutData(REALobject instance) {
  return REALGetClassData<TextLayoutBlock>(instance, ATSUTextLayoutClass);
}

inline ATSUTextLayout LayoutHandle(const TextLayoutBlock* layout) {
  return HandleAs<ATSUTextLayout>(layout->Handle);
}

// Host integers that count UTF-16 units pass to ATSUI as unsigned values, so
// -1 arrives as kATSUFromTextBeginning / kATSUToTextEnd.
inline uint32_t Unsigned(int32_t value) {
  return static_cast<uint32_t>(value);
}
