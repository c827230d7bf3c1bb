// The published style attribute tags: how many bytes each value has, what it
// reads as while never set, and which values a style accepts for it.
#pragma once

#include "atsui/published_tags.h"

namespace platform::atsui {

const TagTable& styleAttributes();

// The attribute of a published style tag; null for any other tag.
const PublishedTag* findStyleAttribute(ATSUAttributeTag tag);

}  // namespace platform::atsui
