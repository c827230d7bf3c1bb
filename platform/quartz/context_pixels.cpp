// Reading a bitmap context's pixels back: as a PNG file, or one at a time.
#include <QuartzBitmapContext.h>

#include <PlatformTestControls.h>

#include <cstdint>

#include "quartz/context_registry.h"

namespace {

// Pixels drawn so far, made visible to direct reads.
cairo_surface_t* flushedSurfaceOf(cairo_t* cairo) {
  cairo_surface_t* surface = cairo_get_target(cairo);
  cairo_surface_flush(surface);
  return surface;
}

// ARGB32 is premultiplied: undo it so that colours read back as drawn.
void unpremultiply(uint32_t argb, float rgba[4]) {
  const float alpha = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
  for (int channel = 0; channel < 3; ++channel) {
    const float value = static_cast<float>((argb >> (16 - 8 * channel)) & 0xFF) / 255.0f;
    rgba[channel] = alpha > 0 ? value / alpha : 0;
  }
  rgba[3] = alpha;
}

}  // namespace

extern "C" OSStatus PlatformWriteContextPNG(CGContextRef context, const char* path) {
  if (OSStatus forced = PlatformForcedStatus("PlatformWriteContextPNG")) return forced;
  platform::quartz::ContextLease lease(context);
  if (!lease || path == nullptr) return paramErr;
  const cairo_status_t written = cairo_surface_write_to_png(flushedSurfaceOf(lease.cairo()), path);
  return written == CAIRO_STATUS_SUCCESS ? OSStatus{noErr} : OSStatus{ioErr};
}

extern "C" OSStatus PlatformReadContextPixel(CGContextRef context, int x, int y, float rgba[4]) {
  if (OSStatus forced = PlatformForcedStatus("PlatformReadContextPixel")) return forced;
  platform::quartz::ContextLease lease(context);
  if (!lease || rgba == nullptr) return paramErr;
  cairo_surface_t* surface = flushedSurfaceOf(lease.cairo());
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (x < 0 || x >= width || y < 0 || y >= height) return paramErr;

  // Device rows run top down; Quartz rows bottom up.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) +
      static_cast<ptrdiff_t>(height - 1 - y) * cairo_image_surface_get_stride(surface);
  unpremultiply(reinterpret_cast<const uint32_t*>(row)[x], rgba);
  return noErr;
}
