// ATSUI text layouts through the platform library's C interface: text ranges
// and style runs, copies, the control table (sizes, defaults, refusals, line
// fallback), tabs, soft breaks, disposed styles and handles.
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Gives a value as its raw object bytes, so that controls of different types can sit in one table
// and be compared with what the library writes back. References such as CGColorRef become the
// bytes of the pointer itself, not of the object behind it.
template <class T>
Bytes bytes(const T& value) {
  Bytes out(sizeof(T));
  std::memcpy(out.data(), &value, sizeof(T));
  return out;
}

// One style run as ATSUGetRunStyle reports it. The start counts from the beginning of the text
// buffer, not of the layout's range, so a layout at offset 2 has its first run at 2. Styles are
// equal when they are the same handle; two styles with equal attributes still differ.
struct StyleSpan {
  UniCharArrayOffset start;
  UniCharCount length;
  ATSUStyle style;
  bool operator==(const StyleSpan& other) const {
    return start == other.start && length == other.length && style == other.style;
  }
};

// Lets a failed comparison print runs as {start,length,style} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const StyleSpan& run) {
  return out << "{" << run.start << "," << run.length << "," << run.style << "}";
}

// The tests use just the address of this function, as a real callback for the override control. It
// leaves the callback status unwritten.
OSStatus overrideCallback(ATSULayoutOperationSelector, ATSULineRef, URefCon, void*,
                          ATSULayoutOperationCallbackStatus*) {
  return noErr;
}

// A real function address for the redraw highlighting test, which refuses a made-up address first
// and then takes this one.
Boolean redrawCallback(ATSUTextLayout, UniCharArrayOffset, UniCharCount, ATSTrapezoid[],
                       ItemCount) {
  return true;
}

// Owns the layouts and styles a test makes and disposes of them at the end. A test must either
// register an object through style(), keep() or create(), or dispose of it itself, but not both: a
// second disposal fails the teardown.
class LayoutTest : public ::testing::Test {
 protected:
  // Disposes of layouts before the styles their runs name, then expects no live object of either
  // kind. A layout or style that a test forgot to register shows up here as a nonzero count.
  void TearDown() override {
    for (ATSUTextLayout layout : layouts_) EXPECT_EQ(ATSUDisposeTextLayout(layout), noErr);
    for (ATSUStyle style : styles_) EXPECT_EQ(ATSUDisposeStyle(style), noErr);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUTextLayout"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("CGColor"), 0u);  // and the spaces the colours held
    // EXPECT does not leave the function, so the controls are reset even after a failed count and
    // the next test starts afresh.
    PlatformResetTestControls();
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
  // creation the handle is still registered, so the teardown sees it as well.
  ATSUStyle style() {
    ATSUStyle made = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&made), noErr);
    styles_.push_back(made);
    return made;
  }

  // Null passes through unregistered, so the result of a refused creation can be handed in without
  // a check. Each layout may be registered just once, as there is no test for duplicates.
  ATSUTextLayout keep(ATSUTextLayout layout) {
    if (layout != nullptr) layouts_.push_back(layout);
    return layout;
  }

  // A layout over text_[offset, offset + length) with the given runs.
  OSStatus create(UniCharArrayOffset offset, UniCharCount length, UniCharCount total,
                  std::vector<UniCharCount> lengths, std::vector<ATSUStyle> styles,
                  ATSUTextLayout* layout) {
    // The run count comes from lengths alone, so styles needs at least as many entries. Taking the
    // vectors by value gives the C interface modifiable arrays without touching the caller's.
    const OSStatus status = ATSUCreateTextLayoutWithTextPtr(
        text_, offset, length, total, lengths.size(), lengths.data(), styles.data(), layout);
    // Reads the handle even after a failure, so callers pass a non-null pointer to a handle they
    // have set to null.
    keep(*layout);
    return status;
  }

  // A single run up to the end of all ten characters, the usual starting point for tests that are
  // not about runs.
  ATSUTextLayout wholeText(ATSUStyle runStyle) {
    ATSUTextLayout layout = nullptr;
    EXPECT_EQ(create(0, kLength, kLength, {kATSUToTextEnd}, {runStyle}, &layout), noErr);
    return layout;
  }

  // Collects the runs by asking for the one at each position and jumping to its end. It reads them
  // back through the public interface, so neighbours the library has merged appear as one entry.
  static std::vector<StyleSpan> runs(ATSUTextLayout layout) {
    UniCharArrayOffset offset = 0;
    UniCharCount length = 0;
    EXPECT_EQ(ATSUGetTextLocation(layout, nullptr, nullptr, &offset, &length, nullptr), noErr);
    std::vector<StyleSpan> found;
    // For a range of 2 to 10 with runs {2,3} and {5,5}, the position goes 2, 5, 10 and the walk
    // stops.
    for (UniCharArrayOffset at = offset; at < offset + length;) {
      StyleSpan run{};
      // A layout without runs fails at the first position, so the result is an empty list rather
      // than a test failure.
      if (ATSUGetRunStyle(layout, at, &run.style, &run.start, &run.length) != noErr) break;
      found.push_back(run);
      at = run.start + run.length;
    }
    return found;
  }

  static constexpr UniCharCount kLength = 10;
  // Layouts refer to this array instead of copying it: ATSUGetTextLocation gives back this very
  // address. As a fixture member it outlives the teardown that disposes of them.
  const UniChar text_[kLength] = {'a', 'b', 'c', ' ', 'd', 'e', 'f', ' ', 'g', 'h'};
  std::vector<ATSUTextLayout> layouts_;
  std::vector<ATSUStyle> styles_;
};

// A range is accepted when offset plus length stays within the total. An empty range at the very
// end (10 + 0) is fine, while 5 + 6 = 11 is refused for a buffer of 10. The length 0xFFFFFFF0 is
// not the to-the-end marker, so it counts as a plain, far too large length.
TEST_F(LayoutTest, TextRangeMustLieInsideTheBuffer) {
  const ATSUStyle s = style();
  struct Case {
    UniCharArrayOffset offset;
    UniCharCount length, total;
    OSStatus expected;
  } cases[] = {
      {0, 10, 10, noErr},
      {2, 5, 10, noErr},
      {10, 0, 10, noErr},
      {2, kATSUToTextEnd, 10, noErr},
      {0, 11, 10, kATSUInvalidTextRangeErr},
      {11, 0, 10, kATSUInvalidTextRangeErr},
      {5, 6, 10, kATSUInvalidTextRangeErr},
      {1, 0xFFFFFFF0u, 10, kATSUInvalidTextRangeErr},
  };
  for (const Case& c : cases) {
    // Starts as null in each round, so a handle from an earlier case cannot hide a refused
    // creation.
    ATSUTextLayout layout = nullptr;
    EXPECT_EQ(create(c.offset, c.length, c.total, {kATSUToTextEnd}, {s}, &layout), c.expected)
        << c.offset << "+" << c.length << " of " << c.total;
    EXPECT_EQ(layout != nullptr, c.expected == noErr);
  }
  // Three bad pointers follow: no text for a length of 1, one run without its arrays, and no place
  // for the result. Since layout is shared by the first two, the last check proves that neither
  // wrote a handle.
  ATSUTextLayout layout = nullptr;
  EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(nullptr, 0, 1, 1, 0, nullptr, nullptr, &layout),
            paramErr);
  EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(text_, 0, 1, 1, 1, nullptr, nullptr, &layout),
            paramErr);
  EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(text_, 0, 1, 1, 0, nullptr, nullptr, nullptr),
            paramErr);
  EXPECT_EQ(layout, nullptr);
}

// The range starts at 2 and is 8 long, so run starts are shifted by 2. Lengths {2, 1} cover 3
// characters and the last run grows from 1 to 6 to fill the range. In {0, 4, 4} the empty run
// vanishes and the two runs of style a merge into one of 8. Lengths {6, 3} add up to 9 and are
// refused.
TEST_F(LayoutTest, RunLengthsAreLaidOutInOrder) {
  const ATSUStyle a = style(), b = style();
  struct Case {
    std::vector<UniCharCount> lengths;
    std::vector<ATSUStyle> styles;
    OSStatus expected;
    std::vector<StyleSpan> runs;
  } cases[] = {
      {{3, 5}, {a, b}, noErr, {{2, 3, a}, {5, 5, b}}},
      {{3, kATSUToTextEnd}, {a, b}, noErr, {{2, 3, a}, {5, 5, b}}},
      // A short sum: the last style covers the rest.
      {{2, 1}, {a, b}, noErr, {{2, 2, a}, {4, 6, b}}},
      // Empty runs take no text; neighbours of one style are one run.
      {{0, 4, 4}, {b, a, a}, noErr, {{2, 8, a}}},
      {{}, {}, noErr, {}},
      {{6, 3}, {a, b}, kATSUInvalidTextRangeErr, {}},
  };
  for (const Case& c : cases) {
    ATSUTextLayout layout = nullptr;
    ASSERT_EQ(create(2, 8, kLength, c.lengths, c.styles, &layout), c.expected);
    // The refused case has no layout to read, and its empty run list is not compared.
    if (layout != nullptr) {
      EXPECT_EQ(runs(layout), c.runs);
    }
  }
  ATSUTextLayout empty = nullptr;
  ASSERT_EQ(create(2, 8, kLength, {}, {}, &empty), noErr);
  // This error is what ends the walk in runs() for a layout without runs, so the empty list
  // expected in the table rests on it.
  EXPECT_EQ(ATSUGetRunStyle(empty, 2, nullptr, nullptr, nullptr), kATSUNoStyleRunsAssignedErr);
}

TEST_F(LayoutTest, TextLocationAndNewTextRefitTheRuns) {
  const ATSUStyle a = style(), b = style();
  ATSUTextLayout layout = nullptr;
  ASSERT_EQ(create(0, 10, 10, {4, 6}, {a, b}, &layout), noErr);
  void* text = nullptr;
  // This flag and the offset start with values other than the expected ones, so the checks fail if
  // the call leaves them unwritten.
  Boolean inHandle = true;
  UniCharArrayOffset offset = 1;
  UniCharCount length = 0, total = 0;
  ASSERT_EQ(ATSUGetTextLocation(layout, &text, &inHandle, &offset, &length, &total), noErr);
  EXPECT_EQ(text, text_);
  EXPECT_FALSE(inHandle);
  EXPECT_EQ(offset, 0u);
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(total, 10u);

  ASSERT_EQ(ATSUSetSoftLineBreak(layout, 8), noErr);
  const UniChar other[6] = {'x', 'y', 'z', 'w', 'v', 'u'};
  // Moves the layout to characters 1 to 6 of another buffer. Runs keep their buffer positions and
  // are cut to the new range: style a covered 0 to 4 and is left with 1 to 4, style b covered 4 to
  // 10 and is left with 4 to 6.
  ASSERT_EQ(ATSUSetTextPointerLocation(layout, other, 1, 5, 6), noErr);
  EXPECT_EQ(runs(layout), (std::vector<StyleSpan>{{1, 3, a}, {4, 2, b}}));
  // Starts at 9 so that a zero must come from the call. The break at 8 was set for the old text
  // and does not survive the new one.
  ItemCount breaks = 9;
  EXPECT_EQ(
      ATSUGetSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &breaks),
      noErr);
  EXPECT_EQ(breaks, 0u);
  // 4 + 3 = 7 exceeds the total of 6. The refused call must leave the earlier text pointer in
  // place, which the next lines confirm.
  EXPECT_EQ(ATSUSetTextPointerLocation(layout, other, 4, 3, 6), kATSUInvalidTextRangeErr);
  ASSERT_EQ(ATSUGetTextLocation(layout, &text, nullptr, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(text, other);
}

// Each step changes the runs left by the one before, so the order of the calls matters. A new
// style overwrites its range, trims the runs it overlaps and merges with equal neighbours.
TEST_F(LayoutTest, SetRunStyleSplitsAndTrimsRuns) {
  const ATSUStyle a = style(), b = style(), c = style();
  const ATSUTextLayout layout = wholeText(a);
  ASSERT_EQ(ATSUSetRunStyle(layout, b, 3, 4), noErr);
  EXPECT_EQ(runs(layout), (std::vector<StyleSpan>{{0, 3, a}, {3, 4, b}, {7, 3, a}}));
  // Reaches from 5 to the end: b shrinks from 3..7 to 3..5 and the tail of a disappears.
  ASSERT_EQ(ATSUSetRunStyle(layout, c, 5, kATSUToTextEnd), noErr);
  EXPECT_EQ(runs(layout), (std::vector<StyleSpan>{{0, 3, a}, {3, 2, b}, {5, 5, c}}));
  // Covers 0 to 4, which swallows the first run and takes one character from the start of b,
  // leaving b just position 4.
  ASSERT_EQ(ATSUSetRunStyle(layout, c, kATSUFromTextBeginning, 4), noErr);
  EXPECT_EQ(runs(layout), (std::vector<StyleSpan>{{0, 4, c}, {4, 1, b}, {5, 5, c}}));
  // Replaces the last character of b, so c now touches c on both sides and three runs become one.
  ASSERT_EQ(ATSUSetRunStyle(layout, c, 4, 1), noErr);
  EXPECT_EQ(runs(layout), (std::vector<StyleSpan>{{0, 10, c}}));

  EXPECT_EQ(ATSUSetRunStyle(layout, a, 8, 3), kATSUInvalidTextRangeErr);
  // The offset alone is out of range here; a length of 0 does not make it acceptable.
  EXPECT_EQ(ATSUSetRunStyle(layout, a, 11, 0), kATSUInvalidTextRangeErr);
  EXPECT_EQ(ATSUSetRunStyle(layout, nullptr, 0, 1), kATSUInvalidStyleErr);
  // None of the three refused calls may have changed the runs.
  EXPECT_EQ(runs(layout), (std::vector<StyleSpan>{{0, 10, c}}));

  // A layout without runs: the first style covers the whole text.
  ATSUTextLayout bare = nullptr;
  ASSERT_EQ(create(0, 10, 10, {}, {}, &bare), noErr);
  // Asks for 6 to 8 only, yet with no runs assigned b spreads over all ten characters.
  ASSERT_EQ(ATSUSetRunStyle(bare, b, 6, 2), noErr);
  EXPECT_EQ(runs(bare), (std::vector<StyleSpan>{{0, 10, b}}));
  // At a boundary the following run is reported.
  ASSERT_EQ(ATSUSetRunStyle(bare, a, 6, 2), noErr);
  ATSUStyle at = nullptr;
  // Offset 6 is both the end of b's first run {0,6} and the start of a's run {6,2}; the answer
  // must be a.
  ASSERT_EQ(ATSUGetRunStyle(bare, 6, &at, nullptr, nullptr), noErr);
  EXPECT_EQ(at, a);
}

TEST_F(LayoutTest, CopySharesTextAndStylesButNotTheRefCon) {
  const ATSUStyle a = style(), b = style();
  ATSUTextLayout source = nullptr;
  ASSERT_EQ(create(0, 10, 10, {4, 6}, {a, b}, &source), noErr);
  const Fixed width = 200 << 16;
  const ATSUAttributeTag tag = kATSULineWidthTag;
  const ByteCount size = sizeof(width);
  ATSUAttributeValuePtr value = const_cast<Fixed*>(&width);
  ASSERT_EQ(ATSUSetLayoutControls(source, 1, &tag, &size, &value), noErr);
  // Line controls are keyed by the offset where the line starts. They are accepted here before the
  // soft break at 4 exists.
  ASSERT_EQ(ATSUSetLineControls(source, 4, 1, &tag, &size, &value), noErr);
  ASSERT_EQ(ATSUSetSoftLineBreak(source, 4), noErr);
  ASSERT_EQ(ATSUSetTextLayoutRefCon(source, 77), noErr);
  ASSERT_EQ(ATSUSetTransientFontMatching(source, true), noErr);

  ATSUTextLayout copy = nullptr;
  ASSERT_EQ(ATSUCreateAndCopyTextLayout(source, &copy), noErr);
  // Registers the copy at once, because the variable is overwritten with null near the end of the
  // test.
  keep(copy);
  void* text = nullptr;
  ASSERT_EQ(ATSUGetTextLocation(copy, &text, nullptr, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(text, text_);
  EXPECT_EQ(runs(copy), runs(source));
  Fixed read = 0;
  EXPECT_EQ(ATSUGetLayoutControl(copy, tag, sizeof(read), &read, nullptr), noErr);
  EXPECT_EQ(read, width);
  // The status matters more than the value: an inherited width would come back with
  // kATSUNotSetErr, so noErr shows that the copy has the line's own control.
  EXPECT_EQ(ATSUGetLineControl(copy, 4, tag, sizeof(read), &read, nullptr), noErr);
  UniCharArrayOffset lineBreak = 0;
  ItemCount count = 0;
  EXPECT_EQ(ATSUGetSoftLineBreaks(copy, 0, 10, 1, &lineBreak, &count), noErr);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(lineBreak, 4u);
  // Set to 1 beforehand, so the zero is known to be written by the call and not left over.
  URefCon refCon = 1;
  EXPECT_EQ(ATSUGetTextLayoutRefCon(copy, &refCon), noErr);
  EXPECT_EQ(refCon, 0u);
  Boolean matching = false;
  EXPECT_EQ(ATSUGetTransientFontMatching(copy, &matching), noErr);
  EXPECT_TRUE(matching);

  // Independent from here on.
  ASSERT_EQ(ATSUSetRunStyle(copy, a, 0, 10), noErr);
  // The copy now has one run over the whole text, while the source must still have its two.
  EXPECT_EQ(runs(source).size(), 2u);
  EXPECT_EQ(ATSUCreateAndCopyTextLayout(nullptr, &copy), kATSUInvalidTextLayoutErr);
  EXPECT_EQ(copy, nullptr);
}

// Every published control: its size, default, a value it takes, one it
// refuses, and whether a line may have it.
struct ControlCase {
  ATSUAttributeTag tag;
  // What a read returns, together with kATSUNotSetErr, before the control is set.
  Bytes defaultValue;
  // Its length also serves as the size the control must be given; one byte less is refused.
  Bytes accepted;
  Bytes refused;  // empty when every value is taken
  bool perLine;
};

// Builds the table when a test runs, since it needs the addresses of callbacks and local records.
std::vector<ControlCase> controlCases() {
  const BslnBaselineRecord baselines{};
  BslnBaselineRecord someBaselines{};
  // One entry differs from zero so that the accepted record can be told from the default one.
  someBaselines[1] = 3 << 16;
  const ATSULayoutOperationOverrideSpecifier none{};
  const ATSULayoutOperationOverrideSpecifier hook{kATSULayoutOperationJustification,
                                                  overrideCallback};
  const ATSULayoutOperationOverrideSpecifier reserved{0x40, nullptr};
  // An override the library knows, but with an address that is no function. The selector is valid,
  // so the refusal must come from the callback.
  const ATSULayoutOperationOverrideSpecifier forged{
      kATSULayoutOperationMorph,
      reinterpret_cast<ATSULayoutOperationOverrideUPP>(static_cast<uintptr_t>(0x10))};
  // Controls that hold references are written as 32-bit values, which matches the four-byte
  // pointers this interface uses.
  const uint32_t null = 0, forgedObject = 0x12345678;
  // Rows for references accept just null here; live colours and contexts have tests of their own.
  // The override control has two rows because a row holds one refused value: a reserved selector
  // in the first, a forged callback in the second. The rotation multiplies by 65536 because
  // shifting a negative number left is not defined in older C++.
  return {
      {kATSULineWidthTag, bytes(Fixed{0}), bytes(Fixed{300 << 16}), bytes(Fixed{-1}), true},
      {kATSULineRotationTag, bytes(Fixed{0}), bytes(Fixed{-90 * 65536}), {}, true},
      {kATSULineDirectionTag, bytes(Boolean{0}), bytes(Boolean{1}), {}, true},
      {kATSULineJustificationFactorTag, bytes(Fract{0}), bytes(Fract{kATSUFullJustification}),
       bytes(Fract{kATSUFullJustification + 1}), true},
      {kATSULineFlushFactorTag, bytes(Fract{0}), bytes(Fract{kATSUCenterAlignment}),
       bytes(Fract{-1}), true},
      {kATSULineBaselineValuesTag, bytes(baselines), bytes(someBaselines), {}, true},
      {kATSULineLayoutOptionsTag, bytes(uint32_t{0}),
       bytes(uint32_t{kATSLineBreakToNearestCharacter | kATSLineFillOutToWidth}),
       bytes(uint32_t{0x00200000}), true},
      {kATSULineAscentTag, bytes(Fixed{kATSUseLineHeight}), bytes(Fixed{20 << 16}),
       bytes(Fixed{-(1 << 16)}), true},
      {kATSULineDescentTag, bytes(Fixed{kATSUseLineHeight}), bytes(Fixed{5 << 16}),
       bytes(Fixed{-(1 << 16)}), true},
      {kATSULineLangRegionTag, bytes(RegionCode{-128}), bytes(RegionCode{3}), {}, true},
      {kATSULineTextLocatorTag, bytes(null), bytes(null), bytes(forgedObject), true},
      {kATSULineTruncationTag, bytes(uint32_t{0}),
       bytes(uint32_t{kATSUTruncateMiddle | kATSUTruncFeatNoSquishing}), bytes(uint32_t{4}), true},
      {kATSULineFontFallbacksTag, bytes(null), bytes(null), bytes(forgedObject), false},
      {kATSULayoutOperationOverrideTag, bytes(none), bytes(hook), bytes(reserved), false},
      {kATSULayoutOperationOverrideTag, bytes(none), bytes(none), bytes(forged), false},
      {kATSULineHighlightCGColorTag, bytes(null), bytes(null), bytes(forgedObject), true},
      {kATSUCGContextTag, bytes(null), bytes(null), bytes(forgedObject), false},
  };
}

// Adds helpers that pass one control as raw bytes, so that tests can walk the table without
// knowing each type.
class ControlTest : public LayoutTest {
 protected:
  // The size is separate from the value so that a test can state a wrong one on purpose.
  static OSStatus setLayout(ATSUTextLayout layout, ATSUAttributeTag tag, const Bytes& value,
                            ByteCount size) {
    // The C interface takes untyped, non-const pointers even for input, hence the cast.
    ATSUAttributeValuePtr pointer = const_cast<uint8_t*>(value.data());
    return ATSUSetLayoutControls(layout, 1, &tag, &size, &pointer);
  }
  static OSStatus setLine(ATSUTextLayout layout, UniCharArrayOffset line, ATSUAttributeTag tag,
                          const Bytes& value) {
    const ByteCount size = value.size();
    ATSUAttributeValuePtr pointer = const_cast<uint8_t*>(value.data());
    return ATSUSetLineControls(layout, line, 1, &tag, &size, &pointer);
  }
  // The status and bytes of a control (line: its line start, or -1 for the
  // layout), read with a buffer of the size the platform reports.
  static std::pair<OSStatus, Bytes> get(ATSUTextLayout layout, ATSUAttributeTag tag,
                                        UniCharArrayOffset line = kATSUFromTextBeginning) {
    // The default argument is the marker for the beginning of the text, not offset 0, so passing 0
    // really reads the first line and not the layout.
    const bool ofLine = line != kATSUFromTextBeginning;
    ByteCount size = 0;
    // A null buffer with size 0 asks only for the size.
    OSStatus sized = ofLine ? ATSUGetLineControl(layout, line, tag, 0, nullptr, &size)
                            : ATSUGetLayoutControl(layout, tag, 0, nullptr, &size);
    // An unset control still reports a size and a default, so kATSUNotSetErr goes on to the second
    // read. Other errors are returned with empty bytes.
    if (sized != noErr && sized != kATSUNotSetErr) return {sized, {}};
    Bytes value(size);
    const OSStatus status = ofLine
                                ? ATSUGetLineControl(layout, line, tag, size, value.data(), nullptr)
                                : ATSUGetLayoutControl(layout, tag, size, value.data(), nullptr);
    return {status, value};
  }
};

// The colour options of a style and the highlight colour of a layout or a
// line take live Quartz colours; a released colour or another kind of
// reference is refused like any address.
TEST_F(ControlTest, ColourValuesAreLiveQuartzColours) {
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  const CGFloat red[4] = {1, 0, 0, 1};
  // The second colour is released at once and keeps only its old address, to stand for a stale
  // reference.
  CGColorRef colour = CGColorCreate(space, red), released = CGColorCreate(space, red);
  CGColorRelease(released);
  const ATSUTextLayout layout = wholeText(style());
  ATSUStyle styled = style();
  // Three ways to hand in a colour: for a layout, for a line, and for three options of a style in
  // one call. All must give the same four answers.
  const std::function<OSStatus(const Bytes&)> setters[] = {
      [&](const Bytes& value) { return setLayout(layout, kATSULineHighlightCGColorTag, value, 4); },
      [&](const Bytes& value) { return setLine(layout, 0, kATSULineHighlightCGColorTag, value); },
      [&](const Bytes& value) {
        const ATSUAttributeTag tags[] = {kATSUStyleUnderlineColorOptionTag,
                                         kATSUStyleStrikeThroughColorOptionTag,
                                         kATSUStyleDropShadowColorOptionTag};
        const ByteCount sizes[] = {4, 4, 4};
        void* pointer = const_cast<uint8_t*>(value.data());
        ATSUAttributeValuePtr values[] = {pointer, pointer, pointer};
        return ATSUSetAttributes(styled, 3, tags, sizes, values);
      },
  };
  for (const auto& set : setters) {
    EXPECT_EQ(set(bytes(colour)), noErr);
    EXPECT_EQ(set(bytes(static_cast<CGColorRef>(nullptr))), noErr);
    EXPECT_EQ(set(bytes(released)), kATSUInvalidAttributeValueErr);
    // The colour space is a live Quartz object, so this refusal depends on the kind of object and
    // not just on whether it exists.
    EXPECT_EQ(set(bytes(space)), kATSUInvalidAttributeValueErr);
  }
  // The loop last stored null in this control, so the colour is set again before the test gives up
  // its own reference.
  EXPECT_EQ(setLayout(layout, kATSULineHighlightCGColorTag, bytes(colour), 4), noErr);
  EXPECT_EQ(get(layout, kATSULineHighlightCGColorTag),
            std::make_pair(OSStatus{noErr}, bytes(colour)));
  CGColorRelease(colour);
  CGColorSpaceRelease(space);
  // The layout holds the colour its control names; disposing of it lets the
  // colour go (the teardown counts none).
  EXPECT_GT(PlatformLiveObjectCount("CGColor"), 0u);
  // Compares the reference bytes only; the released pointer is not followed.
  EXPECT_EQ(get(layout, kATSULineHighlightCGColorTag),
            std::make_pair(OSStatus{noErr}, bytes(colour)));
}

// Takes each control through its whole life on a fresh layout: unset, refused twice, set, read
// with too small a buffer, and then overridden for one line. The unset check comes after the
// refusals to show that they stored nothing.
TEST_F(ControlTest, EveryControlHasItsSizeDefaultAndRefusals) {
  for (const ControlCase& c : controlCases()) {
    SCOPED_TRACE(c.tag);
    const ATSUTextLayout layout = wholeText(style());
    EXPECT_EQ(get(layout, c.tag), std::make_pair(OSStatus{kATSUNotSetErr}, c.defaultValue));
    const ByteCount size = c.accepted.size();
    EXPECT_EQ(setLayout(layout, c.tag, c.accepted, size - 1), kATSUInvalidAttributeSizeErr);
    if (!c.refused.empty()) {
      EXPECT_EQ(setLayout(layout, c.tag, c.refused, size), kATSUInvalidAttributeValueErr);
    }
    EXPECT_EQ(get(layout, c.tag).first, kATSUNotSetErr);
    ASSERT_EQ(setLayout(layout, c.tag, c.accepted, size), noErr);
    EXPECT_EQ(get(layout, c.tag), std::make_pair(OSStatus{noErr}, c.accepted));
    // As large as the biggest value in the table. For the one-byte direction control, size - 1 is
    // 0, and a real buffer with size 0 is still refused, unlike the null buffer of a size query.
    uint8_t small[sizeof(BslnBaselineRecord)] = {};
    EXPECT_EQ(ATSUGetLayoutControl(layout, c.tag, size - 1, small, nullptr),
              kATSUInvalidAttributeSizeErr);

    // Lines read the layout's value until they have their own.
    const auto inherited = get(layout, c.tag, 4);
    // Layout-only controls are refused for lines both when read and when set, and the rest of the
    // loop does not apply to them.
    if (!c.perLine) {
      EXPECT_EQ(inherited.first, kATSUInvalidAttributeTagErr);
      EXPECT_EQ(setLine(layout, 4, c.tag, c.accepted), kATSUInvalidAttributeTagErr);
      continue;
    }
    // An inherited value has the layout's bytes but keeps the status of an unset control, which is
    // how a caller can tell it from the line's own.
    EXPECT_EQ(inherited, std::make_pair(OSStatus{kATSUNotSetErr}, c.accepted));
    ASSERT_EQ(setLine(layout, 4, c.tag, c.defaultValue), noErr);
    EXPECT_EQ(get(layout, c.tag, 4), std::make_pair(OSStatus{noErr}, c.defaultValue));
    EXPECT_EQ(get(layout, c.tag, 0).second, c.accepted);
    if (!c.refused.empty()) {
      EXPECT_EQ(setLine(layout, 4, c.tag, c.refused), kATSUInvalidAttributeValueErr);
    }
  }
}

TEST_F(ControlTest, SetIsAllOrNothingAndRefusesForeignTags) {
  const ATSUTextLayout layout = wholeText(style());
  const Fixed width = 100 << 16;
  const Fract tooMuch = kATSUFullJustification + 1;
  // The valid width comes first, so a call that stored values as it went would leave it set before
  // reaching the factor that is too large.
  const ATSUAttributeTag tags[] = {kATSULineWidthTag, kATSULineJustificationFactorTag};
  const ByteCount sizes[] = {4, 4};
  ATSUAttributeValuePtr values[] = {const_cast<Fixed*>(&width), const_cast<Fract*>(&tooMuch)};
  EXPECT_EQ(ATSUSetLayoutControls(layout, 2, tags, sizes, values), kATSUInvalidAttributeValueErr);
  EXPECT_EQ(get(layout, kATSULineWidthTag).first, kATSUNotSetErr);
  EXPECT_EQ(ATSUSetLineControls(layout, 0, 2, tags, sizes, values), kATSUInvalidAttributeValueErr);
  EXPECT_EQ(get(layout, kATSULineWidthTag, 0).first, kATSUNotSetErr);

  // Reading and setting must both refuse these tags: a style attribute and two numbers that are no
  // layout control.
  for (ATSUAttributeTag foreign :
       {ATSUAttributeTag{kATSUSizeTag}, ATSUAttributeTag{16}, ATSUAttributeTag{kATSUMaxLineTag}}) {
    EXPECT_EQ(setLayout(layout, foreign, bytes(width), 4), kATSUInvalidAttributeTagErr);
    EXPECT_EQ(get(layout, foreign).first, kATSUInvalidAttributeTagErr);
  }
  // Line starts lie inside the text.
  EXPECT_EQ(setLine(layout, 10, kATSULineWidthTag, bytes(width)), kATSUInvalidTextRangeErr);
  EXPECT_EQ(get(layout, kATSULineWidthTag, 11).first, kATSUInvalidTextRangeErr);
  EXPECT_EQ(ATSUSetLayoutControls(layout, 1, tags, nullptr, values), paramErr);
}

// Kept out of the table because the default is a reference to a string object, not a fixed set of
// bytes.
TEST_F(ControlTest, DecimalTabCharacterTakesOnlyLiveStrings) {
  const ATSUTextLayout layout = wholeText(style());
  const auto unset = get(layout, kATSULineDecimalTabCharacterTag);
  ASSERT_EQ(unset.first, kATSUNotSetErr);
  CFStringRef separator = nullptr;
  // The bytes returned are the reference itself, so they are copied into a pointer before the
  // string is asked for its length.
  std::memcpy(&separator, unset.second.data(), sizeof(separator));
  EXPECT_EQ(CFStringGetLength(separator), 1);

  CFStringRef comma = CFStringCreateWithCString(nullptr, ",", kCFStringEncodingASCII);
  EXPECT_EQ(setLayout(layout, kATSULineDecimalTabCharacterTag, bytes(comma), 4), noErr);
  EXPECT_EQ(get(layout, kATSULineDecimalTabCharacterTag).second, bytes(comma));
  CFRelease(comma);
  const uint32_t forged = 0x12345678;
  EXPECT_EQ(setLayout(layout, kATSULineDecimalTabCharacterTag, bytes(forged), 4),
            kATSUInvalidAttributeValueErr);
}

// The layout does not keep the context alive, unlike a highlight colour. After the creator's
// release the same address is refused, although the control had just named it.
TEST_F(ControlTest, ContextMustBeALiveQuartzContext) {
  const ATSUTextLayout layout = wholeText(style());
  CGContextRef context = PlatformCreateBitmapContext(8, 8, nullptr);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(setLayout(layout, kATSUCGContextTag, bytes(context), 4), noErr);
  EXPECT_EQ(get(layout, kATSUCGContextTag), std::make_pair(OSStatus{noErr}, bytes(context)));
  CGContextRelease(context);
  EXPECT_EQ(setLayout(layout, kATSUCGContextTag, bytes(context), 4), kATSUInvalidAttributeValueErr);
}

TEST_F(ControlTest, CopyLayoutControlsReplacesTheLayoutsControlsOnly) {
  const ATSUTextLayout source = wholeText(style());
  const ATSUTextLayout destination = wholeText(style());
  ASSERT_EQ(setLayout(source, kATSULineWidthTag, bytes(Fixed{50 << 16}), 4), noErr);
  ASSERT_EQ(setLayout(destination, kATSULineRotationTag, bytes(Fixed{45 << 16}), 4), noErr);
  ASSERT_EQ(setLine(destination, 3, kATSULineRotationTag, bytes(Fixed{10 << 16})), noErr);
  ASSERT_EQ(ATSUSetTextLayoutRefCon(destination, 5), noErr);
  ASSERT_EQ(ATSUCopyLayoutControls(source, destination), noErr);
  EXPECT_EQ(get(destination, kATSULineWidthTag).second, bytes(Fixed{50 << 16}));
  EXPECT_EQ(get(destination, kATSULineRotationTag).first, kATSUNotSetErr);
  EXPECT_EQ(get(destination, kATSULineRotationTag, 3).second, bytes(Fixed{10 << 16}));
  URefCon refCon = 0;
  EXPECT_EQ(ATSUGetTextLayoutRefCon(destination, &refCon), noErr);
  EXPECT_EQ(refCon, 5u);
  EXPECT_EQ(ATSUCopyLayoutControls(source, nullptr), kATSUInvalidTextLayoutErr);
}

TEST_F(LayoutTest, TabsComeBackSortedAndCountBeyondTheRoom) {
  const ATSUTextLayout layout = wholeText(style());
  const ATSUTab tabs[] = {
      {200 << 16, kATSURightTab}, {50 << 16, kATSULeftTab}, {100 << 16, kATSUCenterTab}};
  // Given in the order 200, 50, 100, to be returned as 50, 100, 200.
  ASSERT_EQ(ATSUSetTabArray(layout, tabs, 3), noErr);
  ItemCount count = 0;
  ASSERT_EQ(ATSUGetTabArray(layout, 0, nullptr, &count), noErr);
  EXPECT_EQ(count, 3u);
  // Impossible positions mark the entries, so it shows which ones the next call has written.
  ATSUTab room[3] = {{-1, 9}, {-1, 9}, {-1, 9}};
  // With room for two of three tabs, the two lowest are copied and the count still gives the
  // total, so a caller can learn how much room it needs.
  ASSERT_EQ(ATSUGetTabArray(layout, 2, room, &count), noErr);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(Fixed{room[0].tabPosition}, 50 << 16);
  EXPECT_EQ(Fixed{room[1].tabPosition}, 100 << 16);
  EXPECT_EQ(ATSUTabType{room[1].tabType}, kATSUCenterTab);
  EXPECT_EQ(Fixed{room[2].tabPosition}, -1);  // beyond the room: untouched

  // The number of tab types is one past the last valid type. The refused call must leave the three
  // stored tabs alone.
  const ATSUTab bad[] = {{10 << 16, kATSUNumberTabTypes}};
  EXPECT_EQ(ATSUSetTabArray(layout, bad, 1), kATSUInvalidAttributeValueErr);
  ASSERT_EQ(ATSUGetTabArray(layout, 0, nullptr, &count), noErr);
  EXPECT_EQ(count, 3u);
  // A null array with count 0 removes all tabs.
  ASSERT_EQ(ATSUSetTabArray(layout, nullptr, 0), noErr);
  ASSERT_EQ(ATSUGetTabArray(layout, 3, room, &count), noErr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ATSUGetTabArray(layout, 3, room, nullptr), paramErr);
}

TEST_F(LayoutTest, SoftBreaksTwoCallPatternAndRanges) {
  const ATSUTextLayout layout = wholeText(style());
  // Out of order and with 4 twice, to show that breaks are kept sorted and without duplicates. A
  // break at 10, the end of the text, is allowed, while one at 0 is refused.
  for (UniCharArrayOffset at : {8u, 4u, 10u, 4u})
    ASSERT_EQ(ATSUSetSoftLineBreak(layout, at), noErr);
  EXPECT_EQ(ATSUSetSoftLineBreak(layout, 0), kATSUInvalidTextRangeErr);
  EXPECT_EQ(ATSUSetSoftLineBreak(layout, 11), kATSUInvalidTextRangeErr);

  // The first call has no buffer and gets the count; the second has room for exactly that many.
  ItemCount count = 0;
  ASSERT_EQ(
      ATSUGetSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &count),
      noErr);
  ASSERT_EQ(count, 3u);
  std::vector<UniCharArrayOffset> breaks(count);
  ASSERT_EQ(ATSUGetSoftLineBreaks(layout, 0, 10, count, breaks.data(), &count), noErr);
  EXPECT_EQ(breaks, (std::vector<UniCharArrayOffset>{4, 8, 10}));
  UniCharArrayOffset first = 0;
  // A buffer for one entry gets the first break, but the count remains 3.
  ASSERT_EQ(ATSUGetSoftLineBreaks(layout, 0, 10, 1, &first, &count), noErr);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(first, 4u);
  // The range runs from 5 up to but not including 8, so the break at 8 is not in it.
  ASSERT_EQ(ATSUGetSoftLineBreaks(layout, 5, 3, 1, &first, &count), noErr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ATSUGetSoftLineBreaks(layout, 5, 6, 0, nullptr, &count), kATSUInvalidTextRangeErr);

  // Clears from 3 up to 8, again without the end: the break at 4 goes, those at 8 and 10 stay.
  ASSERT_EQ(ATSUClearSoftLineBreaks(layout, 3, 5), noErr);
  ASSERT_EQ(ATSUGetSoftLineBreaks(layout, 0, 10, 3, breaks.data(), &count), noErr);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(breaks[0], 8u);
  ASSERT_EQ(ATSUClearSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd), noErr);
  ASSERT_EQ(ATSUGetSoftLineBreaks(layout, 0, 10, 0, nullptr, &count), noErr);
  EXPECT_EQ(count, 0u);
}

TEST_F(LayoutTest, DisposedStyleFailsTheLayoutsWork) {
  const ATSUStyle kept = style(), out = style();
  // Created by hand and not through style(), because the test disposes of it itself and the
  // teardown must not do so again.
  ATSUStyle dying = nullptr;
  ASSERT_EQ(ATSUCreateStyle(&dying), noErr);
  ATSUTextLayout layout = nullptr;
  ASSERT_EQ(create(0, 10, 10, {5, 5}, {kept, dying}, &layout), noErr);
  EXPECT_EQ(ATSUGetContinuousAttributes(layout, 0, 10, out), noErr);
  ASSERT_EQ(ATSUDisposeStyle(dying), noErr);
  // The range reaches the second run, whose style is gone. The next call stays within characters 0
  // to 5, where the style is still alive, and succeeds.
  EXPECT_EQ(ATSUGetContinuousAttributes(layout, 0, 10, out), kATSUInvalidStyleErr);
  EXPECT_EQ(ATSUGetContinuousAttributes(layout, 0, 5, out), noErr);
  EXPECT_EQ(ATSUSetRunStyle(layout, dying, 0, 2), kATSUInvalidStyleErr);
  ATSUTextLayout refused = nullptr;
  // A dead style in any run refuses the new layout as a whole and leaves no handle.
  EXPECT_EQ(create(0, 10, 10, {5, 5}, {kept, dying}, &refused), kATSUInvalidStyleErr);
  EXPECT_EQ(refused, nullptr);
}

TEST_F(LayoutTest, ContinuousAttributesAreThoseSharedByTheRange) {
  const ATSUStyle a = style(), b = style(), out = style();
  const Fixed size = 18 << 16;
  const Boolean bold = true;
  const ATSUAttributeTag tags[] = {kATSUSizeTag, kATSUQDBoldfaceTag};
  const ByteCount sizes[] = {sizeof(size), sizeof(bold)};
  ATSUAttributeValuePtr values[] = {const_cast<Fixed*>(&size), const_cast<Boolean*>(&bold)};
  ASSERT_EQ(ATSUSetAttributes(a, 2, tags, sizes, values), noErr);
  // The count of 1 takes only the first tag, so b gets the size but not the bold setting.
  ASSERT_EQ(ATSUSetAttributes(b, 1, tags, sizes, values), noErr);
  ATSUTextLayout layout = nullptr;
  ASSERT_EQ(create(0, 10, 10, {5, 5}, {a, b}, &layout), noErr);
  Boolean readBold = false;
  Fixed readSize = 0;
  // Characters 3 to 7 cross from a to b. Both have size 18, so it is shared; bold is set in a only
  // and must not appear in the result.
  ASSERT_EQ(ATSUGetContinuousAttributes(layout, 3, 4, out), noErr);
  EXPECT_EQ(ATSUGetAttribute(out, kATSUSizeTag, 4, &readSize, nullptr), noErr);
  EXPECT_EQ(readSize, size);
  EXPECT_EQ(ATSUGetAttribute(out, kATSUQDBoldfaceTag, 1, &readBold, nullptr), kATSUNotSetErr);
  // Now only a is covered, and the same output style gains the bold setting.
  ASSERT_EQ(ATSUGetContinuousAttributes(layout, 0, 5, out), noErr);
  EXPECT_EQ(ATSUGetAttribute(out, kATSUQDBoldfaceTag, 1, &readBold, nullptr), noErr);
  EXPECT_TRUE(readBold);
  EXPECT_EQ(ATSUGetContinuousAttributes(layout, 8, 3, out), kATSUInvalidTextRangeErr);
}

TEST_F(LayoutTest, StaleAndForgedLayoutsAreRefused) {
  ATSUTextLayout disposed = nullptr;
  ASSERT_EQ(ATSUCreateTextLayout(&disposed), noErr);
  ASSERT_EQ(ATSUDisposeTextLayout(disposed), noErr);
  ATSUTextLayout next = nullptr;
  ASSERT_EQ(ATSUCreateTextLayout(&next), noErr);
  keep(next);
  // The handle of the disposed layout must not be given out again at once, or the stale one below
  // would name a live layout.
  EXPECT_NE(next, disposed);
  const ATSUStyle s = style();
  const ATSUTab tab{0, kATSULeftTab};
  // Four kinds of bad handle: disposed, null, an address that was never a layout, and a live
  // object of another type.
  for (ATSUTextLayout bad : {disposed, ATSUTextLayout{nullptr},
                             reinterpret_cast<ATSUTextLayout>(static_cast<uintptr_t>(0x12345678)),
                             reinterpret_cast<ATSUTextLayout>(s)}) {
    SCOPED_TRACE(bad);
    URefCon refCon = 0;
    Boolean flag = false;
    ItemCount count = 0;
    Fixed value = 0;
    ATSUTextLayout copy = nullptr;
    EXPECT_EQ(ATSUDisposeTextLayout(bad), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUCreateAndCopyTextLayout(bad, &copy), kATSUInvalidTextLayoutErr);
    // The null text and empty range must not matter: the error about the layout is the one
    // reported.
    EXPECT_EQ(ATSUSetTextPointerLocation(bad, nullptr, 0, 0, 0), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUGetTextLocation(bad, nullptr, nullptr, nullptr, nullptr, nullptr),
              kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUSetRunStyle(bad, s, 0, 0), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUSetTextLayoutRefCon(bad, 1), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUGetTextLayoutRefCon(bad, &refCon), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUSetTransientFontMatching(bad, true), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUGetTransientFontMatching(bad, &flag), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUGetLayoutControl(bad, kATSULineWidthTag, 4, &value, nullptr),
              kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUGetLineControl(bad, 0, kATSULineWidthTag, 4, &value, nullptr),
              kATSUInvalidTextLayoutErr);
    // The destination is a live layout, so the refusal can only come from the source.
    EXPECT_EQ(ATSUCopyLayoutControls(bad, next), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUSetTabArray(bad, &tab, 1), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUGetTabArray(bad, 0, nullptr, &count), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUSetHighlightingMethod(bad, kInvertHighlighting, nullptr),
              kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUSetSoftLineBreak(bad, 1), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUGetSoftLineBreaks(bad, 0, 0, 0, nullptr, &count), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUClearSoftLineBreaks(bad, 0, 0), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUClearLayoutCache(bad, kATSUFromTextBeginning), kATSUInvalidTextLayoutErr);
    EXPECT_EQ(ATSUIdle(bad), kATSUInvalidTextLayoutErr);
  }
}

TEST_F(LayoutTest, OptionsHighlightingCacheAndForcedFailures) {
  ATSUTextLayout layout = nullptr;
  ASSERT_EQ(ATSUCreateTextLayout(&layout), noErr);
  keep(layout);
  Boolean matching = true;
  ASSERT_EQ(ATSUGetTransientFontMatching(layout, &matching), noErr);
  EXPECT_FALSE(matching);
  EXPECT_EQ(ATSUSetHighlightingMethod(layout, kInvertHighlighting, nullptr), noErr);
  // Redraw highlighting needs its data, while inverting takes null.
  EXPECT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, nullptr), paramErr);
  ATSUUnhighlightData data{};
  data.dataType = kATSUBackgroundCallback;
  // First an address that is no function, then a real callback in the same record, so the address
  // is all that differs between refusal and success.
  data.unhighlightData.backgroundUPP =
      reinterpret_cast<RedrawBackgroundUPP>(static_cast<uintptr_t>(0x10));
  EXPECT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), paramErr);
  data.unhighlightData.backgroundUPP = redrawCallback;
  EXPECT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);
  EXPECT_EQ(ATSUSetHighlightingMethod(layout, 2, nullptr), paramErr);

  EXPECT_EQ(ATSUClearLayoutCache(layout, kATSUFromTextBeginning), noErr);
  EXPECT_EQ(ATSUClearLayoutCache(layout, 0), noErr);
  // This layout has no text, so offset 3 lies outside it; offset 0 and the beginning marker are
  // accepted.
  EXPECT_EQ(ATSUClearLayoutCache(layout, 3), kATSUInvalidTextRangeErr);
  EXPECT_EQ(ATSUIdle(layout), noErr);

  PlatformForceStatus("ATSUCreateTextLayout", 1, memFullErr);
  // Starts as a live handle so that the null afterwards proves the failed call cleared it. The
  // layout itself is still registered for disposal.
  ATSUTextLayout refused = layout;
  EXPECT_EQ(ATSUCreateTextLayout(&refused), memFullErr);
  EXPECT_EQ(refused, nullptr);
  PlatformForceStatus("ATSUSetLayoutControls", 1, kATSUBusyObjectErr);
  const Fixed width = 1 << 16;
  const ATSUAttributeTag tag = kATSULineWidthTag;
  const ByteCount size = 4;
  ATSUAttributeValuePtr value = const_cast<Fixed*>(&width);
  EXPECT_EQ(ATSUSetLayoutControls(layout, 1, &tag, &size, &value), kATSUBusyObjectErr);
  // The forced failure must not have stored the width. Null is passed for the value, since only
  // the status is of interest.
  EXPECT_EQ(ATSUGetLayoutControl(layout, tag, 4, nullptr, nullptr), kATSUNotSetErr);
}

}  // namespace
