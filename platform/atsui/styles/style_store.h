// The process's ATSUI styles behind their handles. A handle is a 32-bit
// number from the styles' own range, looked up on every use and never handed
// out again once disposed, so a stale or forged ATSUStyle is recognised as
// invalid instead of reaching another style. Other platform code (layouts)
// reads styles through here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/held_colours.h"
#include "atsui/styles/attribute_table.h"
#include "atsui/styles/font_settings.h"

namespace platform::atsui {

// The attributes that are set, by tag; unset ones read as their defaults.
using AttributeMap = std::map<ATSUAttributeTag, AttributeBytes>;

struct StyleState {
  AttributeMap attributes;
  FontFeatures features;
  FontVariations variations;
  URefCon refCon = 0;
  bool refConSet = false;
  // Counts every change of the attributes, features or variations, so a layout can tell that what
  // it derived from the style is stale.
  uint32_t revision = 0;
  // The colours the attributes name, held while they do; the store keeps
  // them in step with the attributes after every change.
  HeldColours colours;
};

// A new style holding the state's attributes, features and variations (not
// its reference constant), into *style; memFullErr when no handle or memory
// is left.
OSStatus createStyle(StyleState state, ATSUStyle* style);

// False for an unknown handle.
bool disposeStyle(ATSUStyle style);

bool isLiveStyle(ATSUStyle style);

// Runs change on the style with the store's lock held alone, or read with it
// shared (readers of styles never wait for each other). Neither may call out
// of the platform nor into the style store; false (nothing run) for an
// unknown handle.
bool withStyle(ATSUStyle style, const std::function<void(StyleState&)>& change);
bool readStyle(ATSUStyle style, const std::function<void(const StyleState&)>& read);

// Both styles under one lock (they may be the same style).
bool withStyles(ATSUStyle first, ATSUStyle second,
                const std::function<void(StyleState& first, StyleState& second)>& change);

// The status of read or change run as above, or kATSUInvalidStyleErr
// (nothing run) for an unknown handle.
OSStatus readingStyle(ATSUStyle style, const std::function<OSStatus(const StyleState&)>& read);
OSStatus changingStyle(ATSUStyle style, const std::function<OSStatus(StyleState&)>& change);
OSStatus changingStyles(
    ATSUStyle first, ATSUStyle second,
    const std::function<OSStatus(StyleState& first, StyleState& second)>& change);

// The style's revision; kATSUInvalidStyleErr for an unknown handle.
OSStatus styleRevision(ATSUStyle style, uint32_t* revision);

// A copy of the style's state; nullopt for an unknown handle.
std::optional<StyleState> snapshotStyle(ATSUStyle style);

}  // namespace platform::atsui
