// A Quartz context over a cairo surface of any kind: image, PDF or SVG.
#pragma once

#include <cairo.h>

#include <ApplicationServices/CGContext.h>

namespace platform::quartz {

// Takes over the caller's reference to the surface. The context's user space
// starts as Quartz device space: origin at the lower-left corner of a surface
// `height` units high, y up. NULL, with the surface given up, when cairo
// refuses the surface or runs out of memory.
CGContextRef contextOverSurface(cairo_surface_t* surface, double height);

// Quartz device space for a surface `height` units high, from cairo's y-down
// device space.
void flipToQuartzSpace(cairo_t* cairo, double height);

}  // namespace platform::quartz
