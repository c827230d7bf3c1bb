// Metrics as fractions of the em, against the tables FreeType reads from the
// same files; vertical metrics from vhea and vmtx where a face has them.
#include <numeric>

#include "ats_test_support.h"

#include FT_TRUETYPE_TABLES_H

namespace ats_test {
namespace {

using FontMetrics = CatalogueTest;

// The top of a glyph's outline in font units, as the oracle for faces whose
// OS/2 table is too old to hold cap and x heights.
FT_Pos glyphTop(FT_Face face, FT_ULong character) {
  // A character that fails to load gives 0. FT_LOAD_NO_SCALE leaves the bearing in font units, so
  // callers can divide it by the em just like a table field. A character the face does not map
  // loads glyph 0, so the result is then the top of the missing-glyph shape.
  if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return 0;
  return face->glyph->metrics.horiBearingY;
}

TEST_F(FontMetrics, HorizontalMetricsAreTheFacesTablesOverItsEm) {
  for (ATSFontRef font : allFonts()) {
    SCOPED_TRACE(fontPath(font));
    const FreeTypeFace face(fontPath(font));
    // Held as a float so that each division below is a floating one; the table fields are
    // integers, and an integer em would cut the fractions down to 0.
    const float em = face->units_per_EM;
    // The three table pointers belong to the face and last only as long as it does, which is why
    // the face is a local of the same loop pass.
    const auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
    const auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    const auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_POST));
    ASSERT_TRUE(hhea && os2 && post);

    ATSFontMetrics metrics;
    ASSERT_EQ(ATSFontGetHorizontalMetrics(font, kATSOptionFlagsDefault, &metrics), noErr);
    EXPECT_FLOAT_EQ(metrics.ascent, hhea->Ascender / em);
    EXPECT_FLOAT_EQ(metrics.descent, hhea->Descender / em);
    EXPECT_LT(metrics.descent, 0);
    EXPECT_FLOAT_EQ(metrics.leading, hhea->Line_Gap / em);
    EXPECT_FLOAT_EQ(metrics.avgAdvanceWidth, os2->xAvgCharWidth / em);
    EXPECT_FLOAT_EQ(metrics.maxAdvanceWidth, hhea->advance_Width_Max / em);
    EXPECT_FLOAT_EQ(metrics.minLeftSideBearing, hhea->min_Left_Side_Bearing / em);
    EXPECT_FLOAT_EQ(metrics.minRightSideBearing, hhea->min_Right_Side_Bearing / em);
    // The OS/2 table has sCapHeight and sxHeight from version 2 on. For older tables the expected
    // heights are the tops of the outlines of H and x.
    const bool heightsInTable = os2->version >= 2;
    EXPECT_FLOAT_EQ(metrics.capHeight,
                    (heightsInTable ? os2->sCapHeight : glyphTop(face.get(), 'H')) / em);
    EXPECT_FLOAT_EQ(metrics.xHeight,
                    (heightsInTable ? os2->sxHeight : glyphTop(face.get(), 'x')) / em);
    // The angle is in degrees as a 16.16 fixed-point number, so it is divided by 65536 and not by
    // the em: a stored -786432 reads as -12.
    EXPECT_FLOAT_EQ(metrics.italicAngle, post->italicAngle / 65536.0f);
    EXPECT_FLOAT_EQ(metrics.underlinePosition, post->underlinePosition / em);
    EXPECT_FLOAT_EQ(metrics.underlineThickness, post->underlineThickness / em);
  }
}

// DejaVu Sans with vertical tables of known values added.
std::string withVerticalTables(const std::string& font, const std::vector<uint16_t>& advances) {
  // The fields are laid down in table order: 4 bytes of version, fifteen 16-bit fields and the
  // metric count, 36 bytes in all.
  std::string vhea;
  putU32(vhea, 0x00011000);
  for (int16_t field : {1024, -1024, 0, 1840, 100, -50, 1700, 0, 1, 0, 0, 0, 0, 0, 0}) {
    // The cast keeps the two's complement bits of negative fields, so -1024 is stored as 0xFC00.
    putU16(vhea, static_cast<uint16_t>(field));
  }
  // The count equals the number of advances, so vmtx consists wholly of pairs of advance and
  // bearing, with no tail of bearings alone. The caller must therefore pass one advance per glyph.
  putU16(vhea, static_cast<uint16_t>(advances.size()));
  std::string vmtx;
  for (uint16_t advance : advances) {
    putU16(vmtx, advance);
    putU16(vmtx, 100);
  }
  return withTables(font, {{"vhea", vhea}, {"vmtx", vmtx}});
}

TEST_F(FontMetrics, VerticalMetricsComeFromTheVerticalTables) {
  const std::string original = readFile(kDejaVuSans);
  const long glyphs = FreeTypeFace::fromBytes(original)->num_glyphs;
  std::vector<uint16_t> advances;
  // The advances cycle through 1800, 1810, 1820, 1830 and 1840; glyph 7 gets 1820. The largest
  // agrees with the 1840 written to vhea, and the spread keeps the mean apart from the maximum.
  for (long glyph = 0; glyph < glyphs; ++glyph) advances.push_back(1800 + glyph % 5 * 10);
  const std::string font = withVerticalTables(original, advances);
  // Confirms that FreeType accepts the added tables before anything is asked of ATS, so a
  // malformed font fails here and not in the comparisons below.
  ASSERT_TRUE(FT_HAS_VERTICAL(FreeTypeFace::fromBytes(font).get()));

  ATSFontContainerRef container = 0;
  ASSERT_EQ(ATSFontActivateFromMemory(const_cast<char*>(font.data()), font.size(),
                                      kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                      kATSOptionFlagsDefault, &container),
            noErr);
  ATSFontFilter filter{kATSFontFilterCurrentVersion, kATSFontFilterSelectorGeneration, {}};
  // The generation is read after the activation, so that the filter selects the font just added.
  // Read earlier, it would name the state before the change.
  filter.filter.generationFilter = ATSGetGeneration();
  ATSFontIterator iterator = nullptr;
  ASSERT_EQ(ATSFontIteratorCreate(kATSFontContextLocal, &filter, nullptr,
                                  kATSOptionFlagsRestrictedScope, &iterator),
            noErr);
  ATSFontRef activated = 0;
  ASSERT_EQ(ATSFontIteratorNext(iterator, &activated), noErr);
  ATSFontIteratorRelease(&iterator);

  ATSFontMetrics vertical, horizontal;
  ASSERT_EQ(ATSFontGetVerticalMetrics(activated, kATSOptionFlagsDefault, &vertical), noErr);
  ASSERT_EQ(ATSFontGetHorizontalMetrics(activated, kATSOptionFlagsDefault, &horizontal), noErr);
  const float em = 2048;
  EXPECT_FLOAT_EQ(vertical.ascent, 1024 / em);
  EXPECT_FLOAT_EQ(vertical.descent, -1024 / em);
  EXPECT_FLOAT_EQ(vertical.leading, 0);
  EXPECT_FLOAT_EQ(vertical.maxAdvanceWidth, 1840 / em);
  EXPECT_FLOAT_EQ(vertical.minLeftSideBearing, 100 / em);
  EXPECT_FLOAT_EQ(vertical.minRightSideBearing, -50 / em);
  // The vhea table has no average field, so the expected value is the mean over the glyphs of
  // vmtx. The 0.0 makes the sum a double; one full cycle of five advances averages 1820, or about
  // 0.889 of the em.
  const double mean = std::accumulate(advances.begin(), advances.end(), 0.0) / advances.size();
  EXPECT_FLOAT_EQ(vertical.avgAdvanceWidth, static_cast<float>(mean / em));
  EXPECT_FLOAT_EQ(vertical.capHeight, horizontal.capHeight);
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
}

// Without vertical tables, glyphs stand centred on the line and advance by
// the horizontal line height, as FreeType lays them out.
TEST_F(FontMetrics, VerticalMetricsWithoutVerticalTablesFollowTheHorizontalOnes) {
  const ATSFontRef font = systemFont(kFreeSerif);
  ATSFontMetrics vertical, horizontal;
  ASSERT_EQ(ATSFontGetVerticalMetrics(font, kATSOptionFlagsDefault, &vertical), noErr);
  ASSERT_EQ(ATSFontGetHorizontalMetrics(font, kATSOptionFlagsDefault, &horizontal), noErr);
  // Centring puts half of the widest advance on each side of the line: a maximum of 1.5 em gives
  // an ascent of 0.75 and a descent of -0.75.
  EXPECT_FLOAT_EQ(vertical.ascent, horizontal.maxAdvanceWidth / 2);
  EXPECT_FLOAT_EQ(vertical.descent, -horizontal.maxAdvanceWidth / 2);
  // The descent is negative, so subtracting it adds its depth: 0.9 - (-0.3) + 0.1 makes an advance
  // of 1.3.
  EXPECT_FLOAT_EQ(vertical.maxAdvanceWidth,
                  horizontal.ascent - horizontal.descent + horizontal.leading);
  EXPECT_FLOAT_EQ(vertical.italicAngle, 0);
  EXPECT_FLOAT_EQ(vertical.xHeight, horizontal.xHeight);
}

}  // namespace
}  // namespace ats_test
