// The same paragraph laid out by Pango (pango-cairo on an image surface, the
// resolution 72 dpi so that a point is a pixel as in a bitmap context): one
// layout at the width, each line measured and drawn with
// pango_cairo_show_layout_line.
#pragma once

#include <string>

#include <cairo.h>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace bench {

class PangoParagraph {
 public:
  // family: a fontconfig family name, at size points.
  PangoParagraph(const char* family, double size);
  PangoParagraph(const PangoParagraph&) = delete;
  PangoParagraph& operator=(const PangoParagraph&) = delete;
  ~PangoParagraph();

  // utf8 wrapped at width points; the layout's lines once measured.
  void lay(const std::string& utf8, double width);
  int lineCount() const;

  // Line i drawn with its baseline at y + (i % linesPerCanvas) * lineHeight,
  // each measured first (its logical extents).
  void draw(cairo_t* cairo, double x, double top, double lineHeight, size_t linesPerCanvas);

 private:
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
};

}  // namespace bench
