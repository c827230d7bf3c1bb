// Baseline classes of the font layout tables, as ATSUI takes them in the
// baseline attribute and the baseline-values control.
#pragma once

#include <MacTypes.h>

// Gives names to the numbers that select baselines and typographic features in a font's layout
// tables; it is data only, with no functions. A feature request is a pair, a type and one of that
// type's selectors, and a selector has no meaning alone: 0 turns required ligatures on under
// kLigaturesType but picks monospaced figures under kNumberSpacingType. The selector enums below
// come in ascending order of their types. All are plain integer constants, so the compiler does
// not catch a selector paired with the wrong type.
typedef UInt32 BslnBaselineClass;

// Classes 0 to 31 can index a BslnBaselineRecord, though 6 to 30 have no names here. The count
// (32) and kBSLNNoBaselineOverride (255) lie past its end, so test for them before indexing.
enum {
  kBSLNRomanBaseline = 0,
  kBSLNIdeographicCenterBaseline = 1,
  kBSLNIdeographicLowBaseline = 2,
  kBSLNHangingBaseline = 3,
  kBSLNMathBaseline = 4,
  kBSLNIdeographicHighBaseline = 5,
  kBSLNLastBaseline = 31,
  kBSLNNumBaselineClasses = 32,
  kBSLNNoBaselineOverride = 255  // use the glyphs' own baselines
};

// One offset per baseline class.
typedef Fixed BslnBaselineRecord[32];

// 32 entries of 4 bytes. The array length is a literal, so it has to be kept equal to
// kBSLNNumBaselineClasses by hand.
static_assert(sizeof(BslnBaselineRecord) == 128, "BslnBaselineRecord is 128 bytes");

// Font feature types of the feature registry (ATSUFontFeatureType), and the
// selectors of each (ATSUFontFeatureSelector). A type whose selectors come in
// pairs turns each feature on with an even selector and off with the odd
// one after it; the others are exclusive: one selector of the type is in
// force at a time.
enum {
  // The numbering has gaps (7, 12, and 40 to 102), so a type is a key to look up, not an index
  // into a dense table.
  kAllTypographicFeaturesType = 0,
  kLigaturesType = 1,
  kCursiveConnectionType = 2,
  kLetterCaseType = 3,  // superseded by kLowerCaseType and kUpperCaseType
  kVerticalSubstitutionType = 4,
  kLinguisticRearrangementType = 5,
  kNumberSpacingType = 6,
  kSmartSwashType = 8,
  kDiacriticsType = 9,
  kVerticalPositionType = 10,
  kFractionsType = 11,
  kOverlappingCharactersType = 13,
  kTypographicExtrasType = 14,
  kMathematicalExtrasType = 15,
  kOrnamentSetsType = 16,
  kCharacterAlternativesType = 17,
  kDesignComplexityType = 18,
  kStyleOptionsType = 19,
  kCharacterShapeType = 20,
  kNumberCaseType = 21,
  kTextSpacingType = 22,
  kTransliterationType = 23,
  kAnnotationType = 24,
  kKanaSpacingType = 25,
  kIdeographicSpacingType = 26,
  kUnicodeDecompositionType = 27,
  kRubyKanaType = 28,
  kCJKSymbolAlternativesType = 29,
  kIdeographicAlternativesType = 30,
  kCJKVerticalRomanPlacementType = 31,
  kItalicCJKRomanType = 32,
  kCaseSensitiveLayoutType = 33,
  kAlternateKanaType = 34,
  kStylisticAlternativesType = 35,
  kContextualAlternatesType = 36,
  kLowerCaseType = 37,
  kUpperCaseType = 38,
  kLanguageTagType = 39,
  kCJKRomanSpacingType = 103,
  // Not the highest type, so it cannot bound a loop; stored in an unsigned 16-bit field it reads
  // back as 65535.
  kLastFeatureType = -1
};

enum { kAllTypeFeaturesOnSelector = 0, kAllTypeFeaturesOffSelector = 1 };

enum {
  // Paired selectors: clearing the low bit gives the feature's on selector, so 19 belongs to 18,
  // contextual ligatures, and turns them off. Different pairs can be in force together.
  kRequiredLigaturesOnSelector = 0,
  kRequiredLigaturesOffSelector = 1,
  kCommonLigaturesOnSelector = 2,
  kCommonLigaturesOffSelector = 3,
  kRareLigaturesOnSelector = 4,
  kRareLigaturesOffSelector = 5,
  kLogosOnSelector = 6,
  kLogosOffSelector = 7,
  kRebusPicturesOnSelector = 8,
  kRebusPicturesOffSelector = 9,
  kDiphthongLigaturesOnSelector = 10,
  kDiphthongLigaturesOffSelector = 11,
  kSquaredLigaturesOnSelector = 12,
  kSquaredLigaturesOffSelector = 13,
  kAbbrevSquaredLigaturesOnSelector = 14,
  kAbbrevSquaredLigaturesOffSelector = 15,
  kSymbolLigaturesOnSelector = 16,
  kSymbolLigaturesOffSelector = 17,
  kContextualLigaturesOnSelector = 18,
  kContextualLigaturesOffSelector = 19,
  kHistoricalLigaturesOnSelector = 20,
  kHistoricalLigaturesOffSelector = 21
};

enum {
  kUpperAndLowerCaseSelector = 0,
  kAllCapsSelector = 1,
  kAllLowerCaseSelector = 2,
  kSmallCapsSelector = 3,
  kInitialCapsSelector = 4,
  kInitialCapsAndSmallCapsSelector = 5
};

enum { kSubstituteVerticalFormsOnSelector = 0, kSubstituteVerticalFormsOffSelector = 1 };

enum {
  // Here 0 is the monospaced choice, while in the text spacing selectors 0 is the proportional
  // one.
  kMonospacedNumbersSelector = 0,
  kProportionalNumbersSelector = 1,
  kThirdWidthNumbersSelector = 2,
  kQuarterWidthNumbersSelector = 3
};

enum {
  kNormalPositionSelector = 0,
  kSuperiorsSelector = 1,
  kInferiorsSelector = 2,
  kOrdinalsSelector = 3,
  kScientificInferiorsSelector = 4
};

enum { kNoFractionsSelector = 0, kVerticalFractionsSelector = 1, kDiagonalFractionsSelector = 2 };

// The pair starts at 4, not 0, but keeps the even-on, odd-off rule.
enum { kSlashedZeroOnSelector = 4, kSlashedZeroOffSelector = 5 };

enum { kMathematicalGreekOnSelector = 10, kMathematicalGreekOffSelector = 11 };

enum { kNoOrnamentsSelector = 0 };

enum { kNoAlternatesSelector = 0 };  // 1 and up: the font's alternates, in its order

enum {
  kNoStyleOptionsSelector = 0,
  kDisplayTextSelector = 1,
  kEngravedTextSelector = 2,
  kIlluminatedCapsSelector = 3,
  kTitlingCapsSelector = 4,
  kTallCapsSelector = 5
};

enum {
  // Exclusive choices whose values jump from 4 to 10, so do not loop over them as a continuous
  // range.
  kTraditionalCharactersSelector = 0,
  kSimplifiedCharactersSelector = 1,
  kJIS1978CharactersSelector = 2,
  kJIS1983CharactersSelector = 3,
  kJIS1990CharactersSelector = 4,
  kExpertCharactersSelector = 10,
  kJIS2004CharactersSelector = 11,
  kHojoCharactersSelector = 12,
  kNLCCharactersSelector = 13,
  kTraditionalNamesCharactersSelector = 14
};

enum { kLowerCaseNumbersSelector = 0, kUpperCaseNumbersSelector = 1 };

enum {
  kProportionalTextSelector = 0,
  kMonospacedTextSelector = 1,
  kHalfWidthTextSelector = 2,
  kThirdWidthTextSelector = 3,
  kQuarterWidthTextSelector = 4,
  kAltProportionalTextSelector = 5,
  kAltHalfWidthTextSelector = 6
};

enum { kRubyKanaOnSelector = 2, kRubyKanaOffSelector = 3 };

enum { kCJKItalicRomanOnSelector = 2, kCJKItalicRomanOffSelector = 3 };

enum {
  kCaseSensitiveLayoutOnSelector = 0,
  kCaseSensitiveLayoutOffSelector = 1,
  kCaseSensitiveSpacingOnSelector = 2,
  kCaseSensitiveSpacingOffSelector = 3
};

enum {
  kAlternateHorizKanaOnSelector = 0,
  kAlternateHorizKanaOffSelector = 1,
  kAlternateVertKanaOnSelector = 2,
  kAlternateVertKanaOffSelector = 3
};

// Stylistic set n (1 to 20) is on at 2n and off at 2n + 1.
enum {
  // Even, yet not the on half of a set: the sets start at 2. Only the first and last are named;
  // set 7, for example, is 14 on and 15 off.
  kNoStylisticAlternatesSelector = 0,
  kStylisticAltOneOnSelector = 2,
  kStylisticAltOneOffSelector = 3,
  kStylisticAltTwentyOnSelector = 40,
  kStylisticAltTwentyOffSelector = 41
};

enum {
  kContextualAlternatesOnSelector = 0,
  kContextualAlternatesOffSelector = 1,
  kSwashAlternatesOnSelector = 2,
  kSwashAlternatesOffSelector = 3,
  kContextualSwashAlternatesOnSelector = 4,
  kContextualSwashAlternatesOffSelector = 5
};

enum {
  // Covers lowercase letters only. Small capitals for both cases take two requests, selector 1 of
  // kLowerCaseType and selector 1 of kUpperCaseType.
  kDefaultLowerCaseSelector = 0,
  kLowerCaseSmallCapsSelector = 1,
  kLowerCasePetiteCapsSelector = 2
};

enum {
  kDefaultUpperCaseSelector = 0,
  kUpperCaseSmallCapsSelector = 1,
  kUpperCasePetiteCapsSelector = 2
};
