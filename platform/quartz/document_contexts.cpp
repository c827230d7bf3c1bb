/*
 * Keeps a DocumentState on a cairo surface and sets up page coordinates. The state is a heap copy
 * that the surface frees on its destruction, so a pointer from documentStateOf lasts no longer
 * than the surface.
 */
#include "quartz/document_contexts.h"

#include <cmath>

namespace platform::quartz {
namespace {

const cairo_user_data_key_t kDocumentKey{};
constexpr double kLargestSide = 32767;

bool usableSide(CGFloat side) {
  return std::isfinite(side) && side >= 1 && side <= kLargestSide;
}

}  // namespace

bool attachDocumentState(cairo_t* cairo, const DocumentState& state) {
  auto* attached = new DocumentState(state);
  const cairo_status_t status =
      cairo_surface_set_user_data(cairo_get_target(cairo), &kDocumentKey, attached,
                                  [](void* data) { delete static_cast<DocumentState*>(data); });
  if (status != CAIRO_STATUS_SUCCESS) {
    delete attached;
    return false;
  }
  return true;
}

DocumentState* documentStateOf(cairo_t* cairo) {
  return static_cast<DocumentState*>(
      cairo_surface_get_user_data(cairo_get_target(cairo), &kDocumentKey));
}

void enterMediaBox(cairo_t* cairo, const CGRect& box) {
  // Starting from identity drops any earlier flip, so repeated calls do not add up. For a box at
  // (10, 20) sized 100 by 200, user point (10, 20) lands at cairo (0, 200) and (10, 220) at (0,
  // 0).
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
