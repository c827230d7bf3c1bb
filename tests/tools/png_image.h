// A PNG file's pixels, read with cairo, for comparing images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontdemo_test {

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // premultiplied ARGB, rows from the top

  // An empty image when the file is not a readable PNG.
  static PngImage read(const std::string& path);

  uint8_t alpha(int x, int y) const { return pixels[y * width + x] >> 24; }
  // 0 (white or transparent) ... 255 (black): how much the pixel is inked.
  int ink(int x, int y) const;
};

// The mean of |ink a - ink b| over blocks of block x block pixels, for images
// of one size: blocks of a point's pixels compare where two rasterisers put
// ink without counting how each anti-aliases the edges.
double meanInkDifference(const PngImage& a, const PngImage& b, int block = 1);

}  // namespace fontdemo_test
