// SVG document contexts on cairo's SVG surface.
#include <QuartzBitmapContext.h>

#include <PlatformTestControls.h>

#include "quartz/context_registry.h"
#include "quartz/document_contexts.h"

using platform::quartz::ContextLease;
using platform::quartz::DocumentKind;

// Creates an SVG document of the given size with its origin at zero, and closes it with a status.
// There are no page calls: the whole document is one drawing between the two. A null path or a
// side outside the usable range, such as a width of 0, gives NULL.
extern "C" CGContextRef PlatformCreateSVGContext(const char* path, CGFloat width, CGFloat height) {
  if (PlatformForcedStatus("PlatformCreateSVGContext") != noErr) return nullptr;
  const CGRect box{{0, 0}, {width, height}};
  if (path == nullptr || !platform::quartz::usableBox(box)) return nullptr;
  return platform::quartz::createDocumentContext(DocumentKind::Svg, path, box);
}

extern "C" OSStatus PlatformCloseSVGContext(CGContextRef context) {
  ContextLease lease(context);
  if (!lease) return paramErr;
  platform::quartz::DocumentState* state = platform::quartz::documentStateOf(lease.cairo());
  if (state == nullptr || state->kind != DocumentKind::Svg) return paramErr;
  platform::quartz::finishDocument(lease.cairo(), *state);
  // Asked only after finishing, since completing the document can itself write to the file and
  // fail.
  return platform::quartz::writeStatus(lease.cairo());
}
