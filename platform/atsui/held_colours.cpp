#include "atsui/held_colours.h"

#include <utility>

namespace platform::atsui {
namespace {

std::vector<CGColorRef> retained(const std::vector<CGColorRef>& colours) {
  std::vector<CGColorRef> held;
  held.reserve(colours.size());
  for (CGColorRef colour : colours) {
    // A colour is refused unless it is live when it is set, and from then on
    // held: each retain here succeeds.
    if (colour != nullptr && CGColorRetain(colour) != nullptr) held.push_back(colour);
  }
  return held;
}

}  // namespace

HeldColours::HeldColours(const HeldColours& other) : colours_(retained(other.colours_)) {}

HeldColours& HeldColours::operator=(const HeldColours& other) {
  if (this != &other) holdOnly(other.colours_);
  return *this;
}

HeldColours::HeldColours(HeldColours&& other) noexcept : colours_(std::move(other.colours_)) {
  other.colours_.clear();
}

HeldColours& HeldColours::operator=(HeldColours&& other) noexcept {
  if (this != &other) {
    releaseAll();
    colours_ = std::move(other.colours_);
    other.colours_.clear();
  }
  return *this;
}

HeldColours::~HeldColours() {
  releaseAll();
}

void HeldColours::holdOnly(const std::vector<CGColorRef>& colours) {
  // The new ones first: a colour held before and after never reaches zero.
  std::vector<CGColorRef> held = retained(colours);
  releaseAll();
  colours_ = std::move(held);
}

void HeldColours::releaseAll() {
  for (CGColorRef colour : colours_) CGColorRelease(colour);
  colours_.clear();
}

void appendNamedColours(const TagTable& table,
                        const std::map<ATSUAttributeTag, AttributeBytes>& values,
                        std::vector<CGColorRef>* colours) {
  for (const auto& [tag, bytes] : values) {
    const PublishedTag* published = findTag(table, tag);
    if (published != nullptr && published->rule == ValueRule::ColourOrNull) {
      colours->push_back(referenceAt<CGColorRef>(bytes.data()));
    }
  }
}

}  // namespace platform::atsui
