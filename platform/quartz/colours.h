// What the platform's other services read of a Quartz colour: whether a
// reference is a live colour, and its red, green, blue and alpha.
#pragma once

#include <optional>

#include <ApplicationServices/CGColor.h>

namespace platform::quartz {

struct ColourComponents {
  CGFloat red, green, blue, alpha;
};

// nullopt when the colour is not live (NULL included).
std::optional<ColourComponents> colourComponents(CGColorRef colour);

bool isLiveColour(CGColorRef colour);

}  // namespace platform::quartz
