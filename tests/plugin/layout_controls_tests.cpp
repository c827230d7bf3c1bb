// ATSUTextLayoutVXN's layout and line controls, its generic control setters
// and its tab stops, checked against what the platform layout holds.
#include <cstring>

#include "layout_program.h"

namespace {

// Gives each test a new layout over "first line second line", 22 characters under one style. The
// tests write through the plugin's properties and methods, then fetch the same control from ATSUI
// itself, so that a conversion wrong in both directions cannot cancel out and pass.
class LayoutControls : public LayoutProgram {
 protected:
  void SetUp() override {
    // The base goes first because newStyle and layoutWith come from it; the style must exist
    // before the layout built with it.
    LayoutProgram::SetUp();
    style = newStyle();
    layout = layoutWith("first line second line", style);
  }
  void TearDown() override {
    // Dropping the host references here, the layout before the style it was built with, lets both
    // go while the base fixture still stands. The base is torn down last.
    layout = host::Object();
    style = host::Object();
    LayoutProgram::TearDown();
  }

  // The control's bytes as the platform holds them.
  std::vector<uint8_t> rawControl(ATSUAttributeTag tag) {
    // The first call passes no buffer and learns the size; the second fetches exactly that many
    // bytes. A status other than noErr at the size step gives an empty vector, which callers can
    // tell from a control that holds zero bytes such as 00 00 00 00.
    ByteCount size = 0;
    if (ATSUGetLayoutControl(platformLayout(layout), tag, 0, nullptr, &size) != noErr) return {};
    std::vector<uint8_t> bytes(size);
    EXPECT_EQ(ATSUGetLayoutControl(platformLayout(layout), tag, size, bytes.data(), nullptr),
              noErr);
    return bytes;
  }

  template <typename Raw>
  static std::vector<uint8_t> bytesOf(Raw value) {
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
  }

  host::Object style;
  host::Object layout;
};

// One property with the value a program writes, the bytes ATSUI must then hold, and the answers in
// three states: set, no layout, and layout present but control unset. The last two differ for
// Ascent and Descent (0.0 against the line height marker), so they need separate fields.
struct ControlCase {
  const char* property;
  host::Value written;
  ATSUAttributeTag tag;
  std::vector<uint8_t> raw;  // what ATSUI holds
  host::Value read;
  host::Value failure;  // without a layout
  host::Value unset;    // ATSUI's default
};

// GoogleTest finds this overload by argument type and prints the property name for a failing row
// instead of dumping the struct's bytes.
void PrintTo(const ControlCase& c, std::ostream* out) {
  *out << c.property;
}

// The template argument fixes the width as well as the type: raw<Boolean>(1) is one byte,
// raw<SInt16>(1) two and raw<Fixed>(1) four. Spell it out, since a plain literal would be deduced
// as int or double and the size would not match the control. Bytes are in native order, as ATSUI
// hands them out.
template <typename Raw>
std::vector<uint8_t> raw(Raw value) {
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// kATSUseLineHeight, the default of the ascent and descent controls.
constexpr double kLineHeight = 0x7FFFFFFF / 65536.0;

// The expected value goes second: its stored type picks the accessor used on both sides, and
// whatever is neither double nor Boolean is compared as an integer. Doubles are compared exactly,
// which works because the expected values in the tables are representable without rounding in
// 16.16 or 2.30 fixed point.
bool same(const host::Value& a, const host::Value& b) {
  if (std::holds_alternative<double>(b.storage())) return a.asDouble() == b.asDouble();
  if (std::holds_alternative<bool>(b.storage())) return a.asBoolean() == b.asBoolean();
  return a.asInteger() == b.asInteger();
}

class LayoutControlProperties : public LayoutControls,
                                public testing::WithParamInterface<ControlCase> {};

TEST_P(LayoutControlProperties, ReachItsTagAndReadBack) {
  const ControlCase& c = GetParam();
  layout.set(c.property, c.written);
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(rawControl(c.tag), c.raw);
  // Kept in a local so that the Lasterror read below reports this getter and not the setter before
  // it.
  const host::Value read = layout.get(c.property);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_TRUE(same(read, c.read)) << read.describe();
}

// A layout object that was created but given no text answers by itself, with -1 and a neutral
// value, instead of passing a null layout on to ATSUI.
TEST_P(LayoutControlProperties, AnswerTheFailureValueWithoutALayout) {
  const ControlCase& c = GetParam();
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  // Arms one forced failure as a tripwire. Had the setter called ATSUSetLayoutControls, the forced
  // call would be used up and the pending count below would be 0.
  PlatformForceStatus("ATSUSetLayoutControls", 1, kATSULowLevelErr);
  empty.set(c.property, c.written);
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);
  EXPECT_EQ(PlatformForcedCallsPending("ATSUSetLayoutControls"), 1) << "ATSUI asked";
  EXPECT_TRUE(same(empty.get(c.property), c.failure));
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);
}

// An unset control is no error for the program: Lasterror stays 0 and the value is ATSUI's
// default, so Ascent reads as kLineHeight and not as the 0.0 given without a layout.
TEST_P(LayoutControlProperties, AnUnsetControlReadsAsATSUIsDefault) {
  const ControlCase& c = GetParam();
  EXPECT_TRUE(same(layout.get(c.property), c.unset));
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
}

// The factors are Fract, 2.30 fixed point, so 0.5 is 0.5 * 2^30 = 0x20000000. Ascent, Descent and
// Rotation are Fixed, 16.16, so 90.0 is 90 * 65536 = 5898240. Language is cut to 16 signed bits:
// 40000 - 65536 = -25536, which is why its read value differs from the written one.
INSTANTIATE_TEST_SUITE_P(
    Controls, LayoutControlProperties,
    testing::Values(ControlCase{"FlushFactor", 0.5, kATSULineFlushFactorTag, raw<Fract>(0x20000000),
                                0.5, 0.0, 0.0},
                    ControlCase{"JustFactor", 1.0, kATSULineJustificationFactorTag,
                                raw<Fract>(0x40000000), 1.0, 0.0, 0.0},
                    ControlCase{"Language", 40000, kATSULineLangRegionTag, raw<SInt16>(-25536),
                                -25536, 0, kTextRegionDontCare},
                    ControlCase{"LineDirection", true, kATSULineDirectionTag, raw<Boolean>(1), true,
                                false, false},
                    ControlCase{"Ascent", 12.5, kATSULineAscentTag, raw<Fixed>(0x000C8000), 12.5,
                                0.0, kLineHeight},
                    ControlCase{"Descent", 3.25, kATSULineDescentTag, raw<Fixed>(0x00034000), 3.25,
                                0.0, kLineHeight},
                    ControlCase{"Rotation", 90.0, kATSULineRotationTag, raw<Fixed>(5898240), 90.0,
                                0.0, 0.0}),
    [](const testing::TestParamInfo<ControlCase>& info) { return info.param.property; });

// The control still holds 12.5, yet a failed fetch gives 0.0 together with ATSUI's own status. A
// program therefore has to look at Lasterror to tell this zero from a real one.
TEST_F(LayoutControls, AFailedLayoutReadStillAnswersTheZeroedBuffer) {
  layout.set("Ascent", 12.5);
  PlatformForceStatus("ATSUGetLayoutControl", 1, kATSULowLevelErr);
  EXPECT_EQ(layout.get("Ascent").asDouble(), 0.0);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);
}

// A value beyond 16.16 arrives as 0x80000000: a negative ascent, descent or
// line width is refused and the control keeps its value, rather than turning
// into the natural line height marker.
TEST_F(LayoutControls, OutOfRangeValuesAreRefusedNotReadAsNatural) {
  // A known good value first, so that the refusals below can be shown to leave it in place.
  layout.set("Ascent", 12.5);
  for (const char* property : {"Ascent", "Descent"}) {
    SCOPED_TRACE(property);
    // 16.16 ends just below 32768, so 40000.0 does not fit.
    layout.set(property, 40000.0);
    EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidAttributeValueErr);
  }
  EXPECT_EQ(layout.get("Ascent").asDouble(), 12.5);
  // Descent was never set successfully in this test, so it must still read as the default and not
  // as a leftover of the refused write.
  EXPECT_EQ(layout.get("Descent").asDouble(), kLineHeight);

  layout.set("LineWidth", 40000.0, {0});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidAttributeValueErr);
  // The generic setter takes another route to the same control and must refuse in the same way,
  // even for a number far beyond 32 bits.
  layout.call("SetFixedLayoutControl", {1e300, static_cast<int32_t>(kATSULineAscentTag)});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidAttributeValueErr);
  EXPECT_EQ(layout.get("Ascent").asDouble(), 12.5);
}

// One per-line property. A single SInt32 is enough for the raw value because the tags in this
// table hold four-byte Fixed or Fract numbers. layoutWide names the property that sets the same
// tag for the whole layout; it is null for LineWidth, which skips the fallback check.
struct LineCase {
  const char* property;
  ATSUAttributeTag tag;
  double written;
  SInt32 raw;
  const char* layoutWide;  // the layout control of the same tag, or null
  double unset;            // ATSUI's default
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.property;
}

class LineControlProperties : public LayoutControls,
                              public testing::WithParamInterface<LineCase> {};

// Walks one layout through the lookup order: set nowhere, set on the line, set on the layout, then
// a failing read. The steps build on each other's state, so their order matters.
TEST_P(LineControlProperties, BelongToTheirLineAndFallBackToTheLayout) {
  const LineCase& c = GetParam();
  // "first line " takes offsets 0 to 10, so 11 is where "second line" starts. Lines are named by
  // the offset of their first character.
  const int32_t secondLine = 11;
  EXPECT_EQ(layout.get(c.property, {secondLine}).asDouble(), c.unset);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0) << "set on neither level";

  layout.set(c.property, c.written, {secondLine});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  SInt32 held = 0;
  ASSERT_EQ(
      ATSUGetLineControl(platformLayout(layout), secondLine, c.tag, sizeof held, &held, nullptr),
      noErr);
  EXPECT_EQ(held, c.raw);
  EXPECT_EQ(layout.get(c.property, {secondLine}).asDouble(), c.written);

  if (c.layoutWide != nullptr) {
    layout.set(c.layoutWide, c.written);
    EXPECT_EQ(layout.get(c.property, {0}).asDouble(), c.written) << "the layout's value";
  }

  // A real error must not be mistaken for "not set on this line": although the line, and for most
  // rows the layout too, holds the value, the answer is 0.0 with ATSUI's status.
  PlatformForceStatus("ATSUGetLineControl", 1, kATSULowLevelErr);
  EXPECT_EQ(layout.get(c.property, {secondLine}).asDouble(), 0.0);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);
}

// Without a layout the getter answers 0.0 for every row, even LineAscent and LineDescent, whose
// default on a real layout is kLineHeight.
TEST_P(LineControlProperties, DoNothingWithoutALayout) {
  const LineCase& c = GetParam();
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  empty.set(c.property, c.written, {0});
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);
  EXPECT_EQ(empty.get(c.property, {0}).asDouble(), 0.0);
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);
}

// The two factors are 2.30 and the rest 16.16: LineWidth 300.0 is 300 * 65536 = 0x012C0000, while
// LineJustFactor 1.0 is 2^30 = 0x40000000.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineControlProperties,
    testing::Values(
        LineCase{"LineWidth", kATSULineWidthTag, 300.0, 0x012C0000, nullptr, 0.0},
        LineCase{"LineAscent", kATSULineAscentTag, 9.5, 0x00098000, "Ascent", kLineHeight},
        LineCase{"LineDescent", kATSULineDescentTag, 2.0, 0x00020000, "Descent", kLineHeight},
        LineCase{"LineFlushFactor", kATSULineFlushFactorTag, 0.5, 0x20000000, "FlushFactor", 0.0},
        LineCase{"LineJustFactor", kATSULineJustificationFactorTag, 1.0, 0x40000000, "JustFactor",
                 0.0},
        LineCase{"LineRotation", kATSULineRotationTag, 45.0, 0x002D0000, "Rotation", 0.0}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.property; });

// For the setters that take the tag from the program. The method name decides how the value is
// converted, the tag where it goes, so each row pairs a setter with a tag of matching width.
struct GenericCase {
  const char* method;
  host::Value value;
  ATSUAttributeTag tag;
  std::vector<uint8_t> raw;
};

void PrintTo(const GenericCase& c, std::ostream* out) {
  *out << c.method;
}

class GenericLayoutSetters : public LayoutControls,
                             public testing::WithParamInterface<GenericCase> {};

TEST_P(GenericLayoutSetters, PassTheValueUnderTheProgramsTag) {
  const GenericCase& c = GetParam();
  // Host integers are signed 32-bit, hence the cast of the tag. SetShortLayoutControl keeps the
  // low 16 bits: 0x18001 becomes 0x8001, which is -32767.
  layout.call(c.method, {c.value, static_cast<int32_t>(c.tag)});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(rawControl(c.tag), c.raw);

  // The Handle is not tested: ATSUI answers for a missing layout.
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  // Unlike the named properties, which answer -1 by themselves, these setters hand the null layout
  // to ATSUI and report its status.
  empty.call(c.method, {c.value, static_cast<int32_t>(c.tag)});
  EXPECT_EQ(empty.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, GenericLayoutSetters,
    testing::Values(
        GenericCase{"SetBooleanLayoutControl", true, kATSULineDirectionTag, raw<Boolean>(1)},
        GenericCase{"SetShortLayoutControl", 0x18001, kATSULineLangRegionTag, raw<SInt16>(-32767)},
        GenericCase{"SetFixedLayoutControl", 1.5, kATSULineWidthTag, raw<Fixed>(0x00018000)},
        GenericCase{"SetFractLayoutControl", 0.25, kATSULineFlushFactorTag,
                    raw<Fract>(0x10000000)}),
    [](const testing::TestParamInfo<GenericCase>& info) { return info.param.method; });

TEST_F(LayoutControls, APointerControlIsTheBlocksAddress) {
  // A nil block has no address to pass, so the plugin's own -1 is expected here, in contrast to
  // the ATSUI status required for a real block below.
  layout.call("SetPtrLayoutControl", {host::Nil{}, static_cast<int32_t>(kATSUCGContextTag)});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);

  // A block is no graphics context: ATSUI refuses the address it is given.
  host::Object block = rt.makeMemoryBlock(16);
  layout.call("SetPtrLayoutControl", {block, static_cast<int32_t>(kATSUCGContextTag)});
  const int32_t status = layout.get("Lasterror").asInteger();
  EXPECT_NE(status, 0);
  EXPECT_NE(status, -1) << "ATSUI was asked";
  // The refused address must not have been stored: either the control cannot be read, or it holds
  // four zero bytes.
  EXPECT_TRUE(rawControl(kATSUCGContextTag).empty() ||
              rawControl(kATSUCGContextTag) == raw<uint32_t>(0));
}

// Tab stops.
host::Object newTab(host::Runtime& rt, int32_t position, int32_t type) {
  // Position is the raw 16.16 integer and not a number of points: 1.5 points is written as 98304.
  host::Object tab = rt.create("ATSUTabVXN");
  tab.set("Position", position);
  tab.set("Type", type);
  return tab;
}

// Asks for the count first, then fetches that many stops straight from ATSUI, bypassing GetTabs.
// With no stops the second call has room for none and the result is empty.
std::vector<ATSUTab> platformTabs(const host::Object& layout) {
  ItemCount count = 0;
  EXPECT_EQ(ATSUGetTabArray(platformLayout(layout), 0, nullptr, &count), noErr);
  std::vector<ATSUTab> tabs(count);
  EXPECT_EQ(ATSUGetTabArray(platformLayout(layout), count, tabs.data(), &count), noErr);
  return tabs;
}

TEST_F(LayoutControls, TabsRoundTripAsRawFixedPositions) {
  EXPECT_EQ(rt.constant("ATSUTabVXN", "kCenterTab"), 1);
  // 98304 is 1.5 in 16.16 and shows that fractions survive. 65537 is 0x10001, whose low 16 bits
  // are 1, the centre tab; it must read back as 1 below.
  host::Object tabs =
      rt.makeArray({newTab(rt, 98304, 0), newTab(rt, 144 << 16, 65537), newTab(rt, 216 << 16, 2)});
  layout.call("SetTabs", {tabs});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  const std::vector<ATSUTab> held = platformTabs(layout);
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(held[0].tabPosition, 98304);
  EXPECT_EQ(held[1].tabType, kATSUCenterTab) << "only the low 16 bits reach ATSUI";
  EXPECT_EQ(held[2].tabType, kATSURightTab);

  host::Object read = layout.call("GetTabs", {3}).asObject();
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  ASSERT_EQ(read.arrayUBound(), 2);
  EXPECT_EQ(read.arrayElement(0).get("Position").asInteger(), 98304);
  EXPECT_EQ(read.arrayElement(1).get("Position").asInteger(), 144 << 16);
  EXPECT_EQ(read.arrayElement(1).get("Type").asInteger(), 1);
  EXPECT_EQ(read.arrayElement(2).get("Type").asInteger(), 2);
}

TEST_F(LayoutControls, MoreStopsThanRoomAreAllRead) {
  std::vector<host::Object> many;
  // Positions rise with i, so ATSUI's ordering leaves the last stop at index 129, with position
  // 130 << 16 and type 130 % 3 = 1.
  for (int32_t i = 1; i <= 130; ++i) many.push_back(newTab(rt, i << 16, i % 3));
  layout.call("SetTabs", {rt.makeArray(many)});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  // Each count is below the 130 stops held, and one is negative. The argument is thus no limit on
  // the result: the whole list comes back every time, as it does with no argument.
  for (int32_t asked : {-5, 3, 10, 100}) {
    host::Object read = layout.call("GetTabs", {asked}).asObject();
    EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
    ASSERT_EQ(read.arrayUBound(), 129) << asked;
    EXPECT_EQ(read.arrayElement(129).get("Position").asInteger(), 130 << 16);
    EXPECT_EQ(read.arrayElement(129).get("Type").asInteger(), 130 % 3);
  }
  host::Object byDefault = layout.call("GetTabs").asObject();
  EXPECT_EQ(byDefault.arrayUBound(), 129);
}

TEST_F(LayoutControls, NilElementsAreLeftTabsAtZeroAndEmptyArraysClear) {
  layout.call("SetTabs", {rt.makeArray({newTab(rt, 72 << 16, 2), host::Object()})});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  std::vector<ATSUTab> held = platformTabs(layout);
  ASSERT_EQ(held.size(), 2u);
  // The nil element was second in the array but comes first here, since its position 0 sorts
  // before 72 << 16.
  EXPECT_EQ(held[0].tabPosition, 0) << "kept in order of position";
  EXPECT_EQ(held[0].tabType, kATSULeftTab);

  layout.call("SetTabs", {rt.makeArray({})});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_TRUE(platformTabs(layout).empty());
  EXPECT_EQ(layout.call("GetTabs").asObject().arrayUBound(), -1);
}

TEST_F(LayoutControls, TabsWithoutALayoutOrOnFailureAreAnEmptyArray) {
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  host::Object none = empty.call("GetTabs").asObject();
  // The result is an empty array and not nil, so a program can loop up to its upper bound of -1
  // without a check.
  ASSERT_FALSE(none.isNil());
  EXPECT_EQ(none.arrayUBound(), -1);
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);
  empty.call("SetTabs", {rt.makeArray({newTab(rt, 1, 0)})});
  EXPECT_EQ(empty.get("Lasterror").asInteger(), -1);

  layout.call("SetTabs", {rt.makeArray({newTab(rt, 72 << 16, 0)})});
  PlatformForceStatus("ATSUGetTabArray", 1, kATSULowLevelErr);
  EXPECT_EQ(layout.call("GetTabs").asObject().arrayUBound(), -1);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);

  // Clearing with an empty array is also a call ATSUI may fail. The stop at 72 must then remain,
  // as the count of 1 shows.
  PlatformForceStatus("ATSUSetTabArray", 1, kATSULowLevelErr);
  layout.call("SetTabs", {rt.makeArray({})});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);
  EXPECT_EQ(platformTabs(layout).size(), 1u) << "left untouched";
}

}  // namespace
