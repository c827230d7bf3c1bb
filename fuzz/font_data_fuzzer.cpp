// Font data from memory: activated, then read every way a program reads a
// font (names and name records, tables, metrics, a style, a line of several
// scripts shaped, measured and drawn, glyph records and outlines), then
// deactivated, after which its references must be refused. A failed
// activation must leave the catalogue as it was; nothing may stay alive.
#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "discarded_outline.h"

namespace {

// Aborting makes the fuzzer record the input as a crash, and unlike assert it still works in
// builds that define NDEBUG.
void check(bool condition) {
  if (!condition) std::abort();
}

// Walks the fonts of the local context and keeps those whose container is the given one, so fonts
// activated by others are left out. If no iterator can be made the list is empty.
std::vector<ATSFontRef> fontsOf(ATSFontContainerRef container) {
  std::vector<ATSFontRef> fonts;
  ATSFontIterator iterator = nullptr;
  if (ATSFontIteratorCreate(kATSFontContextLocal, nullptr, nullptr,
                            kATSOptionFlagsUnRestrictedScope, &iterator) != noErr) {
    return fonts;
  }
  ATSFontRef font = 0;
  while (ATSFontIteratorNext(iterator, &font) == noErr) {
    ATSFontContainerRef of = 0;
    if (ATSFontGetContainer(font, 0, &of) == noErr && of == container) fonts.push_back(font);
  }
  ATSFontIteratorRelease(&iterator);
  return fonts;
}

void readNames(ATSFontRef font) {
  CFStringRef name = nullptr;
  // The caller owns the returned name. Keeping it would fail the live object count at the end of
  // the run.
  if (ATSFontGetName(font, 0, &name) == noErr && name != nullptr) CFRelease(name);
  // Cleared so that a failing second call can't leave the first, already released name to be
  // released again.
  name = nullptr;
  if (ATSFontGetPostScriptName(font, kATSOptionFlagsComposeFontPostScriptName, &name) == noErr &&
      name != nullptr) {
    CFRelease(name);
  }
  ItemCount count = 0;
  if (ATSUCountFontNames(font, &count) != noErr) return;
  // The count comes from the font data, so the cap of 64 bounds the time a font claiming thousands
  // of names can take.
  for (ItemCount i = 0; i < count && i < 64; ++i) {
    ByteCount length = 0;
    // The first call passes no buffer and only asks for the length; the second fetches that many
    // bytes.
    if (ATSUGetIndFontName(font, i, 0, nullptr, &length, nullptr, nullptr, nullptr, nullptr) !=
        noErr) {
      continue;
    }
    std::vector<char> bytes(length);
    ATSUGetIndFontName(font, i, length, bytes.data(), &length, nullptr, nullptr, nullptr, nullptr);
  }
}

void readTables(ATSFontRef font) {
  const FourCharCode tags[] = {0x6E616D65, 0x636D6170, 0x68656164, 0x676C7966, 0x43464620};
  for (FourCharCode tag : tags) {
    ByteCount length = 0;
    // Tables over 16 MiB are passed over, so a large stated length doesn't turn into a large
    // allocation.
    if (ATSFontGetTable(font, tag, 0, 0, nullptr, &length) != noErr || length > (1u << 24)) {
      continue;
    }
    // The extra byte gives an empty table a real buffer address as well.
    std::vector<char> table(length + 1);
    ATSFontGetTable(font, tag, 0, length, table.data(), &length);
  }
  ATSFontMetrics metrics;
  ATSFontGetHorizontalMetrics(font, 0, &metrics);
  ATSFontGetVerticalMetrics(font, 0, &metrics);
}

void layOut(ATSUStyle style) {
  // Static because the layout refers to this text and does not own it. The mix covers ligature
  // candidates, right-to-left runs, a conjunct, a tab, a surrogate pair and a combining mark.
  static const UniChar text[] = {'T',    'o',    'f',    'f',    'i',    ' ',    0x05E9,
                                 0x05DC, 0x05D5, 0x05DD, ' ',    0x0645, 0x0631, 0x062D,
                                 0x0628, 0x0627, ' ',    0x4E2D, 0x0915, 0x094D, 0x0937,
                                 '\t',   0xD83D, 0xDE00, 0x0301};
  const UniCharCount length = std::size(text);
  const UniCharCount runs[] = {length};
  ATSUTextLayout layout = nullptr;
  if (ATSUCreateTextLayoutWithTextPtr(text, 0, length, length, 1, runs, &style, &layout) != noErr) {
    return;
  }
  // Created only once the layout exists, so the early return above has nothing to release.
  CGContextRef context = PlatformCreateBitmapContext(64, 32, nullptr);
  const ATSUAttributeTag tag = kATSUCGContextTag;
  const ByteCount size = sizeof context;
  ATSUAttributeValuePtr value = &context;
  ATSUSetLayoutControls(layout, 1, &tag, &size, &value);
  UniCharArrayOffset end = 0;
  // The width is 40 in 16.16 fixed point, and the break found is also set as a soft break, so the
  // calls below work on a layout that has one. Their statuses are ignored: what counts is that
  // they return.
  ATSUBreakLine(layout, 0, 40 << 16, true, &end);
  ATSUTextMeasurement before, after, ascent, descent;
  ATSUMeasureText(layout, 0, length, &before, &after, &ascent, &descent);
  Rect image;
  ATSUMeasureTextImage(layout, 0, length, 0, 0, &image);
  ATSUDrawText(layout, 0, length, 2 << 16, 20 << 16);
  ByteCount infoSize = 0;
  // The size is asked for first, and records of 1 MiB or more are not fetched.
  if (ATSUGetGlyphInfo(layout, 0, length, &infoSize, nullptr) == noErr && infoSize < (1u << 20)) {
    std::vector<char> info(infoSize);
    ATSUGetGlyphInfo(layout, 0, length, &infoSize,
                     reinterpret_cast<ATSUGlyphInfoArray*>(info.data()));
  }
  ATSUDisposeTextLayout(layout);
  CGContextRelease(context);
}

void styleAndDraw(ATSFontRef font, uint8_t sizeByte) {
  ATSUStyle style = nullptr;
  if (ATSUCreateStyle(&style) != noErr) return;
  ATSUFontID id = font;
  // Sizes run from 4 to 63 points. A byte of 200 gives 200 % 60 = 20, so 24 points, shifted into
  // 16.16 fixed point.
  Fixed size = (4 + sizeByte % 60) << 16;
  const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
  const ByteCount sizes[] = {sizeof id, sizeof size};
  ATSUAttributeValuePtr values[] = {&id, &size};
  if (ATSUSetAttributes(style, 2, tags, sizes, values) == noErr) {
    layOut(style);
    // Eight glyphs are tried however many the font has, so a font with fewer also gets requests
    // past its end.
    for (GlyphID glyph = 0; glyph < 8; ++glyph) {
      OSStatus result = noErr;
      ATSUGlyphGetCubicPaths(style, glyph, discarded_outline::point, discarded_outline::point,
                             discarded_outline::curve, discarded_outline::close, nullptr, &result);
      // The callback that opens a quadratic path takes only the data pointer, as the closing one
      // does, so close serves for both.
      ATSUGlyphGetQuadraticPaths(style, glyph, discarded_outline::close, discarded_outline::line,
                                 discarded_outline::curve, discarded_outline::close, nullptr,
                                 &result);
    }
  }
  ATSUDisposeStyle(style);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the count is taken on the first input and each later one is held to the same
  // baseline.
  static const UInt32 liveAtStart = PlatformLiveObjectCount(nullptr);
  const ATSGeneration before = ATSGetGeneration();
  ItemCount fontsBefore = 0;
  ATSUFontCount(&fontsBefore);
  ATSFontContainerRef container = 0;
  // The platform copies the image; the fuzzer's buffer is only read.
  const OSStatus activated = ATSFontActivateFromMemory(
      const_cast<uint8_t*>(data), size, kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
      kATSOptionFlagsDefault, &container);
  if (activated != noErr) {
    ItemCount fontsAfter = 0;
    ATSUFontCount(&fontsAfter);
    // Neither the generation nor the font count may move when activation fails.
    check(ATSGetGeneration() == before && fontsAfter == fontsBefore);
    check(PlatformLiveObjectCount(nullptr) == liveAtStart);
    return 0;
  }
  // Collected while the container is active, because the same references are tried again after
  // deactivation.
  const std::vector<ATSFontRef> fonts = fontsOf(container);
  for (ATSFontRef font : fonts) {
    readNames(font);
    readTables(font);
    // The byte from the middle of the input sets the text size, so the size varies with the data;
    // an empty input gives 0.
    styleAndDraw(font, size > 0 ? data[size / 2] : 0);
  }
  check(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault) == noErr);
  for (ATSFontRef font : fonts) {
    CFStringRef name = nullptr;
    // The call must fail and must also leave the output untouched, or a caller could release a
    // name it was never given.
    check(ATSFontGetName(font, 0, &name) != noErr && name == nullptr);
    ATSFontMetrics metrics;
    check(ATSFontGetHorizontalMetrics(font, 0, &metrics) != noErr);
  }
  // A container can be deactivated once; the second attempt has to be refused.
  check(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault) != noErr);
  check(PlatformLiveObjectCount(nullptr) == liveAtStart);
  return 0;
}
