/*
 * Builds a Quartz context in a fixed order: the state and the flip are in place before
 * registerContext hands out a reference.
 */
#include "quartz/surface_context.h"

#include "quartz/context_registry.h"
#include "quartz/context_state.h"

namespace platform::quartz {

CGContextRef contextOverSurface(cairo_surface_t* surface, double height) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cairo = cairo_create(surface);
  cairo_surface_destroy(surface);  // the cairo context holds it
  if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS || !attachContextState(cairo)) {
    cairo_destroy(cairo);
    return nullptr;
  }
  flipToQuartzSpace(cairo, height);
  return registerContext(cairo);
}

// The translation must come before the scale: at height 100, user y 0 maps to 100 and y 100 to 0.
void flipToQuartzSpace(cairo_t* cairo, double height) {
  cairo_translate(cairo, 0, height);
  cairo_scale(cairo, 1, -1);
}

}  // namespace platform::quartz
