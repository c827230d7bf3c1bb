// ATSUI styles through the platform library's C interface: the attribute
// table (sizes, defaults, refusals), merging and comparing, handles, refcons.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The raw memory of a value. The argument's type decides how many bytes an attribute call is
// given, which is why callers spell out Fixed{...} or UInt16{...} and do not pass bare literals.
template <class T>
Bytes bytes(const T& value) {
  Bytes out(sizeof(T));
  std::memcpy(out.data(), &value, sizeof(T));
  return out;
}

// 24 points in 16.16 fixed point, 0x180000.
constexpr Fixed kPoints24 = 24 << 16;

// Looks a font up by its PostScript name and hands the reference back as the ATSUFontID the style
// attributes take. The temporary string is released here. A caller that needs the font compares
// the result with 0.
ATSUFontID fontNamed(const char* postScriptName) {
  CFStringRef name = CFStringCreateWithCString(nullptr, postScriptName, kCFStringEncodingASCII);
  const ATSFontRef font = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
  CFRelease(name);
  return font;
}

// Keeps the styles a test makes and checks after each test that neither styles nor colours are
// left over.
class StyleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The styles have to go before the counts are read, because a style keeps the colours it names
    // alive. The controls are reset last, so a status forced in one test does not reach the next.
    for (ATSUStyle style : styles_) EXPECT_EQ(ATSUDisposeStyle(style), noErr);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("CGColor"), 0u);  // and the spaces the colours held
    PlatformResetTestControls();
  }

  // The new style belongs to TearDown. A test must not dispose of it itself, or the disposal there
  // would fail with kATSUInvalidStyleErr; makeTransient is for that.
  ATSUStyle make() {
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    styles_.push_back(style);
    return style;
  }

  // A style disposed here, not in TearDown.
  ATSUStyle makeTransient() {
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    return style;
  }

  // Sets one attribute, with the vector's length as its size, so a test makes a wrong size simply
  // by passing a shorter or longer vector. The cast is needed because the value pointer type is
  // not const.
  static OSStatus set(ATSUStyle style, ATSUAttributeTag tag, const Bytes& value) {
    const ByteCount size = value.size();
    ATSUAttributeValuePtr pointer = const_cast<uint8_t*>(value.data());
    return ATSUSetAttributes(style, 1, &tag, &size, &pointer);
  }

  // The status and the bytes of the attribute, read with a buffer of its size.
  static std::pair<OSStatus, Bytes> get(ATSUStyle style, ATSUAttributeTag tag) {
    // The first call passes no buffer and asks only for the size. kATSUNotSetErr is not a failure
    // here, since the default value still comes with it; any other error returns empty bytes. An
    // application tag that is not set has size 0 and so gives an empty vector too.
    ByteCount size = 0;
    const OSStatus sized = ATSUGetAttribute(style, tag, 0, nullptr, &size);
    if (sized != noErr && sized != kATSUNotSetErr) return {sized, {}};
    Bytes value(size);
    ByteCount actual = 0;
    const OSStatus status = ATSUGetAttribute(style, tag, size, value.data(), &actual);
    EXPECT_EQ(actual, size);
    return {status, value};
  }

  // Disposed of in TearDown. A style that does not come from make() has to be added by hand to be
  // cleaned up.
  std::vector<ATSUStyle> styles_;
};

// One row of the attribute table: what the tag reads as while unset, and a value to store and read
// back.
struct AttributeCase {
  ATSUAttributeTag tag;
  Bytes defaultValue;
  Bytes sample;  // a valid value other than the default
};

// Builds the rows for the tags whose default does not depend on a font. The lengths of the values
// matter as much as their contents, because the test takes each attribute's size from them.
std::vector<AttributeCase> constantDefaultAttributes() {
  const Boolean on = true, off = false;
  const ATSJustPriorityWidthDeltaOverrides zeros{};
  ATSJustPriorityWidthDeltaOverrides limits{};
  // One limit in one entry is enough to tell the sample from the all-zero default when the bytes
  // are compared.
  limits[2].afterGrowLimit = 3 << 16;
  const ATSUGlyphSelector selector{kGlyphCollectionAdobeJapan1, 42};
  const ATSURGBAlphaColor black{0, 0, 0, 1}, red{1, 0, 0, 0.5f};
  const CGAffineTransform identity{1, 0, 0, 1, 0, 0}, skew{1, 0, 0.25f, 1, 0, 0};
  const CGSize shadow{3, -3}, farShadow{5, 5};
  // A null reference as four zero bytes, for the locator and the colours. These rows use it as
  // default and sample alike, because anything but null would have to name a live object; there
  // the status alone tells set from unset. Real colours have their own test below.
  const UInt32 none = 0;
  // Fixed holds 16 fraction bits and Fract 30. The size sample 0x000C8000 is therefore 12.5
  // points, next to the default of 12. The hanging sample 0x40000000 is exactly 1 and the
  // decomposition sample -0x10000 is exactly -1: both are the last values accepted, and
  // SetAttributesIsAllOrNothing tries the ones just beyond.
  std::vector<AttributeCase> cases = {
      {kATSUSizeTag, bytes(Fixed{12 << 16}), bytes(Fixed{0x000C8000})},
      {kATSUColorTag, bytes(RGBColor{0, 0, 0}), bytes(RGBColor{0xFFFF, 0x8080, 0})},
      {kATSULangRegionTag, bytes(RegionCode{0}), bytes(RegionCode{-1})},
      {kATSUVerticalCharacterTag, bytes(UInt16{0}), bytes(UInt16{kATSUStronglyVertical})},
      {kATSUImposeWidthTag, bytes(Fixed{0x7FFFFFFF}), bytes(Fixed{6599475})},
      {kATSUBeforeWithStreamShiftTag, bytes(Fixed{0}), bytes(Fixed{-0x10000})},
      {kATSUAfterWithStreamShiftTag, bytes(Fixed{0}), bytes(Fixed{0x20000})},
      {kATSUCrossStreamShiftTag, bytes(Fixed{0}), bytes(Fixed{0x8000})},
      {kATSUTrackingTag, bytes(Fixed{INT32_MIN}), bytes(Fixed{0x8000})},
      {kATSUHangingInhibitFactorTag, bytes(Fract{0}), bytes(Fract{0x40000000})},
      {kATSUKerningInhibitFactorTag, bytes(Fract{0}), bytes(Fract{0x20000000})},
      {kATSUDecompositionFactorTag, bytes(Fixed{0}), bytes(Fixed{-0x10000})},
      {kATSUBaselineClassTag, bytes(UInt32{0}), bytes(UInt32{kBSLNHangingBaseline})},
      {kATSUPriorityJustOverrideTag, bytes(zeros), bytes(limits)},
      {kATSUStyleTextLocatorTag, bytes(none), bytes(none)},
      {kATSUStyleRenderingOptionsTag, bytes(UInt32{0}), bytes(UInt32{kATSStyleNoHinting})},
      {kATSUGlyphSelectorTag, bytes(ATSUGlyphSelector{0, 0}), bytes(selector)},
      {kATSURGBAlphaColorTag, bytes(black), bytes(red)},
      {kATSUFontMatrixTag, bytes(identity), bytes(skew)},
      {kATSUStyleUnderlineCountOptionTag, bytes(UInt16{1}), bytes(UInt16{2})},
      {kATSUStyleUnderlineColorOptionTag, bytes(none), bytes(none)},
      {kATSUStyleStrikeThroughCountOptionTag, bytes(UInt16{1}), bytes(UInt16{2})},
      {kATSUStyleStrikeThroughColorOptionTag, bytes(none), bytes(none)},
      {kATSUStyleDropShadowBlurOptionTag, bytes(0.0f), bytes(2.5f)},
      {kATSUStyleDropShadowOffsetOptionTag, bytes(shadow), bytes(farShadow)},
      {kATSUStyleDropShadowColorOptionTag, bytes(none), bytes(none)},
  };
  // The on/off attributes share one shape: a single byte, off by default.
  for (ATSUAttributeTag flag :
       {kATSUQDBoldfaceTag, kATSUQDItalicTag, kATSUQDUnderlineTag, kATSUQDCondensedTag,
        kATSUQDExtendedTag, kATSUNoLigatureSplitTag, kATSUNoCaretAngleTag,
        kATSUSuppressCrossKerningTag, kATSUNoOpticalAlignmentTag, kATSUForceHangingTag,
        kATSUNoSpecialJustificationTag, kATSUStyleStrikeThroughTag, kATSUStyleDropShadowTag}) {
    cases.push_back({flag, bytes(off), bytes(on)});
  }
  return cases;
}

// Every published tag with a fixed default: unset it reads as the default
// with kATSUNotSetErr; set it reads back; one byte short it is refused and the
// value stays.
TEST_F(StyleTest, EveryConstantAttributeHasItsSizeDefaultAndRoundTrip) {
  const std::vector<AttributeCase> cases = constantDefaultAttributes();
  // Ties the table to the published range, so a new tag needs a row here. The 26 rows and 13 flags
  // make 39, and the four font-dependent tags bring that to 43.
  ASSERT_EQ(cases.size() + 4, size_t{kATSUMaxStyleTag - kATSUQDBoldfaceTag})
      << "font, ascent, descent and leading defaults are tested with fonts";
  for (const AttributeCase& attribute : cases) {
    SCOPED_TRACE(attribute.tag);
    // A new style for each tag, so that the first read finds the attribute unset.
    ATSUStyle style = make();
    EXPECT_EQ(get(style, attribute.tag),
              std::make_pair(OSStatus{kATSUNotSetErr}, attribute.defaultValue));
    // For the one-byte flags this leaves no bytes at all, and a size of 0 has to be refused as
    // well.
    Bytes shorter(attribute.sample.begin(), attribute.sample.end() - 1);
    EXPECT_EQ(set(style, attribute.tag, shorter), kATSUInvalidAttributeSizeErr);
    EXPECT_EQ(set(style, attribute.tag, attribute.sample), noErr);
    // The status has to change to noErr even where the sample equals the default: a value set
    // explicitly counts as set.
    EXPECT_EQ(get(style, attribute.tag), std::make_pair(OSStatus{noErr}, attribute.sample));
  }
}

TEST_F(StyleTest, FontAndMetricDefaultsComeFromTheCatalogue) {
  ATSUStyle style = make();
  // The default font is read from a style with no font set and then set unchanged, which shows
  // that the number names a real font.
  const auto [fontStatus, defaultFont] = get(style, kATSUFontTag);
  EXPECT_EQ(fontStatus, kATSUNotSetErr);
  ASSERT_EQ(defaultFont.size(), sizeof(ATSUFontID));
  EXPECT_EQ(set(style, kATSUFontTag, defaultFont), noErr) << "the default font is usable";

  const ATSUFontID dejaVu = fontNamed("DejaVuSans");
  ASSERT_NE(dejaVu, 0u);
  ATSFontMetrics metrics;
  // These metrics are for a size of one point, so they are multiplied by the 24 points set below.
  ASSERT_EQ(ATSFontGetHorizontalMetrics(dejaVu, kATSOptionFlagsDefault, &metrics), noErr);
  ASSERT_EQ(set(style, kATSUFontTag, bytes(dejaVu)), noErr);
  ASSERT_EQ(set(style, kATSUSizeTag, bytes(kPoints24)), noErr);
  // The font's descent is negative below the baseline while the style's is a positive distance,
  // hence the sign change. A font descent of -0.25 would give 0.25 * 24 = 6 points.
  const struct {
    ATSUAttributeTag tag;
    double points;
  } expected[] = {{kATSUAscentTag, metrics.ascent * 24.0},
                  {kATSUDescentTag, -metrics.descent * 24.0},
                  {kATSULeadingTag, metrics.leading * 24.0}};
  for (const auto& metric : expected) {
    SCOPED_TRACE(metric.tag);
    Fixed value = 0;
    // Setting the font and size does not set the metrics: they are worked out from both and still
    // reported as not set.
    EXPECT_EQ(ATSUGetAttribute(style, metric.tag, sizeof(value), &value, nullptr), kATSUNotSetErr);
    // Allows one step of 16.16 fixed point for rounding.
    EXPECT_NEAR(value / 65536.0, metric.points, 1.0 / 65536);
  }
  EXPECT_GT(metrics.ascent, 0.5f);  // so the comparison above was not of zeros
}

// A value the call has to turn down. The length of the bytes is passed as the size, so it can be
// the reason for the refusal.
struct RefusedCase {
  const char* what;
  ATSUAttributeTag tag;
  Bytes value;
  OSStatus status;
};

// One bad triple after two good ones: the call is refused and none is set.
TEST_F(StyleTest, SetAttributesIsAllOrNothing) {
  // Its address is not null but is no colour or locator either.
  const int dummy = 0;
  // The limits are tried one step outside: 0x40000001 is just above 1 as a Fract, and -0x10001
  // just below -1 as a Fixed. The short size passes two bytes where four are needed.
  const RefusedCase cases[] = {
      {"short size", kATSUSizeTag, bytes(SInt16{12}), kATSUInvalidAttributeSizeErr},
      {"layout control tag", kATSULineFlushFactorTag, bytes(Fract{0}), kATSUInvalidAttributeTagErr},
      {"context tag", kATSUCGContextTag, bytes(UInt32{0}), kATSUInvalidAttributeTagErr},
      {"unpublished Apple tag", kATSUMaxStyleTag, bytes(UInt32{0}), kATSUInvalidAttributeTagErr},
      {"unknown font", kATSUFontTag, bytes(ATSUFontID{0x3FFFFFF0}), kATSUInvalidFontErr},
      {"no font", kATSUFontTag, bytes(ATSUFontID{kATSUInvalidFontID}), kATSUInvalidFontErr},
      {"zero size", kATSUSizeTag, bytes(Fixed{0}), kATSUInvalidAttributeValueErr},
      {"negative size", kATSUSizeTag, bytes(Fixed{-0x10000}), kATSUInvalidAttributeValueErr},
      {"negative width", kATSUImposeWidthTag, bytes(Fixed{-1}), kATSUInvalidAttributeValueErr},
      {"inhibit above 1", kATSUKerningInhibitFactorTag, bytes(Fract{0x40000001}),
       kATSUInvalidAttributeValueErr},
      {"inhibit below 0", kATSUHangingInhibitFactorTag, bytes(Fract{-1}),
       kATSUInvalidAttributeValueErr},
      {"decomposition below -1", kATSUDecompositionFactorTag, bytes(Fixed{-0x10001}),
       kATSUInvalidAttributeValueErr},
      {"reserved rendering bit", kATSUStyleRenderingOptionsTag, bytes(UInt32{0x8}),
       kATSUInvalidAttributeValueErr},
      {"address as a colour", kATSUStyleUnderlineColorOptionTag, bytes(&dummy),
       kATSUInvalidAttributeValueErr},
      {"address as a locator", kATSUStyleTextLocatorTag, bytes(&dummy),
       kATSUInvalidAttributeValueErr},
  };
  const Boolean on = true;
  for (const RefusedCase& refused : cases) {
    SCOPED_TRACE(refused.what);
    ATSUStyle style = make();
    // The bad triple comes last on purpose. A call that stored values as it went along would
    // already have set bold and size by then, and the style would no longer be empty.
    const ATSUAttributeTag tags[] = {kATSUQDBoldfaceTag, kATSUSizeTag, refused.tag};
    const ByteCount sizes[] = {1, 4, refused.value.size()};
    Fixed size = kPoints24;
    ATSUAttributeValuePtr values[] = {const_cast<Boolean*>(&on), &size,
                                      const_cast<uint8_t*>(refused.value.data())};
    EXPECT_EQ(ATSUSetAttributes(style, 3, tags, sizes, values), refused.status);
    Boolean empty = false;
    EXPECT_EQ(ATSUStyleIsEmpty(style, &empty), noErr);
    EXPECT_TRUE(empty);
  }
}

TEST_F(StyleTest, ApplicationTagsKeepAnyBytesAndAreLeftOutOfComparisons) {
  ATSUStyle style = make(), plain = make();
  // The first number above the range kept for ATSUI's own tags.
  const ATSUAttributeTag mine = kATSUMaxATSUITagValue + 1;
  // The library knows no default for such a tag, so there is nothing to read: no bytes, with
  // kATSUNotSetErr.
  EXPECT_EQ(get(style, mine), std::make_pair(OSStatus{kATSUNotSetErr}, Bytes{}));
  // Lengths of 3 and 12 bytes: there is no fixed size to check against, and the second value has
  // to replace both the bytes and the length of the first.
  const Bytes odd = {1, 2, 3}, longer = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
  EXPECT_EQ(set(style, mine, odd), noErr);
  EXPECT_EQ(get(style, mine), std::make_pair(OSStatus{noErr}, odd));
  EXPECT_EQ(set(style, mine, longer), noErr);
  EXPECT_EQ(get(style, mine), std::make_pair(OSStatus{noErr}, longer));

  // Starts out with the wrong answer, so the check passes only if the call writes its result.
  ATSUStyleComparison comparison = kATSUStyleUnequal;
  EXPECT_EQ(ATSUCompareStyles(style, plain, &comparison), noErr);
  EXPECT_EQ(comparison, kATSUStyleEquals);
  Boolean empty = true;
  EXPECT_EQ(ATSUStyleIsEmpty(style, &empty), noErr);
  // The two questions differ: the tag is ignored when styles are compared, yet it counts as
  // content here.
  EXPECT_FALSE(empty);
}

TEST_F(StyleTest, GetAttributeBuffersAndSizes) {
  ATSUStyle style = make();
  // A larger buffer is taken; the attribute is its first bytes.
  const UInt32 wide = 1;
  EXPECT_EQ(set(style, kATSUQDBoldfaceTag, bytes(wide)), noErr);
  ByteCount actual = 0;
  EXPECT_EQ(ATSUGetAttribute(style, kATSUQDBoldfaceTag, 0, nullptr, &actual), noErr);
  EXPECT_EQ(actual, 1u);

  uint8_t buffer[8];
  // A fill that black does not contain, so each byte written shows up.
  std::memset(buffer, 0xEE, sizeof(buffer));
  // The colour takes six bytes, so five is one too few.
  EXPECT_EQ(ATSUGetAttribute(style, kATSUColorTag, 5, buffer, &actual),
            kATSUInvalidAttributeSizeErr);
  EXPECT_EQ(buffer[0], 0xEE) << "nothing written into a short buffer";
  // kATSUNotSetErr comes with the default written out: bytes 0 to 5 turn to zero and byte 6 keeps
  // the fill. The pointer for the actual size may be null.
  EXPECT_EQ(ATSUGetAttribute(style, kATSUColorTag, sizeof(buffer), buffer, nullptr),
            kATSUNotSetErr);
  EXPECT_EQ(buffer[5], 0) << "the default black";
  EXPECT_EQ(buffer[6], 0xEE) << "no byte beyond the attribute";

  // The line width is a layout control, not a style attribute.
  EXPECT_EQ(ATSUGetAttribute(style, kATSULineWidthTag, 4, buffer, nullptr),
            kATSUInvalidAttributeTagErr);
  // With a count of zero the arrays are not needed and may be null; with a count of one they may
  // not.
  EXPECT_EQ(ATSUSetAttributes(style, 0, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(ATSUSetAttributes(style, 1, nullptr, nullptr, nullptr), paramErr);
  const ATSUAttributeTag tag = kATSUSizeTag;
  const ByteCount size = 4;
  // Here the arrays exist but the value pointer inside is null, which is refused in the same way.
  ATSUAttributeValuePtr none = nullptr;
  EXPECT_EQ(ATSUSetAttributes(style, 1, &tag, &size, &none), paramErr);
}

// Only set attributes are listed, count first; clearing some or all of them
// brings their defaults back, and a tag that is not set clears without error.
TEST_F(StyleTest, ListingAndClearingAttributes) {
  ATSUStyle style = make();
  const Fixed size = 24 << 16;
  const Boolean bold = true;
  ASSERT_EQ(set(style, kATSUSizeTag, bytes(size)), noErr);
  ASSERT_EQ(set(style, kATSUQDBoldfaceTag, bytes(bold)), noErr);
  ItemCount count = 0;
  // Without an array the call only counts.
  EXPECT_EQ(ATSUGetAllAttributes(style, nullptr, 0, &count), noErr);
  EXPECT_EQ(count, 2u);
  // Zeroed, and one entry longer than needed, so a write past the given size can be seen in
  // info[1].
  ATSUAttributeInfo info[3] = {};
  EXPECT_EQ(ATSUGetAllAttributes(style, info, 1, &count), noErr);
  EXPECT_EQ(count, 2u) << "the count of set attributes, however many fit";
  EXPECT_EQ(info[1].fTag, 0u) << "nothing past the array's size";
  EXPECT_EQ(ATSUGetAllAttributes(style, info, 3, &count), noErr);
  // The size was set before bold, yet bold is listed first: the order is not that of setting.
  const std::vector<std::pair<ATSUAttributeTag, ByteCount>> listed = {
      {info[0].fTag, info[0].fValueSize}, {info[1].fTag, info[1].fValueSize}};
  EXPECT_EQ(listed, (std::vector<std::pair<ATSUAttributeTag, ByteCount>>{
                        {kATSUQDBoldfaceTag, sizeof(Boolean)}, {kATSUSizeTag, sizeof(Fixed)}}));

  // The colour was never set; it is in the list to show that this does not make the call fail.
  const ATSUAttributeTag tags[] = {kATSUSizeTag, kATSUColorTag};
  EXPECT_EQ(ATSUClearAttributes(style, 2, tags), noErr);
  EXPECT_EQ(get(style, kATSUSizeTag),
            std::make_pair(OSStatus{kATSUNotSetErr}, bytes(Fixed{12 << 16})));
  EXPECT_EQ(get(style, kATSUQDBoldfaceTag).first, noErr);
  EXPECT_EQ(ATSUClearAttributes(style, 1, nullptr), paramErr);
  EXPECT_EQ(ATSUClearAttributes(style, 0, nullptr), noErr);
  // kATSUClearAll stands in for the count and needs no tag array.
  EXPECT_EQ(ATSUClearAttributes(style, kATSUClearAll, nullptr), noErr);
  Boolean empty = false;
  EXPECT_EQ(ATSUStyleIsEmpty(style, &empty), noErr);
  EXPECT_TRUE(empty);
  // The count is the one output that cannot be left out.
  EXPECT_EQ(ATSUGetAllAttributes(style, info, 3, nullptr), paramErr);

  // Disposed of before use, so both calls get a handle that was once valid.
  ATSUStyle gone = makeTransient();
  ASSERT_EQ(ATSUDisposeStyle(gone), noErr);
  EXPECT_EQ(ATSUClearAttributes(gone, kATSUClearAll, nullptr), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUGetAllAttributes(gone, nullptr, 0, &count), kATSUInvalidStyleErr);
}

// Each style: bold on, size 24 (first); size 10, italic (second).
class MergeTest : public StyleTest {
 protected:
  // The two styles share only the size, with different values, and each has one attribute the
  // other lacks. Every merge rule can be told apart from these three attributes.
  void SetUp() override {
    source = make();
    destination = make();
    ASSERT_EQ(set(source, kATSUQDBoldfaceTag, bytes(Boolean{true})), noErr);
    ASSERT_EQ(set(source, kATSUSizeTag, bytes(kPoints24)), noErr);
    ASSERT_EQ(set(destination, kATSUSizeTag, bytes(Fixed{10 << 16})), noErr);
    ASSERT_EQ(set(destination, kATSUQDItalicTag, bytes(Boolean{true})), noErr);
  }

  // Goes by the status alone, as an unset attribute still reads as its default.
  bool isSet(ATSUAttributeTag tag) { return get(destination, tag).first == noErr; }
  Fixed size() {
    // The temporary vector lives until the value has been copied out. This relies on the size
    // attribute being readable, which yields its four bytes.
    return *reinterpret_cast<const Fixed*>(get(destination, kATSUSizeTag).second.data());
  }

  // Both come from make(), so TearDown disposes of them.
  ATSUStyle source = nullptr;
  ATSUStyle destination = nullptr;
};

TEST_F(MergeTest, CopyOverwriteAndUnderwrite) {
  // The columns describe the destination afterwards. Copy makes it equal to the source, so italic
  // goes. Overwrite adds bold and takes the source's 24 points. Underwrite adds bold too but keeps
  // the destination's own 10.
  const struct {
    const char* what;
    OSStatus (*merge)(ATSUStyle, ATSUStyle);
    bool bold, italic;
    Fixed size;
  } cases[] = {
      {"copy", ATSUCopyAttributes, true, false, kPoints24},
      {"overwrite", ATSUOverwriteAttributes, true, true, kPoints24},
      {"underwrite", ATSUUnderwriteAttributes, true, true, 10 << 16},
  };
  for (const auto& merge : cases) {
    SCOPED_TRACE(merge.what);
    // Each merge changes the destination, so it is put back to its starting state first; the
    // source is only read.
    ASSERT_EQ(ATSUClearStyle(destination), noErr);
    ASSERT_EQ(set(destination, kATSUSizeTag, bytes(Fixed{10 << 16})), noErr);
    ASSERT_EQ(set(destination, kATSUQDItalicTag, bytes(Boolean{true})), noErr);
    EXPECT_EQ(merge.merge(source, destination), noErr);
    EXPECT_EQ(isSet(kATSUQDBoldfaceTag), merge.bold);
    EXPECT_EQ(isSet(kATSUQDItalicTag), merge.italic);
    EXPECT_EQ(size(), merge.size);
    EXPECT_EQ(merge.merge(source, nullptr), kATSUInvalidStyleErr);
    EXPECT_EQ(merge.merge(nullptr, destination), kATSUInvalidStyleErr);
  }
}

TEST_F(MergeTest, CompareStylesBothWays) {
  // Against the source's bold and 24 points, these are a full copy, a subset with the same size,
  // and a style with the same tag but another value.
  ATSUStyle same = make(), smaller = make(), differing = make();
  ASSERT_EQ(ATSUCopyAttributes(source, same), noErr);
  ASSERT_EQ(set(smaller, kATSUSizeTag, bytes(kPoints24)), noErr);
  ASSERT_EQ(set(differing, kATSUSizeTag, bytes(Fixed{10 << 16})), noErr);
  // One style contains another when it has all of the other's attributes with the same values, and
  // more besides. Bold with 24 points contains 24 points alone, but not 10 points: one conflicting
  // value makes the pair unequal, whatever else they share.
  const struct {
    ATSUStyle first, second;
    ATSUStyleComparison expected;
  } cases[] = {
      {source, same, kATSUStyleEquals},        {source, source, kATSUStyleEquals},
      {source, smaller, kATSUStyleContains},   {smaller, source, kATSUStyleContainedBy},
      {source, differing, kATSUStyleUnequal},  {source, destination, kATSUStyleUnequal},
      {smaller, differing, kATSUStyleUnequal},
  };
  for (const auto& pair : cases) {
    // Not one of the expected results, so a call that leaves it untouched is noticed.
    ATSUStyleComparison comparison = 0xFF;
    EXPECT_EQ(ATSUCompareStyles(pair.first, pair.second, &comparison), noErr);
    EXPECT_EQ(comparison, pair.expected);
  }
  EXPECT_EQ(ATSUCompareStyles(source, same, nullptr), paramErr);
}

TEST_F(StyleTest, CopyClearAndReferenceConstants) {
  ATSUStyle original = make();
  URefCon refCon = 7;
  // Asking for a refcon that was never set is an error and does not give zero.
  EXPECT_EQ(ATSUGetStyleRefCon(original, &refCon), paramErr) << "never set";
  EXPECT_EQ(ATSUSetStyleRefCon(original, 0xCAFE), noErr);
  ASSERT_EQ(set(original, kATSUSizeTag, bytes(kPoints24)), noErr);

  ATSUStyle copy = nullptr;
  ASSERT_EQ(ATSUCreateAndCopyStyle(original, &copy), noErr);
  // This handle did not come from make(), so it is added here for TearDown to dispose of.
  styles_.push_back(copy);
  ATSUStyleComparison comparison = kATSUStyleUnequal;
  EXPECT_EQ(ATSUCompareStyles(original, copy, &comparison), noErr);
  EXPECT_EQ(comparison, kATSUStyleEquals);
  EXPECT_EQ(ATSUGetStyleRefCon(copy, &refCon), paramErr) << "the copy has no refcon";

  // Clearing removes the attributes but neither the handle nor its refcon.
  EXPECT_EQ(ATSUClearStyle(original), noErr);
  Boolean empty = false;
  EXPECT_EQ(ATSUStyleIsEmpty(original, &empty), noErr);
  EXPECT_TRUE(empty);
  EXPECT_EQ(get(original, kATSUSizeTag).first, kATSUNotSetErr);
  EXPECT_EQ(ATSUGetStyleRefCon(original, &refCon), noErr) << "clearing keeps the refcon";
  EXPECT_EQ(refCon, 0xCAFEu);
  // The copy has its own values: clearing the original did not reach it.
  EXPECT_EQ(get(copy, kATSUSizeTag), std::make_pair(OSStatus{noErr}, bytes(kPoints24)));
}

// A style holds the colours its options name after the program has let go of
// them, and so do its copies, made or merged; a colour goes once no style
// names it any more: replaced, cleared, or with the styles disposed of.
TEST_F(StyleTest, StylesHoldTheColoursTheyName) {
  // A colour that is gone has no components, which lets the test ask about a reference after
  // letting go of it.
  const auto live = [](CGColorRef colour) { return CGColorGetComponents(colour) != nullptr; };
  const ATSUAttributeTag options[] = {kATSUStyleUnderlineColorOptionTag,
                                      kATSUStyleStrikeThroughColorOptionTag,
                                      kATSUStyleDropShadowColorOptionTag};
  for (ATSUAttributeTag option : options) {
    SCOPED_TRACE(option);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    const CGFloat red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    CGColorRef first = CGColorCreate(space, red), second = CGColorCreate(space, blue);
    // The colours hold the space themselves, so the program's reference can go at once.
    CGColorSpaceRelease(space);
    // Transient, because the test disposes of them at chosen points and checks the colours after
    // each step.
    ATSUStyle style = makeTransient(), copy = nullptr, merged = makeTransient();
    ASSERT_EQ(set(style, option, bytes(first)), noErr);
    ASSERT_EQ(ATSUCreateAndCopyStyle(style, &copy), noErr);
    // Three styles now name the first colour: the original, its copy and the merge target.
    ASSERT_EQ(ATSUOverwriteAttributes(style, merged), noErr);
    CGColorRelease(first);  // the program's own reference
    EXPECT_TRUE(live(first));
    EXPECT_EQ(get(copy, option), std::make_pair(OSStatus{noErr}, bytes(first)));

    // Replacing the value gives up this style's hold on the first colour, leaving the copy and the
    // merged style.
    ASSERT_EQ(set(style, option, bytes(second)), noErr);
    CGColorRelease(second);
    EXPECT_TRUE(live(second));
    EXPECT_EQ(ATSUDisposeStyle(copy), noErr);
    EXPECT_TRUE(live(first)) << "the merged style names it";
    // Clearing has to release a colour just as disposal does, though the style itself lives on.
    EXPECT_EQ(ATSUClearStyle(merged), noErr);
    EXPECT_FALSE(live(first)) << "no style names it";
    // Only this style named the second colour, so disposing of it ends that colour too.
    EXPECT_EQ(ATSUDisposeStyle(style), noErr);
    EXPECT_FALSE(live(second));
    EXPECT_EQ(ATSUDisposeStyle(merged), noErr);
  }
}

// After disposal the number is dead for every call, and never comes back.
TEST_F(StyleTest, DisposedAndForgedHandlesAreInvalid) {
  ATSUStyle disposed = makeTransient();
  // No other style exists yet in this test, so the counts are exact.
  EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 1u);
  ASSERT_EQ(ATSUDisposeStyle(disposed), noErr);
  EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);

  ATSUStyle live = make();
  const Fixed size = kPoints24;
  const ATSUAttributeTag tag = kATSUSizeTag;
  const ByteCount byteCount = 4;
  ATSUAttributeValuePtr value = const_cast<Fixed*>(&size);
  ATSUStyle copy = nullptr;
  Boolean empty = false;
  URefCon refCon = 0;
  ATSUStyleComparison comparison = 0;
  // Besides the disposed handle: null, a small number, a font's number, and the address of a live
  // variable. The last two are valid values of another kind and must not pass for a style.
  const ATSUStyle forged[] = {disposed, nullptr, reinterpret_cast<ATSUStyle>(1),
                              reinterpret_cast<ATSUStyle>(uintptr_t{fontNamed("DejaVuSans")}),
                              reinterpret_cast<ATSUStyle>(&refCon)};
  // The other arguments are all usable, so only the handle can cause the refusal. Comparison takes
  // two styles and is tried with the bad one on each side.
  for (ATSUStyle bad : forged) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(bad));
    EXPECT_EQ(ATSUDisposeStyle(bad), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUSetAttributes(bad, 1, &tag, &byteCount, &value), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUGetAttribute(bad, tag, 4, &refCon, nullptr), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUCreateAndCopyStyle(bad, &copy), kATSUInvalidStyleErr);
    // A failed copy leaves no handle behind.
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(ATSUClearStyle(bad), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUStyleIsEmpty(bad, &empty), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUSetStyleRefCon(bad, 1), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUGetStyleRefCon(bad, &refCon), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUCompareStyles(bad, live, &comparison), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUCompareStyles(live, bad, &comparison), kATSUInvalidStyleErr);
  }
  // Each style is disposed of before the next is made, which gives the library every chance to
  // hand out a freed number again.
  for (int i = 0; i < 100; ++i) {
    ATSUStyle fresh = makeTransient();
    EXPECT_NE(fresh, disposed);
    EXPECT_EQ(ATSUDisposeStyle(fresh), noErr);
  }
}

TEST_F(StyleTest, ForcedStatusesAndMissingOutputs) {
  // Starts as a value that is not null, to show that a failed creation writes null over it.
  ATSUStyle style = reinterpret_cast<ATSUStyle>(1);
  PlatformForceStatus("ATSUCreateStyle", 1, memFullErr);
  EXPECT_EQ(ATSUCreateStyle(&style), memFullErr);
  EXPECT_EQ(style, nullptr);
  EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
  EXPECT_EQ(ATSUCreateStyle(nullptr), paramErr);

  // This creation succeeds, so the forced status is already used up.
  style = make();
  PlatformForceStatus("ATSUSetAttributes", 1, kATSUBusyObjectErr);
  EXPECT_EQ(set(style, kATSUSizeTag, bytes(kPoints24)), kATSUBusyObjectErr);
  // The forced failure stored nothing: the size still reads as unset.
  EXPECT_EQ(get(style, kATSUSizeTag).first, kATSUNotSetErr);
  EXPECT_EQ(ATSUStyleIsEmpty(style, nullptr), paramErr);
  EXPECT_EQ(ATSUGetStyleRefCon(style, nullptr), paramErr);
  EXPECT_EQ(ATSUCreateAndCopyStyle(style, nullptr), paramErr);
}

}  // namespace
