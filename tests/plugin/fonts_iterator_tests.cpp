// ATSFontIteratorVXN and ATSFontFamilyIteratorVXN: walking the whole
// catalogue, its end, Reset, a change of the catalogue while walking, and who
// releases the iterator.
#include <gtest/gtest.h>
#include <host/host.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fonts_oracle.h"
#include "fonts_program.h"

namespace {

using FontIterators = FontsProgram;

// A multiset keeps duplicates, so a font handed out twice, or one that was missed, shows up in a
// comparison with the expected names. A font without a PostscriptName is counted as an empty
// string rather than dropped.
std::multiset<std::string> postscriptNames(const std::vector<host::Object>& fonts) {
  std::multiset<std::string> names;
  for (const host::Object& f : fonts) names.insert(textOf(f.get("PostscriptName")).value_or(""));
  return names;
}

// Both sides are multisets of PostScript names, so the order of the walk does not matter, but the
// number of times a name occurs does.
TEST_F(FontIterators, FontIteratorHandsOutEveryFaceOnce) {
  std::multiset<std::string> expected;
  for (const oracle::Face& face : oracle::catalogueFaces()) {
    expected.insert(oracle::postscriptName(face.file, face.index));
  }
  const std::vector<host::Object> fonts = allFonts();
  EXPECT_EQ(postscriptNames(fonts), expected);
  for (const host::Object& f : fonts) {
    EXPECT_EQ(f.className(), "ATSFontVXN");
    EXPECT_FALSE(f.get("Release").asBoolean());
  }
}

TEST_F(FontIterators, FamilyIteratorHandsOutEveryFamilyOnce) {
  rt.loadBundle(COMPANION_BUNDLE_PATH);
  host::Object iterator = rt.create("ATSFontFamilyIteratorVXN");
  EXPECT_EQ(iterator.get("Lasterror").asInteger(), 0);
  EXPECT_FALSE(iterator.get("Release").asBoolean());
  std::multiset<std::string> names;
  // The nil item is the one way out of this loop. Because nil also stands for a failed step, the
  // Lasterror check after the loop is what shows that the walk reached its regular end.
  while (true) {
    host::Object fam = iterator.call("NextFontFamily").asObject();
    if (fam.isNil()) break;
    EXPECT_TRUE(fam.get("Release").asBoolean());
    names.insert(textOf(fam.get("Name").asObject().get("Text")).value_or(""));
  }
  EXPECT_EQ(iterator.get("Lasterror").asInteger(), kIterationCompleted);
  EXPECT_EQ(names.size(), oracle::familyCount());
  const std::set<std::string> expected = oracle::familyNames();
  // The expected names come from a set, so each occurs once here. A family handed out twice would
  // have a count of two in names and fail the comparison.
  EXPECT_EQ(names, std::multiset<std::string>(expected.begin(), expected.end()));
}

// After the end every call gives nil; Reset starts again with the same first
// item, as a new object.
TEST_F(FontIterators, EndAndResetOfBothIterators) {
  struct Walk {
    const char* cls;
    const char* next;
  };
  for (const Walk& w : {Walk{"ATSFontIteratorVXN", "NextFont"},
                        Walk{"ATSFontFamilyIteratorVXN", "NextFontFamily"}}) {
    SCOPED_TRACE(w.cls);
    host::Object iterator = rt.create(w.cls);
    // A font iterator releases its Handle at destruction only with Release set, so without this
    // line the walk would leave an iterator behind.
    iterator.set("Release", true);
    host::Object first = iterator.call(w.next).asObject();
    ASSERT_FALSE(first.isNil());
    EXPECT_EQ(iterator.get("Lasterror").asInteger(), 0);
    // The first item was taken above, so this loop walks from the second item to the end.
    while (!iterator.call(w.next).isNil()) {
    }
    EXPECT_EQ(iterator.get("Lasterror").asInteger(), kIterationCompleted);
    EXPECT_TRUE(iterator.call(w.next).isNil());
    EXPECT_EQ(iterator.get("Lasterror").asInteger(), kIterationCompleted);

    // A marker value: reading 0 after Reset then proves that Reset itself writes Lasterror.
    iterator.set("Lasterror", 5);
    iterator.call("Reset");
    EXPECT_EQ(iterator.get("Lasterror").asInteger(), 0);
    host::Object again = iterator.call(w.next).asObject();
    ASSERT_FALSE(again.isNil());
    // An equal Handle means the same font or family. The first object is still held here, so its
    // header cannot have been reused, and a different header proves a new object.
    EXPECT_EQ(again.get("Handle").asInteger(), first.get("Handle").asInteger());
    EXPECT_NE(again.header(), first.header());
  }
}

// A catalogue that changes under a walk says so; Reset walks the new one.
TEST_F(FontIterators, ActivationWhileWalkingReportsAScopeChange) {
  const std::vector<oracle::Face> faces = oracle::catalogueFaces();
  std::ifstream file(faces.front().file, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  host::Object fonts = rt.create("ATSFontIteratorVXN");
  fonts.set("Release", true);
  host::Object families = rt.create("ATSFontFamilyIteratorVXN");
  // Both iterators take one item first, so that they are in the middle of a walk when the
  // catalogue changes.
  ASSERT_FALSE(fonts.call("NextFont").isNil());
  ASSERT_FALSE(families.call("NextFontFamily").isNil());

  int32_t container = 0;
  ASSERT_EQ(
      rt.callGlobal("ATSFontActivateStringVXN", {rt.makeString(data, host::encoding::kUnknown),
                                                 true, 0, host::Value::byRef(container)})
          .asInteger(),
      0);
  // The nil looks just like the end of a walk. Lasterror tells the two apart: scope modified here,
  // completed at a true end.
  EXPECT_TRUE(fonts.call("NextFont").isNil());
  EXPECT_EQ(fonts.get("Lasterror").asInteger(), kIterationScopeModified);
  EXPECT_TRUE(families.call("NextFontFamily").isNil());
  EXPECT_EQ(families.get("Lasterror").asInteger(), kIterationScopeModified);

  fonts.call("Reset");
  int walked = 0;
  while (!fonts.call("NextFont").isNil()) ++walked;
  // The faces were listed before the activation, so the new walk must find one more. This counts
  // on the activated file holding a single face.
  EXPECT_EQ(walked, static_cast<int>(faces.size()) + 1);
  EXPECT_EQ(fonts.get("Lasterror").asInteger(), kIterationCompleted);

  EXPECT_EQ(rt.callGlobal("ATSFontDeactivateVXN", {container, 0}).asInteger(), 0);
}

// A font iterator releases its iterator at destruction only when the program
// set Release; a family iterator always does. A second object given the same
// Handle shows whether the iterator still exists.
TEST_F(FontIterators, ReleaseDecidesWhetherDestructionReleasesTheIterator) {
  struct Case {
    const char* cls;
    const char* next;
    bool release;
    bool survives;
  };
  const Case cases[] = {
      {"ATSFontIteratorVXN", "NextFont", false, true},
      {"ATSFontIteratorVXN", "NextFont", true, false},
      {"ATSFontFamilyIteratorVXN", "NextFontFamily", false, false},
      {"ATSFontFamilyIteratorVXN", "NextFontFamily", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + (c.release ? " with Release" : " without Release"));
    host::Object borrower = rt.create(c.cls);
    {
      host::Object owner = rt.create(c.cls);
      owner.set("Release", c.release);
      // From here both objects name the same iterator. The owner is destroyed at the end of this
      // block, so the borrower's next call shows what that destruction did to it.
      borrower.set("Handle", owner.get("Handle").asInteger());
    }
    // An iterator that survived is still at its start and hands out an item. One that was released
    // gives nil, and Lasterror must then be nonzero.
    const bool walked = !borrower.call(c.next).isNil();
    EXPECT_EQ(walked, c.survives);
    if (!c.survives) {
      EXPECT_NE(borrower.get("Lasterror").asInteger(), 0);
    }
    // Releasing an iterator that is gone already fails cleanly.
    borrower.set("Release", true);
  }
}

}  // namespace
