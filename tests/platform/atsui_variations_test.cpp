// Lines in styles with font variations and font features: shaped, measured,
// drawn and outlined as HarfBuzz, FreeType and cairo give them at the same
// coordinates and with the same OpenType features, on the variable font
// made for the tests, a variable font a Debian package ships and the pinned
// fonts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include <gtest/gtest.h>
#include <hb.h>

#include <ApplicationServices/ApplicationServices.h>

#include "drawing_fixture.h"
#include "test_font_files.h"

namespace {

using atsui_test::kCanvasHeight;
using atsui_test::kCanvasWidth;
using atsui_test::Pixels;

constexpr ATSUFontVariationAxis kWeight = 0x77676874;  // 'wght'
constexpr ATSUFontVariationAxis kWidth = 0x77647468;   // 'wdth'
constexpr ATSUFontVariationAxis kSlant = 0x736C6E74;   // 'slnt'
constexpr double kSize = 40;

// A variable font a Debian package ships (fonts-inter-variable): TrueType
// outlines with gvar and HVAR, axes wght 100..900 (default 400) and slnt
// -10..0 (default 0), kerning and contextual alternates in GPOS and GSUB.
constexpr const char* kInterFile = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";

// One setting written twice: variations and features go to the style under test, openType to
// HarfBuzz, FreeType and cairo. Nothing derives one from the other, so both must be edited
// together. They differ on purpose where a value lies outside its axis: the style gets the raw
// number and the string names the limit expected.
struct Setting {
  const char* what;
  std::vector<std::pair<ATSUFontVariationAxis, double>> variations;
  std::vector<std::pair<ATSUFontFeatureType, ATSUFontFeatureSelector>> features;
  const char* openType;  // the same, as HarfBuzz takes them ("wght=650,wdth=80;smcp")
};

// HarfBuzz's glyphs for the text with the file at the settings, in points.
struct OracleLine {
  // Runs parallel to x: entry i of both describes the same glyph, in the order HarfBuzz returns
  // them.
  std::vector<hb_codepoint_t> glyphs;
  std::vector<double> x;  // pen position plus offset
  double width = 0;
};

// The items of a comma-separated list that parse (as HarfBuzz reads a
// variation or a feature from a string), appended to items.
template <typename Item>
void appendParsed(const std::string& list, hb_bool_t (*parse)(const char*, int, Item*),
                  std::vector<Item>* items) {
  size_t at = 0;
  while (at < list.size()) {
    // For the last item find gives npos, which min turns into the length of the list. With
    // "wght=650,wdth=80" the items span 0 to 8 and 9 to 16; at then becomes 17 and the loop ends.
    // An empty list never enters it.
    const size_t end = std::min(list.find(',', at), list.size());
    Item item;
    if (parse(list.c_str() + at, static_cast<int>(end - at), &item)) items->push_back(item);
    at = end + 1;
  }
}

// "wght=650,wdth=80;smcp,-liga": variations, then features after the ';'.
void parseOpenType(const std::string& text, std::vector<hb_variation_t>* variations,
                   std::vector<hb_feature_t>* features) {
  // Without a ';' split is npos, so the first substr takes the whole text and the feature list is
  // empty. In ";smcp" split is 0, which leaves no variations and one feature.
  const size_t split = text.find(';');
  appendParsed(text.substr(0, split), hb_variation_from_string, variations);
  appendParsed(split == std::string::npos ? "" : text.substr(split + 1), hb_feature_from_string,
               features);
}

// Shapes the whole text as one run and adds up the advances, so that each glyph gets a position
// from the start of the line. The tests use the result both as the expected glyphs and widths and
// as the input for drawWithCairo.
OracleLine shapeWithHarfBuzz(const char* file, const std::u16string& text, const char* openType) {
  std::vector<hb_variation_t> variations;
  std::vector<hb_feature_t> features;
  parseOpenType(openType, &variations, &features);
  hb_blob_t* blob = hb_blob_create_from_file(file);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const unsigned upem = hb_face_get_upem(face);
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  // Has to come before hb_shape, because the coordinates change the advances and may change which
  // glyphs are substituted. Axes not listed stay at their defaults.
  hb_font_set_variations(font, variations.data(), static_cast<unsigned>(variations.size()));
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  // Sets script and direction from the characters; hb_shape needs a direction before it can run.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, features.data(), static_cast<unsigned>(features.size()));
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  OracleLine line;
  const double scale = kSize / upem;
  for (unsigned index = 0; index < count; ++index) {
    line.glyphs.push_back(infos[index].codepoint);
    // The offset moves this glyph alone, while the advance moves the pen for those after it. With
    // 1000 units per em the scale is 0.04, so advances of 600 and 500 units put the second glyph
    // at 24 and make the width 44.
    line.x.push_back(line.width + positions[index].x_offset * scale);
    line.width += positions[index].x_advance * scale;
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return line;
}

// The face's design coordinates at the settings' axis values, as FreeType
// reads its axes: each axis at its default unless set, kept in its range.
std::vector<FT_Fixed> designCoordinates(FT_Library library, FT_Face face, const char* openType) {
  // FreeType takes one coordinate for each axis in the face's own order, not tagged pairs, so the
  // parsed variations are matched to the axes by tag. The features are parsed along with them but
  // play no part here.
  std::vector<hb_variation_t> variations;
  std::vector<hb_feature_t> features;
  parseOpenType(openType, &variations, &features);
  FT_MM_Var* axes = nullptr;
  EXPECT_EQ(FT_Get_MM_Var(face, &axes), 0);
  std::vector<FT_Fixed> coordinates;
  // If the axes could not be read, the pointer is still null and the result is an empty list.
  for (FT_UInt index = 0; axes != nullptr && index < axes->num_axis; ++index) {
    const FT_Var_Axis& axis = axes->axis[index];
    FT_Fixed value = axis.def;
    for (const hb_variation_t& variation : variations) {
      // FreeType's coordinates are 16.16 fixed point: 650 becomes 42598400. If a tag is given
      // twice, the later value wins.
      if (variation.tag == axis.tag) value = static_cast<FT_Fixed>(variation.value * 65536);
    }
    // On an axis from 100 to 900, a value of 20 would come out as 100.
    coordinates.push_back(std::clamp(value, axis.minimum, axis.maximum));
  }
  FT_Done_MM_Var(library, axes);
  return coordinates;
}

// The line drawn by cairo alone from a FreeType face set to the settings'
// design coordinates (and shown to cairo as a face without variations, which
// cairo 1.16 would otherwise reset), with its line origin at (x, y) of a
// y-up white image.
Pixels drawWithCairo(const char* file, const OracleLine& line, const char* openType, double x,
                     double y) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvasWidth, kCanvasHeight);
  cairo_t* cairo = cairo_create(surface);
  // A new image surface is fully transparent. Painting it white first makes every pixel opaque,
  // which the conversion at the end relies on.
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  FT_Face face = nullptr;
  EXPECT_EQ(FT_New_Face(library, file, 0, &face), 0);
  // Coordinates are set on the FreeType face before cairo sees it, since cairo is told nothing
  // about variations and simply loads outlines from the face as it stands.
  std::vector<FT_Fixed> coordinates = designCoordinates(library, face, openType);
  EXPECT_EQ(FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(coordinates.size()),
                                          coordinates.data()),
            0);
  // Must follow the calls that read the axes and set the coordinates: FreeType refuses those on a
  // face without this flag. Clearing it leaves the chosen instance in place.
  face->face_flags &= ~FT_FACE_FLAG_MULTIPLE_MASTERS;
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  cairo_set_font_face(cairo, cairoFace);
  cairo_set_font_size(cairo, kSize);
  // Without hinting and with unrounded metrics, glyphs keep their true shapes and fractional
  // positions. Gray antialiasing gives the three colour channels equal coverage, where subpixel
  // rendering would tint the edges.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cairo, options);
  cairo_font_options_destroy(options);
  std::vector<cairo_glyph_t> glyphs;
  for (size_t index = 0; index < line.glyphs.size(); ++index) {
    // Cairo counts y downward from the top, so a baseline 60 above the bottom lies at
    // kCanvasHeight - 60. Every glyph sits on that baseline, as OracleLine carries horizontal
    // offsets only.
    glyphs.push_back({line.glyphs[index], x + line.x[index], kCanvasHeight - y});
  }
  cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
  // Pending drawing has to be finished before the image memory is read directly.
  cairo_surface_flush(surface);
  Pixels pixels;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < kCanvasHeight; ++row) {
    // The stride is in bytes and may be more than the width times four, so the row is found by
    // bytes first and then read as 32-bit pixels.
    const auto* words = reinterpret_cast<const uint32_t*>(data + row * stride);
    for (int column = 0; column < kCanvasWidth; ++column) {
      const uint32_t word = words[column];
      // Each word holds alpha, red, green and blue from the highest byte down: 0xFF808080 gives
      // 128 / 255, about 0.502, for each colour and 1 for alpha. Colours are premultiplied, which
      // changes nothing on opaque pixels. The row is turned over because image rows run from the
      // top and Pixels from the bottom.
      pixels.at(column, kCanvasHeight - 1 - row) = {((word >> 16) & 0xFF) / 255.0f,
                                                    ((word >> 8) & 0xFF) / 255.0f,
                                                    (word & 0xFF) / 255.0f, (word >> 24) / 255.0f};
    }
  }
  // Cairo's objects are released before the FreeType face they draw from, and the face before its
  // library.
  cairo_destroy(cairo);
  cairo_font_face_destroy(cairoFace);
  cairo_surface_destroy(surface);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return pixels;
}

// The two font objects are built once for the suite and stay until its last test has run, while
// styles and layouts belong to a single test. Tests ask for the fonts by PostScript name only,
// through styleWith.
class VariationsTest : public atsui_test::DrawingFixture {
 protected:
  static void SetUpTestSuite() {
    font_ = new VariableTestFont;
    inter_ = new ActivatedTestFont(kInterFile);
  }
  static void TearDownTestSuite() {
    delete font_;
    delete inter_;
  }

  // Each axis and each feature is set by a call of its own, so a setting with several depends on
  // later calls keeping what earlier ones set: weight 650 must survive the call that sets width
  // 80.
  ATSUStyle styleWith(const char* postScriptName, const Setting& setting) {
    const ATSUStyle style = styleOf(postScriptName, kSize);
    for (const auto& [axis, value] : setting.variations) {
      // Passed on without clamping, so that a weight of 2000 reaches the platform as it is and the
      // comparison shows what it does with it.
      const ATSUFontVariationValue fixed = atsui_test::toFixed(value);
      EXPECT_EQ(ATSUSetVariations(style, 1, &axis, &fixed), noErr);
    }
    for (const auto& [type, selector] : setting.features) {
      EXPECT_EQ(ATSUSetFontFeatures(style, 1, &type, &selector), noErr);
    }
    return style;
  }

  static VariableTestFont* font_;
  static ActivatedTestFont* inter_;
};

VariableTestFont* VariationsTest::font_ = nullptr;
ActivatedTestFont* VariationsTest::inter_ = nullptr;

// The first entry sets nothing and so checks the font as it is by default. Entries that list
// features are used by the line tests but passed over by the glyph metrics test.
const Setting kVariableSettings[] = {
    {"the default instance", {}, {}, ""},
    {"heavier and narrower", {{kWeight, 650}, {kWidth, 80}}, {}, "wght=650,wdth=80"},
    {"beyond the axis, clamped", {{kWeight, 2000}}, {}, "wght=900"},
    {"lighter", {{kWeight, 100}}, {}, "wght=100"},
    {"small capitals", {}, {{kLowerCaseType, kLowerCaseSmallCapsSelector}}, ";smcp"},
    {"capitals to small capitals",
     {{kWeight, 300}},
     {{kUpperCaseType, kUpperCaseSmallCapsSelector}},
     "wght=300;c2sc"},
    {"old-style figures and a stylistic set",
     {},
     {{kNumberCaseType, kLowerCaseNumbersSelector},
      {kStylisticAlternativesType, kStylisticAltOneOnSelector}},
     ";onum,ss01"},
    {"no common ligatures", {}, {{kLigaturesType, kCommonLigaturesOffSelector}}, ";-liga"},
};

// Inter's weight axis starts at 100, so a style asking for 20 is expected to match HarfBuzz at
// 100.
const Setting kInterSettings[] = {
    {"Inter's default instance", {}, {}, ""},
    {"Inter semibold and slanted", {{kWeight, 650}, {kSlant, -7}}, {}, "wght=650,slnt=-7"},
    {"Inter thin, clamped", {{kWeight, 20}}, {}, "wght=100"},
    {"Inter black, tabular figures",
     {{kWeight, 900}},
     {{kNumberSpacingType, kMonospacedNumbersSelector}},
     "wght=900;tnum"},
};

// Ties a font file, which the oracles open directly, to the PostScript name by which styles find
// the same font. If the two named different fonts, every comparison would be meaningless.
struct VariableFont {
  const char* file;
  const char* postScriptName;
  std::u16string shaped, drawn;  // texts of the line tests
  std::vector<Setting> settings;
};

// Copies the setting tables while the program starts. Objects in one source file are initialised
// in the order they are written, so both tables must stay above this one, or it would copy vectors
// not yet constructed.
const VariableFont kVariableFonts[] = {
    {TEST_VARIABLE_FONT,
     VariableTestFont::kPostScriptName,
     u"fiaAB1 fi",
     u"AaBf1",
     {std::begin(kVariableSettings), std::end(kVariableSettings)}},
    {kInterFile,
     "Inter",
     u"Type AVA 1/2, 10:45 fine",
     u"AVg1:4",
     {std::begin(kInterSettings), std::end(kInterSettings)}},
};

// The platform's glyph numbers, pen positions and line width are each held against HarfBuzz's for
// every font and setting.
TEST_F(VariationsTest, LinesAreShapedAndMeasuredAsHarfBuzzShapesThem) {
  for (const VariableFont& font : kVariableFonts) {
    const std::u16string& text = font.shaped;
    for (const Setting& setting : font.settings) {
      SCOPED_TRACE(setting.what);
      const OracleLine expected = shapeWithHarfBuzz(font.file, text, setting.openType);
      const ATSUTextLayout layout = layoutOf(text, styleWith(font.postScriptName, setting));
      const atsui_test::GlyphInfo info = atsui_test::glyphInfo(layout, 0, kATSUToTextEnd);
      ASSERT_EQ(info.status, noErr);
      // Stops the test on a different glyph count, since the loop indexes both lists by the
      // expected length.
      ASSERT_EQ(info.glyphs.size(), expected.glyphs.size());
      for (size_t index = 0; index < expected.glyphs.size(); ++index) {
        EXPECT_EQ(info.glyphs[index].glyphID, expected.glyphs[index]) << index;
        // At 40 points one font unit is 0.04 point with 1000 units per em and about 0.02 with
        // 2048, so a tolerance of 0.001 still catches an advance that is wrong by a single unit.
        EXPECT_NEAR(info.glyphs[index].idealX, expected.x[index], 1e-3) << index;
      }
      ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
      ASSERT_EQ(
          ATSUGetUnjustifiedBounds(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent),
          noErr);
      // Both values are positions relative to the line's origin, so their difference is the width
      // that compares with the sum of advances.
      EXPECT_NEAR(atsui_test::points(after - before), expected.width, 1e-3);
    }
  }
}

// Cairo is given HarfBuzz's glyphs and positions, and the platform does its own shaping. A
// mismatch can therefore come from shaping as well as from outlines; the shaping test above helps
// to tell which.
TEST_F(VariationsTest, LinesAreDrawnAsCairoDrawsTheFontAtTheirCoordinates) {
  for (const VariableFont& font : kVariableFonts) {
    const std::u16string& text = font.drawn;
    for (const Setting& setting : font.settings) {
      SCOPED_TRACE(setting.what);
      const OracleLine line = shapeWithHarfBuzz(font.file, text, setting.openType);
      const CGContextRef context = contextOf();
      const ATSUTextLayout layout =
          drawingLayout(text, styleWith(font.postScriptName, setting), context);
      // The origin (20, 60) must be the one handed to drawWithCairo below, which turns it into
      // cairo's downward coordinates itself.
      ASSERT_EQ(ATSUDrawText(layout, kATSUFromTextBeginning, kATSUToTextEnd, atsui_test::fixed(20),
                             atsui_test::fixed(60)),
                noErr);
      const Pixels drawn = atsui_test::readPixels(context);
      // The limit lies between one and two steps of an 8-bit channel, which leaves room for
      // rounding in the last bit and no more.
      EXPECT_LE(atsui_test::largestDifference(
                    drawn, drawWithCairo(font.file, line, setting.openType, 20, 60)),
                1.5f / 255);
    }
  }
}

// Ideal metrics and outlines are FreeType's at the style's coordinates.
TEST_F(VariationsTest, GlyphMetricsFollowTheStylesCoordinates) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const VariableFont& font : kVariableFonts) {
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, font.file, 0, &face), 0);
    // Looked up once for each font, because coordinates change a glyph's outline and metrics but
    // not its number.
    GlyphID glyph = static_cast<GlyphID>(FT_Get_Char_Index(face, 'A'));
    for (const Setting& setting : font.settings) {
      // FreeType loads a glyph by number and applies no OpenType features, so it has nothing to
      // compare with such settings.
      if (!setting.features.empty()) continue;
      SCOPED_TRACE(setting.what);
      // The face is reused from one setting to the next. The list names every axis, with defaults
      // for those not set, so nothing carries over: after weight 650 and width 80, the next
      // setting puts the width back to its default.
      std::vector<FT_Fixed> coordinates = designCoordinates(library, face, setting.openType);
      ASSERT_EQ(FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(coordinates.size()),
                                              coordinates.data()),
                0);
      // Unscaled loading gives metrics in font units for the current coordinates, without hinting
      // or rounding to pixels; the factor below turns them into points.
      ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
      const double scale = kSize / face->units_per_EM;
      const ATSUStyle style = styleWith(font.postScriptName, setting);
      ATSGlyphIdealMetrics metrics{};
      ASSERT_EQ(ATSUGlyphGetIdealMetrics(style, 1, &glyph, sizeof glyph, &metrics), noErr);
      EXPECT_NEAR(metrics.advance.x, face->glyph->metrics.horiAdvance * scale, 1e-3);
      // The space right of the outline is what the advance leaves after the left bearing and the
      // outline's width. With 1000 units per em, an advance of 1000, bearing of 50 and width of
      // 900 leave 50 units, or 2 points.
      EXPECT_NEAR(metrics.otherSideBearing.x,
                  (face->glyph->metrics.horiAdvance - face->glyph->metrics.horiBearingX -
                   face->glyph->metrics.width) *
                      scale,
                  1e-3);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

// Each feature a pinned font has, turned on or off through its type and
// selector, gives the glyphs HarfBuzz gives with the OpenType feature.
TEST_F(VariationsTest, FeaturesOfThePinnedFontsShapeAsHarfBuzzShapesThem) {
  struct FeatureCase {
    ATSUFontFeatureType type;
    ATSUFontFeatureSelector selector;
    const char* openType;
  };
  // Common ligatures and contextual alternates are on by default in HarfBuzz, so their cases turn
  // them off with a minus sign; the others are off until asked for.
  const FeatureCase features[] = {
      {kLigaturesType, kCommonLigaturesOffSelector, ";-liga"},
      {kLigaturesType, kRareLigaturesOnSelector, ";dlig"},
      {kLowerCaseType, kLowerCaseSmallCapsSelector, ";smcp"},
      {kNumberCaseType, kLowerCaseNumbersSelector, ";onum"},
      {kFractionsType, kDiagonalFractionsSelector, ";frac"},
      {kVerticalPositionType, kSuperiorsSelector, ";sups"},
      {kContextualAlternatesType, kContextualAlternatesOffSelector, ";-calt"},
  };
  // Gives the features something to act on: ff sequences for ligatures, 1/2 for fractions, 2014
  // for figures, and Th and st for rare ligatures.
  const std::u16string text = u"office affluent 1/2 2014 Th st";
  struct PinnedFont {
    const char* postScriptName;
    const char* file;
  };
  const PinnedFont fonts[] = {
      {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
      {"DejaVuSerif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
      {"FreeSerif", "/usr/share/fonts/opentype/freefont/FreeSerif.otf"},
      {"FreeSans", "/usr/share/fonts/opentype/freefont/FreeSans.otf"},
  };
  for (const PinnedFont& font : fonts) {
    // Every font runs with every feature. Where a font lacks one, both sides must still agree on
    // the unchanged glyphs.
    for (const FeatureCase& feature : features) {
      SCOPED_TRACE(std::string(font.postScriptName) + feature.openType);
      const OracleLine expected = shapeWithHarfBuzz(font.file, text, feature.openType);
      const Setting setting{"", {}, {{feature.type, feature.selector}}, feature.openType};
      const ATSUTextLayout layout = layoutOf(text, styleWith(font.postScriptName, setting));
      const atsui_test::GlyphInfo info = atsui_test::glyphInfo(layout, 0, kATSUToTextEnd);
      ASSERT_EQ(info.status, noErr);
      ASSERT_EQ(info.glyphs.size(), expected.glyphs.size());
      // Only glyph numbers are compared here; positions are checked by the line test on the
      // variable fonts.
      for (size_t index = 0; index < expected.glyphs.size(); ++index) {
        EXPECT_EQ(info.glyphs[index].glyphID, expected.glyphs[index]) << index;
      }
    }
  }
}

}  // namespace
