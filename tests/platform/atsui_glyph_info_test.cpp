// Glyph records of laid-out lines checked against HarfBuzz, and glyph
// metrics against FreeType, both read here directly from the font file.
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "atsui_text_fixture.h"

namespace {

using namespace atsui_test;

// Expected values reach these tests by a second path: Shaper shapes the same text and FreeTypeFace
// loads the same glyph, while the code under test goes through a style and a layout. The record
// tests walk along a line, adding up advances to know where each glyph should lie. The metrics
// tests start from such records and pass the glyph IDs on from inside them, with the record size
// as stride. Sizes given to a style and to its counterpart have to agree, and a FreeType face
// holds only the glyph it loaded last, so loading and comparing go glyph by glyph.
constexpr double kPositionTolerance = 1e-3;  // points; records hold floats

class GlyphInfoTest : public TextFixture {};

// Glyph by glyph what HarfBuzz gives the line, placed one after the other.
TEST_F(GlyphInfoTest, RecordsFollowTheShapedLine) {
  const std::u16string texts[] = {
      u"Office affairs: AVATAR To",
      u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd",  // right to left
  };
  // The size must be that of the style below, since advances and offsets are compared in points.
  const Shaper shaper(kSansFile, 12);
  for (const std::u16string& text : texts) {
    const ATSUStyle style = sansStyle(12);
    const ATSUTextLayout layout = layoutOf(text, style);
    const GlyphInfo info = glyphInfo(layout, 0, kATSUToTextEnd);
    ASSERT_EQ(info.status, noErr);
    EXPECT_EQ(info.layout, layout);
    const std::vector<OracleGlyph> expected = shaper.shape(text, 0, text.size());
    ASSERT_EQ(info.glyphs.size(), expected.size());
    // The pen position: the sum of the advances of the glyphs already passed, starting at zero at
    // the left end of the line. This holds for the Hebrew line too, because HarfBuzz returns its
    // glyphs from left to right.
    double x = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const ATSUGlyphInfo& glyph = info.glyphs[i];
      // Judged by the first character for the whole line, so each sample text must have a single
      // direction. That way the space in the Hebrew text counts as right to left.
      const bool rightToLeft = text[0] >= 0x0590;
      EXPECT_EQ(glyph.glyphID, expected[i].glyph);
      EXPECT_EQ(glyph.charIndex, expected[i].cluster);
      EXPECT_EQ(glyph.style, style);
      EXPECT_NEAR(glyph.idealX, x + expected[i].xOffset, kPositionTolerance);
      // HarfBuzz measures y upwards and the records downwards, hence the changed sign.
      EXPECT_NEAR(glyph.deltaY, -expected[i].yOffset, kPositionTolerance);
      EXPECT_EQ(glyph.screenX, std::lround(glyph.idealX));
      // The caret stands at the leading edge, which is the left side of a glyph in left-to-right
      // text and the right side otherwise. With the pen at 20 and an advance of 7 that is 20 or
      // 27.
      const double leading = rightToLeft ? x + expected[i].advance : x;
      EXPECT_EQ(glyph.caretX, std::lround(leading));
      const bool space = text[glyph.charIndex] == u' ';
      EXPECT_EQ(glyph.layoutFlags, (space ? kATSGlyphInfoIsWhiteSpace : 0u) | 2u);
      x += expected[i].advance;
    }
  }
}

// A control character keeps its glyph record, with the glyph layout deleted
// and no advance; a tab is not one of them.
TEST_F(GlyphInfoTest, ControlsHaveDeletedGlyphs) {
  const ATSUStyle style = sansStyle(12);
  const double aWidth = Shaper(kSansFile, 12).width(u"a");
  for (char16_t control :
       {u'\n', u'\r', u'\v', char16_t{0x0085}, char16_t{0x2029}, char16_t{0x0007}}) {
    SCOPED_TRACE(testing::Message() << std::hex << int(control));
    const GlyphInfo info =
        glyphInfo(layoutOf(std::u16string{u'a', control, u'b'}, style), 0, kATSUToTextEnd);
    ASSERT_EQ(info.status, noErr);
    // The control still has a record of its own, so the record index and the character index stay
    // in step.
    ASSERT_EQ(info.glyphs.size(), 3u);
    EXPECT_EQ(info.glyphs[1].glyphID, kATSDeletedGlyphcode);
    EXPECT_EQ(info.glyphs[1].charIndex, 1u);
    EXPECT_NEAR(info.glyphs[1].idealX, aWidth, kPositionTolerance);
    // The letter b starts where the control does, one width of a from the origin, so the control
    // took no room.
    EXPECT_NEAR(info.glyphs[2].idealX, aWidth, kPositionTolerance);
  }
  const GlyphInfo tab = glyphInfo(layoutOf(u"a\tb", style), 0, kATSUToTextEnd);
  ASSERT_EQ(tab.glyphs.size(), 3u);
  EXPECT_NE(tab.glyphs[1].glyphID, kATSDeletedGlyphcode);
}

TEST_F(GlyphInfoTest, BufferSizes) {
  const std::u16string text = u"Sizes of records";
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));
  ByteCount needed = 0;
  // A null buffer makes the call report the bytes needed and write nothing else.
  ASSERT_EQ(ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &needed, nullptr), noErr);
  // The text has 16 characters, so 28 * 16 = 448 bytes follow the header. This holds only while
  // the font forms no ligature in it.
  EXPECT_EQ(needed, kGlyphInfoHeader + 28 * text.size());  // one glyph per letter in this font

  struct SizeCase {
    ByteCount given;
    OSStatus status;
    ItemCount glyphs;  // written
  };
  // Room for part of a record is left unused: 28 * 3 + 27 is one byte short of four records and
  // gives three. The header alone is a valid size with zero records, and one byte less is the only
  // case that fails.
  const SizeCase cases[] = {
      {needed + 16, noErr, text.size()},  // room to spare: all, and the size used
      {needed, noErr, text.size()},
      {needed - 1, noErr, text.size() - 1},  // whole records only
      {kGlyphInfoHeader + 28 * 3 + 27, noErr, 3},
      {kGlyphInfoHeader, noErr, 0},
      {kGlyphInfoHeader - 1, kATSUOutputBufferTooSmallErr, 0},
  };
  for (const SizeCase& sized : cases) {
    SCOPED_TRACE(sized.given);
    // Larger than any size passed in the table and filled with a marker byte, so that a write past
    // the reported size shows. The 16 extra bytes also keep buffer[size] inside the vector when
    // all records fit.
    std::vector<uint8_t> buffer(needed + 16, 0xAB);
    ByteCount size = sized.given;
    EXPECT_EQ(ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &size,
                               reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data())),
              sized.status);
    if (sized.status != noErr) continue;
    ItemCount count = 0;
    // The number of records lies at byte 4 of the header and is copied out of the raw bytes.
    std::memcpy(&count, buffer.data() + 4, sizeof count);
    EXPECT_EQ(count, sized.glyphs);
    // size went in as the room available and comes back as the bytes used, so the case with 16
    // spare bytes returns needed.
    EXPECT_EQ(size, kGlyphInfoHeader + 28 * sized.glyphs);
    EXPECT_EQ(buffer[size], 0xAB);  // nothing past the records written
  }
  EXPECT_EQ(ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, nullptr, nullptr), paramErr);
}

// Each line between soft breaks from its own origin, the lines in turn.
TEST_F(GlyphInfoTest, SoftBreakLinesInTurn) {
  const std::u16string text = u"first line second line";
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));
  // "first line " with its space is 11 characters, so the second line begins at the s of "second".
  ASSERT_EQ(ATSUSetSoftLineBreak(layout, 11), noErr);
  const GlyphInfo whole = glyphInfo(layout, 0, kATSUToTextEnd);
  const GlyphInfo first = glyphInfo(layout, 0, 11);
  const GlyphInfo second = glyphInfo(layout, 11, kATSUToTextEnd);
  ASSERT_EQ(whole.glyphs.size(), first.glyphs.size() + second.glyphs.size());
  for (size_t i = 0; i < whole.glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    // The records of the whole range must be those of the two lines joined. The comparison of
    // bytes below includes the positions, so it fails if the second line went on from the end of
    // the first.
    const ATSUGlyphInfo& expected =
        i < first.glyphs.size() ? first.glyphs[i] : second.glyphs[i - first.glyphs.size()];
    EXPECT_EQ(std::memcmp(&whole.glyphs[i], &expected, sizeof expected), 0);
  }
  EXPECT_EQ(second.glyphs.front().charIndex, 11u);
  EXPECT_EQ(second.glyphs.front().idealX, 0);
}

TEST_F(GlyphInfoTest, StatusesOfBadCalls) {
  const std::u16string text = u"bad calls";
  // Made directly and not through the fixture, because the test itself disposes it while the
  // layout still refers to it.
  ATSUStyle dying = nullptr;
  ASSERT_EQ(ATSUCreateStyle(&dying), noErr);
  const ATSUTextLayout layout = layoutOf(text, dying);
  // Succeeds first, so that the error after the disposal can only come from the lost style.
  EXPECT_EQ(glyphInfo(layout, 0, 4).status, noErr);
  ASSERT_EQ(ATSUDisposeStyle(dying), noErr);
  EXPECT_EQ(glyphInfo(layout, 0, 4).status, kATSUInvalidStyleErr);
  EXPECT_EQ(glyphInfo(layoutOf(text, nullptr), 0, 4).status, kATSUNoStyleRunsAssignedErr);
  const ATSUTextLayout good = layoutOf(text, sansStyle(12));
  // The text has 9 characters, and 5 + 5 reaches 10, one past its end. Offset 9 with length 0,
  // tried below, is still in range and gives no records.
  EXPECT_EQ(glyphInfo(good, 5, 5).status, kATSUInvalidTextRangeErr);
  EXPECT_EQ(glyphInfo(reinterpret_cast<ATSUTextLayout>(0x7654321), 0, 1).status,
            kATSUInvalidTextLayoutErr);
  const GlyphInfo empty = glyphInfo(good, 9, 0);
  EXPECT_EQ(empty.status, noErr);
  EXPECT_TRUE(empty.glyphs.empty());
}

// FreeType's own view of a glyph of the font file.
class FreeTypeFace {
 public:
  // Opens the first face in the file. A constructor cannot use ASSERT, which returns from the
  // function, so failures are recorded with EXPECT.
  explicit FreeTypeFace(const char* file = kSansFile) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, file, 0, &face_), 0);
  }
  // Copying is ruled out because two objects would release the same face and library.
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace() {
    // The face goes first: FT_Done_FreeType also releases the faces of its library, so face_ would
    // no longer be valid after it.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

void expectPoint(const Float32Point& actual, double x, double y) {
  EXPECT_NEAR(actual.x, x, kPositionTolerance);
  EXPECT_NEAR(actual.y, y, kPositionTolerance);
}

class GlyphMetricsTest : public TextFixture {
 protected:
  // Glyph records of a line with glyphs of every shape: ascenders,
  // descenders, a space, punctuation.
  std::vector<ATSUGlyphInfo> sampleGlyphs(ATSUStyle style) {
    const GlyphInfo info = glyphInfo(layoutOf(u"Agj ,W\u00c5", style), 0, kATSUToTextEnd);
    EXPECT_EQ(info.status, noErr);
    return info.glyphs;
  }

  // GoogleTest builds a new fixture for each test, so a character size set on this face does not
  // reach the next test.
  FreeTypeFace freeType_;
};

// The IDs read from inside the glyph records, 28 bytes apart.
TEST_F(GlyphMetricsTest, IdealMetricsAreTheDesignMetrics) {
  // Not a whole number, so metrics rounded to a whole size would miss the tolerance.
  const double size = 13.5;
  const ATSUStyle style = sansStyle(size);
  std::vector<ATSUGlyphInfo> glyphs = sampleGlyphs(style);
  std::vector<ATSGlyphIdealMetrics> metrics(glyphs.size());
  // Points at the ID inside the first record and steps by the size of a record, so no separate
  // array of IDs is needed. Taking glyphs[0] requires at least one glyph.
  ASSERT_EQ(ATSUGlyphGetIdealMetrics(style, glyphs.size(), &glyphs[0].glyphID,
                                     sizeof(ATSUGlyphInfo), metrics.data()),
            noErr);
  const FT_Face face = freeType_.face();
  // Turns font units into points: with 2048 units to the em, 1024 units become 6.75 points at this
  // size.
  const double scale = size / face->units_per_EM;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    SCOPED_TRACE(glyphs[i].glyphID);
    // FT_LOAD_NO_SCALE gives unhinted font units, so the face needs no size here.
    ASSERT_EQ(FT_Load_Glyph(face, glyphs[i].glyphID, FT_LOAD_NO_SCALE), 0);
    const FT_Glyph_Metrics& design = face->glyph->metrics;
    const double advance = design.horiAdvance * scale;
    const double left = design.horiBearingX * scale, top = design.horiBearingY * scale;
    expectPoint(metrics[i].advance, advance, 0);
    expectPoint(metrics[i].sideBearing, left, top);
    // What remains of the advance to the right of the glyph, and how far the glyph reaches below
    // the baseline: a top of 10 and a height of 14 give 4.
    expectPoint(metrics[i].otherSideBearing, advance - left - design.width * scale,
                design.height * scale - top);
  }
}

TEST_F(GlyphMetricsTest, ScreenMetricsAreTheRenderedGlyph) {
  struct RenderCase {
    ATSStyleRenderingOptions options;
    bool forcing;
    bool antiAlias;
    FT_Int32 expectedLoad;
  };
  // The anti-aliasing argument counts only when forcing is true. Unforced, the style decides: the
  // second case asks for anti-aliasing and still gets monochrome, and the first passes false and
  // stays anti-aliased. Forced, the argument wins over the style's option in both directions.
  const RenderCase cases[] = {
      {kATSStyleNoOptions, false, false, FT_LOAD_TARGET_NORMAL},
      {kATSStyleNoAntiAliasing, false, true, FT_LOAD_TARGET_MONO},
      {kATSStyleNoAntiAliasing, true, true, FT_LOAD_TARGET_NORMAL},
      {kATSStyleApplyAntiAliasing, true, false, FT_LOAD_TARGET_MONO},
      {kATSStyleNoHinting, false, false, FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_HINTING},
  };
  const double size = 17;
  const FT_Face face = freeType_.face();
  // FreeType takes sizes in 64ths of a point, so 17 becomes 1088. At 72 dots per inch a point is a
  // pixel, which makes the bitmap sizes comparable with the screen metrics.
  ASSERT_EQ(FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72), 0);
  for (const RenderCase& render : cases) {
    SCOPED_TRACE(::testing::Message()
                 << render.options << " " << render.forcing << " " << render.antiAlias);
    const ATSUStyle style = sansStyle(size);
    // Set before the sample line is laid out, on a style that is new in each case, so no option is
    // left over from the case before.
    setAttribute(style, kATSUStyleRenderingOptionsTag, render.options);
    std::vector<ATSUGlyphInfo> glyphs = sampleGlyphs(style);
    std::vector<ATSGlyphScreenMetrics> metrics(glyphs.size());
    ASSERT_EQ(
        ATSUGlyphGetScreenMetrics(style, glyphs.size(), &glyphs[0].glyphID, sizeof(ATSUGlyphInfo),
                                  render.forcing, render.antiAlias, metrics.data()),
        noErr);
    for (size_t i = 0; i < glyphs.size(); ++i) {
      SCOPED_TRACE(glyphs[i].glyphID);
      ASSERT_EQ(FT_Load_Glyph(face, glyphs[i].glyphID, FT_LOAD_RENDER | render.expectedLoad), 0);
      const FT_GlyphSlot slot = face->glyph;
      // The slot's advance is in 64ths of a pixel and the device advance is whole: 680 / 64 =
      // 10.625 becomes 11.
      const double advance = std::round(slot->advance.x / 64.0);
      const double left = slot->bitmap_left, top = slot->bitmap_top;
      expectPoint(metrics[i].deviceAdvance, advance, 0);
      expectPoint(metrics[i].topLeft, left, top);
      EXPECT_EQ(metrics[i].width, slot->bitmap.width);
      EXPECT_EQ(metrics[i].height, slot->bitmap.rows);
      expectPoint(metrics[i].sideBearing, left, top);
      expectPoint(metrics[i].otherSideBearing, advance - left - slot->bitmap.width,
                  slot->bitmap.rows - top);
    }
  }
}

// Kept metrics answer for their own size only; at the largest size the
// bounds still follow the outline.
TEST_F(GlyphMetricsTest, ScreenMetricsFollowTheSizeUpToTheLargest) {
  const FT_Face face = freeType_.face();
  // 9 comes a second time after 300, so metrics kept from the larger size would be noticed if they
  // answered for the smaller.
  for (const double size : {9.0, 300.0, 9.0, 32767.0}) {
    SCOPED_TRACE(size);
    const ATSUStyle style = sansStyle(size);
    std::vector<ATSUGlyphInfo> glyphs = sampleGlyphs(style);
    std::vector<ATSGlyphScreenMetrics> screen(glyphs.size());
    std::vector<ATSGlyphIdealMetrics> ideal(glyphs.size());
    ASSERT_EQ(ATSUGlyphGetScreenMetrics(style, glyphs.size(), &glyphs[0].glyphID,
                                        sizeof(ATSUGlyphInfo), false, false, screen.data()),
              noErr);
    ASSERT_EQ(ATSUGlyphGetIdealMetrics(style, glyphs.size(), &glyphs[0].glyphID,
                                       sizeof(ATSUGlyphInfo), ideal.data()),
              noErr);
    ASSERT_EQ(FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72), 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
      SCOPED_TRACE(glyphs[i].glyphID);
      // At 32767 the glyphs are not rendered for comparison. The scaled design metrics take the
      // place of the bitmap, with 2 pixels of tolerance.
      if (size > 1000) {
        // Hinting moves an edge by a pixel or so, whatever the size.
        EXPECT_NEAR(screen[i].topLeft.x, ideal[i].sideBearing.x, 2);
        EXPECT_NEAR(screen[i].topLeft.y, ideal[i].sideBearing.y, 2);
        EXPECT_NEAR(screen[i].deviceAdvance.x, ideal[i].advance.x, 2);
        continue;
      }
      ASSERT_EQ(FT_Load_Glyph(face, glyphs[i].glyphID, FT_LOAD_RENDER), 0);
      EXPECT_EQ(screen[i].width, face->glyph->bitmap.width);
      EXPECT_EQ(screen[i].height, face->glyph->bitmap.rows);
      expectPoint(screen[i].topLeft, face->glyph->bitmap_left, face->glyph->bitmap_top);
    }
  }
}

// A packed array (stride 2) reads as the same glyphs as the records do.
TEST_F(GlyphMetricsTest, PackedIdsAndBadCalls) {
  const ATSUStyle style = sansStyle(12);
  std::vector<ATSUGlyphInfo> records = sampleGlyphs(style);
  std::vector<GlyphID> packed;
  for (const ATSUGlyphInfo& record : records) packed.push_back(record.glyphID);
  std::vector<ATSGlyphIdealMetrics> fromRecords(records.size()), fromPacked(records.size());
  ASSERT_EQ(
      ATSUGlyphGetIdealMetrics(style, records.size(), &records[0].glyphID, 28, fromRecords.data()),
      noErr);
  ASSERT_EQ(ATSUGlyphGetIdealMetrics(style, packed.size(), packed.data(), sizeof(GlyphID),
                                     fromPacked.data()),
            noErr);
  // Compared byte for byte, because both calls should do the same arithmetic on the same IDs.
  EXPECT_EQ(std::memcmp(fromRecords.data(), fromPacked.data(),
                        fromRecords.size() * sizeof(ATSGlyphIdealMetrics)),
            0);

  // IDs run from 0 to num_glyphs - 1, so the second one is the first that does not exist. The
  // valid ID before it does not save the call, which fails as a whole.
  GlyphID missing[] = {packed[0], static_cast<GlyphID>(freeType_.face()->num_glyphs)};
  ATSGlyphIdealMetrics ideal[2];
  ATSGlyphScreenMetrics screen[2];
  EXPECT_EQ(ATSUGlyphGetIdealMetrics(style, 2, missing, 2, ideal), kATSInvalidGlyphAccess);
  EXPECT_EQ(ATSUGlyphGetScreenMetrics(style, 2, missing, 2, false, false, screen),
            kATSInvalidGlyphAccess);
  // With no glyphs to measure both arrays may be null; with a count of 1 a null array on either
  // side is refused.
  EXPECT_EQ(ATSUGlyphGetIdealMetrics(style, 0, nullptr, 2, nullptr), noErr);
  EXPECT_EQ(ATSUGlyphGetIdealMetrics(style, 1, nullptr, 2, ideal), paramErr);
  EXPECT_EQ(ATSUGlyphGetScreenMetrics(style, 1, missing, 2, false, false, nullptr), paramErr);
  const auto forged = reinterpret_cast<ATSUStyle>(0x7654321);
  // A count of 1 takes in only the valid ID, so the error must come from the style.
  EXPECT_EQ(ATSUGlyphGetIdealMetrics(forged, 1, missing, 2, ideal), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUGlyphGetScreenMetrics(forged, 1, missing, 2, false, false, screen),
            kATSUInvalidStyleErr);
}

// A glyph a fallback face drew is measured in that face, from the record
// that names the style made for it, and takes nothing from the run's own
// glyphs; the fallback face is condensed as the run's own face is.
TEST_F(GlyphMetricsTest, FallbackGlyphsAreMeasuredInTheFaceThatDrewThem) {
  const char* const serifFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";
  const std::u16string text = u"Hello \u0e01";  // Thai ko kai: FreeSerif has it, DejaVu Sans not
  const size_t thai = text.size() - 1;
  constexpr double kSize = 12;
  const ATSUStyle style = sansStyle(kSize);
  const ATSUTextLayout layout = layoutOf(text, style);
  // Set before the records are read, so that the Thai letter can be drawn by a font other than the
  // run's.
  ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
  GlyphInfo info = glyphInfo(layout, 0, kATSUToTextEnd);
  ASSERT_EQ(info.status, noErr);
  // One glyph for each character, which lets one index serve for the text, the records and the
  // metrics below.
  ASSERT_EQ(info.glyphs.size(), text.size());
  for (const ATSUGlyphInfo& record : info.glyphs) {
    SCOPED_TRACE(record.charIndex);
    ATSUFontID font = 0;
    ASSERT_EQ(ATSUGetAttribute(record.style, kATSUFontTag, sizeof font, &font, nullptr), noErr);
    EXPECT_EQ(font, fontNamed(record.charIndex == thai ? "FreeSerif" : "DejaVuSans"));
    // Records drawn by the run's font carry the caller's own style handle; the Thai record must
    // carry a different one.
    EXPECT_EQ(record.style == style, record.charIndex != thai);
  }

  std::vector<ATSGlyphIdealMetrics> ideal(text.size());
  std::vector<ATSGlyphScreenMetrics> screen(text.size());
  // Only the run's style is passed, though the last glyph ID belongs to FreeSerif. The stride has
  // to be the record size, since the style for that glyph is named in the record around its ID.
  ASSERT_EQ(ATSUGlyphGetIdealMetrics(style, text.size(), &info.glyphs[0].glyphID,
                                     sizeof(ATSUGlyphInfo), ideal.data()),
            noErr);
  ASSERT_EQ(ATSUGlyphGetScreenMetrics(style, text.size(), &info.glyphs[0].glyphID,
                                      sizeof(ATSUGlyphInfo), false, false, screen.data()),
            noErr);
  const FreeTypeFace serif(serifFile);
  const ATSUStyle serifStyle = styleOf("FreeSerif", kSize);
  for (size_t i = 0; i < text.size(); ++i) {
    SCOPED_TRACE(i);
    // A glyph ID means something only within its own font, so the Thai one is loaded from
    // FreeSerif and scaled by that face's units per em.
    const FT_Face face = i == thai ? serif.face() : freeType_.face();
    ASSERT_EQ(FT_Load_Glyph(face, info.glyphs[i].glyphID, FT_LOAD_NO_SCALE), 0);
    expectPoint(ideal[i].advance, face->glyph->metrics.horiAdvance * kSize / face->units_per_EM, 0);
    // As the face's own style measures the glyph on its own.
    ATSGlyphScreenMetrics alone{};
    // Here the ID is passed as a packed array of one, with the stride of a bare ID, so the style
    // argument alone decides which face measures it.
    ASSERT_EQ(ATSUGlyphGetScreenMetrics(i == thai ? serifStyle : style, 1, &info.glyphs[i].glyphID,
                                        2, false, false, &alone),
              noErr);
    EXPECT_EQ(std::memcmp(&screen[i], &alone, sizeof alone), 0);
  }

  // Condensed: DejaVu Sans has a condensed face, FreeSerif none, so its
  // glyph is narrowed.
  setAttribute(style, kATSUQDCondensedTag, Boolean{true});
  // The records are read again because the wider ones no longer fit: the changed style moves the
  // glyphs.
  info = glyphInfo(layout, 0, kATSUToTextEnd);
  ATSUTextMeasurement after = 0;
  ASSERT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, nullptr, &after, nullptr, nullptr), noErr);
  constexpr double kSynthesisedCondensed = 0.8;
  const double thaiAdvance = Shaper(serifFile, kSize).width(text.substr(thai));
  // The Thai letter is last in the line, so the line's end less the letter's position is its
  // advance. The end is a Fixed number, hence the division: 3276800 is 50 points. Shaper gives the
  // letter's full width, which the narrowing then multiplies by 0.8.
  EXPECT_NEAR(after / 65536.0 - info.glyphs[thai].idealX, thaiAdvance * kSynthesisedCondensed,
              kPositionTolerance);
}

}  // namespace
