/*
 * Lays out one UTF-8 paragraph in a single reusable PangoLayout and draws its lines on a fixed
 * grid of rows. The constructor settles font and wrapping, lay() sets width and text and forces
 * the line breaking, and lineCount() and draw() read that same layout, so lay() has to come first.
 */
#include "pango_paragraph.h"

#include <pango/pangocairo.h>

namespace bench {

PangoParagraph::PangoParagraph(const char* family, double size) {
  fontMap_ = pango_cairo_font_map_new();
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 72);
  context_ = pango_font_map_create_context(fontMap_);
  layout_ = pango_layout_new(context_);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family);
  // Pango sizes are in units of 1/1024: 12 pt becomes 12288.
  pango_font_description_set_size(font, static_cast<int>(size * PANGO_SCALE));
  pango_layout_set_font_description(layout_, font);
  pango_font_description_free(font);
  pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
}

PangoParagraph::~PangoParagraph() {
  g_object_unref(layout_);
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

void PangoParagraph::lay(const std::string& utf8, double width) {
  pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
  // Pango breaks lines lazily; asking for the count puts that cost inside lay().
  pango_layout_get_line_count(layout_);  // the lines broken now
}

int PangoParagraph::lineCount() const {
  return pango_layout_get_line_count(layout_);
}

void PangoParagraph::draw(cairo_t* cairo, double x, double top, double lineHeight,
                          size_t linesPerCanvas) {
  size_t index = 0;
  // The list belongs to the layout and must not be freed or changed.
  for (GSList* line = pango_layout_get_lines_readonly(layout_); line != nullptr;
       line = line->next) {
    auto* layoutLine = static_cast<PangoLayoutLine*>(line->data);
    PangoRectangle logical;
    pango_layout_line_get_extents(layoutLine, nullptr, &logical);
    cairo_move_to(cairo, x, top + static_cast<double>(index++ % linesPerCanvas) * lineHeight);
    pango_cairo_show_layout_line(cairo, layoutLine);
  }
}

}  // namespace bench
