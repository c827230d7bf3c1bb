/*
 * Lays out left-to-right paragraphs of mixed scripts and draws them on a cairo context. lay cuts
 * the text into items of one direction and one face, shapes each item, and sums the advances per
 * UTF-16 offset so that breakGreedily can choose the lines. draw then asks ICU for each line's
 * visual runs, and drawRun queues glyphs in pending_ until flush hands them to cairo. Items,
 * glyphs and the bidi state from lay feed draw, so lay must come first. Opened faces and fallback
 * choices are kept across calls.
 */
#include "mixed_direct_paragraph.h"

#include <algorithm>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace bench {

MixedDirectParagraph::MixedDirectParagraph(const char* fontFile, double size) : size_(size) {
  // An early return leaves bidi_ null, which is how valid() reports a font that did not open.
  if (FT_Init_FreeType(&library_) != 0 || !addFace(fontFile)) return;
  files_[fontFile] = 0;
  family_ = faces_[0].ft->family_name != nullptr ? faces_[0].ft->family_name : "";
  buffer_ = hb_buffer_create();
  bidi_ = ubidi_open();
  lineBidi_ = ubidi_open();
}

MixedDirectParagraph::~MixedDirectParagraph() {
  if (lineBidi_ != nullptr) ubidi_close(lineBidi_);
  if (bidi_ != nullptr) ubidi_close(bidi_);
  if (buffer_ != nullptr) hb_buffer_destroy(buffer_);
  // Each face lets go of its cairo and HarfBuzz objects before its FT_Face, and the library goes
  // last because the faces belong to it.
  for (Face& face : faces_) {
    cairo_font_face_destroy(face.cairo);
    hb_font_destroy(face.hb);
    FT_Done_Face(face.ft);
  }
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

bool MixedDirectParagraph::addFace(const char* file) {
  Face face;
  if (FT_New_Face(library_, file, 0, &face.ft) != 0) return false;
  // The HarfBuzz face takes its own reference to the FT_Face, and the font takes one to the
  // HarfBuzz face, so the local reference can be dropped at once.
  hb_face_t* hbFace = hb_ft_face_create_referenced(face.ft);
  face.hb = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  const int upem = static_cast<int>(face.ft->units_per_EM);
  // Scaling to units per em makes shaping results come out in font units, which lay converts to
  // points: at 2048 units and size 12, an advance of 1024 becomes 6.
  hb_font_set_scale(face.hb, upem, upem);
  face.cairo = cairo_ft_font_face_create_for_ft_face(face.ft, 0);
  faces_.push_back(face);
  return true;
}

// The face of the file, opened on first use; 0 (the primary) when it cannot
// be opened.
size_t MixedDirectParagraph::faceOfFile(const std::string& file) {
  const auto opened = files_.find(file);
  if (opened != files_.end()) return opened->second;
  const size_t face = addFace(file.c_str()) ? faces_.size() - 1 : 0;
  // A failed open is remembered as 0 too, so the file is not tried again.
  files_[file] = face;
  return face;
}

// The primary face when it has the character; else the face before it
// (previous) for a space, a control or a mark, or when that fallback face
// has it too; else the face fontconfig offers for the family and the
// character (asked once per character). The fonts transient matching
// gives each character.
size_t MixedDirectParagraph::faceFor(char32_t character, size_t previous) {
  hb_codepoint_t glyph = 0;
  if (hb_font_get_nominal_glyph(faces_[0].hb, character, &glyph)) return 0;
  if (previous != 0) {
    const int8_t type = u_charType(static_cast<UChar32>(character));
    const bool staysWithPrevious = type == U_CONTROL_CHAR || type == U_SPACE_SEPARATOR ||
                                   type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK ||
                                   type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR;
    if (staysWithPrevious || hb_font_get_nominal_glyph(faces_[previous].hb, character, &glyph)) {
      return previous;
    }
  }
  const auto known = fallbacks_.find(character);
  if (known != fallbacks_.end()) return known->second;
  size_t face = 0;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, character);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_.c_str()));
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  // Candidates are taken in fontconfig's order until one gives a nonzero face; a file that maps to
  // the primary, or that could not be opened, lets the search go on.
  for (int index = 0; sorted != nullptr && index < sorted->nfont && face == 0; ++index) {
    FcCharSet* coverage = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetCharSet(sorted->fonts[index], FC_CHARSET, 0, &coverage) != FcResultMatch ||
        !FcCharSetHasChar(coverage, character) ||
        FcPatternGetString(sorted->fonts[index], FC_FILE, 0, &file) != FcResultMatch) {
      continue;
    }
    face = faceOfFile(reinterpret_cast<const char*>(file));
    // The opened face must confirm the character itself, since fontconfig's coverage alone does
    // not prove that HarfBuzz finds a glyph.
    if (face != 0 && !hb_font_get_nominal_glyph(faces_[face].hb, character, &glyph)) face = 0;
  }
  if (sorted != nullptr) FcFontSetDestroy(sorted);
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  // The answer 0 is stored as well, so a character without a fallback costs one sort, not one per
  // occurrence.
  fallbacks_[character] = face;
  return face;
}

void MixedDirectParagraph::lay(const std::u16string& text, double width) {
  items_.clear();
  glyphs_.clear();
  const auto length = static_cast<int32_t>(text.size());
  UErrorCode error = U_ZERO_ERROR;
  // ICU keeps a pointer to the text instead of copying it, and draw uses bidi_ again, so text
  // should stay alive and unchanged until drawing is done.
  ubidi_setPara(bidi_, text.data(), length, UBIDI_LTR, nullptr, &error);
  if (U_FAILURE(error)) return;
  // Items: each bidi run cut where the face changes.
  for (int32_t runStart = 0; runStart < length;) {
    UBiDiLevel level = 0;
    int32_t runEnd = 0;
    ubidi_getLogicalRun(bidi_, runStart, &runEnd, &level);
    int32_t index = runStart;
    while (index < runEnd) {
      const int32_t start = index;
      UChar32 character = 0;
      U16_NEXT(text.data(), index, runEnd, character);
      // The first character of a bidi run must open a new item even when the previous item ends
      // right there with the same face, because the direction may differ.
      const bool inRun =
          !items_.empty() && items_.back().end == static_cast<size_t>(start) && start > runStart;
      const size_t face = faceFor(static_cast<char32_t>(character), inRun ? items_.back().face : 0);
      const bool extends = inRun && items_.back().face == face;
      if (extends) {
        items_.back().end = static_cast<size_t>(index);
      } else {
        items_.push_back(
            {static_cast<size_t>(start), static_cast<size_t>(index), face, (level & 1) != 0, 0, 0});
      }
    }
    runStart = runEnd;
  }
  std::vector<double> advanceAt(text.size() + 1, 0);
  for (Item& item : items_) {
    const Face& face = faces_[item.face];
    hb_buffer_clear_contents(buffer_);
    // The whole text is passed with the item as a range, so shaping sees the neighbouring context
    // and clusters are offsets into the paragraph, comparable with line offsets.
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.data()), length,
                        static_cast<unsigned>(item.start), static_cast<int>(item.end - item.start));
    hb_buffer_set_direction(buffer_, item.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(face.hb, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    const double scale = size_ / face.ft->units_per_EM;
    item.firstGlyph = glyphs_.size();
    for (unsigned i = 0; i < count; ++i) {
      const double advance = positions[i].x_advance * scale;
      glyphs_.push_back({infos[i].codepoint, infos[i].cluster, advance,
                         positions[i].x_offset * scale, positions[i].y_offset * scale});
      // A cluster's whole advance lands on its first offset. A ligature of 12 points over offsets
      // 3 and 4 gives advanceAt[3] = 12 and advanceAt[4] = 0, so penAt[4] and penAt[5] are equal.
      advanceAt[infos[i].cluster] += advance;
    }
    item.endGlyph = glyphs_.size();
  }
  std::vector<double> penAt(text.size() + 1, 0);
  for (size_t i = 0; i < text.size(); ++i) penAt[i + 1] = penAt[i] + advanceAt[i];
  lines_ = breakGreedily(text, penAt, width);
}

void MixedDirectParagraph::flush(cairo_t* cairo) {
  if (pending_.empty()) return;
  cairo_set_font_face(cairo, faces_[pendingFace_].cairo);
  cairo_set_font_size(cairo, size_);
  cairo_show_glyphs(cairo, pending_.data(), static_cast<int>(pending_.size()));
  pending_.clear();
}

// The glyphs of [start, end) (one direction) at the pen, left to right.
void MixedDirectParagraph::drawRun(cairo_t* cairo, size_t start, size_t end, bool rightToLeft,
                                   double* pen, double y) {
  // Items are contiguous and in logical order, so two binary searches find those that overlap the
  // run. With items [0,5), [5,9) and [9,12), the run [6,10) selects the last two.
  auto first = std::partition_point(items_.begin(), items_.end(),
                                    [&](const Item& item) { return item.end <= start; });
  auto last =
      std::partition_point(first, items_.end(), [&](const Item& item) { return item.start < end; });
  const auto drawItem = [&](const Item& item) {
    // Queued glyphs belong to pendingFace_, so they must be drawn before it changes.
    if (item.face != pendingFace_) flush(cairo);
    pendingFace_ = item.face;
    for (size_t index = item.firstGlyph; index < item.endGlyph; ++index) {
      const Glyph& glyph = glyphs_[index];
      // An item can span several lines; its glyphs outside this run are skipped without moving the
      // pen.
      if (glyph.cluster < start || glyph.cluster >= end) continue;
      // HarfBuzz offsets grow upward and cairo's y grows downward, hence the subtraction.
      pending_.push_back({glyph.id, *pen + glyph.xOffset, y - glyph.yOffset});
      *pen += glyph.advance;
    }
  };
  if (rightToLeft) {
    // Right to left, the logically last item stands leftmost; glyphs inside an item are already in
    // visual order.
    for (auto item = last; item != first;) drawItem(*--item);
  } else {
    for (auto item = first; item != last; ++item) drawItem(*item);
  }
}

void MixedDirectParagraph::draw(cairo_t* cairo, double x, double top, double lineHeight,
                                size_t linesPerCanvas) {
  size_t index = 0;
  for (const DirectLine& line : lines_) {
    const double y = top + static_cast<double>(index++ % linesPerCanvas) * lineHeight;
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setLine(bidi_, static_cast<int32_t>(line.start), static_cast<int32_t>(line.end),
                  lineBidi_, &error);
    if (U_FAILURE(error)) continue;
    const int32_t runs = ubidi_countRuns(lineBidi_, &error);
    double pen = x;
    for (int32_t run = 0; run < runs; ++run) {
      int32_t start = 0, length = 0;
      const UBiDiDirection direction = ubidi_getVisualRun(lineBidi_, run, &start, &length);
      // ICU counts run offsets from the start of the line, while clusters count from the start of
      // the paragraph.
      const size_t runStart = line.start + static_cast<size_t>(start);
      drawRun(cairo, runStart, runStart + static_cast<size_t>(length), direction == UBIDI_RTL, &pen,
              y);
    }
    flush(cairo);
  }
}

}  // namespace bench
