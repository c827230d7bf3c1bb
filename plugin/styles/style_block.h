// The instance data block of ATSUStyleVXN and the first steps of its members.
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

// Every member that calls the font services starts here: until the call's
// status is stored, Lasterror says that none was made.
inline StyleBlock* BeginStyleCall(REALobject instance) {
  StyleBlock* style = StyleData(instance);
  style->Lasterror = -1;
  return style;
}
