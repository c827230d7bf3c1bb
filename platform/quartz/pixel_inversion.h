// Inverting the colour of pixels in place, so that doing it twice gives the
// very same pixels back: what inverting highlights need.
#pragma once

#include <cairo.h>

namespace platform::quartz {

// Inverts red, green and blue of every pixel of the context's image whose
// centre lies inside the current path (non-zero winding), keeping its alpha;
// the path is then cleared, as by a fill. Pixels are either inverted wholly or
// not at all, so a second call with the same path restores them exactly.
// Nothing happens on a surface other than an ARGB32 or RGB24 image.
void invertPixelsInPath(cairo_t* cairo);

}  // namespace platform::quartz
