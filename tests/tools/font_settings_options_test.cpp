// fontdemo render --variation and --feature: a line set with them measures
// as HarfBuzz shapes the font file at those coordinates and with those
// OpenType features; values it cannot use are usage errors.
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <string>
#include <vector>

#include "strict_json.h"
#include "tool_run.h"

namespace {

using fontdemo_test::runFontdemo;
using fontdemo_test::ScratchDirectory;

// Must stay equal to the "--size" that renderedWidth passes as text, or the two widths would be
// measured at different sizes.
constexpr double kSize = 48;
// The letters give the features something to act on: "fi" twice for liga, lowercase for smcp,
// capitals for c2sc and digits for onum.
const std::string kText = "fiaAB1 aBfi1";  // all in the font: no fallback

// Splits at commas; an empty string gives no parts. For "smcp,-liga" the first comma is at 4,
// giving "smcp" and a new start at 5. No further comma is found, so the end is clamped to the
// size, 10, giving "-liga", and the start becomes 11, which ends the loop.
std::vector<std::string> commaSeparated(const std::string& text) {
  std::vector<std::string> parts;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(',', at), text.size());
    parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// HarfBuzz's width of the text, in points, with the settings
// ("wght=900,wdth=60" and "smcp,-liga").
double harfBuzzWidth(const char* file, const std::string& variations, const std::string& features) {
  hb_blob_t* blob = hb_blob_create_from_file(file);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  // A new HarfBuzz font is scaled to its units per em, so the advances below are in font units and
  // must be divided by this to become points.
  const unsigned upem = hb_face_get_upem(face);
  std::vector<hb_variation_t> axes;
  for (const std::string& text : commaSeparated(variations)) {
    hb_variation_t variation;
    // A setting HarfBuzz cannot parse is left out without a message, so a typing mistake in the
    // table of cases shows up as a difference in width. The length -1 means the string ends at its
    // null.
    if (hb_variation_from_string(text.c_str(), -1, &variation)) axes.push_back(variation);
  }
  // Axes not listed stay at their defaults, so an empty list measures the font's default instance.
  hb_font_set_variations(font, axes.data(), static_cast<unsigned>(axes.size()));
  std::vector<hb_feature_t> settings;
  for (const std::string& text : commaSeparated(features)) {
    hb_feature_t feature;
    if (hb_feature_from_string(text.c_str(), -1, &feature)) settings.push_back(feature);
  }
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, kText.c_str(), -1, 0, -1);
  // Shaping needs the buffer's direction, script and language. They are guessed from the text,
  // which must therefore be added first.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, settings.data(), static_cast<unsigned>(settings.size()));
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  double width = 0;
  for (unsigned index = 0; index < count; ++index) width += positions[index].x_advance;
  // These objects are reference counted: each call gives up only the reference held here, so the
  // order of the four does not matter.
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  // From font units to points: advances that add up to two ems, 2 * upem, give 2 * 48 = 96 points.
  return width * kSize / upem;
}

// Renders kText with the settings to a throwaway file and takes the first line's width from the
// JSON, as the distance between its "before" and "after" measures.
double renderedWidth(const std::vector<std::string>& settings) {
  ScratchDirectory scratch;
  std::vector<std::string> args = {"render",           kText,    "--font-file",
                                   TEST_VARIABLE_FONT, "--size", "48",
                                   "--json",           "-o",     scratch.path("line.png")};
  args.insert(args.end(), settings.begin(), settings.end());
  const fontdemo_test::ToolRun run = runFontdemo(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // EXPECT does not leave the function, so a failed run returns here before its output is parsed.
  // The width -1 then cannot match HarfBuzz's positive one.
  if (run.exitCode != 0) return -1;
  const fontdemo_test::Json document = fontdemo_test::parseJson(run.out);
  const fontdemo_test::Json& measure = document.at("lines").items.at(0).at("measureText");
  return measure.at("after").number - measure.at("before").number;
}

TEST(FontSettingsOptions, LinesMeasureAsHarfBuzzShapesTheSettings) {
  struct Case {
    std::vector<std::string> options;
    const char* variations;
    const char* features;
  };
  // Each row writes the same settings twice, as fontdemo's options and in HarfBuzz's notation. The
  // numeric form "37:1" is expected to measure as smcp. The first row, without settings, checks
  // the plain width.
  const Case cases[] = {
      {{}, "", ""},
      {{"--variation", "wght=900,wdth=60"}, "wght=900,wdth=60", ""},
      {{"--variation", "wght=650"}, "wght=650", ""},
      {{"--feature", "smcp", "--feature", "-liga"}, "", "smcp,-liga"},
      {{"--feature", "37:1", "--feature", "onum", "--variation", "wdth=50"},
       "wdth=50",
       "smcp,onum"},
      {{"--feature", "ss01", "--feature", "c2sc"}, "", "ss01,c2sc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variations) + ";" + c.features);
    // The widths come from separate calculations and one has been through JSON text, so they are
    // compared to a thousandth of a point, not for equality.
    EXPECT_NEAR(renderedWidth(c.options),
                harfBuzzWidth(TEST_VARIABLE_FONT, c.variations, c.features), 1e-3);
  }
}

// Each value fails in its own way: no coordinate, a tag longer than four characters, a coordinate
// that is no number, an unknown feature, a number too large for 16 bits, and a stylistic set past
// ss20, the last that OpenType registers.
TEST(FontSettingsOptions, ValuesItCannotUseAreUsageErrors) {
  for (const std::vector<std::string>& settings :
       {std::vector<std::string>{"--variation", "wght"},
        std::vector<std::string>{"--variation", "weight=300"},
        std::vector<std::string>{"--variation", "wght=heavy"},
        std::vector<std::string>{"--feature", "bogus"},
        std::vector<std::string>{"--feature", "37:70000"},
        std::vector<std::string>{"--feature", "ss21"}}) {
    // The output path cannot be written either. Exit code 2 instead of 1 shows that the setting
    // was refused as a usage error before a failed write could decide the result.
    std::vector<std::string> args = {"render", kText, "-o", "/nonexistent/x.png"};
    args.insert(args.end(), settings.begin(), settings.end());
    const fontdemo_test::ToolRun run = runFontdemo(args);
    EXPECT_EQ(run.exitCode, 2) << settings[1];
    EXPECT_NE(run.err.find(settings[0]), std::string::npos) << run.err;
  }
}

}  // namespace

namespace {

// metrics lists a variable font's axes and named instances with their names
// from the name table; a font without variations has no such tables.
TEST(FontSettingsOptions, MetricsListAVariableFontsAxesAndInstances) {
  const fontdemo_test::ToolRun variable =
      runFontdemo({"metrics", "--font-file", TEST_VARIABLE_FONT});
  ASSERT_EQ(variable.exitCode, 0) << variable.err;
  // The strings include the column spacing, so a change to the table's layout fails here too. An
  // axis row reads tag, name, minimum, default, maximum; an instance row reads name, then its wght
  // and wdth.
  for (const char* expected : {"variation axes", "wght  Weight      100      400      900",
                               "wdth  Width        50      100      100", "named instances",
                               "Bold             700   100", "Condensed        400    50"}) {
    EXPECT_NE(variable.out.find(expected), std::string::npos) << expected << "\n" << variable.out;
  }
  const fontdemo_test::ToolRun plain = runFontdemo({"metrics", "DejaVu Sans"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out.find("variation axes"), std::string::npos);
}

// metrics --json is one object: the face, its two directions' metrics and
// its axes and named instances (empty for a font without variations).
TEST(FontSettingsOptions, MetricsJsonHasTheAxesAndInstances) {
  const fontdemo_test::ToolRun variable =
      runFontdemo({"metrics", "--font-file", TEST_VARIABLE_FONT, "--json"});
  ASSERT_EQ(variable.exitCode, 0) << variable.err;
  const fontdemo_test::Json document = fontdemo_test::parseJson(variable.out);
  EXPECT_EQ(document.at("font").text, "Test Variable Regular");
  // A reference into document, which has to outlive it. The sizes are asserted before indexing, so
  // that a short list ends the test and is not read past its end.
  const auto& metrics = document.at("metrics").items;
  ASSERT_EQ(metrics.size(), 2u);
  EXPECT_EQ(metrics[0].at("direction").text, "horizontal");
  // 0.8 has no exact binary form, so it gets a tolerance. The axis values below are whole numbers
  // and can be compared exactly.
  EXPECT_NEAR(metrics[0].at("Ascent").number, 0.8, 1e-6);
  EXPECT_EQ(metrics[1].at("direction").text, "vertical");
  const auto& axes = document.at("axes").items;
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0].at("tag").text, "wght");
  EXPECT_EQ(axes[0].at("name").text, "Weight");
  EXPECT_EQ(axes[0].at("minimum").number, 100);
  EXPECT_EQ(axes[0].at("default").number, 400);
  EXPECT_EQ(axes[0].at("maximum").number, 900);
  EXPECT_EQ(axes[1].at("tag").text, "wdth");
  const auto& instances = document.at("instances").items;
  ASSERT_EQ(instances.size(), 3u);
  EXPECT_EQ(instances[2].at("name").text, "Condensed");
  // An instance's values are keyed by axis tag. Condensed changes only the width: wght stays at
  // its default of 400 while wdth goes down to 50.
  EXPECT_EQ(instances[2].at("values").at("wght").number, 400);
  EXPECT_EQ(instances[2].at("values").at("wdth").number, 50);

  const fontdemo_test::ToolRun plain = runFontdemo({"metrics", "DejaVu Sans", "--json"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const fontdemo_test::Json fixed = fontdemo_test::parseJson(plain.out);
  EXPECT_EQ(fixed.at("font").text, "DejaVu Sans");
  EXPECT_TRUE(fixed.at("axes").items.empty());
  EXPECT_TRUE(fixed.at("instances").items.empty());
}

// The specimen of a variable font lists its axes and shows the sample at
// each named instance; a sheet of a font without variations has none.
TEST(FontSettingsOptions, SpecimenShowsTheAxesAndNamedInstances) {
  ScratchDirectory scratch;
  const fontdemo_test::ToolRun variable = runFontdemo(
      {"specimen", "--font-file", TEST_VARIABLE_FONT, "-o", scratch.path("v.png"), "--json"});
  ASSERT_EQ(variable.exitCode, 0) << variable.err;
  const fontdemo_test::Json sheet = fontdemo_test::parseJson(variable.out);
  EXPECT_EQ(sheet.at("axes").items.size(), 2u);
  EXPECT_EQ(sheet.at("instances").items.size(), 3u);
  // Counted separately from the list of instances: it says how many the sheet shows, here all
  // three.
  EXPECT_EQ(sheet.at("instancesShown").number, 3);

  const fontdemo_test::ToolRun plain =
      runFontdemo({"specimen", "FreeSerif", "-o", scratch.path("p.png"), "--json"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const fontdemo_test::Json fixed = fontdemo_test::parseJson(plain.out);
  EXPECT_TRUE(fixed.at("axes").items.empty());
  EXPECT_EQ(fixed.at("instancesShown").number, 0);
}

}  // namespace
