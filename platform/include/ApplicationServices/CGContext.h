// The Quartz graphics context that the text services draw into, an opaque
// reference (colours are in CGColor.h). The context operations are the ones
// a program needs to place text: retain/release, the current transformation
// (user space to the context's y-up device space) and its saved states, and
// a solid fill.
#pragma once

#include <ApplicationServices/CGColor.h>
#include <ApplicationServices/CGGeometry.h>
#include <MacTypes.h>

typedef struct CGContext* CGContextRef;

static_assert(sizeof(CGContextRef) == 4, "a context reference is a 32-bit value");

#ifdef __cplusplus
extern "C" {
#endif

// NULL when the context is not live.
CGContextRef CGContextRetain(CGContextRef c);
void CGContextRelease(CGContextRef c);

// Angles in radians, counter-clockwise. A change that would make the CTM
// singular or non-finite (a zero scale, an infinite or NaN argument) is
// ignored.
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef c, CGFloat angle);
// The identity transform for a context that is not live.
CGAffineTransform CGContextGetCTM(CGContextRef c);

// A restore without a matching save is ignored.
void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);

// The fill colour is part of the saved state; it starts opaque black.
void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha);
void CGContextFillRect(CGContextRef c, CGRect rect);

#ifdef __cplusplus
}
#endif
