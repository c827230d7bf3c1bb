// The published style attribute tags: how many bytes each value has, what it
// reads as while never set, and which values a style accepts for it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

using AttributeBytes = std::vector<uint8_t>;

template <class T>
AttributeBytes bytesOf(const T& value) {
  AttributeBytes bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// bytes holds at least sizeof(T).
template <class T>
T valueOf(const AttributeBytes& bytes) {
  T value{};
  std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

// Where the value of an unset attribute comes from.
enum class DefaultSource : uint8_t {
  Constant,     // PublishedAttribute::defaultValue
  DefaultFont,  // the font ATSUI uses when a style names none
  FontAscent,   // the metrics of the style's font at the style's size
  FontDescent,
  FontLeading,
};

enum class ValueRule : uint8_t {
  Any,
  KnownFont,         // a font of the catalogue that ATSUI can use
  PositiveFixed,     // > 0
  NonNegativeFixed,  // >= 0
  UnitFract,         // 0.0 ... 1.0
  SignedUnitFixed,   // -1.0 ... 1.0
  RenderingOptions,  // no reserved bit
  NoObject,          // a reference of a kind the platform has no objects of: NULL only
  ColourOrNull,      // a live Quartz colour, or NULL
};

struct PublishedAttribute {
  ATSUAttributeTag tag;
  ByteCount size;
  DefaultSource defaultSource;
  ValueRule rule;
  AttributeBytes defaultValue;  // size bytes, for DefaultSource::Constant
};

// The attribute of a published style tag; null for any other tag.
const PublishedAttribute* findStyleAttribute(ATSUAttributeTag tag);

// Tags above the range Apple reserves belong to applications: any size, any
// bytes.
inline bool isApplicationTag(ATSUAttributeTag tag) {
  return tag > kATSUMaxATSUITagValue;
}

}  // namespace platform::atsui
