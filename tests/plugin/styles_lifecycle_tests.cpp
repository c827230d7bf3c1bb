// ATSUStyleVXN as a whole: who owns the style and when it is disposed (counted
// by the platform), copying, comparing, merging and clearing.
#include "styles_program.h"

namespace {

using StyleLifecycle = StylesProgram;

// The answers of CompareStyles, read from the side of the object it is called on. Bold asked about
// Bold + Italic gives 3, and the same pair asked the other way round gives 1.
constexpr int32_t kUnequal = 0, kContains = 1, kEquals = 2, kContainedBy = 3;

// Creating the object and creating its style are separate steps: until Create runs, Handle is 0
// and the platform's count has not moved.
TEST_F(StyleLifecycle, ANewObjectHoldsNoStyleUntilCreate) {
  host::Object style = rt.create("ATSUStyleVXN");
  EXPECT_EQ(style.get("Handle").asInteger(), 0);
  EXPECT_FALSE(style.get("Release").asBoolean());
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(liveStyles(), 0);

  style.call("Create");
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_NE(style.get("Handle").asInteger(), 0);
  EXPECT_TRUE(style.get("Release").asBoolean());
  EXPECT_EQ(liveStyles(), 1);
  EXPECT_TRUE(style.call("IsEmpty").asBoolean());
}

TEST_F(StyleLifecycle, AnOwnedStyleGoesWithItsObjectOrWithTheNextCreate) {
  {
    // The inner scope ends the object's life before the last count, so the final 0 shows that the
    // object took its style with it.
    host::Object style = newStyle();
    const int32_t first = style.get("Handle").asInteger();
    // Create on an object that already owns a style must dispose of the old one. A leak would show
    // here as 2 live styles instead of 1.
    style.call("Create");
    EXPECT_EQ(liveStyles(), 1);
    EXPECT_NE(style.get("Handle").asInteger(), first);
    // The first style is gone for good: its handle is refused.
    URefCon refCon = 0;
    EXPECT_EQ(
        ATSUGetStyleRefCon(reinterpret_cast<ATSUStyle>(static_cast<uintptr_t>(first)), &refCon),
        kATSUInvalidStyleErr);
  }
  EXPECT_EQ(liveStyles(), 0);
}

// A style the program lends to a second object (Release false) outlives that
// object, and the second object's Create does not dispose of it.
TEST_F(StyleLifecycle, ABorrowedStyleIsNeverDisposedByTheBorrower) {
  host::Object owner = newStyle();
  const int32_t handle = owner.get("Handle").asInteger();
  {
    // Create is not called yet, so Release is still false and the handle set next is only
    // borrowed.
    host::Object borrower = rt.create("ATSUStyleVXN");
    borrower.set("Handle", handle);
    // This writes through the shared handle into the owner's style. The owner reading 33 at the
    // end shows that both objects meant one style and that it survived the borrower.
    borrower.set("Size", 33.0);
    EXPECT_EQ(borrower.get("Lasterror").asInteger(), 0);
    borrower.call("Create");
    EXPECT_NE(borrower.get("Handle").asInteger(), handle);
    // One is the lent style, the other the borrower's own from Create. Only the second goes when
    // the scope ends, which takes the count from 2 to 1.
    EXPECT_EQ(liveStyles(), 2);
  }
  EXPECT_EQ(liveStyles(), 1);
  EXPECT_EQ(owner.get("Size").asDouble(), 33.0);
  EXPECT_EQ(owner.get("Lasterror").asInteger(), 0);
}

TEST_F(StyleLifecycle, ClearingReleaseHandsTheStyleToTheProgram) {
  ATSUStyle kept = nullptr;
  {
    host::Object style = newStyle();
    // The platform pointer has to be taken while the object still exists, since the object is the
    // only way to its handle.
    kept = platformStyle(style);
    style.set("Release", false);
  }
  EXPECT_EQ(liveStyles(), 1);
  // With Release false the program has to dispose of the style itself. Without this call the
  // fixture's TearDown would report a style left behind.
  EXPECT_EQ(ATSUDisposeStyle(kept), noErr);
  EXPECT_EQ(liveStyles(), 0);
}

TEST_F(StyleLifecycle, AFailedCreateLeavesNoStyle) {
  host::Object style = newStyle();
  // Forced only after newStyle, whose own Create has to succeed so that there is an old style to
  // lose.
  PlatformForceStatus("ATSUCreateStyle", 1, memFullErr);
  style.call("Create");
  EXPECT_EQ(style.get("Lasterror").asInteger(), memFullErr);
  // The old style is given up even though no new one could be made: the handle is 0 rather than
  // the previous value, and nothing stays alive.
  EXPECT_EQ(style.get("Handle").asInteger(), 0);
  EXPECT_FALSE(style.get("Release").asBoolean());
  EXPECT_EQ(liveStyles(), 0);
}

TEST_F(StyleLifecycle, CopyIsANewOwnedStyleWithTheSameAttributes) {
  host::Object style = newStyle();
  style.set("Bold", true);
  style.set("Size", 18.0);
  style.set("Reference", 77);
  // A marker left on purpose. Without it the 0 expected after Copy could simply be an old value
  // and would not show that Copy sets the status.
  style.set("Lasterror", 5);
  host::Object copy = style.call("Copy").asObject();
  ASSERT_FALSE(copy.isNil());
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(copy.className(), "ATSUStyleVXN");
  EXPECT_TRUE(copy.get("Release").asBoolean());
  EXPECT_EQ(copy.get("Lasterror").asInteger(), 0);
  EXPECT_NE(copy.get("Handle").asInteger(), style.get("Handle").asInteger());
  EXPECT_EQ(liveStyles(), 2);

  EXPECT_TRUE(copy.get("Bold").asBoolean());
  EXPECT_EQ(copy.get("Size").asDouble(), 18.0);
  // Equal although Reference was set to 77 on the original alone, so the comparison looks at
  // attributes and not at the reference constant.
  EXPECT_EQ(style.call("CompareStyles", {copy}).asInteger(), kEquals);
  // The reference constant is not an attribute and is not copied.
  EXPECT_NE(copy.get("Reference").asInteger(), 77);

  // The two are independent from here on.
  copy.set("Bold", false);
  EXPECT_TRUE(style.get("Bold").asBoolean());
  // Dropping the last reference to the copy disposes of its style, which leaves only the original.
  copy = host::Object();
  EXPECT_EQ(liveStyles(), 1);
}

TEST_F(StyleLifecycle, AFailedCopyGivesNilAndTheStatus) {
  host::Object style = newStyle();
  PlatformForceStatus("ATSUCreateAndCopyStyle", 1, memFullErr);
  EXPECT_TRUE(style.call("Copy").isNil());
  EXPECT_EQ(style.get("Lasterror").asInteger(), memFullErr);

  // A handle that names no style must be refused with a status. The object never owned anything,
  // so the count stays at the one style made above.
  host::Object forged = rt.create("ATSUStyleVXN");
  forged.set("Handle", 0x7FFFFFF0);
  EXPECT_TRUE(forged.call("Copy").isNil());
  EXPECT_EQ(forged.get("Lasterror").asInteger(), kATSUInvalidStyleErr);
  EXPECT_EQ(liveStyles(), 1);
}

// The three styles cover each answer: one set inside another in both directions, two sets that
// each lack something of the other, and a style against itself.
TEST_F(StyleLifecycle, CompareStylesTellsWhichHoldsTheOther) {
  host::Object bold = newStyle();
  bold.set("Bold", true);
  host::Object boldItalic = newStyle();
  boldItalic.set("Bold", true);
  boldItalic.set("Italic", true);
  host::Object italic = newStyle();
  italic.set("Italic", true);

  EXPECT_EQ(bold.call("CompareStyles", {boldItalic}).asInteger(), kContainedBy);
  EXPECT_EQ(boldItalic.call("CompareStyles", {bold}).asInteger(), kContains);
  EXPECT_EQ(bold.call("CompareStyles", {italic}).asInteger(), kUnequal);
  EXPECT_EQ(bold.call("CompareStyles", {bold}).asInteger(), kEquals);
  EXPECT_EQ(bold.get("Lasterror").asInteger(), 0);

  // The answer for a nil argument is the same 0 as for styles that really differ. Only Lasterror
  // tells them apart: 0 after a real comparison, -1 here.
  EXPECT_EQ(bold.call("CompareStyles", {host::Value()}).asInteger(), kUnequal);
  EXPECT_EQ(bold.get("Lasterror").asInteger(), -1);

  host::Object forged = rt.create("ATSUStyleVXN");
  forged.set("Handle", 0x7FFFFFF0);
  EXPECT_EQ(bold.call("CompareStyles", {forged}).asInteger(), kUnequal);
  EXPECT_EQ(bold.get("Lasterror").asInteger(), kATSUInvalidStyleErr);
}

// Source Bold + Size 20; destination Italic + Size 10.
class StyleMerging : public StylesProgram {
 protected:
  void SetUp() override {
    // The base comes first because it loads the bundle that newStyle needs and takes the count
    // from which live styles are measured.
    StylesProgram::SetUp();
    source = newStyle();
    source.set("Bold", true);
    source.set("Size", 20.0);
    destination = newStyle();
    destination.set("Italic", true);
    destination.set("Size", 10.0);
    // Set last, so that none of the setters above can write over the marker that merge looks for.
    destination.set("Lasterror", 55);
  }
  // The style called on is the source and the argument is the one changed. The status is reported
  // on the source, while the destination's 55 must still be there afterwards.
  void merge(const char* method) {
    source.call(method, {destination});
    EXPECT_EQ(source.get("Lasterror").asInteger(), 0) << method;
    EXPECT_EQ(destination.get("Lasterror").asInteger(), 55) << "the destination is not touched";
  }
  // The objects are let go before the base's TearDown, which expects no live objects or styles. As
  // members they would otherwise last until the fixture itself is destroyed, which is too late for
  // that check.
  void TearDown() override {
    source = host::Object();
    destination = host::Object();
    StylesProgram::TearDown();
  }
  host::Object source, destination;
};

// Italic was set only in the destination and is lost, so this is a replacement and not a merge;
// the two styles then compare as equal.
TEST_F(StyleMerging, CopyAttributesReplacesEverything) {
  merge("CopyAttributes");
  EXPECT_TRUE(destination.get("Bold").asBoolean());
  EXPECT_FALSE(destination.get("Italic").asBoolean());
  EXPECT_EQ(destination.get("Size").asDouble(), 20.0);
  EXPECT_EQ(source.call("CompareStyles", {destination}).asInteger(), kEquals);
}

// Size is set on both sides and the source's 20 replaces 10. Italic, which the source does not
// set, survives.
TEST_F(StyleMerging, OverwriteAttributesWinsWhereTheSourceIsSet) {
  merge("OverwriteAttributes");
  EXPECT_TRUE(destination.get("Bold").asBoolean());
  EXPECT_TRUE(destination.get("Italic").asBoolean());
  EXPECT_EQ(destination.get("Size").asDouble(), 20.0);
}

// The mirror case of overwriting: Bold is filled in because the destination had none, but its own
// Size of 10 stays against the source's 20.
TEST_F(StyleMerging, UnderwriteAttributesFillsOnlyWhatTheDestinationLacks) {
  merge("UnderwriteAttributes");
  EXPECT_TRUE(destination.get("Bold").asBoolean());
  EXPECT_TRUE(destination.get("Italic").asBoolean());
  EXPECT_EQ(destination.get("Size").asDouble(), 10.0);
}

TEST_F(StyleMerging, ANilDestinationDoesNothing) {
  for (const char* method : {"CopyAttributes", "OverwriteAttributes", "UnderwriteAttributes"}) {
    // Reset on each round, so that a -1 left by the previous method cannot pass for this one's.
    source.set("Lasterror", 0);
    source.call(method, {host::Value()});
    EXPECT_EQ(source.get("Lasterror").asInteger(), -1) << method;
  }
  EXPECT_FALSE(destination.get("Bold").asBoolean());
  EXPECT_EQ(destination.get("Size").asDouble(), 10.0);
}

TEST_F(StyleLifecycle, ClearEmptiesTheStyleButKeepsTheReference) {
  host::Object style = newStyle();
  style.set("Underline", true);
  style.set("Reference", 9);
  // The style must count as filled before Clear, or the later check for emptiness would prove
  // nothing.
  EXPECT_FALSE(style.call("IsEmpty").asBoolean());
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  style.call("Clear");
  EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
  EXPECT_TRUE(style.call("IsEmpty").asBoolean());
  EXPECT_FALSE(style.get("Underline").asBoolean());
  EXPECT_EQ(style.get("Reference").asInteger(), 9);
  EXPECT_EQ(liveStyles(), 1);
}

// A style that cannot be asked counts as empty; the status tells why.
TEST_F(StyleLifecycle, IsEmptyOfNoStyleIsTrueWithTheStatus) {
  host::Object style = rt.create("ATSUStyleVXN");
  style.set("Handle", 0x7FFFFFF0);
  EXPECT_TRUE(style.call("IsEmpty").asBoolean());
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidStyleErr);
  style.call("Clear");
  EXPECT_EQ(style.get("Lasterror").asInteger(), kATSUInvalidStyleErr);
}

}  // namespace
