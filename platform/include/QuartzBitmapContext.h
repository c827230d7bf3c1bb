// Linux-side Quartz extras (no published equivalent): bitmap contexts that a
// program draws into, written out as PNG and read back pixel by pixel.
// Release a context with CGContextRelease.
#pragma once

#include <ApplicationServices/CGContext.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// A width x height context of 8-bit RGBA pixels with premultiplied alpha,
// filled with the background (red, green, blue, alpha in 0...1) or
// transparent when it is NULL. Its user space starts as device space: origin
// at the lower-left corner, y up, one unit per pixel. NULL when a side is not
// in 1...32767 or the pixels cannot be allocated.
CGContextRef PlatformCreateBitmapContext(int width, int height, const float* rgbaBackgroundOrNull);

// paramErr for a context that is not live or a NULL path; ioErr when the file
// cannot be written.
OSStatus PlatformWriteContextPNG(CGContextRef context, const char* path);

// The pixel at column x and row y counted from the bottom (device space), as
// unpremultiplied red, green, blue, alpha in 0...1. paramErr for a context
// that is not live, a pixel outside it or a NULL rgba.
OSStatus PlatformReadContextPixel(CGContextRef context, int x, int y, float rgba[4]);

#ifdef __cplusplus
}
#endif
