// Colour fonts. Faces of bitmap strikes without outlines, as colour emoji
// fonts are (Noto Color Emoji's CBDT, pinned by tests/emoji-fonts.conf):
// their metrics come from their tables over the em of their head table, as
// any other face's do, and their glyphs are drawn in colour at the size
// asked, within their image bounds. Faces of colour layers (COLR and CPAL,
// added here to DejaVu Sans): each layer in its palette colour.
#include <gtest/gtest.h>

#include <cairo-ft.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include "ats_test_support.h"
#include "drawing_fixture.h"

namespace {

using namespace atsui_test;

constexpr char kEmojiFile[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

bool bitmapsOnly(const ats_test::FreeTypeFace& face) {
  return !FT_IS_SCALABLE(face.get()) && FT_HAS_FIXED_SIZES(face.get());
}

class BitmapFaces : public DrawingFixture {};

TEST_F(BitmapFaces, MetricsAreTheTablesOverTheEmOfTheHeadTable) {
  int bitmapFaces = 0;
  for (ATSFontRef font : ats_test::allFonts()) {
    const ats_test::FreeTypeFace face(ats_test::fontPath(font));
    if (!bitmapsOnly(face)) continue;
    SCOPED_TRACE(ats_test::fontPath(font));
    ++bitmapFaces;
    const auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HEAD));
    const auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
    const auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    const auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_POST));
    ASSERT_TRUE(head && hhea && os2 && post);
    const float em = head->Units_Per_EM;
    ATSFontMetrics metrics;
    ASSERT_EQ(ATSFontGetHorizontalMetrics(font, kATSOptionFlagsDefault, &metrics), noErr);
    EXPECT_FLOAT_EQ(metrics.ascent, hhea->Ascender / em);
    EXPECT_FLOAT_EQ(metrics.descent, hhea->Descender / em);
    EXPECT_FLOAT_EQ(metrics.leading, hhea->Line_Gap / em);
    EXPECT_FLOAT_EQ(metrics.avgAdvanceWidth, os2->xAvgCharWidth / em);
    EXPECT_FLOAT_EQ(metrics.maxAdvanceWidth, hhea->advance_Width_Max / em);
    EXPECT_FLOAT_EQ(metrics.underlinePosition, post->underlinePosition / em);
    EXPECT_FLOAT_EQ(metrics.underlineThickness, post->underlineThickness / em);
  }
  EXPECT_GE(bitmapFaces, 1) << "the pinned colour emoji font";
}

// A line of emoji at 30 pt is as tall as the font's ascent and descent say,
// and each emoji is its strike's colour bitmap scaled from the strike's size
// to 30 pixels an em, inside the line's image bounds.
TEST_F(BitmapFaces, EmojiAreDrawnInColourAtTheSizeAskedWithinTheirLine) {
  const double size = 30, x = 20, y = 100;
  const ats_test::FreeTypeFace face(kEmojiFile);
  ASSERT_TRUE(bitmapsOnly(face));
  const auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HEAD));
  const auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
  const std::u16string grinning = u"\U0001F600";
  ASSERT_EQ(FT_Select_Size(face.get(), 0), 0);
  ASSERT_EQ(FT_Load_Char(face.get(), 0x1F600, FT_LOAD_COLOR), 0);
  const double strikeScale = size / face->available_sizes[0].y_ppem * 64;
  const double bitmapHeight = face->glyph->bitmap.rows * strikeScale;

  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(grinning, styleOf("NotoColorEmoji", size), context);
  ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
  ASSERT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent), noErr);
  EXPECT_NEAR(points(ascent), size * hhea->Ascender / head->Units_Per_EM, 0.01);
  EXPECT_NEAR(points(descent), -size * hhea->Descender / head->Units_Per_EM, 0.01);

  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(x), fixed(y)), noErr);
  const Pixels pixels = readPixels(context);
  int coloured = 0;
  for (const Rgba& pixel : pixels.rgba) {
    if (std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]}) >
        0.25f) {
      ++coloured;
    }
  }
  EXPECT_GT(coloured, size * size / 4) << "a yellow face";
  const Rect ink = inkRect(pixels, {1, 1, 1, 1}, static_cast<int>(y));
  // The strike's bitmaps have a transparent margin.
  EXPECT_LE(ink.bottom - ink.top, bitmapHeight + 1);
  EXPECT_GE(ink.bottom - ink.top, 0.8 * bitmapHeight);
  const Rect image = imageRect(layout, x, y);
  EXPECT_LE(image.left, ink.left);
  EXPECT_LE(image.top, ink.top);
  EXPECT_GE(image.right, ink.right);
  EXPECT_GE(image.bottom, ink.bottom);
  // The image bounds are the scaled bitmap's, which has a margin of its own.
  EXPECT_LE(image.bottom - image.top, bitmapHeight + 2);
}

// A glyph's ideal metrics are its strike bitmap scaled to the size, as cairo
// draws it (cairo's extents of the glyph), with the font's own advance; its
// screen metrics are the same box out to whole pixels.
TEST_F(BitmapFaces, GlyphMetricsAreTheScaledBitmapsWithTheFontsAdvance) {
  const double size = 30;
  const ats_test::FreeTypeFace face(kEmojiFile);
  const auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HEAD));
  GlyphID glyph = static_cast<GlyphID>(FT_Get_Char_Index(face.get(), 0x1F600));
  FT_Fixed advance = 0;
  ASSERT_EQ(FT_Get_Advance(face.get(), glyph, FT_LOAD_NO_SCALE, &advance), 0);
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face.get(), 0);
  cairo_matrix_t matrix, identity;
  cairo_matrix_init_scale(&matrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(cairoFace, &matrix, &identity, options);
  const cairo_glyph_t atOrigin{glyph, 0, 0};
  cairo_text_extents_t drawn;
  cairo_scaled_font_glyph_extents(scaled, &atOrigin, 1, &drawn);
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(cairoFace);

  ATSUStyle style = styleOf("NotoColorEmoji", size);
  ATSGlyphIdealMetrics ideal{};
  ASSERT_EQ(ATSUGlyphGetIdealMetrics(style, 1, &glyph, sizeof glyph, &ideal), noErr);
  EXPECT_NEAR(ideal.advance.x, size * advance / head->Units_Per_EM, 0.001);
  EXPECT_NEAR(ideal.sideBearing.x, drawn.x_bearing, 0.05);
  EXPECT_NEAR(ideal.sideBearing.y, -drawn.y_bearing, 0.05);
  EXPECT_NEAR(ideal.advance.x - ideal.sideBearing.x - ideal.otherSideBearing.x, drawn.width, 0.05);
  EXPECT_NEAR(ideal.sideBearing.y + ideal.otherSideBearing.y, drawn.height, 0.05);

  ATSGlyphScreenMetrics screen{};
  ASSERT_EQ(ATSUGlyphGetScreenMetrics(style, 1, &glyph, sizeof glyph, false, true, &screen), noErr);
  EXPECT_EQ(screen.topLeft.x, std::floor(drawn.x_bearing));
  EXPECT_EQ(screen.topLeft.y, std::ceil(-drawn.y_bearing));
  EXPECT_NEAR(screen.width, drawn.width, 1.0);
  EXPECT_NEAR(screen.height, drawn.height, 1.0);
  EXPECT_NEAR(screen.deviceAdvance.x, std::round(drawn.x_advance), 1.0);
}

struct Layer {
  char character;   // its glyph in DejaVu Sans
  uint16_t colour;  // palette index; 0xFFFF: the text's colour
};

// DejaVu Sans in which 'H' is drawn as the layers given and the other
// glyphs as they are; one palette of opaque red and blue.
std::string withColourLayers(const std::vector<Layer>& layers) {
  const std::string font = ats_test::readFile(ats_test::kDejaVuSans);
  const ats_test::FreeTypeFace face = ats_test::FreeTypeFace::fromBytes(font);
  std::string colr;
  ats_test::putU16(colr, 0);   // version
  ats_test::putU16(colr, 1);   // base glyph records
  ats_test::putU32(colr, 14);  // at the end of the header
  ats_test::putU32(colr, 20);  // layer records after the one base record
  ats_test::putU16(colr, static_cast<uint16_t>(layers.size()));
  ats_test::putU16(colr, static_cast<uint16_t>(FT_Get_Char_Index(face.get(), 'H')));
  ats_test::putU16(colr, 0);
  ats_test::putU16(colr, static_cast<uint16_t>(layers.size()));
  for (const Layer& layer : layers) {
    ats_test::putU16(colr, static_cast<uint16_t>(FT_Get_Char_Index(face.get(), layer.character)));
    ats_test::putU16(colr, layer.colour);
  }
  std::string cpal;
  for (uint16_t field : {0, 2, 1, 2}) ats_test::putU16(cpal, field);  // 2 entries, 1 palette
  ats_test::putU32(cpal, 14);
  ats_test::putU16(cpal, 0);
  cpal += std::string("\x00\x00\xFF\xFF\xFF\x00\x00\xFF", 8);  // BGRA: red, blue
  return ats_test::withTables(font, {{"COLR", colr}, {"CPAL", cpal}});
}

TEST_F(BitmapFaces, ColourLayersArePaintedInTheirPaletteColours) {
  const double size = 60, x = 40, y = 60;
  const Rgba red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
  const struct {
    const char* name;
    std::vector<Layer> layers;
    std::vector<Rgba> shown, notShown;
  } cases[] = {
      {"red and blue", {{'I', 0}, {'-', 1}}, {red, blue}, {green}},
      {"a layer in the text's colour", {{'O', 0xFFFF}, {'-', 0}}, {green, red}, {blue}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string font = withColourLayers(c.layers);
    ATSFontContainerRef container = 0;
    ASSERT_EQ(ATSFontActivateFromMemory(const_cast<char*>(font.data()), font.size(),
                                        kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                        kATSOptionFlagsDefault, &container),
              noErr);
    ATSUStyle style = styleOf(ats_test::firstFontOf(container), size);
    setAttribute(style, kATSURGBAlphaColorTag, ATSURGBAlphaColor{0, 1, 0, 1});
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"H", style, context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(x), fixed(y)), noErr);
    const Pixels pixels = readPixels(context);
    const auto count = [&](const Rgba& colour) {
      return std::count_if(pixels.rgba.begin(), pixels.rgba.end(), [&](const Rgba& pixel) {
        return largestDifference(pixel, colour) < 0.02f;
      });
    };
    for (const Rgba& colour : c.shown) EXPECT_GT(count(colour), 20);
    for (const Rgba& colour : c.notShown) EXPECT_EQ(count(colour), 0);
    EXPECT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
  }
}

// What a glyph of layers inks is its layers' shapes, not its base glyph's:
// the image bounds hold them, and its shadow has their shape ('H' drawn as a
// red 'W', wider than the 'H').
TEST_F(BitmapFaces, ColourLayersAreWhatTheImageBoundsAndShadowsHold) {
  const double size = 60, x = 40, y = 60;
  const std::string font = withColourLayers({{'W', 0}});
  ATSFontContainerRef container = 0;
  ASSERT_EQ(ATSFontActivateFromMemory(const_cast<char*>(font.data()), font.size(),
                                      kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                      kATSOptionFlagsDefault, &container),
            noErr);
  const ATSUFontID layered = ats_test::firstFontOf(container);
  const auto drawn = [&](bool shadowOnly) {
    ATSUStyle style = styleOf(layered, size);
    if (shadowOnly) {
      setAttribute(style, kATSURGBAlphaColorTag, ATSURGBAlphaColor{0, 0, 0, 0});
      setAttribute(style, kATSUStyleDropShadowTag, Boolean{true});
      setAttribute(style, kATSUStyleDropShadowOffsetOptionTag, CGSize{0, 0});
    }
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"H", style, context);
    EXPECT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(x), fixed(y)), noErr);
    const Rect ink = inkRect(readPixels(context), {1, 1, 1, 1}, static_cast<int>(y));
    expectHoldsTheInkClosely(imageRect(layout, x, y), ink);
    return ink;
  };
  const Rect glyph = drawn(false), shadow = drawn(true);
  EXPECT_GT(glyph.right - glyph.left, 0.9 * size) << "a 'W', wider than an 'H'";
  EXPECT_NEAR(shadow.left, glyph.left, 1);
  EXPECT_NEAR(shadow.right, glyph.right, 1);
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
}

}  // namespace
