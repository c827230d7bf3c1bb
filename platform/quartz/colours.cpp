// Colours and the device RGB colour space, as retain-counted values.
#include "quartz/colours.h"

#include <array>

#include <PlatformTestControls.h>

#include "quartz/retained_objects.h"

namespace platform::quartz {
namespace {

struct ColourSpace {
  size_t components;  // alpha not counted
};
constexpr ColourSpace kDeviceRGB{3};

struct Colour {
  CGColorSpaceRef space;  // retained by the colour
  // Red, green, blue, alpha, in that order; alpha is last.
  std::array<CGFloat, 4> components;
};

// Never destroyed: colours may be released by other static destructors.
RetainedObjects<CGColorSpaceRef, ColourSpace>& spaces() {
  static auto* const registry = new RetainedObjects<CGColorSpaceRef, ColourSpace>(
      ats::handle_ranges::kColourSpaces, "CGColorSpace");
  return *registry;
}

// Kept for the life of the process like spaces(), because the last release of a colour goes on to
// use both stores.
RetainedObjects<CGColorRef, Colour>& colours() {
  static auto* const registry =
      new RetainedObjects<CGColorRef, Colour>(ats::handle_ranges::kColours, "CGColor");
  return *registry;
}

}  // namespace

std::optional<ColourComponents> colourComponents(CGColorRef colour) {
  std::optional<ColourComponents> found;
  // The callback copies the components out, so the result stays valid after the colour is
  // released; without a live colour it does not run and the result stays empty.
  colours().read(colour, [&](const Colour& live) {
    const auto& [red, green, blue, alpha] = live.components;
    found = ColourComponents{red, green, blue, alpha};
  });
  return found;
}

bool isLiveColour(CGColorRef colour) {
  return colours().read(colour, [](const Colour&) {});
}

}  // namespace platform::quartz

using platform::quartz::Colour;
using platform::quartz::colours;
using platform::quartz::ColourSpace;
using platform::quartz::spaces;

extern "C" {

CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void) {
  if (PlatformForcedStatus("CGColorSpaceCreateDeviceRGB") != noErr) return nullptr;
  return spaces().add(platform::quartz::kDeviceRGB);
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) {
  return spaces().retain(space) ? space : nullptr;
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
  spaces().release(space);
}

// Gives 3 for a live space, while CGColorGetNumberOfComponents gives 4 because it counts alpha; 0
// when the space is not live.
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) {
  size_t count = 0;
  spaces().read(space, [&](const ColourSpace& live) { count = live.components; });
  return count;
}

CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat components[]) {
  if (PlatformForcedStatus("CGColorCreate") != noErr) return nullptr;
  // The NULL check comes first so that a refused call leaves no retain behind. The retain both
  // rejects a dead space and gives the colour its own hold on it.
  if (components == nullptr || CGColorSpaceRetain(space) == nullptr) return nullptr;
  Colour colour{space, {}};
  // Every space here has the device RGB components, plus alpha.
  for (size_t index = 0; index < colour.components.size(); ++index) {
    // The caller's array must hold four values; no length is passed to check it against.
    colour.components[index] = components[index];
  }
  CGColorRef created = colours().add(colour);
  // No colour took over the retain made above, so it is given back here.
  if (created == nullptr) CGColorSpaceRelease(space);
  return created;
}

CGColorRef CGColorRetain(CGColorRef color) {
  return colours().retain(color) ? color : nullptr;
}

void CGColorRelease(CGColorRef color) {
  // Only the last release yields the stored colour, and with it the one retain on the space that
  // CGColorCreate took.
  if (std::optional<Colour> dying = colours().release(color)) CGColorSpaceRelease(dying->space);
}

const CGFloat* CGColorGetComponents(CGColorRef color) {
  const CGFloat* components = nullptr;
  // The pointer leads into the stored colour, so the caller must keep the colour retained while
  // reading through it.
  colours().read(color, [&](const Colour& live) { components = live.components.data(); });
  return components;
}

size_t CGColorGetNumberOfComponents(CGColorRef color) {
  size_t count = 0;
  colours().read(color, [&](const Colour& live) { count = live.components.size(); });
  return count;
}

CGFloat CGColorGetAlpha(CGColorRef color) {
  CGFloat alpha = 0;
  // A colour that is not live also reads as 0, the same as a fully transparent one.
  colours().read(color, [&](const Colour& live) { alpha = live.components.back(); });
  return alpha;
}

CGColorSpaceRef CGColorGetColorSpace(CGColorRef color) {
  CGColorSpaceRef space = nullptr;
  // No retain is added: a caller that needs the space for longer than the colour must retain it.
  colours().read(color, [&](const Colour& live) { space = live.space; });
  return space;
}

}  // extern "C"
