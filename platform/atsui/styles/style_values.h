// A style's attributes as they take effect: the value set, or else the
// default, which for the font and its metrics depends on the catalogue.
#pragma once

#include <optional>

#include "atsui/styles/style_store.h"

namespace platform::atsui {

struct AttributeValue {
  AttributeBytes bytes;
  bool isSet = false;
};

// noErr with the value of the tag; kATSUInvalidStyleErr for an unknown style,
// kATSUInvalidAttributeTagErr for a tag that is neither a style tag nor an
// application's. An application tag never set has no value (empty bytes).
OSStatus effectiveAttribute(ATSUStyle style, ATSUAttributeTag tag, AttributeValue* value);

// The same, read as a T: for a published tag, whose value has sizeof(T) bytes.
template <class T>
OSStatus effectiveValue(ATSUStyle style, ATSUAttributeTag tag, T* value) {
  AttributeValue attribute;
  if (OSStatus status = effectiveAttribute(style, tag, &attribute)) return status;
  *value = valueOf<T>(attribute.bytes);
  return noErr;
}

// The font and size a style's glyphs are drawn with.
struct FontAndSize {
  ATSUFontID font = kATSUInvalidFontID;  // may since have left the catalogue
  Fixed size = 0;
};
std::optional<FontAndSize> effectiveFontAndSize(ATSUStyle style);

}  // namespace platform::atsui
