// ATSUTextLayoutVXN's GlyphInfo: the laid-out glyphs of a range as
// ATSFontGlyphVXN objects in ATSUI's order, with their ideal and screen
// metrics in the caller's style when one is given.
#include <cstddef>
#include <cstdint>

#include "bridge/host_services.h"
#include "layout/glyph_objects.h"
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "styles/style_block.h"
#include "support/runtime_services.h"

namespace layout_members {
namespace {

static_assert(sizeof(ATSUGlyphInfo) == 28, "glyph records have a stride of 28 bytes");
static_assert(offsetof(ATSUGlyphInfoArray, glyphs) == 8, "glyph records start at byte 8");

// Room ATSUI may write beyond the size it asked for.
constexpr int64_t kSpareInfoBytes = 16;

// One metrics record per glyph and one spare, sized in 64-bit arithmetic.
template <typename Metrics>
Metrics* AllocateMetrics(ItemCount glyphs) {
  return static_cast<Metrics*>(AllocateClearMemory((static_cast<int64_t>(glyphs) + 1) *
                                                   static_cast<int64_t>(sizeof(Metrics))));
}

// A failed measure leaves the glyphs without that kind of metrics.
ATSGlyphIdealMetrics* IdealMetrics(ATSUStyle style, ATSUGlyphInfoArray* info, ItemCount glyphs) {
  auto* ideal = AllocateMetrics<ATSGlyphIdealMetrics>(glyphs);
  if (ideal == nullptr) return nullptr;
  if (ATSUGlyphGetIdealMetrics(style, glyphs, &info->glyphs[0].glyphID, sizeof(ATSUGlyphInfo),
                               ideal) != noErr) {
    FreeMemoryNow(ideal);
    return nullptr;
  }
  return ideal;
}

ATSGlyphScreenMetrics* ScreenMetrics(ATSUStyle style, ATSUGlyphInfoArray* info, ItemCount glyphs,
                                     uint8_t forcingAntiAlias, uint8_t antiAliasSwitch) {
  auto* screen = AllocateMetrics<ATSGlyphScreenMetrics>(glyphs);
  if (screen == nullptr) return nullptr;
  if (ATSUGlyphGetScreenMetrics(style, glyphs, &info->glyphs[0].glyphID, sizeof(ATSUGlyphInfo),
                                forcingAntiAlias, antiAliasSwitch, screen) != noErr) {
    FreeMemoryNow(screen);
    return nullptr;
  }
  return screen;
}

void CopyGlyph(GlyphBlock* glyph, const ATSUGlyphInfo& info) {
  glyph->LayoutFlags = info.layoutFlags;
  glyph->DeltaY = info.deltaY;
  glyph->IdealX = info.idealX;
  glyph->ScreenX = info.screenX;
  glyph->CaretX = info.caretX;
  glyph->GlyphID = info.glyphID;
  glyph->CharIndex = info.charIndex;
}

void CopyScreen(GlyphBlock* glyph, const ATSGlyphScreenMetrics& screen) {
  glyph->ScreenDeviceAdvanceX = screen.deviceAdvance.x;
  glyph->ScreenDeviceAdvanceY = screen.deviceAdvance.y;
  glyph->ScreenTopLeftX = screen.topLeft.x;
  glyph->ScreenTopLeftY = screen.topLeft.y;
  glyph->ScreenHeight = screen.height;
  glyph->ScreenWidth = screen.width;
  glyph->ScreenSideBearingX = screen.sideBearing.x;
  glyph->ScreenSideBearingY = screen.sideBearing.y;
  glyph->ScreenOtherSideBearingX = screen.otherSideBearing.x;
  glyph->ScreenOtherSideBearingY = screen.otherSideBearing.y;
  glyph->ScreenValues = true;
}

void CopyIdeal(GlyphBlock* glyph, const ATSGlyphIdealMetrics& ideal) {
  glyph->IdealAdvanceX = ideal.advance.x;
  glyph->IdealAdvanceY = ideal.advance.y;
  glyph->IdealSideBearingX = ideal.sideBearing.x;
  glyph->IdealSideBearingY = ideal.sideBearing.y;
  glyph->IdealOtherSideBearingX = ideal.otherSideBearing.x;
  glyph->IdealOtherSideBearingY = ideal.otherSideBearing.y;
  glyph->IdealValues = true;
}

// The glyph objects in order. The list is built through the link at its end,
// so each append is one step however long the list already is.
MyList GatherGlyphs(const ATSUGlyphInfoArray* info, ItemCount count,
                    const ATSGlyphIdealMetrics* ideal, const ATSGlyphScreenMetrics* screen) {
  MyList glyphs = nullptr;
  MyList* end = &glyphs;
  for (ItemCount i = 0; i < count; ++i) {
    REALobject object = REALnewInstance("ATSFontGlyphVXN");
    if (object == nullptr) continue;
    GlyphBlock* glyph = NewObjectBlock<GlyphBlock>(object);
    CopyGlyph(glyph, info->glyphs[i]);
    if (screen != nullptr) CopyScreen(glyph, screen[i]);
    if (ideal != nullptr) CopyIdeal(glyph, ideal[i]);
    if (MyListAppend(*end, object)) end = &(*end)->next;
    // The list's lock alone holds an appended glyph; any other goes now.
    REALUnlockObject(object);
  }
  return glyphs;
}

// A list object owning the glyphs, or nil; without an owner they are let go.
REALobject NewGlyphList(MyList glyphs) {
  if (glyphs == nullptr) return nullptr;
  REALobject list = REALnewInstance("ATSFontGlyphListVXN");
  if (list == nullptr) {
    FreeGlyphNodes(glyphs);
    return nullptr;
  }
  GlyphListBlock* block = NewObjectBlock<GlyphListBlock>(list);
  block->Glyphs = glyphs;
  block->Count = MyListCount(glyphs);
  return list;
}

}  // namespace

REALobject FontGlyphs(REALobject instance, int32_t textOffset, int32_t textLength, REALobject style,
                      uint8_t forcingAntiAlias, uint8_t antiAliasSwitch) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  if (layout->Handle == 0) return nullptr;
  const ATSUTextLayout handle = LayoutHandle(layout);

  ByteCount size = 0;
  layout->Lasterror =
      ATSUGetGlyphInfo(handle, Unsigned(textOffset), Unsigned(textLength), &size, nullptr);
  if (layout->Lasterror != noErr) {
    layout->Lasterror = kNoServiceCall;
    return nullptr;
  }
  // Sized in 64-bit arithmetic: a size near the top of ByteCount must not wrap.
  const int64_t allocated = static_cast<int64_t>(size) + kSpareInfoBytes;
  auto* info = static_cast<ATSUGlyphInfoArray*>(AllocateClearMemory(allocated));
  if (info == nullptr) return nullptr;
  size = static_cast<ByteCount>(allocated);
  layout->Lasterror =
      ATSUGetGlyphInfo(handle, Unsigned(textOffset), Unsigned(textLength), &size, info);
  if (layout->Lasterror != noErr) {
    FreeMemoryNow(info);
    return nullptr;
  }

  // Never more records than the buffer holds, whatever the count says.
  const auto room = static_cast<ItemCount>(
      (allocated - static_cast<int64_t>(offsetof(ATSUGlyphInfoArray, glyphs))) /
      static_cast<int64_t>(sizeof(ATSUGlyphInfo)));
  const ItemCount count = info->numGlyphs < room ? info->numGlyphs : room;
  ATSGlyphIdealMetrics* ideal = nullptr;
  ATSGlyphScreenMetrics* screen = nullptr;
  if (style != nullptr && count > 0) {
    const ATSUStyle metricsStyle = StyleHandle(StyleData(style));
    ideal = IdealMetrics(metricsStyle, info, count);
    screen = ScreenMetrics(metricsStyle, info, count, forcingAntiAlias, antiAliasSwitch);
  }
  REALobject result = NewGlyphList(GatherGlyphs(info, count, ideal, screen));
  FreeMemoryNow(screen);
  FreeMemoryNow(ideal);
  FreeMemoryNow(info);
  return result;
}

}  // namespace layout_members
