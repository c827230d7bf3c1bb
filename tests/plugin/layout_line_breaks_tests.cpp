// ATSUTextLayoutVXN's line breaking, with and without recording the breaks as
// soft line breaks, through the host runtime and the plugin.
#include <cstring>

#include "layout_program.h"

namespace {

// Words are parted by single spaces and none follows the last word, so the tests can find word
// ends by searching for a space, and the last line ends exactly at size().
const std::string kParagraph = "one two three four five six seven eight nine ten";

class LayoutLineBreaks : public LayoutProgram {
 protected:
  void SetUp() override {
    LayoutProgram::SetUp();
    style = newStyle();
    layout = layoutWith(kParagraph, style);
  }
  void TearDown() override {
    layout = host::Object();
    style = host::Object();
    LayoutProgram::TearDown();
  }

  // MeasureText answers through its by-reference arguments; the width is the distance between the
  // two horizontal edges.
  double widthOf(int32_t start, int32_t length) {
    double before = 0, after = 0, ascent = 0, descent = 0;
    layout.call("MeasureText", {start, length, host::byRef(before), host::byRef(after),
                                host::byRef(ascent), host::byRef(descent)});
    return after - before;
  }

  // Nil stands for no recorded breaks. Otherwise the block is a packed array of 4-byte offsets, so
  // its size divided by 4 is the count.
  std::vector<uint32_t> softBreaks() {
    host::Value block = layout.call("GetSoftLineBreaks", {0, -1});
    if (block.isNil()) return {};
    const host::Object breaks = block.asObject();
    std::vector<uint32_t> offsets(static_cast<size_t>(breaks.memoryBlockSize()) / 4);
    std::memcpy(offsets.data(), breaks.memoryBlockData(), offsets.size() * 4);
    return offsets;
  }

  host::Object style;
  host::Object layout;
};

TEST_F(LayoutLineBreaks, ABreakEndsALineThatFitsAtAWord) {
  const int32_t lineBreak = layout.call("BreakLine", {0, 80.0, false}).asInteger();
  ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
  ASSERT_GT(lineBreak, 0);
  ASSERT_LT(lineBreak, static_cast<int32_t>(kParagraph.size()));
  // The break is the offset where the next line starts, and the space before it still belongs to
  // this line. A break at 8 would end the line "one two ", and the width check leaves out that
  // space by measuring 7 characters.
  EXPECT_EQ(kParagraph[static_cast<size_t>(lineBreak) - 1], ' ') << lineBreak;
  EXPECT_LE(widthOf(0, lineBreak - 1), 80.0);
  const auto nextWordEnd = static_cast<int32_t>(kParagraph.find(' ', lineBreak));
  EXPECT_GT(widthOf(0, nextWordEnd), 80.0) << "the next word would not have fitted";
  EXPECT_TRUE(softBreaks().empty()) << "not recorded";
}

TEST_F(LayoutLineBreaks, SoftBreaksRecordEveryLineOfTheParagraph) {
  std::vector<uint32_t> found;
  const auto end = static_cast<int32_t>(kParagraph.size());
  for (int32_t start = 0; start < end;) {
    const int32_t next = layout.call("BreakLine", {start, 100.0, true}).asInteger();
    ASSERT_EQ(layout.get("Lasterror").asInteger(), 0);
    // Guards the loop as well: a break that did not advance would repeat forever.
    ASSERT_GT(next, start);
    // The last call answers the end of the text, which is no soft break and is not recorded.
    if (next < end) found.push_back(static_cast<uint32_t>(next));
    start = next;
  }
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(softBreaks(), found);

  layout.call("ClearSoftLineBreaks", {0, -1});
  EXPECT_TRUE(softBreaks().empty());
  // This is the status of the GetSoftLineBreaks call inside softBreaks, which reports -1 when it
  // finds none.
  EXPECT_EQ(layout.get("Lasterror").asInteger(), -1);
}

TEST_F(LayoutLineBreaks, ABreakInsideAWordIsStillAnswered) {
  host::Object word = layoutWith("extraordinarily", style);
  const int32_t lineBreak = word.call("BreakLine", {0, 30.0, false}).asInteger();
  // This status accompanies a usable break, so a nonzero Lasterror does not by itself mean that
  // BreakLine failed.
  EXPECT_EQ(word.get("Lasterror").asInteger(), kATSULineBreakInWord);
  EXPECT_GT(lineBreak, 0);
  EXPECT_LT(lineBreak, 15);
}

TEST_F(LayoutLineBreaks, WithoutALayoutOrOnFailureTheBreakIsZero) {
  host::Object empty = rt.create("ATSUTextLayoutVXN");
  EXPECT_EQ(empty.call("BreakLine", {0, 100.0, true}).asInteger(), 0);
  EXPECT_EQ(empty.get("Lasterror").asInteger(), kATSUInvalidTextLayoutErr);

  // Recording is asked for here, so the empty list below shows that a failed call leaves no soft
  // break behind.
  PlatformForceStatus("ATSUBreakLine", 1, kATSULowLevelErr);
  EXPECT_EQ(layout.call("BreakLine", {0, 100.0, true}).asInteger(), 0);
  EXPECT_EQ(layout.get("Lasterror").asInteger(), kATSULowLevelErr);
  EXPECT_TRUE(softBreaks().empty());
}

}  // namespace
