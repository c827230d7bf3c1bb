// One line of text in one style, laid out by the plugin's text layout class,
// measured, and drawn into a host surface: the pieces of the specimen sheet.
#pragma once

#include <host/graphics.h>
#include <host/host.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fontdemo {

struct TextLook {
  int32_t font;
  double size;
  uint32_t rgb = 0x000000;
  bool fallback = true;  // transient font matching
  // 0: the whole text; else only the part that fits in this many points,
  // cut where BreakLine would break the line.
  double width = 0;
  // Values on the font's variation axes, by tag; none: the font's defaults.
  std::vector<std::pair<std::string, double>> variations = {};
};

class DrawnText {
 public:
  DrawnText(host::Runtime& runtime, const std::string& text, const TextLook& look);

  // Typographic extent from the origin, in points, of the part drawn.
  double width() const { return after_ - before_; }
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }

  // The line's origin (start of the baseline) at (x, baseline), y up.
  void draw(const host::Graphics& graphics, double x, double baseline);

 private:
  host::Object style_, layout_;
  int32_t length_;
  double before_ = 0, after_ = 0, ascent_ = 0, descent_ = 0;
};

}  // namespace fontdemo
