/*
 * Creates contexts whose drawing cairo streams as PDF or SVG into a file, then completes those
 * files and reports their result. A DocumentState is both the stream's closure and the surface's
 * user data, so writing, closing and the status query share one file handle and one failure flag.
 * The file is closed by finishDocument or by the surface's destruction, whichever comes first.
 */
#include "quartz/document_contexts.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>

#include <QuartzBitmapContext.h>

#include "quartz/context_registry.h"
#include "quartz/context_state.h"
#include "quartz/surface_context.h"

namespace platform::quartz {
namespace {

const cairo_user_data_key_t kDocumentKey{};
constexpr double kLargestSide = 32767;

bool usableSide(CGFloat side) {
  return std::isfinite(side) && side >= 1 && side <= kLargestSide;
}

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* state = static_cast<DocumentState*>(closure);
  // Output that arrives after the file was closed counts as a failed write.
  if (state->file == nullptr || std::fwrite(data, 1, length, state->file) != length) {
    state->writeFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Closes the file once: buffered bytes that do not fit fail only here.
void closeFile(DocumentState& state) {
  if (state.file == nullptr) return;
  if (std::fclose(state.file) != 0) state.writeFailed = true;
  state.file = nullptr;
}

void discardState(void* data) {
  auto* state = static_cast<DocumentState*>(data);
  closeFile(*state);
  delete state;
}

cairo_surface_t* documentSurface(DocumentState* state) {
  const CGSize size = state->mediaBox.size;
  return state->kind == DocumentKind::Pdf
             ? cairo_pdf_surface_create_for_stream(writeToFile, state, size.width, size.height)
             : cairo_svg_surface_create_for_stream(writeToFile, state, size.width, size.height);
}

}  // namespace

CGContextRef createDocumentContext(DocumentKind kind, const char* path, const CGRect& mediaBox) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return nullptr;
  auto* state = new DocumentState{kind, mediaBox};
  state->file = file;
  cairo_surface_t* surface = documentSurface(state);
  // The surface owns the state from here; cairo writes into it until the
  // surface goes.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kDocumentKey, state, discardState) !=
          CAIRO_STATUS_SUCCESS) {
    // The surface goes first, because destroying it can still write through the state that
    // discardState deletes.
    cairo_surface_destroy(surface);
    discardState(state);
    return nullptr;
  }
  return contextOverSurface(surface, mediaBox.size.height);
}

DocumentState* documentStateOf(cairo_t* cairo) {
  return static_cast<DocumentState*>(
      cairo_surface_get_user_data(contextStateOf(cairo).surface, &kDocumentKey));
}

void finishDocument(cairo_t* cairo, DocumentState& state) {
  if (state.closed) return;
  // Finishing makes cairo emit the rest of the document through writeToFile, so the file must
  // still be open here.
  cairo_surface_finish(contextStateOf(cairo).surface);
  closeFile(state);
  state.closed = true;
}

OSStatus writeStatus(cairo_t* cairo) {
  // A surface without a document state is judged by its cairo status alone.
  if (const DocumentState* state = documentStateOf(cairo); state != nullptr && state->writeFailed) {
    return ioErr;
  }
  switch (cairo_surface_status(contextStateOf(cairo).surface)) {
    case CAIRO_STATUS_SUCCESS:
    // Finished is the normal condition after finishDocument, not a failure.
    case CAIRO_STATUS_SURFACE_FINISHED:
      return noErr;
    case CAIRO_STATUS_NO_MEMORY:
      return memFullErr;
    default:
      return ioErr;
  }
}

void enterMediaBox(cairo_t* cairo, const CGRect& box) {
  // A point passes through these steps last to first. With a box at (10, 20) of 100 x 200, the
  // corner (10, 20) becomes (0, 0) and lands at (0, 200), the bottom left in cairo's y-down space;
  // (10, 220) lands at (0, 0).
  cairo_identity_matrix(cairo);
  cairo_translate(cairo, 0, box.size.height);
  cairo_scale(cairo, 1, -1);
  cairo_translate(cairo, -box.origin.x, -box.origin.y);
}

bool usableBox(const CGRect& box) {
  return std::isfinite(box.origin.x) && std::isfinite(box.origin.y) && usableSide(box.size.width) &&
         usableSide(box.size.height);
}

}  // namespace platform::quartz

extern "C" OSStatus PlatformContextStatus(CGContextRef context) {
  platform::quartz::ContextLease lease(context);
  if (!lease) return paramErr;
  return platform::quartz::writeStatus(lease.cairo());
}
