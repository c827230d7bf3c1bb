// The current transformation of a context and its saved states.
#include <ApplicationServices/CGContext.h>

#include <cmath>

#include "quartz/context_registry.h"
#include "quartz/context_state.h"

namespace {

constexpr CGAffineTransform kIdentity{1, 0, 0, 1, 0, 0};

// cairo turns a singular or non-finite matrix into a lasting error state, so
// such a change is ignored.
bool finite(CGFloat value) {
  return std::isfinite(value);
}

}  // namespace

extern "C" void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
  platform::quartz::ContextLease lease(c);
  if (lease && finite(tx) && finite(ty)) cairo_translate(lease.cairo(), tx, ty);
}

extern "C" void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
  platform::quartz::ContextLease lease(c);
  if (lease && finite(sx) && finite(sy) && sx != 0 && sy != 0) cairo_scale(lease.cairo(), sx, sy);
}

extern "C" void CGContextRotateCTM(CGContextRef c, CGFloat angle) {
  platform::quartz::ContextLease lease(c);
  // In y-up user space cairo's turn from +x towards +y is counter-clockwise.
  if (lease && finite(angle)) cairo_rotate(lease.cairo(), angle);
}

// cairo's matrix maps user space to its y-down device space; the Quartz CTM
// maps to the y-up device space, which is that flipped back.
extern "C" CGAffineTransform CGContextGetCTM(CGContextRef c) {
  platform::quartz::ContextLease lease(c);
  if (!lease) return kIdentity;
  cairo_matrix_t m;
  cairo_get_matrix(lease.cairo(), &m);
  const double height = cairo_image_surface_get_height(cairo_get_target(lease.cairo()));
  return CGAffineTransform{static_cast<CGFloat>(m.xx), static_cast<CGFloat>(-m.yx),
                           static_cast<CGFloat>(m.xy), static_cast<CGFloat>(-m.yy),
                           static_cast<CGFloat>(m.x0), static_cast<CGFloat>(height - m.y0)};
}

extern "C" void CGContextSaveGState(CGContextRef c) {
  platform::quartz::ContextLease lease(c);
  if (!lease) return;
  cairo_save(lease.cairo());
  platform::quartz::contextStateOf(lease.cairo()).unrestoredSaves.fetch_add(1);
}

extern "C" void CGContextRestoreGState(CGContextRef c) {
  platform::quartz::ContextLease lease(c);
  if (!lease) return;
  std::atomic<int>& saves = platform::quartz::contextStateOf(lease.cairo()).unrestoredSaves;
  int pending = saves.load();
  do {
    if (pending == 0) return;
  } while (!saves.compare_exchange_weak(pending, pending - 1));
  cairo_restore(lease.cairo());
}
