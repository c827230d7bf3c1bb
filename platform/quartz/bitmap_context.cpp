// Creating bitmap contexts, and their retain counts.
#include <QuartzBitmapContext.h>

#include <PlatformTestControls.h>

#include "quartz/context_registry.h"
#include "quartz/surface_context.h"

namespace {

// cairo's largest image side.
constexpr int kLargestSide = 32767;

bool validSide(int side) {
  return side > 0 && side <= kLargestSide;
}

void paintBackground(cairo_t* cairo, const float* rgba) {
  // The save and restore pair keeps this operator and source from leaking into later drawing on
  // the context.
  cairo_save(cairo);
  // SOURCE replaces the pixels, alpha included, instead of blending over them: a background of 1,
  // 0, 0, 0.5 leaves half-transparent red.
  cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cairo, rgba[0], rgba[1], rgba[2], rgba[3]);
  cairo_paint(cairo);
  cairo_restore(cairo);
}

}  // namespace

extern "C" CGContextRef PlatformCreateBitmapContext(int width, int height,
                                                    const float* rgbaBackgroundOrNull) {
  if (PlatformForcedStatus("PlatformCreateBitmapContext") != noErr) return nullptr;
  if (!validSide(width) || !validSide(height)) return nullptr;

  CGContextRef context = platform::quartz::contextOverSurface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), height);
  // A new image surface is already transparent.
  if (context != nullptr && rgbaBackgroundOrNull != nullptr) {
    // The lease holds a cairo reference of its own for the painting and gives it back at the end
    // of this block, before the context is returned.
    platform::quartz::ContextLease lease(context);
    paintBackground(lease.cairo(), rgbaBackgroundOrNull);
  }
  return context;
}

extern "C" CGContextRef CGContextRetain(CGContextRef c) {
  if (PlatformForcedStatus("CGContextRetain") != noErr) return nullptr;
  // A reference that is not live gives NULL, so the result shows whether a retain was taken.
  return platform::quartz::retainContext(c) ? c : nullptr;
}

extern "C" void CGContextRelease(CGContextRef c) {
  platform::quartz::releaseContext(c);
}
