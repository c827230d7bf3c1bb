// Out-of-memory loops: each call runs with its first, second, third ...
// allocation failing until a run makes fewer allocations than the one armed.
// A failed run gives the call's failure status and changes nothing that a
// program can see; the run after it succeeds.
#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Mixes left-to-right Latin with a Hebrew word, so layout has to handle both directions; "ffi" is
// a common ligature.
const UniChar kText[] = {'O', 'f', 'f',    'i',    'c',    'e',    ' ', 'w', 'a', 'v', 'e',
                         's', ' ', 0x05E9, 0x05DC, 0x05D5, 0x05DD, ' ', 'e', 'n', 'd'};
// Counts UTF-16 units, 21 here, which is what the ATSUI offsets and lengths are measured in.
constexpr UniCharCount kLength = std::size(kText);

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The 11 is the length of the name in bytes. The status is not looked at; SetUp checks that the
// font is not 0.
ATSUFontID sansFont() {
  ATSUFontID font = 0;
  ATSUFindFontFromName("DejaVu Sans", 11, kFontFullName, kFontNoPlatformCode, kFontNoScriptCode,
                       kFontNoLanguageCode, &font);
  return font;
}

OSStatus setFontAndSize(ATSUStyle style, ATSUFontID font, double points) {
  // Fixed has 16 fraction bits, so 14 points become 14 * 65536 = 917504.
  Fixed size = static_cast<Fixed>(points * 65536);
  const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
  const ByteCount sizes[] = {sizeof font, sizeof size};
  ATSUAttributeValuePtr values[] = {&font, &size};
  return ATSUSetAttributes(style, 2, tags, sizes, values);
}

// What a program can see of the platform's state: its live objects, the
// catalogue's generation, and what the case adds.
std::string liveState(const std::function<std::string()>& more) {
  std::ostringstream state;
  state << "live " << PlatformLiveObjectCount(nullptr) << " generation " << ATSGetGeneration();
  if (more) state << ' ' << more();
  return state.str();
}

// One row of a test's table. The label is kept as a bare pointer, so it has to outlive the row, as
// a literal does; the functions may capture locals of the test by reference because the row is
// used only inside it.
struct Call {
  Call(const char* label, std::function<OSStatus()> run, std::function<void()> undo = {},
       std::function<std::string()> state = {})
      : label(label), run(std::move(run)), undo(std::move(undo)), state(std::move(state)) {}
  const char* label;
  std::function<OSStatus()> run;
  std::function<void()> undo;          // after a successful run
  std::function<std::string()> state;  // more state that a failed run must leave alone
};

class AllocationFailures : public testing::Test {
 protected:
  void SetUp() override {
    font_ = sansFont();
    ASSERT_NE(font_, 0u);
    ASSERT_EQ(ATSUCreateStyle(&style_), noErr);
    ASSERT_EQ(setFontAndSize(style_, font_, 14), noErr);
    ASSERT_EQ(ATSUCreateStyle(&bigStyle_), noErr);
    ASSERT_EQ(setFontAndSize(bigStyle_, font_, 30), noErr);
    const UniCharCount runs[] = {kLength};
    ASSERT_EQ(
        ATSUCreateTextLayoutWithTextPtr(kText, 0, kLength, kLength, 1, runs, &style_, &layout_),
        noErr);
    context_ = PlatformCreateBitmapContext(400, 60, nullptr);
    ASSERT_NE(context_, nullptr);
    CGContextRef context = context_;
    const ATSUAttributeTag tag = kATSUCGContextTag;
    const ByteCount size = sizeof context;
    ATSUAttributeValuePtr value = &context;
    ASSERT_EQ(ATSUSetLayoutControls(layout_, 1, &tag, &size, &value), noErr);
    // Taken last, so that it includes the fixture's own objects and a test can expect exactly this
    // number at its end.
    liveBefore_ = PlatformLiveObjectCount(nullptr);
  }
  void TearDown() override {
    // Disarmed first, in case a test stopped with a failure still armed, which would then strike
    // during the clean-up.
    PlatformFailAllocation(0);
    ATSUDisposeTextLayout(layout_);
    ATSUDisposeStyle(style_);
    ATSUDisposeStyle(bigStyle_);
    CGContextRelease(context_);
  }

  // The loop over every allocation of the call; the number of runs that failed.
  int failEachAllocation(const Call& call) {
    SCOPED_TRACE(call.label);
    int failed = 0;
    // A call that makes three allocations fails for nth 1, 2 and 3, and the run with nth 4 ends
    // the loop with 3 failures counted. The upper limit only stops a call that would never get
    // there.
    for (int nth = 1; nth < 100000; ++nth) {
      // Without this a run could reuse layout work cached by an earlier one, make fewer
      // allocations and end the loop too soon. It comes before the state is taken, so that cached
      // objects are not counted in it.
      ATSUClearLayoutCache(layout_, kATSUFromTextBeginning);
      const std::string before = liveState(call.state);
      // Armed only after the state text is built, so that the count starts with the call itself.
      PlatformFailAllocation(nth);
      OSStatus status = noErr;
      try {
        status = call.run();
      } catch (const std::exception& escaped) {
        // Disarmed before the failure is reported, as building the message needs memory too.
        PlatformFailAllocation(0);
        ADD_FAILURE() << escaped.what() << " escaped the call at allocation " << nth;
        return failed;
      }
      // Has to be read before the disarming below. A failure still pending means the run made
      // fewer than nth allocations, so each of them has been tried.
      const bool injected = !PlatformAllocationFailurePending();
      PlatformFailAllocation(0);
      if (!injected) {
        EXPECT_EQ(status, noErr) << "with every allocation made";
        if (call.undo) call.undo();
        return failed;
      }
      if (status == noErr) {
        // It did without that memory (the standard library's sorts do).
        if (call.undo) call.undo();
        continue;
      }
      // Only runs that reported a failure count; one that managed without the memory was undone
      // and skipped above.
      ++failed;
      EXPECT_EQ(status, memFullErr) << "allocation " << nth;
      // Equal text means that no object leaked, the font catalogue did not move and the case's own
      // state is as it was.
      EXPECT_EQ(liveState(call.state), before) << "allocation " << nth;
      ATSUClearLayoutCache(layout_, kATSUFromTextBeginning);
      // Runs unarmed and from a cleared cache, to show that the failed attempt left nothing behind
      // that spoils the next.
      const OSStatus next = call.run();
      EXPECT_EQ(next, noErr) << "after allocation " << nth;
      if (next == noErr && call.undo) call.undo();
      // Stops at the first fault, since later rounds would start from a state already known to be
      // wrong.
      if (testing::Test::HasFailure()) return failed;
    }
    ADD_FAILURE() << "the call never ran to its end";
    return failed;
  }

  ATSUFontID font_ = 0;
  ATSUStyle style_ = nullptr;
  ATSUStyle bigStyle_ = nullptr;
  ATSUTextLayout layout_ = nullptr;
  CGContextRef context_ = nullptr;
  UInt32 liveBefore_ = 0;
};

TEST_F(AllocationFailures, StylesAndLayouts) {
  ATSUStyle made = nullptr;
  ATSUTextLayout madeLayout = nullptr;
  // Gives back a function holding its own copy of the style reference, so the row can call it
  // after sizeOf has returned.
  const auto sizeOf = [](ATSUStyle style) {
    return [style] {
      Fixed size = 0;
      ATSUGetAttribute(style, kATSUSizeTag, sizeof size, &size, nullptr);
      return std::to_string(size);
    };
  };
  // Offset 3 lies inside the range 2 to 7 that the ATSUSetRunStyle row changes, so a change made
  // in part would show in the style, start or length.
  const auto runStyle = [this] {
    ATSUStyle style = nullptr;
    UniCharArrayOffset start = 0;
    UniCharCount length = 0;
    ATSUGetRunStyle(layout_, 3, &style, &start, &length);
    return std::to_string(reinterpret_cast<uintptr_t>(style)) + ":" + std::to_string(start) + ":" +
           std::to_string(length);
  };
  // The status is ignored: a width that is not set leaves whatever the call reports, and only
  // equality before and after matters.
  const auto lineWidth = [this] {
    ATSUTextMeasurement width = 0;
    ATSUGetLayoutControl(layout_, kATSULineWidthTag, sizeof width, &width, nullptr);
    return std::to_string(width);
  };
  // The rows share the fixture's layout and styles, so each undo has to put back what the next row
  // and the next round start from: size 14, one style over the whole text, no line width.
  const Call calls[] = {
      {"ATSUCreateStyle", [&] { return ATSUCreateStyle(&made); }, [&] { ATSUDisposeStyle(made); }},
      {"ATSUCreateAndCopyStyle", [&] { return ATSUCreateAndCopyStyle(style_, &made); },
       [&] { ATSUDisposeStyle(made); }},
      {"ATSUSetAttributes", [&] { return setFontAndSize(style_, font_, 19); },
       [&] { setFontAndSize(style_, font_, 14); }, sizeOf(style_)},
      {"ATSUCreateTextLayoutWithTextPtr",
       [&] {
         // Two runs of 4 and 17 units, which together cover the 21 of the text.
         const UniCharCount runs[] = {4, kLength - 4};
         ATSUStyle styles[] = {style_, bigStyle_};
         return ATSUCreateTextLayoutWithTextPtr(kText, 0, kLength, kLength, 2, runs, styles,
                                                &madeLayout);
       },
       [&] { ATSUDisposeTextLayout(madeLayout); }},
      {"ATSUCreateAndCopyTextLayout",
       [&] { return ATSUCreateAndCopyTextLayout(layout_, &madeLayout); },
       [&] { ATSUDisposeTextLayout(madeLayout); }},
      {"ATSUSetRunStyle", [&] { return ATSUSetRunStyle(layout_, bigStyle_, 2, 5); },
       [&] { ATSUSetRunStyle(layout_, style_, 0, kLength); }, runStyle},
      {"ATSUSetLayoutControls",
       [&] {
         ATSUTextMeasurement width = 200 << 16;
         const ATSUAttributeTag tag = kATSULineWidthTag;
         const ByteCount size = sizeof width;
         ATSUAttributeValuePtr value = &width;
         return ATSUSetLayoutControls(layout_, 1, &tag, &size, &value);
       },
       [&] {
         const ATSUAttributeTag tag = kATSULineWidthTag;
         ATSUClearLayoutControls(layout_, 1, &tag);
       },
       lineWidth},
  };
  // At least one run has to fail, otherwise the call made no allocation that could be refused and
  // the loop proved nothing.
  for (const Call& call : calls) EXPECT_GT(failEachAllocation(call), 0) << call.label;
  EXPECT_EQ(PlatformLiveObjectCount(nullptr), liveBefore_);
}

TEST_F(AllocationFailures, BreakingMeasuringAndDrawing) {
  // Passes no buffer, so only the number of breaks is asked for.
  const auto softBreaks = [this] {
    ItemCount count = 0;
    ATSUGetSoftLineBreaks(layout_, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &count);
    return std::to_string(count);
  };
  const Call calls[] = {
      {"ATSUBreakLine",
       [&] {
         // The line is 60 points wide in Fixed. The break is recorded in the layout, which is why
         // this row has both an undo and a state to compare.
         UniCharArrayOffset end = 0;
         return ATSUBreakLine(layout_, 0, 60 << 16, true, &end);
       },
       [&] { ATSUClearSoftLineBreaks(layout_, kATSUFromTextBeginning, kATSUToTextEnd); },
       softBreaks},
      {"ATSUMeasureText",
       [&] {
         ATSUTextMeasurement before, after, ascent, descent;
         return ATSUMeasureText(layout_, 0, kLength, &before, &after, &ascent, &descent);
       }},
      {"ATSUGetUnjustifiedBounds",
       [&] {
         ATSUTextMeasurement before, after, ascent, descent;
         return ATSUGetUnjustifiedBounds(layout_, 0, kLength, &before, &after, &ascent, &descent);
       }},
      {"ATSUMeasureTextImage",
       [&] {
         Rect image;
         return ATSUMeasureTextImage(layout_, 0, kLength, 0, 0, &image);
       }},
      {"ATSUGetGlyphBounds",
       [&] {
         ATSTrapezoid bounds[4];
         ItemCount count = 0;
         return ATSUGetGlyphBounds(layout_, 4 << 16, 40 << 16, 2, 6, kATSUseDeviceOrigins, 4,
                                   bounds, &count);
       }},
      {"ATSUDrawText", [&] { return ATSUDrawText(layout_, 0, kLength, 4 << 16, 40 << 16); }},
      {"ATSUHighlightText", [&] { return ATSUHighlightText(layout_, 4 << 16, 40 << 16, 2, 6); }},
      {"ATSUGetGlyphInfo",
       [&] {
         std::vector<char> buffer(8192);
         ByteCount size = buffer.size();
         return ATSUGetGlyphInfo(layout_, 0, kLength, &size,
                                 reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data()));
       }},
  };
  for (const Call& call : calls) EXPECT_GT(failEachAllocation(call), 0) << call.label;
  EXPECT_EQ(PlatformLiveObjectCount(nullptr), liveBefore_);
}

TEST_F(AllocationFailures, ActivationAndIteration) {
  // Read once, before any failure is armed, so that reading the file is not part of the tested
  // call.
  const std::string image = readFile(kSansFile);
  ATSFontContainerRef container = 0;
  ATSFontIterator iterator = nullptr;
  // A failed activation must not leave its font visible here.
  const auto fontCount = [] {
    ItemCount count = 0;
    ATSUFontCount(&count);
    return std::to_string(count);
  };
  const Call calls[] = {
      {"ATSFontActivateFromMemory",
       [&] {
         return ATSFontActivateFromMemory(const_cast<char*>(image.data()), image.size(),
                                          kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                          kATSOptionFlagsDefault, &container);
       },
       [&] { ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault); }, fontCount},
      {"ATSFontIteratorCreate",
       [&]() -> OSStatus {
         // Creation and the whole walk form one tested call, so that a failure in any step of the
         // iteration is reached too.
         OSStatus status = ATSFontIteratorCreate(kATSFontContextLocal, nullptr, nullptr,
                                                 kATSOptionFlagsUnRestrictedScope, &iterator);
         if (status != noErr) return status;
         ATSFontRef font = 0;
         while ((status = ATSFontIteratorNext(iterator, &font)) == noErr) {
         }
         // Reaching the end is the success of this row, and the iterator stays open for the undo
         // to release.
         if (status == kATSIterationCompleted) return noErr;
         // When the walk breaks off the undo does not run, so the iterator is released here;
         // otherwise it would count as a leaked object.
         ATSFontIteratorRelease(&iterator);
         return status;
       },
       [&] { ATSFontIteratorRelease(&iterator); }},
  };
  for (const Call& call : calls) EXPECT_GT(failEachAllocation(call), 0) << call.label;
  EXPECT_EQ(PlatformLiveObjectCount(nullptr), liveBefore_);
}

}  // namespace
