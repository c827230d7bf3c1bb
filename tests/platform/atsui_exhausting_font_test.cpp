// A font whose GSUB multiplies glyphs without end
// (tests/fonts/make_exhausting_font.py) lays out as far as HarfBuzz shapes
// it, to the limit of HarfBuzz's buffer: the glyphs made so far are laid
// out, measured and drawn, as HarfBuzz alone gives them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hb.h>

#include <ApplicationServices/ApplicationServices.h>

#include "drawing_fixture.h"
#include "test_font_files.h"

namespace {

// Text is shaped twice in one font: by shapeAlone straight from the font file, and through an
// ATSUI layout. The first result supplies the glyph count, end glyphs and width expected of the
// second, which is then also drawn. The layout's style names the font, so the suite activates it
// before the test runs.
constexpr double kSize = 1;  // so the line stays within a Fixed

struct HarfBuzzLine {
  std::vector<hb_codepoint_t> glyphs;
  double width = 0;
};

HarfBuzzLine shapeAlone(const std::u16string& text) {
  hb_blob_t* blob = hb_blob_create_from_file(TEST_EXHAUSTING_FONT);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const unsigned upem = hb_face_get_upem(face);
  // With the scale equal to the units per em, advances come back in font units. The width loop
  // turns them into points: at kSize 1, an advance of 500 in a 1000-unit em adds 0.5.
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  HarfBuzzLine line;
  for (unsigned index = 0; index < count; ++index) {
    // After hb_shape, codepoint holds a glyph index, no longer a character.
    line.glyphs.push_back(infos[index].codepoint);
    line.width += positions[index].x_advance * kSize / upem;
  }
  // The infos and positions belong to the buffer, so it is destroyed only once they are copied
  // into the line.
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return line;
}

class ExhaustingFontTest : public atsui_test::DrawingFixture {
 protected:
  // One activation serves the whole suite, and the fixture owns it until teardown.
  static void SetUpTestSuite() { font_ = new ActivatedTestFont(TEST_EXHAUSTING_FONT); }
  static void TearDownTestSuite() { delete font_; }
  static ActivatedTestFont* font_;
};

ActivatedTestFont* ExhaustingFontTest::font_ = nullptr;

TEST_F(ExhaustingFontTest, LaysOutTheGlyphsMadeBeforeHarfBuzzsLimit) {
  const std::u16string text = u"bab";
  const HarfBuzzLine expected = shapeAlone(text);
  // Without this floor, a font file that failed to load would leave about three glyphs and test
  // nothing of the limit.
  ASSERT_GT(expected.glyphs.size(), 1000u);  // the limit, far short of 2^30
  const ATSUTextLayout layout = layoutOf(text, styleOf("TestExhausting-Regular", kSize));
  const atsui_test::GlyphInfo info = atsui_test::glyphInfo(layout, 0, kATSUToTextEnd);
  ASSERT_EQ(info.status, noErr);
  ASSERT_EQ(info.glyphs.size(), expected.glyphs.size());
  EXPECT_EQ(info.glyphs.front().glyphID, expected.glyphs.front());
  EXPECT_EQ(info.glyphs.back().glyphID, expected.glyphs.back());  // the last "b"
  ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
  ASSERT_EQ(ATSUGetUnjustifiedBounds(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent),
            noErr);
  EXPECT_NEAR(atsui_test::points(after - before), expected.width, 0.01);
  drawingInto(layout, contextOf());
  EXPECT_EQ(ATSUDrawText(layout, kATSUFromTextBeginning, kATSUToTextEnd, atsui_test::fixed(10),
                         atsui_test::fixed(50)),
            noErr);
}

}  // namespace
