// PDF contexts on cairo's PDF surface, and the page calls.
#include <ApplicationServices/CGPDFContext.h>

#include <cairo-pdf.h>

#include <PlatformTestControls.h>

#include "quartz/context_registry.h"
#include "quartz/document_contexts.h"

namespace {

using platform::quartz::ContextLease;
using platform::quartz::DocumentKind;
using platform::quartz::DocumentState;

// A PDF context is created with its user space already on the media box; pages are then begun and
// ended in turn, and closing completes the file. The page and close calls share the attached
// document state, whose flags make a call out of turn do nothing, such as a second begin before an
// end.
constexpr CGRect kUSLetter{{0, 0}, {612, 792}};
constexpr CFIndex kLongestPath = 4096;

// Null for a dead lease or an SVG context, so the page and close calls below ignore both.
DocumentState* pdfState(const ContextLease& lease) {
  if (!lease) return nullptr;
  DocumentState* state = platform::quartz::documentStateOf(lease.cairo());
  return state != nullptr && state->kind == DocumentKind::Pdf ? state : nullptr;
}

}  // namespace

extern "C" CGContextRef CGPDFContextCreateWithURL(CFURLRef url, const CGRect* mediaBox,
                                                  CFDictionaryRef) {
  if (PlatformForcedStatus("CGPDFContextCreateWithURL") != noErr) return nullptr;
  UInt8 path[kLongestPath];
  // A path that does not fit the buffer with its terminator fails here, before a file is created.
  if (url == nullptr || !CFURLGetFileSystemRepresentation(url, true, path, sizeof path)) {
    return nullptr;
  }
  const CGRect box = mediaBox != nullptr ? *mediaBox : kUSLetter;
  if (!platform::quartz::usableBox(box)) return nullptr;
  CGContextRef context = platform::quartz::createDocumentContext(
      DocumentKind::Pdf, reinterpret_cast<const char*>(path), box);
  if (context != nullptr) platform::quartz::enterMediaBox(ContextLease(context).cairo(), box);
  return context;
}

extern "C" void CGContextBeginPage(CGContextRef c, const CGRect* mediaBox) {
  ContextLease lease(c);
  DocumentState* state = pdfState(lease);
  if (state == nullptr || state->inPage || state->closed) return;
  // An unusable page box, say one of zero width, falls back to the document's box.
  const CGRect box =
      mediaBox != nullptr && platform::quartz::usableBox(*mediaBox) ? *mediaBox : state->mediaBox;
  // cairo takes a new page size only before anything is drawn on that page.
  cairo_pdf_surface_set_size(cairo_get_target(lease.cairo()), box.size.width, box.size.height);
  // A cairo path outlives a change of matrix, so leftovers would otherwise join this page's first
  // path.
  cairo_new_path(lease.cairo());
  platform::quartz::enterMediaBox(lease.cairo(), box);
  state->inPage = true;
}

extern "C" void CGContextEndPage(CGContextRef c) {
  ContextLease lease(c);
  DocumentState* state = pdfState(lease);
  if (state == nullptr || !state->inPage) return;
  cairo_show_page(lease.cairo());
  state->inPage = false;
}

extern "C" void CGPDFContextClose(CGContextRef c) {
  ContextLease lease(c);
  DocumentState* state = pdfState(lease);
  if (state == nullptr || state->closed) return;
  // Emits the open page and clears its flag before the document is completed.
  if (state->inPage) CGContextEndPage(c);
  platform::quartz::finishDocument(lease.cairo(), *state);
}
