// Quartz geometry of the 32-bit platform: single-precision points, sizes,
// rectangles and affine transforms.
#pragma once

#include <stddef.h>

#include <MacTypes.h>

typedef float CGFloat;

struct CGPoint {
  CGFloat x;
  CGFloat y;
};
typedef struct CGPoint CGPoint;

struct CGSize {
  CGFloat width;
  CGFloat height;
};
typedef struct CGSize CGSize;

struct CGRect {
  CGPoint origin;
  CGSize size;
};
typedef struct CGRect CGRect;

// x' = a x + c y + tx, y' = b x + d y + ty.
struct CGAffineTransform {
  CGFloat a, b, c, d;
  CGFloat tx, ty;
};
typedef struct CGAffineTransform CGAffineTransform;

static_assert(sizeof(CGFloat) == 4, "CGFloat is single precision on i386");
static_assert(sizeof(CGPoint) == 8 && sizeof(CGSize) == 8, "CGPoint and CGSize are 8 bytes");
static_assert(sizeof(CGRect) == 16 && offsetof(CGRect, size) == 8, "CGRect is origin, size");
static_assert(sizeof(CGAffineTransform) == 24 && offsetof(CGAffineTransform, tx) == 16,
              "CGAffineTransform is a, b, c, d, tx, ty");
