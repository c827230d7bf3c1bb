// ATSFontVXN and ATSFontFamilyVXN: names, files and metrics of every pinned
// face against FreeType, the family members, and the Font Manager path from
// a family and a style to a font.
#include <gtest/gtest.h>
#include <host/host.h>

#include <cmath>
#include <functional>
#include <string>

#include "fonts_oracle.h"
#include "fonts_program.h"

namespace {

using FontObjects = FontsProgram;

// The property name is attached to each expectation, so one run reports all the metrics that
// differ. The tolerance of 1e-5 is finer than one font unit: in an em of 2048 units, one unit is
// about 0.0005, so a value that is off by a single unit still fails.
void expectMetricsEqual(host::Object& metrics, const oracle::Metrics& m) {
  const struct {
    const char* property;
    float expected;
  } fields[] = {
      {"Ascent", m.ascent},
      {"Descent", m.descent},
      {"Leading", m.leading},
      {"AvgAdvanceWidth", m.avgAdvanceWidth},
      {"MaxAdvanceWidth", m.maxAdvanceWidth},
      {"MinLeftSideBearing", m.minLeftSideBearing},
      {"MinRightSideBearing", m.minRightSideBearing},
      {"CapHeight", m.capHeight},
      {"XHeight", m.xHeight},
      {"ItalicAngle", m.italicAngle},
      {"UnderlinePosition", m.underlinePosition},
      {"UnderlineThickness", m.underlineThickness},
  };
  for (const auto& field : fields) {
    EXPECT_NEAR(metrics.get(field.property).asSingle(), field.expected, 1e-5) << field.property;
  }
}

TEST_F(FontObjects, EachFaceReportsItsNamesFileAndMetrics) {
  for (const oracle::Face& face : oracle::catalogueFaces()) {
    SCOPED_TRACE(face.file);
    // The index goes along with the path because one file can hold several faces. The full name
    // found here is also the key for the plugin's own lookup.
    const std::string fullName = oracle::englishName(face.file, kFullName, face.index);
    host::Object f = font(fullName);
    // A face that is not found ends the whole test here, not just this turn of the loop, since the
    // members below need a real font.
    ASSERT_FALSE(f.isNil());

    EXPECT_EQ(textOf(f.get("Name")), fullName);
    EXPECT_EQ(f.get("Lasterror").asInteger(), 0);
    EXPECT_EQ(textOf(f.get("PostscriptName")), oracle::postscriptName(face.file, face.index));
    EXPECT_EQ(f.call("File").asObject().folderItemPath(), face.file);
    EXPECT_NE(f.get("GenerationCount").asInteger(), 0);

    host::Object horizontal = f.call("HorizontalMetrics").asObject();
    ASSERT_FALSE(horizontal.isNil());
    EXPECT_EQ(horizontal.className(), "ATSFontMetricsVXN");
    EXPECT_EQ(f.get("Lasterror").asInteger(), 0);
    expectMetricsEqual(horizontal, oracle::horizontalMetrics(face.file, face.index));

    // The pinned faces have no vertical tables: the values are synthesised,
    // and an em-relative ascent stays within a few ems.
    host::Object vertical = f.call("VerticalMetrics", {0}).asObject();
    ASSERT_FALSE(vertical.isNil());
    EXPECT_EQ(f.get("Lasterror").asInteger(), 0);
    EXPECT_TRUE(std::isfinite(vertical.get("Ascent").asSingle()));
    // The absolute value bounds the ascent on both sides of zero, because the sign of a
    // synthesised value is not what is being checked.
    EXPECT_LT(std::fabs(vertical.get("Ascent").asSingle()), 4.0f);
  }
}

// A font object stands for whatever reference its Handle holds; a reference
// the font services do not know fails cleanly in every member.
TEST_F(FontObjects, UnknownReferencesFailWithTheInvalidFontStatus) {
  // 0 is what a newly created object holds in Handle; the other two are a large positive and a
  // negative number that must not be mistaken for fonts.
  for (int32_t handle : {0, 0x7FFFFFF0, -1}) {
    SCOPED_TRACE(handle);
    host::Object f = fontWithHandle(handle);
    EXPECT_TRUE(f.get("Name").isNil());
    EXPECT_EQ(f.get("Lasterror").asInteger(), kInvalidFontAccess);
    // Clearing Lasterror between the queries makes each one store the status itself; otherwise the
    // value left by the query before would satisfy the next check.
    f.set("Lasterror", 0);
    EXPECT_TRUE(f.get("PostscriptName").isNil());
    EXPECT_EQ(f.get("Lasterror").asInteger(), kInvalidFontAccess);
    f.set("Lasterror", 0);
    EXPECT_TRUE(f.call("File").isNil());
    EXPECT_EQ(f.get("Lasterror").asInteger(), kInvalidFontAccess);
    f.set("Lasterror", 0);
    EXPECT_TRUE(f.call("HorizontalMetrics").isNil());
    EXPECT_EQ(f.get("Lasterror").asInteger(), kInvalidFontAccess);
    f.set("Lasterror", 0);
    EXPECT_TRUE(f.call("VerticalMetrics").isNil());
    EXPECT_EQ(f.get("Lasterror").asInteger(), kInvalidFontAccess);
    // A number cannot be nil, so an unknown reference shows up here as generation 0, where the
    // pinned faces give a nonzero one.
    EXPECT_EQ(f.get("GenerationCount").asInteger(), 0);
  }
}

// A failing call gives nil with its status in Lasterror.
TEST_F(FontObjects, FailedQueriesKeepTheirStatus) {
  // This font answers all five queries when nothing is forced, so a nil below comes from the
  // forced status and not from the font.
  host::Object f = font("DejaVu Sans");
  const struct {
    const char* operation;
    // The member is wrapped in a function so that it runs only after its status has been forced; a
    // value stored in the table would have been read too early. The functions refer to f, which
    // must outlive the table.
    std::function<host::Value()> member;
  } queries[] = {
      {"ATSFontGetName", [&] { return f.get("Name"); }},
      {"ATSFontGetPostScriptName", [&] { return f.get("PostscriptName"); }},
      {"ATSFontGetFileSpecification", [&] { return f.call("File"); }},
      {"ATSFontGetHorizontalMetrics", [&] { return f.call("HorizontalMetrics"); }},
      {"ATSFontGetVerticalMetrics", [&] { return f.call("VerticalMetrics", {0}); }},
  };
  for (const auto& q : queries) {
    PlatformForceStatus(q.operation, 1, kParamErr);
    EXPECT_TRUE(q.member().isNil()) << q.operation;
    EXPECT_EQ(f.get("Lasterror").asInteger(), kParamErr) << q.operation;
  }
}

// Both Font Manager steps can fail; Font reports neither in Lasterror.
TEST_F(FontObjects, FailedFontManagerStepsGiveNil) {
  // The two steps are failed in turn, so each pass shows that a failure at that step alone is
  // enough to give nil.
  host::Object fam = family("FreeSerif");
  for (const char* step : {"FMGetFontFromFontFamilyInstance", "FMGetATSFontRefFromFont"}) {
    PlatformForceStatus(step, 1, kParamErr);
    EXPECT_TRUE(fam.call("Font", {0}).isNil()) << step;
    EXPECT_EQ(fam.get("Lasterror").asInteger(), -1) << step;
  }
  // The same call succeeds once the forced failures are used up, which shows that they caused the
  // nil results and that the family itself was usable throughout.
  EXPECT_FALSE(fam.call("Font", {0}).isNil());
}

// Both classes must agree on the starting values: Handle and Lasterror 0, Release false. Other
// tests build on this, since fontWithHandle creates an empty object and then writes the reference
// into it.
TEST_F(FontObjects, ProgramMadeObjectsStartEmptyAndKeepWhatIsWritten) {
  for (const char* cls : {"ATSFontVXN", "ATSFontFamilyVXN"}) {
    host::Object object = rt.create(cls);
    EXPECT_EQ(object.get("Handle").asInteger(), 0) << cls;
    EXPECT_EQ(object.get("Lasterror").asInteger(), 0) << cls;
    EXPECT_FALSE(object.get("Release").asBoolean()) << cls;
    object.set("Release", true);
    EXPECT_TRUE(object.get("Release").asBoolean()) << cls;
  }
  // Writing a real reference makes the object stand for that font.
  const int32_t handle = font("DejaVu Sans Bold").get("Handle").asInteger();
  // Only the number is carried over: the object that font() returned was a temporary of the
  // statement above, and the reference must still lead to the same face from a different object.
  EXPECT_EQ(textOf(fontWithHandle(handle).get("PostscriptName")), "DejaVuSans-Bold");
}

// Reading a font's generation leaves Lasterror alone; a family's resets it.
TEST_F(FontObjects, GenerationAndEncodingReadsFollowTheirLasterrorRules) {
  host::Object f = font("DejaVu Sans");
  // A nonzero status is planted first because a reset to 0 and no write at all would look the same
  // if Lasterror were already 0.
  f.set("Lasterror", 77);
  EXPECT_NE(f.get("GenerationCount").asInteger(), 0);
  EXPECT_EQ(f.get("Lasterror").asInteger(), 77);

  host::Object fam = family("DejaVu Sans");
  fam.set("Lasterror", 77);
  EXPECT_NE(fam.get("GenerationCount").asInteger(), 0);
  EXPECT_EQ(fam.get("Lasterror").asInteger(), 0);
  // The read of GenerationCount has just set Lasterror to 0, so the marker has to be planted again
  // before Encoding can prove its own reset.
  fam.set("Lasterror", 77);
  EXPECT_EQ(fam.get("Encoding").asInteger(), 0) << "Roman fonts are MacRoman";
  EXPECT_EQ(fam.get("Lasterror").asInteger(), 0);
}

TEST_F(FontObjects, FamilyNamesComeAsQuickDrawTextAndAsCFStringObjects) {
  // This has to come before the first read of Name, which hands back an object of a class from
  // that bundle. QuickDrawName is a plain string and does not depend on it.
  rt.loadBundle(COMPANION_BUNDLE_PATH);
  for (const std::string& name : oracle::familyNames()) {
    host::Object fam = family(name);
    ASSERT_FALSE(fam.isNil()) << name;
    EXPECT_EQ(textOf(fam.get("QuickDrawName")), name);
    EXPECT_EQ(fam.get("Lasterror").asInteger(), 0);
    // The text is one step further away than with QuickDrawName: Name gives an object, and its
    // Text property gives the string. Both must match the name that the oracle reads from the font
    // file.
    host::Object cfName = fam.get("Name").asObject();
    ASSERT_FALSE(cfName.isNil()) << name;
    EXPECT_EQ(cfName.className(), "CFStringVXN");
    EXPECT_EQ(textOf(cfName.get("Text")), name);
    EXPECT_EQ(fam.get("Lasterror").asInteger(), 0);
  }
}

// Without the companion plugin the host has no CFStringVXN class.
TEST_F(FontObjects, FamilyNameIsNilWithoutTheCFStringClass) {
  host::Object fam = family("DejaVu Serif");
  // The planted 5 must become 0, so this nil comes with a success status: a program cannot tell
  // the missing class from Lasterror alone.
  fam.set("Lasterror", 5);
  EXPECT_TRUE(fam.get("Name").isNil());
  EXPECT_EQ(fam.get("Lasterror").asInteger(), 0);
}

TEST_F(FontObjects, UnknownFamiliesFailWithTheInvalidFamilyStatus) {
  // With the companion loaded, a nil Name below can only be blamed on the unknown family, not on a
  // missing CFStringVXN class.
  rt.loadBundle(COMPANION_BUNDLE_PATH);
  host::Object fam = rt.create("ATSFontFamilyVXN");
  // 0x7FF0 fits in 16 bits, so the Font Manager path in Font receives the same unknown family as
  // the two name members do.
  fam.set("Handle", 0x7FF0);
  EXPECT_TRUE(fam.get("QuickDrawName").isNil());
  EXPECT_EQ(fam.get("Lasterror").asInteger(), kInvalidFontFamilyAccess);
  fam.set("Lasterror", 0);
  EXPECT_TRUE(fam.get("Name").isNil());
  EXPECT_EQ(fam.get("Lasterror").asInteger(), kInvalidFontFamilyAccess);
  EXPECT_TRUE(fam.call("Font", {0}).isNil());
  // Lasterror held kInvalidFontFamilyAccess from the Name read just above, so the -1 was written
  // by Font itself. It is the same after success and failure, and only the nil result tells them
  // apart.
  EXPECT_EQ(fam.get("Lasterror").asInteger(), -1);
}

// One request and its answer: the family to look up, the style passed to Font, and the PostScript
// name of the face that must come back. The style bits add up, so 3 asks for bold and italic
// together.
struct StyleCase {
  const char* family;
  int32_t quickDrawStyle;  // bold 1, italic 2
  const char* postscriptName;
};

// The expected names are written out because they cannot be derived from the style: italic leads
// to FreeSerifItalic in one family and to FreeMonoOblique in another. In the last row 0x10001
// keeps only its low half, 1, and so gives the bold face.
const StyleCase kStyleCases[] = {
    {"FreeSerif", 0, "FreeSerif"},
    {"FreeSerif", 1, "FreeSerifBold"},
    {"FreeSerif", 2, "FreeSerifItalic"},
    {"FreeSerif", 3, "FreeSerifBoldItalic"},
    {"FreeMono", 2, "FreeMonoOblique"},
    {"DejaVu Serif", 1, "DejaVuSerif-Bold"},
    // Only the low 16 bits of the style reach the Font Manager.
    {"FreeSerif", 0x10001, "FreeSerifBold"},
};

TEST_F(FontObjects, FamilyAndStyleLeadToTheFaceThatServesThem) {
  for (const StyleCase& c : kStyleCases) {
    SCOPED_TRACE(std::string(c.family) + " style " + std::to_string(c.quickDrawStyle));
    host::Object fam = family(c.family);
    ASSERT_FALSE(fam.isNil());
    host::Object face = fam.call("Font", {c.quickDrawStyle}).asObject();
    ASSERT_FALSE(face.isNil());
    EXPECT_EQ(textOf(face.get("PostscriptName")), c.postscriptName);
    EXPECT_FALSE(face.get("Release").asBoolean());
    EXPECT_EQ(fam.get("Lasterror").asInteger(), -1) << "Font never stores a status";
  }
}

// Only the low 16 bits of the family's Handle reach the Font Manager.
TEST_F(FontObjects, FontManagerPathReadsTheLowBitsOfTheFamily) {
  host::Object fam = family("FreeSerif");
  const int32_t handle = fam.get("Handle").asInteger();
  // The handle must leave the upper bits free for the next step. With a handle of 0x0012, for
  // example, the OR gives 0x50012, whose low 16 bits are still 0x0012.
  ASSERT_LT(handle, 0x8000);
  fam.set("Handle", handle | 0x50000);
  host::Object face = fam.call("Font", {1}).asObject();
  ASSERT_FALSE(face.isNil());
  EXPECT_EQ(textOf(face.get("PostscriptName")), "FreeSerifBold");
}

}  // namespace
