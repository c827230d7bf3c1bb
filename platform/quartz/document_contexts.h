// What PDF and SVG contexts keep beside their cairo state: which kind of
// document they draw, whether a page is open, and the document's media box.
#pragma once

#include <cairo.h>

#include <ApplicationServices/CGGeometry.h>

namespace platform::quartz {

enum class DocumentKind { Pdf, Svg };

struct DocumentState {
  DocumentKind kind;
  CGRect mediaBox;
  bool inPage = false;
  bool closed = false;
};

// Attaches the state to the context's surface; false when out of memory.
bool attachDocumentState(cairo_t* cairo, const DocumentState& state);

// The attached state; nullptr for a context that draws no document.
DocumentState* documentStateOf(cairo_t* cairo);

// Quartz user space of the media box: origin at its lower-left corner, y up.
void enterMediaBox(cairo_t* cairo, const CGRect& box);

// A finite box with both sides in 1...32767.
bool usableBox(const CGRect& box);

}  // namespace platform::quartz
