// A paragraph laid out with HarfBuzz, ICU and cairo used directly, as a
// program without the font services would: shaped once, broken greedily at
// ICU's line break opportunities by the glyph advances (trailing spaces
// hanging past the width), each line drawn with cairo_show_glyphs. The
// baseline the benchmarks of the services compare against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>
#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace bench {

struct DirectLine {
  size_t start;  // UTF-16 offsets of the paragraph
  size_t end;
  double width;  // points, without the hanging spaces
};

// The lines of text broken greedily at ICU's line break opportunities, where
// penAt[i] is the pen position before offset i (text.size() + 1 entries).
std::vector<DirectLine> breakGreedily(const std::u16string& text, const std::vector<double>& penAt,
                                      double width);

class DirectParagraph {
 public:
  // The font file at size points; valid() tells whether it opened.
  DirectParagraph(const char* fontFile, double size);
  DirectParagraph(const DirectParagraph&) = delete;
  DirectParagraph& operator=(const DirectParagraph&) = delete;
  ~DirectParagraph();

  bool valid() const { return font_ != nullptr && cairoFace_ != nullptr; }

  // Shapes text and breaks it into lines no wider than width; a word wider
  // than the line gets a line of its own.
  void lay(const std::u16string& text, double width);
  const std::vector<DirectLine>& lines() const { return lines_; }

  // The ink extents cairo gives the whole text laid out as one line from
  // the origin, in cairo's user space.
  cairo_text_extents_t inkExtents(cairo_t* cairo) const;

  // Every line drawn, the first baseline at (x, top), lineHeight apart
  // downward in cairo's user space; after linesPerCanvas lines the next one
  // goes to the top again.
  void draw(cairo_t* cairo, double x, double top, double lineHeight,
            size_t linesPerCanvas = SIZE_MAX) const;

 private:
  struct Glyph {
    unsigned id;
    size_t cluster;
    double x;  // pen position before the glyph, from the paragraph's start
    double advance;
    double xOffset;
    double yOffset;
  };

  double size_;
  FT_Library library_ = nullptr;
  FT_Face ftFace_ = nullptr;
  hb_font_t* font_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
  std::vector<Glyph> glyphs_;  // logical order (left to right text)
  std::vector<DirectLine> lines_;
};

}  // namespace bench
