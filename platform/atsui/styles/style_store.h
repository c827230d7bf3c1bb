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
  // Moved on by the store with every change of the attributes, features or
  // variations, so a layout can tell that what it derived from the style is
  // stale.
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

// Runs read on the style with its own lock shared (readers of a style never
// wait for each other, nor those of different styles for anything), or a
// change with it held alone. None may call
// out of the platform nor into the style store; false (nothing run) for an
// unknown handle.
bool readStyle(ATSUStyle style, const std::function<void(const StyleState&)>& read);

// The status of read or change run as above, or kATSUInvalidStyleErr
// (nothing run) for an unknown handle.
OSStatus readingStyle(ATSUStyle style, const std::function<OSStatus(const StyleState&)>& read);

// Both styles read under one lock (they may be the same style).
OSStatus readingStyles(
    ATSUStyle first, ATSUStyle second,
    const std::function<OSStatus(const StyleState& first, const StyleState& second)>& read);

// A change of the style's attributes, features or variations: when it
// succeeds (noErr), the style's revision moves on.
OSStatus changingStyle(ATSUStyle style, const std::function<OSStatus(StyleState&)>& change);

// A change of the destination's attributes from the source's, under one
// lock (they may be the same style); the destination's revision moves on
// when it succeeds.
OSStatus changingStyleFrom(
    ATSUStyle source, ATSUStyle destination,
    const std::function<OSStatus(const StyleState& source, StyleState& destination)>& change);

// The style's reference constant, which nothing laid out reads.
OSStatus setStyleRefCon(ATSUStyle style, URefCon refCon);

// The style's revision; kATSUInvalidStyleErr for an unknown handle.
OSStatus styleRevision(ATSUStyle style, uint32_t* revision);

// A copy of the style's state; nullopt for an unknown handle.
std::optional<StyleState> snapshotStyle(ATSUStyle style);

}  // namespace platform::atsui
