// Creating bitmap contexts, and their retain counts.
#include <QuartzBitmapContext.h>

#include <PlatformTestControls.h>

#include "quartz/context_registry.h"
#include "quartz/context_state.h"

namespace {

// cairo's largest image side.
constexpr int kLargestSide = 32767;

bool validSide(int side) {
  return side > 0 && side <= kLargestSide;
}

void paintBackground(cairo_t* cairo, const float* rgba) {
  cairo_save(cairo);
  cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cairo, rgba[0], rgba[1], rgba[2], rgba[3]);
  cairo_paint(cairo);
  cairo_restore(cairo);
}

// Quartz device space: origin at the lower-left corner, y up.
void flipToQuartzSpace(cairo_t* cairo, int height) {
  cairo_translate(cairo, 0, height);
  cairo_scale(cairo, 1, -1);
}

}  // namespace

extern "C" CGContextRef PlatformCreateBitmapContext(int width, int height,
                                                    const float* rgbaBackgroundOrNull) {
  if (PlatformForcedStatus("PlatformCreateBitmapContext") != noErr) return nullptr;
  if (!validSide(width) || !validSide(height)) return nullptr;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  cairo_surface_destroy(surface);  // the cairo context holds it
  if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS || !platform::quartz::attachContextState(cairo)) {
    cairo_destroy(cairo);
    return nullptr;
  }
  // A new image surface is already transparent.
  if (rgbaBackgroundOrNull != nullptr) paintBackground(cairo, rgbaBackgroundOrNull);
  flipToQuartzSpace(cairo, height);
  return platform::quartz::registerContext(cairo);
}

extern "C" CGContextRef CGContextRetain(CGContextRef c) {
  if (PlatformForcedStatus("CGContextRetain") != noErr) return nullptr;
  return platform::quartz::retainContext(c) ? c : nullptr;
}

extern "C" void CGContextRelease(CGContextRef c) {
  platform::quartz::releaseContext(c);
}
