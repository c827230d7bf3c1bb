// The blocks of ATSFontGlyphVXN and ATSFontGlyphListVXN, for GlyphInfo to fill.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bridge/plugin_records.h"
#include "support/runtime_services.h"

// One glyph: ideal metrics and their flag, screen metrics and their flag, and
// the glyph's layout record widened to 32-bit fields.
struct GlyphBlock {
  uint8_t IdealValues;
  float IdealAdvanceX;
  float IdealAdvanceY;
  float IdealSideBearingX;
  float IdealSideBearingY;
  float IdealOtherSideBearingX;
  float IdealOtherSideBearingY;
  uint8_t ScreenValues;
  float ScreenDeviceAdvanceX;
  float ScreenDeviceAdvanceY;
  float ScreenTopLeftX;
  float ScreenTopLeftY;
  uint32_t ScreenHeight;
  uint32_t ScreenWidth;
  float ScreenSideBearingX;
  float ScreenSideBearingY;
  float ScreenOtherSideBearingX;
  float ScreenOtherSideBearingY;
  uint32_t LayoutFlags;
  float DeltaY;
  float IdealX;
  int32_t ScreenX;
  int32_t CaretX;
  uint32_t CharIndex;
  uint32_t GlyphID;
};
static_assert(offsetof(GlyphBlock, IdealAdvanceX) == 4 &&
                  offsetof(GlyphBlock, ScreenValues) == 28 &&
                  offsetof(GlyphBlock, ScreenDeviceAdvanceX) == 32 &&
                  offsetof(GlyphBlock, ScreenHeight) == 48 &&
                  offsetof(GlyphBlock, ScreenWidth) == 52 &&
                  offsetof(GlyphBlock, LayoutFlags) == 72 && offsetof(GlyphBlock, DeltaY) == 76 &&
                  offsetof(GlyphBlock, ScreenX) == 84 && offsetof(GlyphBlock, CaretX) == 88 &&
                  offsetof(GlyphBlock, CharIndex) == 92 && offsetof(GlyphBlock, GlyphID) == 96 &&
                  sizeof(GlyphBlock) == 100,
              "the glyph block layout");

// The glyphs of a range, each node of the list holding one lock on its glyph.
struct GlyphListBlock {
  MyList Glyphs;
  int32_t Count;
};
static_assert(offsetof(GlyphListBlock, Count) == 4 && sizeof(GlyphListBlock) == 8,
              "the glyph list block layout");

// The block of an object that the host has just made.
template <typename Block>
Block* NewObjectBlock(REALobject instance) {
  return reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(instance) + kREALInstanceDataOffset);
}

// Frees the nodes and gives up their locks; the list is empty afterwards.
void FreeGlyphNodes(MyList& glyphs);
