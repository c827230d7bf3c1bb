// Raw platform calls with handles, offsets, counts and sizes from the input:
// live handles, disposed ones and arbitrary numbers, in any order. Every call
// returns a status; none may crash or write outside what it was given, and
// nothing stays alive afterwards.
#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_input.h"

namespace {

using Input = FuzzInput;

// Namespace storage keeps the text valid for as long as any layout refers to it. It has 20 UTF-16
// units, with right-to-left letters, a conjunct and a surrogate pair for offsets to land inside.
const UniChar kText[] = {'a',  'b', ' ',    'c',    0x05D0, 0x05D1, ' ', 0x0915, 0x094D, 'x',
                         '\t', 'e', 0xD83D, 0xDE00, ' ',    'f',    'i', 'n',    'a',    'l'};

// The handles a run has made, live ones by type and disposed ones together. As dead mixes both
// types, a disposed layout can also be offered where a style is expected.
struct Objects {
  std::vector<ATSUStyle> styles;
  std::vector<ATSUTextLayout> layouts;
  std::vector<uintptr_t> dead;  // disposed handles, to be refused
  CGContextRef context = nullptr;

  // One byte picks both the kind of handle and the index. Below 160 it takes a live style, below
  // 220 a disposed handle, otherwise four input bytes become the handle. An empty list falls
  // through to the next kind. With three live styles a byte of 7 takes index 1.
  ATSUStyle style(Input& in) {
    const uint8_t pick = in.byte();
    if (pick < 160 && !styles.empty()) return styles[pick % styles.size()];
    if (pick < 220 && !dead.empty()) return reinterpret_cast<ATSUStyle>(dead[pick % dead.size()]);
    return reinterpret_cast<ATSUStyle>(static_cast<uintptr_t>(in.word()));
  }
  // Disposes of one of the live objects, whose handle then stays dead.
  template <typename Handle>
  void disposeOne(std::vector<Handle>& live, OSStatus (*dispose)(Handle), Input& in) {
    // Returns before a byte is read, so a step with nothing to dispose of uses up no further
    // input.
    if (live.empty()) return;
    const size_t at = in.byte() % live.size();
    dispose(live[at]);
    dead.push_back(reinterpret_cast<uintptr_t>(live[at]));
    // Taken off the live list so that the cleanup at the end doesn't dispose of it a second time.
    live.erase(live.begin() + static_cast<long>(at));
  }
  // The same thresholds and fallthrough as style(), over the live layouts.
  ATSUTextLayout layout(Input& in) {
    const uint8_t pick = in.byte();
    if (pick < 160 && !layouts.empty()) return layouts[pick % layouts.size()];
    if (pick < 220 && !dead.empty()) {
      return reinterpret_cast<ATSUTextLayout>(dead[pick % dead.size()]);
    }
    return reinterpret_cast<ATSUTextLayout>(static_cast<uintptr_t>(in.word()));
  }
};

void setAttribute(Objects& objects, Input& in) {
  ATSUStyle style = objects.style(in);
  // The last entry is an arbitrary tag. Its four bytes are read whichever entry is then picked, so
  // the input is used up evenly.
  const ATSUAttributeTag tags[] = {kATSUFontTag,          kATSUSizeTag,
                                   kATSUColorTag,         kATSUQDBoldfaceTag,
                                   kATSUQDItalicTag,      kATSUVerticalCharacterTag,
                                   kATSUBaselineClassTag, in.word()};
  const ATSUAttributeTag tag = tags[in.byte() % std::size(tags)];
  uint8_t value[32] = {};
  for (uint8_t& b : value) b = in.byte();
  // From 0 to 32, so the stated size stays within the value buffer but need not suit the tag. The
  // read below keeps to the same limit.
  const ByteCount size = in.byte() % 33;
  ATSUAttributeValuePtr pointer = value;
  ATSUSetAttributes(style, 1, &tag, &size, &pointer);
  uint8_t read[32];
  ByteCount actual = 0;
  ATSUGetAttribute(style, tag, in.byte() % 33, read, &actual);
}

void setControl(Objects& objects, Input& in) {
  ATSUTextLayout layout = objects.layout(in);
  const ATSUAttributeTag tags[] = {kATSULineWidthTag,       kATSULineRotationTag,
                                   kATSULineFlushFactorTag, kATSULineJustificationFactorTag,
                                   kATSULineDirectionTag,   kATSULineLayoutOptionsTag,
                                   kATSUCGContextTag,       in.word()};
  const ATSUAttributeTag tag = tags[in.byte() % std::size(tags)];
  uint8_t value[16] = {};
  for (uint8_t& b : value) b = in.byte();
  // About half the time the context tag gets the real bitmap context, so that later draws can
  // reach it; otherwise the bytes stay arbitrary. The deciding byte is read only for this tag.
  if (tag == kATSUCGContextTag && in.byte() < 128) std::memcpy(value, &objects.context, 4);
  const ByteCount size = in.byte() % 17;
  ATSUAttributeValuePtr pointer = value;
  // 200 of the 256 byte values set controls on the whole layout, the rest on the line at an offset
  // from the input.
  if (in.byte() < 200) {
    ATSUSetLayoutControls(layout, 1, &tag, &size, &pointer);
  } else {
    ATSUSetLineControls(layout, in.count(), 1, &tag, &size, &pointer);
  }
}

// Makes one platform call, or one small group of them, chosen by the first byte. When the input
// runs out halfway, the remaining arguments read as zero and the step still completes.
void step(Objects& objects, Input& in) {
  const UniCharCount length = std::size(kText);
  switch (in.byte() % 16) {
    case 0: {
      ATSUStyle style = nullptr;
      if (ATSUCreateStyle(&style) == noErr) objects.styles.push_back(style);
      break;
    }
    case 1: {
      // Two entries in each array cover the run count of 1 or 2 passed below, while the run
      // lengths themselves may be anything.
      UniCharCount runs[2] = {in.count(), in.count()};
      ATSUStyle styles[2] = {objects.style(in), objects.style(in)};
      ATSUTextLayout layout = nullptr;
      // Only the total length is truthful; the start and length of the layout's range come from
      // the input and may lie outside the text.
      if (ATSUCreateTextLayoutWithTextPtr(kText, in.count(), in.count(), length, 1 + in.byte() % 2,
                                          runs, styles, &layout) == noErr) {
        // Only a layout that was really created joins the live list, since everything on it is
        // disposed of later.
        objects.layouts.push_back(layout);
      }
      break;
    }
    case 2:
      setAttribute(objects, in);
      break;
    case 3:
      setControl(objects, in);
      break;
    case 4:
      ATSUSetRunStyle(objects.layout(in), objects.style(in), in.count(), in.count());
      break;
    case 5: {
      UniCharArrayOffset end = 0;
      ATSUBreakLine(objects.layout(in), in.count(), static_cast<ATSUTextMeasurement>(in.word()),
                    in.byte() & 1, &end);
      break;
    }
    case 6: {
      ATSUTextMeasurement before, after, ascent, descent;
      ATSUMeasureText(objects.layout(in), in.count(), in.count(), &before, &after, &ascent,
                      &descent);
      break;
    }
    case 7: {
      Rect image;
      ATSUMeasureTextImage(objects.layout(in), in.count(), in.count(), in.word(), in.word(),
                           &image);
      break;
    }
    case 8:
      ATSUDrawText(objects.layout(in), in.count(), in.count(), in.word(), in.word());
      break;
    case 9: {
      // The size given is the buffer's, or less: a caller that claims more
      // than it has is asking for the writes it gets.
      std::vector<char> buffer(in.byte() * 8);
      ByteCount size = in.byte() < 128 ? buffer.size() : in.word() % (buffer.size() + 1);
      // A first byte of 3 gives a 24-byte buffer and a stated size of 24, or one from 0 to 24. A
      // first byte of 0 gives a null pointer and a size of 0.
      ATSUGetGlyphInfo(
          objects.layout(in), in.count(), in.count(), &size,
          buffer.empty() ? nullptr : reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data()));
      break;
    }
    case 10: {
      ItemCount count = 0;
      // Room for 0 to 7 breaks. The capacity passed is the vector's own size, so a layout with
      // more breaks tests that the platform stops there.
      std::vector<UniCharArrayOffset> breaks(in.byte() % 8);
      ATSUGetSoftLineBreaks(objects.layout(in), in.count(), in.count(),
                            static_cast<ItemCount>(breaks.size()),
                            breaks.empty() ? nullptr : breaks.data(), &count);
      break;
    }
    case 11:
      ATSUSetSoftLineBreak(objects.layout(in), in.count());
      break;
    case 12:
      ATSUHighlightText(objects.layout(in), in.word(), in.word(), in.count(), in.count());
      break;
    case 13:
      // The handle moves to the dead list, where later steps can offer it again. A live layout may
      // still be using the style.
      objects.disposeOne(objects.styles, ATSUDisposeStyle, in);
      break;
    case 14:
      objects.disposeOne(objects.layouts, ATSUDisposeTextLayout, in);
      break;
    case 15: {
      ATSUTextMeasurement before, after, ascent, descent;
      ATSUGetUnjustifiedBounds(objects.layout(in), in.count(), in.count(), &before, &after, &ascent,
                               &descent);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const UInt32 liveAtStart = PlatformLiveObjectCount(nullptr);
  Input in(data, size);
  Objects objects;
  // Made before the first step, because setControl copies this handle into layouts.
  objects.context = PlatformCreateBitmapContext(48, 24, nullptr);
  // At most 64 steps, which bounds the time one input can take; an empty input makes none.
  for (int steps = 0; steps < 64 && !in.empty(); ++steps) step(objects, in);
  // The lists hold only handles not yet disposed of, so each is disposed of once. The context goes
  // last, after the layouts that may draw to it.
  for (ATSUTextLayout layout : objects.layouts) ATSUDisposeTextLayout(layout);
  for (ATSUStyle style : objects.styles) ATSUDisposeStyle(style);
  CGContextRelease(objects.context);
  // Whatever the calls returned, the count has to be back at its first value; an object left over
  // ends the run as a failure.
  if (PlatformLiveObjectCount(nullptr) != liveAtStart) std::abort();
  return 0;
}
