// A font file activated by the program and then cut short and restored over
// and over by another thread, while the program keeps reading the font: its
// tables, metrics, outlines, and lines shaped, measured and drawn. Each call
// gives its result or an error status; none may end the process, as a fault
// on a mapped file that shrank would.
#include <ApplicationServices/ApplicationServices.h>
#include <QuartzBitmapContext.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "ats_test_support.h"
#include "discarded_outline.h"
#include "temp_directory.h"

namespace ats_test {
namespace {

using ChangingFontFile = CatalogueTest;

// Cuts the file to a few bytes and writes it back whole, every millisecond.
class FileCutter {
 public:
  FileCutter(const std::string& path, std::string bytes)
      : bytes_(std::move(bytes)), descriptor_(open(path.c_str(), O_WRONLY)) {
    thread_ = std::thread([this] {
      while (!stop_.load()) {
        if (ftruncate(descriptor_, 512) != 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (pwrite(descriptor_, bytes_.data(), bytes_.size(), 0) !=
            static_cast<ssize_t>(bytes_.size())) {
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~FileCutter() {
    stop_.store(true);
    thread_.join();
    close(descriptor_);
  }

 private:
  std::string bytes_;
  int descriptor_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One round of reading the font at a size no cache has seen yet.
void readFont(ATSFontRef font, float size) {
  constexpr FourCharCode kGlyphs = 0x676C7966;  // 'glyf'
  ByteCount length = 0;
  if (ATSFontGetTable(font, kGlyphs, 0, 0, nullptr, &length) == noErr) {
    std::string table(length, '\0');
    ATSFontGetTable(font, kGlyphs, 0, length, table.data(), &length);
  }
  ATSFontMetrics metrics;
  ATSFontGetHorizontalMetrics(font, 0, &metrics);

  ATSUStyle style = nullptr;
  ASSERT_EQ(ATSUCreateStyle(&style), noErr);
  ATSUFontID id = font;
  Fixed fixedSize = static_cast<Fixed>(size * 65536);
  const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
  const ByteCount sizes[] = {sizeof id, sizeof fixedSize};
  ATSUAttributeValuePtr values[] = {&id, &fixedSize};
  if (ATSUSetAttributes(style, 2, tags, sizes, values) == noErr) {
    for (GlyphID glyph = 1; glyph < 40; ++glyph) {
      OSStatus result = noErr;
      ATSUGlyphGetCubicPaths(style, glyph, discarded_outline::point, discarded_outline::point,
                             discarded_outline::curve, discarded_outline::close, nullptr, &result);
    }
    static const UniChar text[] = {'W', 'a', 'v', 'e', 's', ' ', 0x05E9, 0x05DC, 'f', 'i'};
    const UniCharCount runs[] = {std::size(text)};
    ATSUTextLayout layout = nullptr;
    if (ATSUCreateTextLayoutWithTextPtr(text, 0, std::size(text), std::size(text), 1, runs, &style,
                                        &layout) == noErr) {
      ATSUTextMeasurement before, after, ascent, descent;
      ATSUMeasureText(layout, 0, std::size(text), &before, &after, &ascent, &descent);
      Rect image;
      ATSUMeasureTextImage(layout, 0, std::size(text), 0, 0, &image);
      ATSUDisposeTextLayout(layout);
    }
  }
  ATSUDisposeStyle(style);
}

TEST_F(ChangingFontFile, GivesResultsOrErrorsWhileItIsCutShort) {
  TempDirectory directory;
  const std::string bytes = readFile(kDejaVuSans);
  const std::string path = directory.write("Changing.ttf", bytes);
  FSSpec spec;
  ASSERT_EQ(FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(path.c_str()), &spec, nullptr), noErr);
  ATSFontContainerRef container = 0;
  ASSERT_EQ(
      ATSFontActivateFromFileSpecification(&spec, kATSFontContextLocal, kATSFontFormatUnspecified,
                                           nullptr, kATSOptionFlagsDefault, &container),
      noErr);
  const ATSFontRef font = firstFontOf(container);
  ASSERT_NE(font, 0u);
  {
    FileCutter cutter(path, bytes);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (float size = 9; std::chrono::steady_clock::now() < end; size += 0.25f) {
      readFont(font, size);
    }
  }
  // Whole again, the file reads as before.
  readFont(font, 12);
  ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault);
}

}  // namespace
}  // namespace ats_test
