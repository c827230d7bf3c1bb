// The language a style's text is in, for the shaper: the style's language
// region (a Mac RegionCode, kATSULangRegionTag) as a BCP-47 tag.
#pragma once

#include <MacTypes.h>

namespace platform::atsui {

// The tag of the region, or nullptr for one without a tag (don't care, or
// not in the table).
const char* languageTagOf(SInt16 regionCode);

}  // namespace platform::atsui
