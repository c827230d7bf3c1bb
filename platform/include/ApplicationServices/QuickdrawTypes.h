// The QuickDraw records that the text services take and return: points and
// rectangles in y-down integer coordinates, 16-bit colours, face bits.
#pragma once

#include <stddef.h>

#include <MacTypes.h>

// Bits of a QuickDraw text face (Style, FMFontStyle).
enum {
  normal = 0,
  bold = 0x01,
  italic = 0x02,
  underline = 0x04,
  outline = 0x08,
  shadow = 0x10,
  condense = 0x20,
  extend = 0x40
};

#pragma pack(push, 2)

struct Point {
  SInt16 v;
  SInt16 h;
};
typedef struct Point Point;

struct Rect {
  SInt16 top;
  SInt16 left;
  SInt16 bottom;
  SInt16 right;
};
typedef struct Rect Rect;

// Each channel 0 to 65535.
struct RGBColor {
  UInt16 red;
  UInt16 green;
  UInt16 blue;
};
typedef struct RGBColor RGBColor;

#pragma pack(pop)

static_assert(sizeof(Point) == 4 && offsetof(Point, h) == 2, "Point is v then h");
static_assert(sizeof(Rect) == 8, "Rect is 8 bytes");
static_assert(offsetof(Rect, left) == 2 && offsetof(Rect, bottom) == 4 &&
                  offsetof(Rect, right) == 6,
              "Rect is top, left, bottom, right");
static_assert(sizeof(RGBColor) == 6, "RGBColor is 6 bytes");
static_assert(offsetof(RGBColor, green) == 2 && offsetof(RGBColor, blue) == 4,
              "RGBColor is red, green, blue");
