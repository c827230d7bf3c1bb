// The published tags of styles, layouts and lines, as the tables of style
// attributes and of layout and line controls describe them: how many bytes a
// value has, where it may be set, which values are accepted, and what it
// reads as while never set. One checker serves both tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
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

// value holds at least sizeof(T) bytes, at any alignment.
template <class T>
T valueAt(const void* value) {
  T read{};
  std::memcpy(&read, value, sizeof(T));
  return read;
}

// bytes holds at least sizeof(T).
template <class T>
T valueOf(const AttributeBytes& bytes) {
  return valueAt<T>(bytes.data());
}

// References are read as the 32-bit words they are.
template <class Reference>
Reference referenceAt(const void* value) {
  return reinterpret_cast<Reference>(uintptr_t{valueAt<uint32_t>(value)});
}

// A reference value (a CGColorRef, a text break locator...) that is NULL.
constexpr uint32_t kNoReference = 0;

// Tags above the range Apple reserves belong to applications: any size, any
// bytes, anywhere.
inline bool isApplicationTag(ATSUAttributeTag tag) {
  return tag > kATSUMaxATSUITagValue;
}

// Where a tag may be set; a tag of the whole layout is refused for a line.
enum class TagScope : uint8_t { Style, Layout, LayoutOrLine };

// The values a tag accepts. A new rule is a row here and its case in the
// checker.
enum class ValueRule : uint8_t {
  Any,
  KnownFont,              // a font of the catalogue that ATSUI can use
  PositiveFixed,          // > 0
  NonNegativeFixed,       // >= 0
  UnitFract,              // 0.0 ... 1.0
  SignedUnitFixed,        // -1.0 ... 1.0
  StyleRenderingOptions,  // no reserved bit
  LineLayoutOptions,      // no reserved bit
  Truncation,             // a known position, no unknown flag
  NoObject,               // a reference of a kind the platform has no objects of: NULL only
  ColourOrNull,           // a live Quartz colour, or NULL
  StringOrNull,           // a live CFString, or NULL
  QuartzContext,          // a live Quartz context, or NULL
  OperationOverride,      // a known selector and a callable (or NULL) callback
};

// Where the value of an unset tag comes from.
enum class DefaultSource : uint8_t {
  Constant,     // PublishedTag::defaultValue
  DefaultFont,  // the font ATSUI uses when a style names none
  FontAscent,   // the metrics of the style's font at the style's size
  FontDescent,
  FontLeading,
};

struct PublishedTag {
  ByteCount size;
  TagScope scope;
  ValueRule rule;
  AttributeBytes defaultValue;  // size bytes, for DefaultSource::Constant
  DefaultSource defaultSource = DefaultSource::Constant;
};

using TagTable = std::unordered_map<ATSUAttributeTag, PublishedTag>;

template <class T>
PublishedTag publishedTag(const T& defaultValue, TagScope scope, ValueRule rule = ValueRule::Any) {
  return PublishedTag{sizeof(T), scope, rule, bytesOf(defaultValue)};
}

// The row of a published tag; null for any other tag.
const PublishedTag* findTag(const TagTable& table, ATSUAttributeTag tag);

// noErr, or the status that refuses the published.size bytes at value:
// kATSUInvalidFontErr for a font ATSUI cannot use, else
// kATSUInvalidAttributeValueErr.
OSStatus checkTagValue(const PublishedTag& published, const void* value);

using StagedTag = std::pair<ATSUAttributeTag, AttributeBytes>;

// All the triples of one Set call checked against the table for target, in
// order: noErr with their bytes, or the status of the first one refused, so
// that a refused call stores nothing.
OSStatus stageTags(const TagTable& table, TagScope target, ItemCount count,
                   const ATSUAttributeTag tags[], const ByteCount sizes[],
                   const ATSUAttributeValuePtr values[], std::vector<StagedTag>* staged);

}  // namespace platform::atsui
