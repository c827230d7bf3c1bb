// ATSUTextLayoutVXN as an object: making and replacing its layout, the text it
// keeps alive (also for its copies), runs, text location, reference constant
// and transient font matching, with the platform's live counts watching.
#include <functional>

#include "layout_program.h"

namespace {

using LayoutObject = LayoutProgram;

// Creating the host object makes no platform layout; Create does, and it sets Release, which marks
// the layout as the object's own to dispose of. The live count shows that a second Create disposes
// of the first layout and does not leak it.
TEST_F(LayoutObject, ANewObjectHoldsNothingUntilCreate) {
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  EXPECT_EQ(layout.get("Handle").asInteger(), 0);
  EXPECT_FALSE(layout.get("Release").asBoolean());
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  // An unset Text may read as nil itself or as a string object that is nil; either will do.
  EXPECT_TRUE(layout.get("Text").isNil() || layout.get("Text").asString().isNil());

  layout.call("Create");
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_NE(layout.get("Handle").asInteger(), 0);
  EXPECT_TRUE(layout.get("Release").asBoolean());
  EXPECT_EQ(liveLayouts(), 1);
  const int32_t first = layout.get("Handle").asInteger();

  layout.call("Create");
  EXPECT_EQ(liveLayouts(), 1) << "the first layout is disposed of";
  EXPECT_NE(layout.get("Handle").asInteger(), first);
}

// The owned layout is disposed of before the new one is asked for, so a failure leaves the object
// with none. Handle and Release must both be cleared, or the object would go on to use or dispose
// of a dead layout.
TEST_F(LayoutObject, AFailedCreateAfterAnOwnedLayoutLeavesItEmpty) {
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  layout.call("Create");
  PlatformForceStatus("ATSUCreateTextLayout", 1, memFullErr);
  layout.call("Create");
  EXPECT_EQ(layout.get("Lasterror").asInteger(), memFullErr);
  EXPECT_EQ(layout.get("Handle").asInteger(), 0);
  EXPECT_FALSE(layout.get("Release").asBoolean());
  EXPECT_EQ(liveLayouts(), 0);
}

struct TextRangeCase {
  const char* label;
  // These are the arguments as given; the line below holds what the layout must report back. They
  // differ only where a length of -1 is resolved to the rest of the text.
  int32_t offset, length, total;
  int32_t expectedOffset, expectedLength, expectedTotal;
};

void PrintTo(const TextRangeCase& c, std::ostream* out) {
  *out << c.label;
}

class LayoutTextRanges : public LayoutProgram, public testing::WithParamInterface<TextRangeCase> {};

TEST_P(LayoutTextRanges, TheLayoutReportsTheRangeItWasGiven) {
  const TextRangeCase& c = GetParam();
  host::Object style = newStyle();
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  const std::string text = "Hello, world";
  // The run has to cover the resolved length: in "toTextEnd" that is 12 - 7 = 5, not the -1 that
  // was passed.
  const uint32_t runLength = static_cast<uint32_t>(c.expectedLength);
  layout.call("CreateTextLayoutWithText",
              {text, c.offset, c.length, c.total, 1, entries({runLength}), styleHandles({style})});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(textOf(layout), text);
  EXPECT_EQ(layout.call("TextOffset").asInteger(), c.expectedOffset);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(layout.call("TextLength").asInteger(), c.expectedLength);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(layout.call("TextTotalLength").asInteger(), c.expectedTotal);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  // Text keeps the whole string, while the platform sees only the units up to the total. With
  // "shorterTotal" the object still answers "Hello, world" and the platform "Hello".
  EXPECT_EQ(platformText(layout), text.substr(0, static_cast<size_t>(c.expectedTotal)));
}

INSTANTIATE_TEST_SUITE_P(Ranges, LayoutTextRanges,
                         testing::Values(TextRangeCase{"whole", 0, 12, 12, 0, 12, 12},
                                         TextRangeCase{"middle", 7, 5, 12, 7, 5, 12},
                                         TextRangeCase{"toTextEnd", 7, -1, 12, 7, 5, 12},
                                         TextRangeCase{"shorterTotal", 0, 5, 5, 0, 5, 5}),
                         [](const testing::TestParamInfo<TextRangeCase>& info) {
                           return info.param.label;
                         });

TEST_F(LayoutObject, AByteOrderMarkIsNoPartOfTheText) {
  host::Object style = newStyle();
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  // The literal is split because a hex escape takes in every hex digit after it: written together,
  // "\xBFabc" would be read as one oversized escape.
  const std::string marked =
      "\xEF\xBB\xBF"
      "abc";
  // The mark is three bytes in UTF-8 and a single unit in UTF-16. Offsets and totals count only
  // the units after it, so 3 covers all of "abc".
  layout.call("CreateTextLayoutWithText",
              {marked, 0, 3, 3, 1, entries({3}), styleHandles({style})});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(platformText(layout), "abc");

  // Four units would reach past the three that are text.
  layout.call("CreateTextLayoutWithText",
              {marked, 0, 4, 4, 1, entries({4}), styleHandles({style})});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
  EXPECT_EQ(layout.get("Handle").asInteger(), 0);
}

// Totals past the text and run counts past a block are refused before ATSUI
// is asked: ATSUI would read beyond the buffer or the blocks.
struct RefusedCase {
  const char* label;
  // The counts that the call claims. The next line holds how many entries the two blocks really
  // have.
  int32_t total, runs;
  int32_t runEntries, styleEntries;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.label;
}

class LayoutRefusedRanges : public LayoutProgram,
                            public testing::WithParamInterface<RefusedCase> {};

TEST_P(LayoutRefusedRanges, RefusesBeforeATSUIIsCalled) {
  const RefusedCase& c = GetParam();
  host::Object style = newStyle();
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  // Gives the object a layout of its own first, so that the test can see the old one disposed of
  // even when the new arguments are refused.
  layout.call("Create");
  std::vector<uint32_t> runs(static_cast<size_t>(c.runEntries), 1);
  std::vector<host::Object> styles(static_cast<size_t>(c.styleEntries), style);
  // Serves as a tripwire: a call to ATSUI would use up the forced failure. Finding it still
  // pending afterwards proves that the refusal came before ATSUI was reached.
  PlatformForceStatus("ATSUCreateTextLayoutWithTextPtr", 1, kATSUInvalidTextRangeErr);
  layout.call("CreateTextLayoutWithText",
              {"abcd", 0, 1, c.total, c.runs, entries(runs), styleHandles(styles)});
  EXPECT_EQ(PlatformForcedCallsPending("ATSUCreateTextLayoutWithTextPtr"), 1) << "ATSUI asked";
  // -1 marks the plugin's own refusal; a status from ATSUI would have been the forced one.
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
  EXPECT_EQ(layout.get("Handle").asInteger(), 0);
  EXPECT_FALSE(layout.get("Release").asBoolean());
  EXPECT_EQ(liveLayouts(), 0) << "the old layout went first";
}

// The text has four units, so a total of 5 is too long by one. A total of -1 is refused too,
// although a length of -1 is accepted. The two rows with more runs each cut a different block
// short, so both sizes must be checked; the last row has ample entries and only the sign of the
// count is wrong.
INSTANTIATE_TEST_SUITE_P(Refusals, LayoutRefusedRanges,
                         testing::Values(RefusedCase{"totalPastText", 5, 1, 1, 1},
                                         RefusedCase{"totalToTextEnd", -1, 1, 1, 1},
                                         RefusedCase{"moreRunsThanLengths", 4, 2, 1, 2},
                                         RefusedCase{"moreRunsThanStyles", 4, 2, 2, 1},
                                         RefusedCase{"negativeRunCount", 4, -1, 4, 4}),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                           return info.param.label;
                         });

TEST_F(LayoutObject, NilArgumentsStillDisposeOfTheOldLayout) {
  host::Object style = newStyle();
  const host::Value styles = styleHandles({style});
  const host::Value runs = entries({4});
  // Each row leaves out one of the three objects: the text, the run lengths or the styles.
  const std::vector<std::vector<host::Value>> nilArguments = {
      {host::Nil{}, 0, 4, 4, 1, runs, styles},
      {"abcd", 0, 4, 4, 1, host::Nil{}, styles},
      {"abcd", 0, 4, 4, 1, runs, host::Nil{}},
  };
  for (const auto& arguments : nilArguments) {
    host::Object layout = layoutWith("wxyz", style);
    layout.call("CreateTextLayoutWithText", arguments);
    // The nil is noticed only after the old layout is gone, so Lasterror holds the status of that
    // disposal. A caller who sees 0 here must still look at Handle to learn that no layout was
    // made.
    EXPECT_EQ(layout.get("Lasterror").asInteger(), 0) << "the disposal's status";
    EXPECT_EQ(layout.get("Handle").asInteger(), 0);
    EXPECT_FALSE(layout.get("Release").asBoolean());
    EXPECT_EQ(textOf(layout), "<nil>");
    EXPECT_EQ(liveLayouts(), 0);

    // The same call again, now on an empty object: no disposal sets the status, so the -1 shows.
    layout.call("CreateTextLayoutWithText", arguments);
    EXPECT_EQ(layout.get("Lasterror").asInteger(), -1) << "nothing was disposed of";
  }
}

// Creation disposes of the old layout before it tries the new one, so "first" is lost along with
// it and the object keeps neither text. SetTextPointerLocation behaves differently, as the next
// test shows.
TEST_F(LayoutObject, AFailedCreationLeavesTheObjectEmpty) {
  host::Object style = newStyle();
  host::Object layout = layoutWith("first", style);
  PlatformForceStatus("ATSUCreateTextLayoutWithTextPtr", 1, memFullErr);
  giveText(layout, "second", style);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), memFullErr);
  EXPECT_EQ(layout.get("Handle").asInteger(), 0);
  EXPECT_EQ(textOf(layout), "<nil>");
  EXPECT_EQ(liveLayouts(), 0);
}

TEST_F(LayoutObject, NewTextReplacesTheKeptTextOnlyWhenATSUITakesIt) {
  host::Object style = newStyle();
  host::Object layout = layoutWith("first text", style);

  layout.call("SetTextPointerLocation", {"other text", 0, 10, 10});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(textOf(layout), "other text");
  EXPECT_EQ(platformText(layout), "other text");

  // The kept text may be replaced only after ATSUI has accepted the new one. Until then the layout
  // still points into the old buffer, and letting go of that early would leave it reading freed
  // memory.
  PlatformForceStatus("ATSUSetTextPointerLocation", 1, kATSUInvalidTextRangeErr);
  layout.call("SetTextPointerLocation", {"third text", 0, 10, 10});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidTextRangeErr);
  EXPECT_EQ(textOf(layout), "other text");
  EXPECT_EQ(platformText(layout), "other text");

  // A total past the text is refused before ATSUI is asked.
  layout.call("SetTextPointerLocation", {"short", 0, 5, 6});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
  EXPECT_EQ(textOf(layout), "other text");

  layout.call("SetTextPointerLocation", {host::Nil{}, 0, 5, 5});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
  EXPECT_EQ(textOf(layout), "other text");
}

TEST_F(LayoutObject, TextGoesToALayoutMadeWithoutText) {
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  // The text is checked before the layout: nil gives -1 even without a layout, while good text
  // gives ATSUI's own status for the missing layout. Text refused this way is not kept.
  layout.call("SetTextPointerLocation", {host::Nil{}, 0, 0, 0});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
  layout.call("SetTextPointerLocation", {"abc", 0, 3, 3});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr) << "no layout";
  EXPECT_EQ(textOf(layout), "<nil>");

  layout.call("Create");
  layout.call("SetTextPointerLocation", {"abc", 0, 3, 3});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(textOf(layout), "abc");
  EXPECT_EQ(layout.call("TextLength").asInteger(), 3);
}

TEST_F(LayoutObject, CopyReplacesTheDestinationsLayoutAndText) {
  host::Object style = newStyle();
  host::Object source = layoutWith("source", style);
  // A line control set on the source only, so finding 0.5 on the destination shows that controls
  // travel with the copy.
  source.set("FlushFactor", 0.5);
  host::Object destination = layoutWith("destination", style);
  const int32_t old = destination.get("Handle").asInteger();

  source.call("Copy", {destination});
  ASSERT_EQ(source.get("Lasterror").asInteger(), 0);
  // Copy reports on two objects: the source's Lasterror has the status of the copying, the
  // destination's that of disposing of its old layout.
  EXPECT_EQ(destination.get("Lasterror").asInteger(), 0) << "the disposal's status";
  EXPECT_NE(destination.get("Handle").asInteger(), old);
  EXPECT_NE(destination.get("Handle").asInteger(), source.get("Handle").asInteger());
  EXPECT_TRUE(destination.get("Release").asBoolean());
  // The destination's Text property is empty although its layout reads "source". The platform copy
  // points at the source's text, so the plugin must keep that buffer alive by other means than the
  // property.
  EXPECT_EQ(textOf(destination), "<nil>");
  EXPECT_EQ(platformText(destination), "source");
  EXPECT_EQ(destination.get("FlushFactor").asDouble(), 0.5);
  // One layout for the source and one for the destination; a third would be the destination's old
  // layout, leaked.
  EXPECT_EQ(liveLayouts(), 2);

  source.call("Copy", {host::Nil{}});
  EXPECT_EQ(source.get("Lasterror").asInteger(), -1);
}

TEST_F(LayoutObject, AFailedCopyLeavesTheDestinationAlone) {
  host::Object style = newStyle();
  host::Object source = layoutWith("source", style);
  host::Object destination = layoutWith("destination", style);
  // An arbitrary mark: it would be overwritten if a failed Copy touched the destination's status.
  // The destination's layout is disposed of only once the new one exists, so here it survives with
  // its text.
  destination.set("Lasterror", 77);
  const int32_t old = destination.get("Handle").asInteger();
  PlatformForceStatus("ATSUCreateAndCopyTextLayout", 1, memFullErr);
  source.call("Copy", {destination});
  EXPECT_EQ(source.get("Lasterror").asInteger(), memFullErr);
  EXPECT_EQ(destination.get("Handle").asInteger(), old);
  EXPECT_EQ(destination.get("Lasterror").asInteger(), 77);
  EXPECT_EQ(textOf(destination), "destination");
}

// However the source lets go of its text, the copy keeps reading it (the
// address sanitizer build sees any read of a freed buffer).
struct LetGoCase {
  const char* label;
  // Gets the fixture as well as both objects, since some ways of letting go need to create a
  // further object.
  std::function<void(LayoutProgram&, host::Object& source, host::Object& copy)> letGo;
};

void PrintTo(const LetGoCase& c, std::ostream* out) {
  *out << c.label;
}

class CopiedText : public LayoutProgram, public testing::WithParamInterface<LetGoCase> {
 public:
  void give(host::Object& layout, const std::string& text, const host::Object& style) {
    giveText(layout, text, style);
  }
  // Public so that the letGo functions, which are no members of the fixture, can create objects.
  host::Object made(const char* className) { return rt.create(className); }
};

TEST_P(CopiedText, OutlivesTheSourcesHoldOnIt) {
  host::Object style = newStyle();
  host::Object source = layoutWith("shared text", style);
  host::Object copy = rt.create("ATSUTextLayoutVXN");
  source.call("Copy", {copy});
  ASSERT_EQ(source.get("Lasterror").asInteger(), 0);

  // The copy is already made and still points at the source's text. From here on only the plugin's
  // hold for the copy may keep that buffer alive.
  GetParam().letGo(*this, source, copy);

  EXPECT_EQ(platformText(copy), "shared text");
  double before = 0, after = 0, ascent = 0, descent = 0;
  copy.call("MeasureText", {0, -1, host::byRef(before), host::byRef(after), host::byRef(ascent),
                            host::byRef(descent)});
  EXPECT_EQ(copy.get("Lasterror").asInteger(), 0);
  // Measuring makes the layout go through the characters again, and the lower bound rejects a zero
  // width that came back without an error.
  EXPECT_GT(after - before, 40.0) << "eleven characters at 12 points";
}

// The rows reach the text's release by different paths: the object dies, its layout is replaced,
// its text is replaced, or a copy is made onto it. Each path must leave the copy's hold in place,
// so a new way of dropping the text belongs in this list.
INSTANTIATE_TEST_SUITE_P(
    WaysToLetGo, CopiedText,
    testing::Values(LetGoCase{"sourceDies", [](LayoutProgram&, host::Object& source,
                                               host::Object&) { source = host::Object(); }},
                    LetGoCase{"sourceRecreated", [](LayoutProgram&, host::Object& source,
                                                    host::Object&) { source.call("Create"); }},
                    LetGoCase{"sourceGetsNewText",
                              [](LayoutProgram&, host::Object& source, host::Object&) {
                                source.call("SetTextPointerLocation", {"new words", 0, 9, 9});
                              }},
                    LetGoCase{"sourceIsCopiedOnto",
                              [](LayoutProgram& program, host::Object& source, host::Object&) {
                                // The cast down is valid because the test passes its own fixture,
                                // a CopiedText. The parameter has the base type since CopiedText
                                // is declared only after this struct.
                                auto& p = static_cast<CopiedText&>(program);
                                host::Object other = p.made("ATSUTextLayoutVXN");
                                other.call("Create");
                                // Replaces the source's layout by one without text, which takes
                                // away the source's hold. Dropping both objects afterwards leaves
                                // the copy as the only user of the text.
                                other.call("Copy", {source});
                                other = host::Object();
                                source = host::Object();
                              }},
                    LetGoCase{"sourceCopiedOntoItself",
                              [](LayoutProgram&, host::Object& source, host::Object&) {
                                // Source and destination are the same object, so its old layout
                                // goes while its replacement still reads the same text. The source
                                // then dies, and the first copy must not notice.
                                source.call("Copy", {source});
                                source = host::Object();
                              }},
                    LetGoCase{"copyCopiedOntoItself",
                              [](LayoutProgram&, host::Object& source, host::Object& copy) {
                                // With the source gone, the copy's hold is the last one. Copying
                                // onto itself must pass that hold to the new layout before the old
                                // one gives it up, or the text would be freed in between.
                                source = host::Object();
                                copy.call("Copy", {copy});
                              }}),
    [](const testing::TestParamInfo<LetGoCase>& info) { return info.param.label; });

TEST_F(LayoutObject, ACopyOntoItselfKeepsReadingItsText) {
  host::Object style = newStyle();
  host::Object layout = layoutWith("self", style);
  const int32_t old = layout.get("Handle").asInteger();
  // The new layout has to exist before the old one is disposed of, since the object is both source
  // and destination. The handle changes and Text becomes nil, yet the platform still reads "self"
  // and only one layout lives.
  layout.call("Copy", {layout});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_NE(layout.get("Handle").asInteger(), old);
  EXPECT_EQ(textOf(layout), "<nil>");
  EXPECT_EQ(platformText(layout), "self");
  EXPECT_EQ(liveLayouts(), 1);
}

TEST_F(LayoutObject, ALayoutHandedToTheProgramOutlivesItsObject) {
  ATSUTextLayout kept = nullptr;
  {
    host::Object style = newStyle();
    host::Object layout = layoutWith("kept", style);
    // The raw handle is taken while the object still exists, as it is the only way to reach the
    // layout after the scope ends.
    kept = platformLayout(layout);
    // Clearing Release hands the layout over: the object's end no longer disposes of it, and
    // whoever holds the handle must.
    layout.set("Release", false);
  }
  EXPECT_EQ(liveLayouts(), 1);
  // The status proves that the layout was still valid, and the call also keeps the test from
  // leaking it.
  EXPECT_EQ(ATSUDisposeTextLayout(kept), noErr);
}

TEST_F(LayoutObject, ABorrowedLayoutIsNeverDisposedByTheBorrower) {
  host::Object owner = rt.create("ATSUTextLayoutVXN");
  owner.call("Create");
  {
    host::Object borrower = rt.create("ATSUTextLayoutVXN");
    // Setting Handle does not make the borrower an owner. Writes through it do reach the shared
    // layout, which is why the owner reads 99 at the end.
    borrower.set("Handle", owner.get("Handle"));
    borrower.set("Reference", 99);
    EXPECT_EQ(borrower.get("Lasterror").asInteger(), 0);
    // The borrower now gets a layout of its own and drops the borrowed handle without disposing of
    // it, so two layouts live. When the scope ends only its own goes, leaving the owner's.
    borrower.call("Create");
    EXPECT_EQ(liveLayouts(), 2);
  }
  EXPECT_EQ(liveLayouts(), 1);
  EXPECT_EQ(owner.get("Reference").asInteger(), 99);
}

TEST_F(LayoutObject, RunStylesReachTheLayout) {
  host::Object first = newStyle();
  host::Object second = newStyle("DejaVu Sans Bold");
  host::Object layout = layoutWith("two styles", first);
  layout.call("SetRunStyle", {second, 4, 6});
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  ATSUStyle style = nullptr;
  UniCharArrayOffset start = 0;
  UniCharCount length = 0;
  // Offset 5 lies inside the run set at 4 with length 6, so the platform must answer with the
  // run's own bounds, 4 and 6, and not with the offset asked for.
  ASSERT_EQ(ATSUGetRunStyle(platformLayout(layout), 5, &style, &start, &length), noErr);
  // The host's handle is signed, so it goes through uint32_t before it is compared with the
  // pointer.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(style),
            static_cast<uint32_t>(second.get("Handle").asInteger()));
  EXPECT_EQ(start, 4u);
  EXPECT_EQ(length, 6u);

  layout.call("SetRunStyle", {host::Nil{}, 0, 4});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
  // Offset 8 and length 9 would end at 17, past the ten units of "two styles". ATSUI refuses this
  // range itself, while the nil style above is turned away with -1.
  layout.call("SetRunStyle", {second, 8, 9});
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidTextRangeErr);
}

TEST_F(LayoutObject, CopyLayoutControlsLeavesTheDestinationsFieldsAlone) {
  host::Object source = rt.create("ATSUTextLayoutVXN");
  host::Object destination = rt.create("ATSUTextLayoutVXN");
  source.call("Create");
  destination.call("Create");
  source.set("JustFactor", 1.0);
  // A mark to be found unchanged: unlike Copy, this call replaces no layout on the destination, so
  // only the source's Lasterror is written.
  destination.set("Lasterror", 5);
  source.call("CopyLayoutControls", {destination});
  EXPECT_EQ(source.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(destination.get("Lasterror").asInteger(), 5);
  EXPECT_EQ(destination.get("JustFactor").asDouble(), 1.0);

  source.call("CopyLayoutControls", {host::Nil{}});
  EXPECT_EQ(source.get("Lasterror").asInteger(), -1);
}

TEST_F(LayoutObject, ReferenceAndTransientFontMatchingRoundTrip) {
  // Without a layout, reads give zero or false and writes do nothing, and each leaves ATSUI's
  // status in Lasterror. Zero alone thus does not tell an unset Reference from a failed read.
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  EXPECT_EQ(layout.get("Reference").asInteger(), 0);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr);
  EXPECT_FALSE(layout.get("TransientFontMatching").asBoolean());
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr);
  layout.set("Reference", 5);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr);

  layout.call("Create");
  // A negative value checks that the sign survives the trip through the platform's reference
  // constant.
  layout.set("Reference", -2);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(layout.get("Reference").asInteger(), -2);
  layout.set("TransientFontMatching", true);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
  EXPECT_TRUE(layout.get("TransientFontMatching").asBoolean());
  layout.set("TransientFontMatching", false);
  EXPECT_FALSE(layout.get("TransientFontMatching").asBoolean());

  PlatformForceStatus("ATSUGetTextLayoutRefCon", 1, kATSULowLevelErr);
  // The stored value is still -2, but a failed read answers 0 rather than an old or half-read
  // number.
  EXPECT_EQ(layout.get("Reference").asInteger(), 0);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);
}

TEST_F(LayoutObject, TextLocationWithoutALayoutIsZeroWithATSUIsStatus) {
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  // All three queries share one rule, so the loop checks them alike and the query's name in the
  // message tells which one broke it.
  for (const char* query : {"TextOffset", "TextLength", "TextTotalLength"}) {
    EXPECT_EQ(layout.call(query).asInteger(), 0) << query;
    EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr) << query;
  }
}

}  // namespace
