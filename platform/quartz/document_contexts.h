// What PDF and SVG contexts keep beside their cairo state: which kind of
// document they draw, whether a page is open, the document's media box, and
// the file it goes to.
#pragma once

#include <cairo.h>

#include <cstdio>

#include <ApplicationServices/CGContext.h>
#include <ApplicationServices/CGGeometry.h>

namespace platform::quartz {

enum class DocumentKind { Pdf, Svg };

struct DocumentState {
  DocumentKind kind;
  CGRect mediaBox;
  bool inPage = false;
  bool closed = false;
  // cairo writes the document through a stream into this file, which the
  // platform opens and closes itself: cairo's PDF surface does not report a
  // write that failed in its own file (a full disk).
  std::FILE* file = nullptr;
  bool writeFailed = false;
};

// A context that draws a document of the kind, one unit a point, into a new
// file at the path, with its state attached. NULL when the file cannot be
// created or memory runs out.
CGContextRef createDocumentContext(DocumentKind kind, const char* path, const CGRect& mediaBox);

// The attached state; nullptr for a context that draws no document.
DocumentState* documentStateOf(cairo_t* cairo);

// Completes the document and closes its file; later drawing is ignored.
void finishDocument(cairo_t* cairo, DocumentState& state);

// Whether what was drawn reached the context's surface and its file: ioErr
// once the document's file could not be written, memFullErr when cairo ran out
// of memory. Drawing into a completed document is ignored, not a failure.
OSStatus writeStatus(cairo_t* cairo);

// Quartz user space of the media box: origin at its lower-left corner, y up.
void enterMediaBox(cairo_t* cairo, const CGRect& box);

// A finite box with both sides in 1...32767.
bool usableBox(const CGRect& box);

}  // namespace platform::quartz
