/*
 * Loads PNG files through cairo into one pixel format and measures how far two images differ in
 * ink. Reading normalises the pixels, ink reduces one to its darkness over white, and the
 * comparison averages those values block by block.
 */
#include "png_image.h"

#include <cairo.h>

#include <cstdlib>

namespace fontdemo_test {

PngImage PngImage::read(const std::string& path) {
  PngImage image;
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    // Whatever the file's own format, as 32-bit ARGB.
    image.width = cairo_image_surface_get_width(png);
    image.height = cairo_image_surface_get_height(png);
    cairo_surface_t* argb =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cairo = cairo_create(argb);
    // Painting onto the new, fully transparent surface converts the pixels and leaves their values
    // otherwise unchanged.
    cairo_set_source_surface(cairo, png, 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    for (int y = 0; y < image.height; ++y) {
      // Rows lie stride bytes apart, which may exceed the width, so they are copied one by one.
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
      image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(png);
  return image;
}

int PngImage::ink(int x, int y) const {
  const uint32_t p = pixels[y * width + x];
  const int alpha = p >> 24;
  // Over white: a premultiplied channel c shows as c + (255 - alpha).
  const int green = (p >> 8) & 0xFF;
  return 255 - (green + 255 - alpha);
}

// Signed differences cancel within a block: +100 and -100 in one block give 0, but count as 100
// each when block is 1. Pixels that do not fill a last block are ignored, and at least one whole
// block must fit.
double meanInkDifference(const PngImage& a, const PngImage& b, int block) {
  double total = 0;
  int blocks = 0;
  for (int top = 0; top + block <= a.height; top += block) {
    for (int left = 0; left + block <= a.width; left += block) {
      int difference = 0;
      for (int y = top; y < top + block; ++y) {
        for (int x = left; x < left + block; ++x) difference += a.ink(x, y) - b.ink(x, y);
      }
      total += std::abs(difference) / static_cast<double>(block * block);
      ++blocks;
    }
  }
  return total / blocks;
}

}  // namespace fontdemo_test
