// A paragraph of mixed scripts laid out with HarfBuzz, ICU and cairo used
// directly, as a program without the font services would: ICU's bidi runs cut
// where the face changes (the primary face where it has the character, else
// a fallback face fontconfig offers for it, as transient font matching picks
// them), each run shaped once, broken greedily at ICU's line break
// opportunities by the advances, each line reordered by ICU and drawn with one
// cairo_show_glyphs per face stretch. The floor of the mixed-script
// benchmarks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <cairo.h>
#include <hb.h>
#include <unicode/ubidi.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "direct_paragraph.h"

namespace bench {

class MixedDirectParagraph {
 public:
  // The primary face from fontFile (its family asked of fontconfig for
  // fallbacks) at size points.
  MixedDirectParagraph(const char* fontFile, double size);
  MixedDirectParagraph(const MixedDirectParagraph&) = delete;
  MixedDirectParagraph& operator=(const MixedDirectParagraph&) = delete;
  ~MixedDirectParagraph();

  bool valid() const { return !faces_.empty() && bidi_ != nullptr; }

  void lay(const std::u16string& text, double width);
  const std::vector<DirectLine>& lines() const { return lines_; }

  // Line i drawn with its baseline at y + (i % linesPerCanvas) * lineHeight.
  void draw(cairo_t* cairo, double x, double y, double lineHeight, size_t linesPerCanvas);

 private:
  struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    cairo_font_face_t* cairo = nullptr;
  };
  struct Glyph {
    unsigned id;
    size_t cluster;
    double advance;
    double xOffset;
    double yOffset;
  };
  // A stretch of one face and direction, its glyphs in visual order.
  struct Item {
    size_t start, end;
    size_t face;
    bool rightToLeft;
    size_t firstGlyph, endGlyph;
  };

  bool addFace(const char* file);
  size_t faceOfFile(const std::string& file);
  size_t faceFor(char32_t character, size_t previous);
  void drawRun(cairo_t* cairo, size_t start, size_t end, bool rightToLeft, double* pen, double y);
  void flush(cairo_t* cairo);

  double size_;
  std::string family_;
  FT_Library library_ = nullptr;
  std::vector<Face> faces_;
  std::map<std::string, size_t> files_;
  std::map<char32_t, size_t> fallbacks_;
  hb_buffer_t* buffer_ = nullptr;
  UBiDi* bidi_ = nullptr;
  UBiDi* lineBidi_ = nullptr;
  std::vector<Item> items_;  // logical order
  std::vector<Glyph> glyphs_;
  std::vector<DirectLine> lines_;
  std::vector<cairo_glyph_t> pending_;
  size_t pendingFace_ = 0;
};

}  // namespace bench
