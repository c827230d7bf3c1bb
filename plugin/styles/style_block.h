// The instance data block of ATSUStyleVXN and how its members reach the style
// in it.
//
// Layout code includes styles/tag_access.h and styles/value_conversions.h as
// well: setting and reading one tag, and converting the host's numbers and
// colours to ATSUI's, serve layout and line controls as they serve style
// attributes, and this folder is their one home in the plugin.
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
