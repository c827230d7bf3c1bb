// The faces of a font collection (a .ttc holding several fonts) are fonts of
// their own: each one's names, tables, metrics, glyphs and shaping are those
// of its face in the file, as FreeType and HarfBuzz read that face, and not
// those of the collection's first face.
#include <ApplicationServices/ATSUnicodeFonts.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ats_test_support.h"
#include "drawing_fixture.h"
#include "temp_directory.h"

#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace {

using ats_test::FreeTypeFace;

// The styles, the HarfBuzz shaper and the outline scale share this size; positions and outlines
// can be compared only while they agree.
constexpr double kSize = 20;

// A collection to check: one pinned by tests/cjk-fonts.conf, whose ten faces
// (proportional and monospaced, for five regions) share their glyphs but not
// their character maps, names or metrics; and one made here of two unrelated
// fonts (TrueType and CFF outlines), activated from its file, whose faces
// share nothing.
struct Collection {
  // Also the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* systemFile;  // null: made of the fonts below
  // Paths of whole font files, joined in this order into one collection; empty when systemFile is
  // set.
  std::vector<std::string> fonts;
  std::u16string text;  // shaped in each face
  char16_t outlined;    // whose outline is walked
};

// The two ideographs are drawn differently from region to region, so using another face's
// character map shows in the glyph ids. "Office" holds the letters ffi, which a font may join, so
// glyphs need not match characters one to one.
const Collection kCollections[] = {
    {"SystemCJK",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
     {},
     u"\u9aa8\u76f4 Amy",
     u'\u9aa8'},
    {"MadeOfTwo",
     nullptr,
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/opentype/freefont/FreeSerif.otf"},
     u"Office Amy",
     u'g'},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the
// parameter's raw bytes.
void PrintTo(const Collection& collection, std::ostream* out) {
  *out << collection.name;
}

// Ties a face's index in the file, which FreeType and HarfBuzz take, to the font reference the
// platform gave it.
struct CollectionFace {
  long index;
  ATSFontRef font;
  std::string postScriptName;
};

class CollectionFaces : public atsui_test::DrawingFixture,
                        public ::testing::WithParamInterface<Collection> {
 protected:
  // Finds or makes the collection, then pairs each face in the file with one font in the
  // catalogue. The tests rely on faces_ being complete, so a failed step ends the set-up with an
  // ASSERT.
  void SetUp() override {
    const Collection& collection = GetParam();
    // A system collection is in the catalogue already. It is not activated, and container_ stays
    // 0.
    if (collection.systemFile != nullptr) {
      path_ = collection.systemFile;
    } else {
      std::vector<std::string> fonts;
      for (const std::string& font : collection.fonts) fonts.push_back(ats_test::readFile(font));
      // The file belongs to directory_, which is destroyed after TearDown has deactivated the
      // font, so the file outlasts its activation.
      path_ = directory_.write("collection.ttc", ats_test::collectionOf(fonts));
      FSSpec spec{};
      ASSERT_EQ(FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(path_.c_str()), &spec, nullptr),
                noErr);
      ASSERT_EQ(ATSFontActivateFromFileSpecification(&spec, kATSFontContextLocal,
                                                     kATSFontFormatUnspecified, nullptr,
                                                     kATSOptionFlagsDefault, &container_),
                noErr);
    }
    const FreeTypeFace first(path_);
    ASSERT_NE(first.get(), nullptr);
    // With a single face, code that ignored the face index would pass all the tests.
    ASSERT_GT(first->num_faces, 1);
    std::vector<ATSFontRef> fonts;
    for (ATSFontRef font : ats_test::allFonts()) {
      // The path picks the collection's fonts out of the whole catalogue, so system and activated
      // collections are handled alike.
      if (ats_test::fontPath(font) == path_) fonts.push_back(font);
    }
    ASSERT_EQ(fonts.size(), static_cast<size_t>(first->num_faces)) << "one font per face";
    // Fonts are told apart by their PostScript names, which the faces of
    // a collection do not share.
    for (long index = 0; index < first->num_faces; ++index) {
      const FreeTypeFace face(path_, index);
      // The name FreeType returns belongs to the face, so it is copied before the face goes at the
      // end of this pass.
      const std::string name = FT_Get_Postscript_Name(face.get());
      std::vector<ATSFontRef> named;
      for (ATSFontRef font : fonts) {
        if (ats_test::postScriptName(font) == name) named.push_back(font);
      }
      // No match means a face has no font of its own, and two mean that fonts share a name; either
      // would make the pairing meaningless.
      ASSERT_EQ(named.size(), 1u) << name;
      faces_.push_back({index, named[0], name});
    }
  }

  // The activation is undone before the base class cleans up. The live count is read last, so an
  // ATSFont object left over from the test makes it fail.
  void TearDown() override {
    if (container_ != 0) {
      EXPECT_EQ(ATSFontDeactivate(container_, nullptr, 0), noErr);
    }
    DrawingFixture::TearDown();
    EXPECT_EQ(PlatformLiveObjectCount("ATSFont"), 0u);
  }

  TempDirectory directory_;
  std::string path_;
  // Zero while nothing has been activated, which tells TearDown there is nothing to deactivate.
  ATSFontContainerRef container_ = 0;
  // Filled in index order, so faces_[i] is face i of the file.
  std::vector<CollectionFace> faces_;
};

// Returns the first record with this name ID that is for the Microsoft platform in US English, or
// an empty string if there is none. Records for other platforms are skipped because their text may
// be encoded differently.
std::string englishName(FT_Face face, FT_UShort nameID) {
  for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
    FT_SfntName name{};
    FT_Get_Sfnt_Name(face, i, &name);
    if (name.name_id != nameID || name.platform_id != TT_PLATFORM_MICROSOFT ||
        name.language_id != TT_MS_LANGID_ENGLISH_UNITED_STATES) {
      continue;
    }
    std::string text;  // UTF-16BE; these names are ASCII
    // The low byte of each UTF-16BE unit is at an odd offset: "A" is stored as 00 41, and starting
    // at 1 takes the 41.
    for (FT_UInt at = 1; at < name.string_len; at += 2) text.push_back(name.string[at]);
    return text;
  }
  return "";
}

std::string freeTypeTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0) return "<none>";
  std::string bytes(length, '\0');
  FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length);
  return bytes;
}

// The platform's side of the same two steps: ask for the length without a buffer, then read that
// many bytes from offset 0.
std::string platformTable(ATSFontRef font, FourCharCode tag) {
  ByteCount length = 0;
  if (ATSFontGetTable(font, tag, 0, 0, nullptr, &length) != noErr) return "<none>";
  std::string bytes(length, '\0');
  EXPECT_EQ(ATSFontGetTable(font, tag, 0, length, bytes.data(), &length), noErr);
  return bytes;
}

TEST_P(CollectionFaces, NamesAndTablesAreEachFacesOwn) {
  std::set<std::string> fullNames;
  for (const CollectionFace& entry : faces_) {
    SCOPED_TRACE(entry.postScriptName);
    const FreeTypeFace face(path_, entry.index);
    EXPECT_EQ(ats_test::fontName(entry.font), englishName(face.get(), TT_NAME_ID_FULL_NAME));
    fullNames.insert(ats_test::fontName(entry.font));
    ats_test::expectNameRecordsOf(entry.font, face.get());
    // These tables hold names, character maps and metrics, in which the faces differ. Glyph data
    // would prove little, since the system collection's faces share it.
    for (FT_ULong tag :
         std::initializer_list<FT_ULong>{TTAG_name, TTAG_OS2, TTAG_cmap, TTAG_hhea, TTAG_vhea}) {
      // On a mismatch the tag is printed as text, its four bytes taken from the highest down, so
      // TTAG_cmap reads "cmap".
      EXPECT_EQ(platformTable(entry.font, tag), freeTypeTable(face.get(), tag))
          << std::string{char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    }
  }
  // The full names must also differ from one another, so one face's name cannot stand for two.
  EXPECT_EQ(fullNames.size(), faces_.size());
}

TEST_P(CollectionFaces, MetricsAreEachFacesOwn) {
  for (const CollectionFace& entry : faces_) {
    SCOPED_TRACE(entry.postScriptName);
    const FreeTypeFace face(path_, entry.index);
    // The platform gives metrics as fractions of the em, while the tables hold font units: an
    // ascender of 500 in an em of 1000 is 0.5. A double keeps the division from being done in
    // integers.
    const double em = face->units_per_EM;
    // The table pointers belong to the FreeType face and are valid only while it lives, that is,
    // within this pass.
    const auto* hhea =
        static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    const auto* vhea =
        static_cast<const TT_VertHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_VHEA));
    ASSERT_TRUE(hhea != nullptr && os2 != nullptr);
    ATSFontMetrics horizontal{}, vertical{};
    ASSERT_EQ(ATSFontGetHorizontalMetrics(entry.font, kATSOptionFlagsDefault, &horizontal), noErr);
    ASSERT_EQ(ATSFontGetVerticalMetrics(entry.font, kATSOptionFlagsDefault, &vertical), noErr);
    EXPECT_FLOAT_EQ(horizontal.ascent, hhea->Ascender / em);
    // The descender keeps the sign it has in the table, where a depth below the baseline is
    // normally negative.
    EXPECT_FLOAT_EQ(horizontal.descent, hhea->Descender / em);
    EXPECT_FLOAT_EQ(horizontal.maxAdvanceWidth, hhea->advance_Width_Max / em);
    EXPECT_FLOAT_EQ(horizontal.avgAdvanceWidth, os2->xAvgCharWidth / em);
    // The x-height field was added in version 2 of the OS/2 table, so an older table has nothing
    // to compare with.
    if (os2->version >= 2) {
      EXPECT_FLOAT_EQ(horizontal.xHeight, os2->sxHeight / em);
    }
    // The vertical header is optional, so a face without one skips this check, while the
    // horizontal header and the OS/2 table are required above.
    if (vhea != nullptr) {
      EXPECT_FLOAT_EQ(vertical.maxAdvanceWidth, vhea->advance_Height_Max / em);
    }
  }
}

TEST_P(CollectionFaces, ShapingAndOutlinesAreEachFacesOwn) {
  const std::u16string& text = GetParam().text;
  for (const CollectionFace& entry : faces_) {
    SCOPED_TRACE(entry.postScriptName);
    // By reference: a font elsewhere may have the same PostScript name.
    const ATSUStyle style = styleOf(entry.font, kSize);
    const atsui_test::GlyphInfo info =
        atsui_test::glyphInfo(layoutOf(text, style), 0, kATSUToTextEnd);
    ASSERT_EQ(info.status, noErr);
    // HarfBuzz shapes the same text with the same face index and size, independently of the
    // platform's layout.
    const std::vector<atsui_test::OracleGlyph> expected =
        atsui_test::Shaper(path_.c_str(), kSize, static_cast<unsigned>(entry.index)).shape(text);
    // The loop indexes both lists with i, so the lengths must agree before it starts.
    ASSERT_EQ(info.glyphs.size(), expected.size());
    // The platform gives positions from the start of the line and HarfBuzz gives advances, so the
    // advances are summed. With advances of 10 and 12 and no offsets, the glyphs stand at 0, 10
    // and 22.
    double x = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(info.glyphs[i].glyphID, expected[i].glyph) << i;
      EXPECT_NEAR(info.glyphs[i].idealX, x + expected[i].xOffset, 1e-3) << i;
      x += expected[i].advance;
    }

    // The outline: its control box and contours, y downward.
    const FreeTypeFace face(path_, entry.index);
    // The glyph is looked up in this face's own character map, so the same character may lead to
    // different glyphs in different faces.
    const GlyphID glyph = static_cast<GlyphID>(FT_Get_Char_Index(face.get(), GetParam().outlined));
    // Loaded unscaled, the outline stays in font units, free of hinting and rounding, and is
    // scaled below.
    ASSERT_EQ(FT_Load_Glyph(face.get(), glyph, FT_LOAD_NO_SCALE), 0);
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    struct Walk {
      // The limits start inside out, so the first point taken sets all four sides.
      double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
      int contours = 0;
      void take(const Float32Point* p) {
        left = std::min<double>(left, p->x), right = std::max<double>(right, p->x);
        top = std::min<double>(top, p->y), bottom = std::max<double>(bottom, p->y);
      }
    } walk;
    // The callbacks capture nothing, so they convert to plain function pointers, and the Walk
    // reaches them through data. Each move starts a contour, which is what the count is checked
    // against.
    const auto moveTo = [](const Float32Point* p, void* data) -> OSStatus {
      static_cast<Walk*>(data)->take(p);
      ++static_cast<Walk*>(data)->contours;
      return noErr;
    };
    const auto lineTo = [](const Float32Point* p, void* data) -> OSStatus {
      static_cast<Walk*>(data)->take(p);
      return noErr;
    };
    const auto curveTo = [](const Float32Point* c1, const Float32Point* c2, const Float32Point* p,
                            void* data) -> OSStatus {
      // The control points are taken along with the end point, because the control box covers
      // points off the curve too.
      for (const Float32Point* point : {c1, c2, p}) static_cast<Walk*>(data)->take(point);
      return noErr;
    };
    const auto close = [](void*) -> OSStatus { return noErr; };
    OSStatus result = noErr;
    ASSERT_EQ(ATSUGlyphGetCubicPaths(style, glyph, moveTo, lineTo, curveTo, close, &walk, &result),
              noErr);
    // Font units to the style's size: at 20 with an em of 1000 the scale is 0.02, so 500 units
    // become 10.
    const double scale = kSize / face->units_per_EM;
    EXPECT_EQ(walk.contours, face->glyph->outline.n_contours);
    EXPECT_NEAR(walk.left, box.xMin * scale, 1e-3);
    EXPECT_NEAR(walk.right, box.xMax * scale, 1e-3);
    // FreeType's y points up and the platform's points down, so the sign flips and yMax becomes
    // the top: 700 units at 0.02 give -14.
    EXPECT_NEAR(walk.top, -box.yMax * scale, 1e-3);
    EXPECT_NEAR(walk.bottom, -box.yMin * scale, 1e-3);
  }
}

// The made collection's fonts are also fonts of their own files (the pinned
// ones): drawn, each face is the same as the font it was made of.
TEST_P(CollectionFaces, DrawnAsTheFontOfItsOwnFile) {
  if (GetParam().systemFile != nullptr) GTEST_SKIP() << "its faces are in no other file";
  // Each font is drawn in a context of its own, with the same text, size and origin, so only the
  // font can make the pixels differ.
  const auto drawn = [&](ATSUFontID font) {
    CGContextRef context = contextOf();
    const ATSUTextLayout layout = drawingLayout(GetParam().text, styleOf(font, 24), context);
    EXPECT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, atsui_test::fixed(12), atsui_test::fixed(40)),
              noErr);
    return atsui_test::readPixels(context).rgba;
  };
  // Two drawings that both failed would compare equal, so each face must also differ from an empty
  // image.
  const std::vector<atsui_test::Rgba> blank = atsui_test::Pixels().rgba;
  for (const CollectionFace& entry : faces_) {
    SCOPED_TRACE(entry.postScriptName);
    const ATSUFontID alone = atsui_test::fontNamed(entry.postScriptName.c_str());  // the oldest
    // The comparison means something only against another font from another file; otherwise the
    // face would be compared with itself.
    ASSERT_NE(alone, entry.font);
    ASSERT_NE(ats_test::fontPath(alone), path_);
    const std::vector<atsui_test::Rgba> face = drawn(entry.font);
    EXPECT_NE(face, blank);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel arrays.
    EXPECT_TRUE(face == drawn(alone)) << "the drawings differ";
  }
}

// With an empty prefix, the collection's name alone tells the instances apart.
INSTANTIATE_TEST_SUITE_P(, CollectionFaces, ::testing::ValuesIn(kCollections),
                         [](const ::testing::TestParamInfo<Collection>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
