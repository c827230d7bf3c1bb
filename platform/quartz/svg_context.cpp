// SVG document contexts on cairo's SVG surface.
#include <QuartzBitmapContext.h>

#include <cairo-svg.h>

#include <PlatformTestControls.h>

#include "quartz/context_registry.h"
#include "quartz/document_contexts.h"
#include "quartz/surface_context.h"

using platform::quartz::ContextLease;
using platform::quartz::DocumentKind;

// The box starts at (0, 0), so the flip made by contextOverSurface already fits it and
// enterMediaBox is not needed.
extern "C" CGContextRef PlatformCreateSVGContext(const char* path, CGFloat width, CGFloat height) {
  if (PlatformForcedStatus("PlatformCreateSVGContext") != noErr) return nullptr;
  const CGRect box{{0, 0}, {width, height}};
  if (path == nullptr || !platform::quartz::usableBox(box)) return nullptr;
  CGContextRef context =
      platform::quartz::contextOverSurface(cairo_svg_surface_create(path, width, height), height);
  if (context == nullptr) return nullptr;
  ContextLease lease(context);
  if (!platform::quartz::attachDocumentState(lease.cairo(), {DocumentKind::Svg, box})) {
    // Without its document state the context could not be closed by PlatformCloseSVGContext, so it
    // is given up.
    CGContextRelease(context);
    return nullptr;
  }
  return context;
}

// Closing again is allowed: the surface is finished once, and later calls only report its status.
extern "C" OSStatus PlatformCloseSVGContext(CGContextRef context) {
  ContextLease lease(context);
  if (!lease) return paramErr;
  platform::quartz::DocumentState* state = platform::quartz::documentStateOf(lease.cairo());
  if (state == nullptr || state->kind != DocumentKind::Svg) return paramErr;
  cairo_surface_t* surface = cairo_get_target(lease.cairo());
  if (!state->closed) {
    cairo_surface_finish(surface);
    state->closed = true;
  }
  // Finishing writes out the remaining output, so a write error may first show here; cairo keeps
  // it in the surface's status.
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS ? noErr : ioErr;
}
