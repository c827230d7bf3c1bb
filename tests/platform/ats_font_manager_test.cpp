// The Font Manager path: a family number (the low 16 bits of a family
// reference) and QuickDraw style bits to the face that serves them best.
#include <ApplicationServices/Fonts.h>

#include "ats_test_support.h"

namespace ats_test {
namespace {

using FontManager = CatalogueTest;

// Each style is one bit, so styles combine with a bitwise or: bold and italic together are 0x03.
constexpr FMFontStyle kBold = 0x01, kItalic = 0x02, kUnderline = 0x04, kShadow = 0x10,
                      kCondense = 0x20;

TEST_F(FontManager, GivesTheFaceOfTheFamilyThatServesTheStyle) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  const struct {
    const char* family;
    FMFontStyle requested;
    const char* file;
    // The styles the face itself supplies. What is left of the request has to be synthesised: bold
    // with underline (0x05) gives the bold face with 0x01, leaving 0x04.
    FMFontStyle intrinsic;
  } cases[] = {
      {"DejaVu Sans", 0, "DejaVuSans.ttf", 0},
      {"DejaVu Sans", kBold, "DejaVuSans-Bold.ttf", kBold},
      {"DejaVu Sans", kItalic, "DejaVuSans-Oblique.ttf", kItalic},
      {"DejaVu Sans", kBold | kItalic, "DejaVuSans-BoldOblique.ttf", kBold | kItalic},
      // Drawn over any face, and a width the family lacks: synthesised.
      {"DejaVu Sans", kUnderline | kShadow, "DejaVuSans.ttf", 0},
      {"DejaVu Sans", kBold | kUnderline, "DejaVuSans-Bold.ttf", kBold},
      {"DejaVu Sans", kCondense, "DejaVuSans.ttf", 0},
      // A family whose every face is condensed.
      {"DejaVu Sans Condensed", 0, "DejaVuSansCondensed.ttf", kCondense},
      {"DejaVu Sans Condensed", kBold, "DejaVuSansCondensed-Bold.ttf", kBold | kCondense},
      // A family of one face serves every style with it.
      {"DejaVu Sans Light", kBold | kItalic, "DejaVuSans-ExtraLight.ttf", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.requested));
    const ATSFontFamilyRef family = ATSFontFamilyFindFromName(CFText(c.family).get(), 0);
    ASSERT_NE(family, 0u);
    FMFont font = 0;
    // No case expects -1, so an output the call did not write fails the comparison.
    FMFontStyle intrinsic = -1;
    // The Font Manager takes the low 16 bits of the family reference as its family number.
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(static_cast<FMFontFamily>(family & 0xFFFF),
                                              c.requested, &font, &intrinsic),
              noErr);
    EXPECT_EQ(intrinsic, c.intrinsic);
    const ATSFontRef ref = FMGetATSFontRefFromFont(font);
    // A font has the same number in both interfaces, so the conversion must return it unchanged.
    EXPECT_EQ(ref, font);
    EXPECT_EQ(fontPath(ref), dejavu + c.file);
  }
}

TEST_F(FontManager, RefusesFamiliesThatDoNotExist) {
  for (FMFontFamily family : {FMFontFamily{-1}, FMFontFamily{0}, FMFontFamily{0x7FFF}}) {
    // Both outputs start at 99 to show that a refused family resets them and does not leave the
    // caller's old values.
    FMFont font = 99;
    FMFontStyle intrinsic = 99;
    EXPECT_EQ(FMGetFontFromFontFamilyInstance(family, 0, &font, &intrinsic),
              kFMInvalidFontFamilyErr);
    EXPECT_EQ(font, kInvalidFont);
    EXPECT_EQ(intrinsic, 0);
    EXPECT_EQ(FMGetATSFontFamilyRefFromFontFamily(family), 0u);
  }
  const ATSFontFamilyRef family = ATSFontFamilyFindFromName(CFText("FreeSans").get(), 0);
  // The font output is required, but the intrinsic style is optional: the call below leaves it out
  // and succeeds.
  EXPECT_EQ(FMGetFontFromFontFamilyInstance(static_cast<FMFontFamily>(family), 0, nullptr, nullptr),
            paramErr);
  FMFont font = 0;
  EXPECT_EQ(FMGetFontFromFontFamilyInstance(static_cast<FMFontFamily>(family), 0, &font, nullptr),
            noErr);
  EXPECT_EQ(FMGetFontFamilyFromATSFontFamilyRef(family), static_cast<FMFontFamily>(family));
  // The round trip is lossless because family references stay below 0x8000; a higher one would
  // turn negative in the cast and come back sign-extended.
  EXPECT_EQ(FMGetATSFontFamilyRefFromFontFamily(static_cast<FMFontFamily>(family)), family);
  // A real font reference is not a family and must not convert to a number that looks like one.
  EXPECT_EQ(FMGetFontFamilyFromATSFontFamilyRef(font), kInvalidFontFamily);
  EXPECT_EQ(FMGetATSFontRefFromFont(0xFFFFFFFFu), kATSFontRefUnspecified);
}

}  // namespace
}  // namespace ats_test
