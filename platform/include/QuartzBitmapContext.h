// Linux-side Quartz extras (no published equivalent): bitmap contexts that a
// program draws into, written out as PNG and read back pixel by pixel, and
// SVG document contexts. Release a context with CGContextRelease.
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

// An SVG document of width x height points at the path. User space: one unit
// a point, origin at the lower-left corner, y up. NULL for a NULL path, a side
// that is not finite and in 1...32767, or a file that cannot be created.
CGContextRef PlatformCreateSVGContext(const char* path, CGFloat width, CGFloat height);

// Completes the document's file; later drawing is ignored. paramErr for a
// context that is not a live SVG context, ioErr when the file cannot be
// written. The last CGContextRelease completes a document that was not.
OSStatus PlatformCloseSVGContext(CGContextRef context);

// Whether what was drawn into the context reached its surface: noErr, or
// ioErr once its document's file could not be written (a full disk; checked
// after CGPDFContextClose or PlatformCloseSVGContext, which complete the
// file), memFullErr when drawing ran out of memory. The failure stays. paramErr
// for a context that is not live.
OSStatus PlatformContextStatus(CGContextRef context);

#ifdef __cplusplus
}
#endif
