// The instance data block of ATSUStyleVXN and how its members reach the style
// in it.
#pragma once

#include <cstddef>
#include <cstdint>

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "bridge/plugin_records.h"
#include "bridge/wrapper_block.h"

// The block is the shared wrapper header: Release, Lasterror, Handle.
using StyleBlock = WrapperBlock;

inline StyleBlock* StyleData(REALobject instance) {
  return Wrapper(instance, ATSUStyleClass);
}

inline ATSUStyle StyleHandle(const StyleBlock* style) {
  return HandleAs<ATSUStyle>(style->Handle);
}

inline uint32_t HandleOfStyle(ATSUStyle style) {
  return HandleOf(style);
}
