/*
 * Shapes the paragraph once with HarfBuzz, turns the glyph advances into a pen position for each
 * UTF-16 offset, and cuts lines by subtracting those positions, so no line is shaped again. lay
 * fills the glyph and line lists that draw and inkExtents read, and it needs a font that opened.
 * breakGreedily works from text and pen positions alone, so a layout using several fonts can share
 * it.
 */
#include "direct_paragraph.h"

#include <algorithm>

#include <cairo-ft.h>
#include <hb-ft.h>
#include <unicode/ubrk.h>

namespace bench {
namespace {

bool hangs(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

}  // namespace

std::vector<DirectLine> breakGreedily(const std::u16string& text, const std::vector<double>& penAt,
                                      double width) {
  std::vector<DirectLine> lines;
  UErrorCode error = U_ZERO_ERROR;
  UBreakIterator* breaks =
      ubrk_open(UBRK_LINE, "", text.data(), static_cast<int32_t>(text.size()), &error);
  if (U_FAILURE(error)) return lines;
  size_t start = 0, fitting = 0;
  double fittingWidth = 0;
  // Trailing spaces are left out of the measure, so they cannot push a line over the width. A line
  // of nothing but spaces stops at start and measures 0.
  const auto inkWidth = [&](size_t end) {
    size_t ink = end;
    while (ink > start && hangs(text[ink - 1])) --ink;
    return penAt[ink] - penAt[start];
  };
  for (int32_t next = ubrk_following(breaks, 0); next != UBRK_DONE; next = ubrk_next(breaks)) {
    const size_t end = static_cast<size_t>(next);
    const double lineWidth = inkWidth(end);
    // With characters 10 wide, "ab cd" at width 25 has breaks at 3 and 5. Offset 3 measures 20 and
    // fits; offset 5 measures 50, so [0, 3) is stored and the next line starts at 3. The second
    // condition keeps a first word that is too wide from producing an empty line before it.
    if (lineWidth > width && fitting > start) {
      lines.push_back({start, fitting, fittingWidth});
      start = fitting;
    }
    fitting = end;
    // Measured again because start may just have moved.
    fittingWidth = inkWidth(end);
  }
  if (start < text.size()) lines.push_back({start, text.size(), inkWidth(text.size())});
  ubrk_close(breaks);
  return lines;
}

DirectParagraph::DirectParagraph(const char* fontFile, double size) : size_(size) {
  // An early return leaves the later pointers null, which valid() reports and the destructor
  // checks for.
  if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, fontFile, 0, &ftFace_) != 0) {
    return;
  }
  // HarfBuzz's own tables and metrics, at the font's units.
  hb_face_t* face = hb_ft_face_create_referenced(ftFace_);
  font_ = hb_font_create(face);
  hb_face_destroy(face);
  const int upem = static_cast<int>(ftFace_->units_per_EM);
  // Positions come back in font units; lay scales them, so 1024 units of 2048 at size 12 become 6.
  hb_font_set_scale(font_, upem, upem);
  buffer_ = hb_buffer_create();
  cairoFace_ = cairo_ft_font_face_create_for_ft_face(ftFace_, 0);
}

DirectParagraph::~DirectParagraph() {
  if (cairoFace_ != nullptr) cairo_font_face_destroy(cairoFace_);
  if (buffer_ != nullptr) hb_buffer_destroy(buffer_);
  if (font_ != nullptr) hb_font_destroy(font_);
  if (ftFace_ != nullptr) FT_Done_Face(ftFace_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

void DirectParagraph::lay(const std::u16string& text, double width) {
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(font_, buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  const double scale = size_ / ftFace_->units_per_EM;
  glyphs_.clear();
  double x = 0;
  for (unsigned i = 0; i < count; ++i) {
    const double advance = positions[i].x_advance * scale;
    glyphs_.push_back({infos[i].codepoint, infos[i].cluster, x, advance,
                       positions[i].x_offset * scale, positions[i].y_offset * scale});
    x += advance;
  }
  // The pen position at each offset, for the widths of candidate lines.
  std::vector<double> penAt(text.size() + 1, x);
  // Going backwards lets the first glyph of a cluster win. Offsets inside a ligature still hold
  // the total width, and the next pass lowers them to the following cluster's position: 0, 10, 35,
  // 25, 35 becomes 0, 10, 25, 25, 35.
  for (size_t i = glyphs_.size(); i-- > 0;) penAt[glyphs_[i].cluster] = glyphs_[i].x;
  for (size_t i = text.size(); i-- > 0;) penAt[i] = std::min(penAt[i], penAt[i + 1]);

  lines_ = breakGreedily(text, penAt, width);
}

cairo_text_extents_t DirectParagraph::inkExtents(cairo_t* cairo) const {
  cairo_set_font_face(cairo, cairoFace_);
  cairo_set_font_size(cairo, size_);
  std::vector<cairo_glyph_t> placed;
  for (const Glyph& g : glyphs_) placed.push_back({g.id, g.x + g.xOffset, -g.yOffset});
  cairo_text_extents_t extents{};
  cairo_glyph_extents(cairo, placed.data(), static_cast<int>(placed.size()), &extents);
  return extents;
}

void DirectParagraph::draw(cairo_t* cairo, double x, double top, double lineHeight,
                           size_t linesPerCanvas) const {
  cairo_set_font_face(cairo, cairoFace_);
  cairo_set_font_size(cairo, size_);
  std::vector<cairo_glyph_t> drawn;
  size_t glyph = 0, index = 0;
  for (const DirectLine& line : lines_) {
    const double y = top + static_cast<double>(index++ % linesPerCanvas) * lineHeight;
    drawn.clear();
    while (glyph < glyphs_.size() && glyphs_[glyph].cluster < line.start) ++glyph;
    // Glyph positions count from the paragraph's start, so this is subtracted to bring each line
    // back to x.
    const double lineStartX = glyph < glyphs_.size() ? glyphs_[glyph].x : 0;
    for (; glyph < glyphs_.size() && glyphs_[glyph].cluster < line.end; ++glyph) {
      const Glyph& g = glyphs_[glyph];
      drawn.push_back({g.id, x + g.x - lineStartX + g.xOffset, y - g.yOffset});
    }
    cairo_show_glyphs(cairo, drawn.data(), static_cast<int>(drawn.size()));
  }
}

}  // namespace bench
