// Threads laying out, measuring and drawing layouts of their own at once,
// while another thread activates and deactivates fonts: every thread gets
// the lines, measurements and pixels that one thread alone gets.
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include "ats_test_support.h"
#include "drawing_fixture.h"

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

namespace {

using atsui_test::fixed;
using atsui_test::fontNamed;
using atsui_test::kCanvasHeight;
using atsui_test::kCanvasWidth;

constexpr double kSize = 11;
constexpr double kLineWidth = 150;
constexpr double kLineHeight = 14;

// Words of a paragraph, in the pinned DejaVu Sans or in a copy of FreeSerif
// the program activated, with fallback faces or without.
enum class Typeface { kSans, kSerifFromMemory };
struct Sample {
  const char* name;
  std::u16string words;
  Typeface typeface;
  bool fallback;
};

std::u16string repeated(const std::u16string& words, int times) {
  std::u16string text;
  for (int time = 0; time < times; ++time) text += words;
  return text;
}

const std::u16string kProse =
    u"The quick brown fox jumps over the lazy dog; sphinx of black quartz. ";
const std::u16string kRightToLeft =
    u"Shalom \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD and salaam "
    u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645. ";
const Sample kSamples[] = {
    {"latin", kProse, Typeface::kSans, false},
    {"latin from memory", kProse, Typeface::kSerifFromMemory, false},
    {"right to left", kRightToLeft, Typeface::kSans, true},
    {"right to left from memory", kRightToLeft, Typeface::kSerifFromMemory, true},
    // DejaVu Sans has no Devanagari, FreeSerif no Braille or Canadian
    // syllabics, neither has Cherokee and Thai both: fallback faces draw
    // them.
    {"devanagari",
     u"Namaste \u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E "
     u"and \u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F words. ",
     Typeface::kSans, true},
    {"fallback from memory",
     u"Braille \u2801\u2803\u2809 and syllabics \u1401\u1403\u1405 beside Cherokee "
     u"\u13A0\u13A1\u13A2 and Thai \u0E01\u0E02\u0E04 words. ",
     Typeface::kSerifFromMemory, true},
};

// What a lone thread gets for a paragraph: where each line ends, each
// line's measurements, and the pixels of them all drawn.
struct Answer {
  OSStatus status = noErr;
  std::vector<UniCharArrayOffset> lineEnds;
  std::vector<std::array<ATSUTextMeasurement, 4>> measurements;
  std::vector<float> pixels;

  bool operator==(const Answer& other) const {
    return status == other.status && lineEnds == other.lineEnds &&
           measurements == other.measurements && pixels == other.pixels;
  }
};

OSStatus readAllPixels(CGContextRef context, std::vector<float>* pixels) {
  pixels->resize(size_t{4} * kCanvasWidth * kCanvasHeight);
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      const size_t at = (static_cast<size_t>(y) * kCanvasWidth + x) * 4;
      if (OSStatus status = PlatformReadContextPixel(context, x, y, pixels->data() + at)) {
        return status;
      }
    }
  }
  return noErr;
}

// The paragraph laid out in a style of the font, broken into lines, each
// measured and drawn; everything made is disposed of again.
Answer layOut(const std::u16string& text, bool fallback, ATSUFontID font) {
  Answer answer;
  ATSUStyle style = nullptr;
  ATSUTextLayout layout = nullptr;
  CGContextRef context =
      PlatformCreateBitmapContext(kCanvasWidth, kCanvasHeight, atsui_test::kWhiteBackground);
  const auto fail = [&](OSStatus status) {
    if (answer.status == noErr) answer.status = status;
  };
  fail(ATSUCreateStyle(&style));
  const Fixed fixedSize = fixed(kSize);
  const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
  const ByteCount sizes[] = {sizeof font, sizeof fixedSize};
  ATSUAttributeValuePtr values[] = {&font, const_cast<Fixed*>(&fixedSize)};
  fail(ATSUSetAttributes(style, 2, tags, sizes, values));
  UniCharCount length = kATSUToTextEnd;
  fail(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(text.data()), 0,
                                       text.size(), text.size(), 1, &length, &style, &layout));
  if (fallback) fail(ATSUSetTransientFontMatching(layout, true));
  const ATSUAttributeTag contextTag = kATSUCGContextTag;
  const ByteCount contextSize = sizeof context;
  ATSUAttributeValuePtr contextValue = &context;
  fail(ATSUSetLayoutControls(layout, 1, &contextTag, &contextSize, &contextValue));
  const auto linesPerCanvas = static_cast<size_t>(kCanvasHeight / kLineHeight) - 1;
  for (UniCharArrayOffset start = 0; answer.status == noErr && start < text.size();) {
    UniCharArrayOffset end = start;
    fail(ATSUBreakLine(layout, start, fixed(kLineWidth), true, &end));
    if (end <= start) break;
    std::array<ATSUTextMeasurement, 4> measured{};
    fail(ATSUMeasureText(layout, start, end - start, &measured[0], &measured[1], &measured[2],
                         &measured[3]));
    const size_t row = answer.lineEnds.size() % linesPerCanvas;
    const double y = kCanvasHeight - kLineHeight * static_cast<double>(row + 1);
    fail(ATSUDrawText(layout, start, end - start, fixed(4), fixed(y)));
    answer.lineEnds.push_back(end);
    answer.measurements.push_back(measured);
    start = end;
  }
  fail(readAllPixels(context, &answer.pixels));
  if (layout != nullptr) fail(ATSUDisposeTextLayout(layout));
  if (style != nullptr) fail(ATSUDisposeStyle(style));
  CGContextRelease(context);
  return answer;
}

// A font active in this process while it lives, from a copy of a file's
// bytes.
class ActivatedFont {
 public:
  explicit ActivatedFont(const std::string& bytes) {
    EXPECT_EQ(ATSFontActivateFromMemory(const_cast<char*>(bytes.data()), bytes.size(),
                                        kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                        kATSOptionFlagsDefault, &container_),
              noErr);
  }
  ActivatedFont(const ActivatedFont&) = delete;
  ActivatedFont& operator=(const ActivatedFont&) = delete;
  ~ActivatedFont() {
    EXPECT_EQ(ATSFontDeactivate(container_, nullptr, kATSOptionFlagsDefault), noErr);
  }

  ATSUFontID font() const { return ats_test::firstFontOf(container_); }

 private:
  ATSFontContainerRef container_ = 0;
};

// A paragraph as each thread lays it out: a sample in a font.
struct Work {
  const Sample* sample;
  ATSUFontID font;
  std::u16string text;
  Answer alone;
};

class ThreadsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(PlatformLiveObjectCount("ATSUTextLayout"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
  }
};

TEST_F(ThreadsTest, EachThreadGetsWhatALoneThreadGetsWhileFontsComeAndGo) {
  // One font of the catalogue's files and one the program activated from
  // memory, which the threads' styles name while other fonts come and go.
  const ActivatedFont fromMemory(ats_test::readFile(ats_test::kFreeSerif));
  ASSERT_NE(fromMemory.font(), kATSUInvalidFontID);
  std::vector<Work> works;
  for (const Sample& sample : kSamples) {
    const ATSUFontID font =
        sample.typeface == Typeface::kSans ? fontNamed("DejaVuSans") : fromMemory.font();
    works.push_back({&sample, font, repeated(sample.words, 6), {}});
  }
  for (Work& work : works) {
    work.alone = layOut(work.text, work.sample->fallback, work.font);
    ASSERT_EQ(work.alone.status, noErr) << work.sample->name;
    ASSERT_GT(work.alone.lineEnds.size(), 3u) << work.sample->name;
  }

  // A font no paragraph uses, activated and deactivated until the threads
  // are done: every change of the catalogue sweeps what is kept per font
  // and what fallback found.
  std::atomic<bool> done{false};
  std::atomic<int> changes{0};
  const std::string otherFont =
      ats_test::readFile("/usr/share/fonts/opentype/freefont/FreeMono.otf");
  std::thread activating([&] {
    while (!done.load()) {
      {
        const ActivatedFont passing(otherFont);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      changes.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });

  constexpr size_t kThreads = 8, kRounds = 3;
  std::vector<std::vector<std::string>> mismatches(kThreads);
  std::vector<std::thread> threads;
  for (size_t thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (size_t round = 0; round < kRounds * works.size(); ++round) {
        // Each thread starts at another paragraph.
        const Work& work = works[(round + thread) % works.size()];
        if (!(layOut(work.text, work.sample->fallback, work.font) == work.alone)) {
          mismatches[thread].push_back(work.sample->name);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  done.store(true);
  activating.join();
  EXPECT_GT(changes.load(), 0);
  EXPECT_EQ(mismatches, std::vector<std::vector<std::string>>(kThreads));
}

}  // namespace
