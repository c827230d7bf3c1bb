// Drawing done by cairo and FreeType directly, with glyphs shaped by
// HarfBuzz read directly: the references the platform's drawing is compared
// with, pixel by pixel. Coordinates are Quartz's: y up from the bottom row.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <QuartzBitmapContext.h>

#include "harfbuzz_oracle.h"

namespace atsui_test {

constexpr int kCanvasWidth = 320, kCanvasHeight = 200;

using Rgba = std::array<float, 4>;

// A context's pixels, rows from the bottom as Quartz counts them.
struct Pixels {
  std::vector<Rgba> rgba = std::vector<Rgba>(kCanvasWidth * kCanvasHeight);
  Rgba& at(int x, int y) { return rgba[static_cast<size_t>(y) * kCanvasWidth + x]; }
  const Rgba& at(int x, int y) const { return rgba[static_cast<size_t>(y) * kCanvasWidth + x]; }
};

inline Pixels readPixels(CGContextRef context) {
  Pixels pixels;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      EXPECT_EQ(PlatformReadContextPixel(context, x, y, pixels.at(x, y).data()), noErr);
    }
  }
  return pixels;
}

inline float largestDifference(const Rgba& a, const Rgba& b) {
  float largest = 0;
  for (int channel = 0; channel < 4; ++channel) {
    largest = std::max(largest, std::fabs(a[channel] - b[channel]));
  }
  return largest;
}

inline float largestDifference(const Pixels& a, const Pixels& b) {
  float largest = 0;
  for (size_t index = 0; index < a.rgba.size(); ++index) {
    largest = std::max(largest, largestDifference(a.rgba[index], b.rgba[index]));
  }
  return largest;
}

// What a font file's tables say of its strokes, in font units.
struct StrokeTables {
  double unitsPerEm;
  double underlinePosition, underlineThickness;  // post: the top, negative below
  double strikeoutPosition, strikeoutSize;       // OS/2: the top
};

struct TextPlacement {
  double scaleX = 1;
  double skew = 0;
  double before = 0;  // points
  double after = 0;
};

// A white image that glyphs and rectangles are drawn into, opaque.
class CairoCanvas {
 public:
  CairoCanvas()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvasWidth, kCanvasHeight)),
        cairo_(cairo_create(surface_)) {
    cairo_set_source_rgb(cairo_, 1, 1, 1);
    cairo_paint(cairo_);
  }
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;
  ~CairoCanvas() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
    for (cairo_font_face_t* face : faces_) cairo_font_face_destroy(face);
  }

  StrokeTables strokeTables(const char* file) {
    FT_Face face = open(file).second;
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    EXPECT_TRUE(post != nullptr && os2 != nullptr) << file;
    return {static_cast<double>(face->units_per_EM), static_cast<double>(post->underlinePosition),
            static_cast<double>(post->underlineThickness),
            static_cast<double>(os2->yStrikeoutPosition), static_cast<double>(os2->yStrikeoutSize)};
  }

  // The text shaped by HarfBuzz alone with its line origin at (x, y), its
  // glyphs and advances scaled along the line by placement.scaleX, the
  // glyphs leaning right by placement.skew of their height, and
  // placement.before and placement.after added around each glyph; the pen
  // position after it.
  double showText(const char* file, const std::u16string& text, double size, double x, double y,
                  const Rgba& colour = {0, 0, 0, 1}, const TextPlacement& placement = {}) {
    std::vector<cairo_glyph_t> glyphs;
    double penX = x;
    for (const OracleGlyph& glyph : Shaper(file, size).shape(text)) {
      penX += placement.before;
      glyphs.push_back({glyph.glyph, penX + glyph.xOffset * placement.scaleX,
                        (kCanvasHeight - y) - glyph.yOffset});
      penX += glyph.advance * placement.scaleX + placement.after;
    }
    cairo_save(cairo_);
    selectFont(file, size, colour, placement);
    cairo_show_glyphs(cairo_, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cairo_);
    return penX;
  }

  // The text shaped by HarfBuzz alone down a vertical line from (x, y), its
  // glyphs upright; the pen's distance down the line after it.
  double showTextDown(const char* file, const std::u16string& text, double size, double x,
                      double y) {
    std::vector<cairo_glyph_t> glyphs;
    double down = 0;
    for (const OracleGlyph& glyph : Shaper(file, size).shapeDown(text)) {
      glyphs.push_back(
          {glyph.glyph, x + glyph.xOffset, (kCanvasHeight - y) + down - glyph.yOffset});
      down += glyph.advance;
    }
    cairo_save(cairo_);
    selectFont(file, size);
    cairo_show_glyphs(cairo_, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cairo_);
    return down;
  }

  // The text shaped by HarfBuzz alone along its line, the line turned a
  // quarter clockwise to run down from (x, y), its baseline rise (points,
  // y up in the turned line) from the vertical line; the pen's distance down
  // the line after it.
  double showTextSideways(const char* file, const std::u16string& text, double size, double x,
                          double y, double rise) {
    cairo_save(cairo_);
    cairo_translate(cairo_, x, kCanvasHeight - y);
    cairo_rotate(cairo_, M_PI / 2);
    const double along = showText(file, text, size, 0, kCanvasHeight + rise);
    cairo_restore(cairo_);
    return along;
  }

  // The rectangle between left and right, bottom and top (y up).
  void fillRect(double left, double bottom, double right, double top,
                const Rgba& colour = {0, 0, 0, 1}) {
    cairo_set_source_rgba(cairo_, colour[0], colour[1], colour[2], colour[3]);
    cairo_rectangle(cairo_, left, kCanvasHeight - top, right - left, top - bottom);
    cairo_fill(cairo_);
  }

  Pixels pixels() {
    cairo_surface_flush(surface_);
    Pixels pixels;
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int row = 0; row < kCanvasHeight; ++row) {
      const auto* words = reinterpret_cast<const uint32_t*>(data + row * stride);
      for (int column = 0; column < kCanvasWidth; ++column) {
        // Opaque: no unpremultiplying needed.
        const uint32_t word = words[column];
        pixels.at(column, kCanvasHeight - 1 - row) = {
            ((word >> 16) & 0xFF) / 255.0f, ((word >> 8) & 0xFF) / 255.0f, (word & 0xFF) / 255.0f,
            (word >> 24) / 255.0f};
      }
    }
    return pixels;
  }

 private:
  void selectFont(const char* file, double size, const Rgba& colour = {0, 0, 0, 1},
                  const TextPlacement& placement = {}) {
    cairo_set_source_rgba(cairo_, colour[0], colour[1], colour[2], colour[3]);
    cairo_set_font_face(cairo_, open(file).first);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, size * placement.scaleX, 0, -placement.skew * size, size, 0, 0);
    cairo_set_font_matrix(cairo_, &matrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cairo_, options);
    cairo_font_options_destroy(options);
  }

  std::pair<cairo_font_face_t*, FT_Face> open(const char* file) {
    for (size_t index = 0; index < files_.size(); ++index) {
      if (files_[index] == file) return {faces_[index], ftFaces_[index]};
    }
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library(), file, 0, &face), 0) << file;
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The FreeType face lives as long as cairo keeps the font face.
    static const cairo_user_data_key_t kFaceKey{};
    cairo_font_face_set_user_data(cairoFace, &kFaceKey, face,
                                  [](void* ft) { FT_Done_Face(static_cast<FT_Face>(ft)); });
    files_.push_back(file);
    ftFaces_.push_back(face);
    faces_.push_back(cairoFace);
    return {cairoFace, face};
  }

  // Never done: cairo may let go of its faces at any later time.
  static FT_Library library() {
    static FT_Library const shared = [] {
      FT_Library made = nullptr;
      EXPECT_EQ(FT_Init_FreeType(&made), 0);
      return made;
    }();
    return shared;
  }

  cairo_surface_t* surface_;
  cairo_t* cairo_;
  std::vector<std::string> files_;
  std::vector<FT_Face> ftFaces_;
  std::vector<cairo_font_face_t*> faces_;
};

}  // namespace atsui_test
