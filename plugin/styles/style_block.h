// The instance data block of ATSUStyleVXN. The host reads and writes all three
// fields itself (direct properties), so their offsets and widths are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "bridge/plugin_records.h"

struct StyleBlock {
  uint8_t Release;    // the object disposes of the style
  int32_t Lasterror;  // status of the last font-services call; -1 before one
  uint32_t Handle;    // the ATSUStyle, 0 for none
};
static_assert(offsetof(StyleBlock, Release) == 0, "Release at offset 0");
static_assert(offsetof(StyleBlock, Lasterror) == 4, "Lasterror at offset 4");
static_assert(offsetof(StyleBlock, Handle) == 8, "Handle at offset 8");
static_assert(sizeof(StyleBlock) == 12, "the block is 12 bytes");

inline StyleBlock* StyleData(REALobject instance) {
  return REALGetClassData<StyleBlock>(instance, ATSUStyleClass);
}

inline ATSUStyle StyleHandle(const StyleBlock* style) {
  return reinterpret_cast<ATSUStyle>(static_cast<uintptr_t>(style->Handle));
}

inline uint32_t HandleOfStyle(ATSUStyle style) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(style));
}

// Every member that calls the font services starts here: until the call's
// status is stored, Lasterror says that none was made.
inline StyleBlock* BeginStyleCall(REALobject instance) {
  StyleBlock* style = StyleData(instance);
  style->Lasterror = -1;
  return style;
}
