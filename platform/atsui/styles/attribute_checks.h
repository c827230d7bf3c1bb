// Whether a style takes a value for a published tag.
#pragma once

#include "atsui/styles/attribute_table.h"

namespace platform::atsui {

// noErr, or the status that refuses the attribute.size bytes at value:
// kATSUInvalidFontErr for a font ATSUI cannot use, else
// kATSUInvalidAttributeValueErr.
OSStatus checkAttributeValue(const PublishedAttribute& attribute, const void* value);

}  // namespace platform::atsui
