// Solid fills. The fill colour is cairo's source, so saved states keep it.
#include <ApplicationServices/CGContext.h>

#include "quartz/context_registry.h"

extern "C" void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                                         CGFloat alpha) {
  platform::quartz::ContextLease lease(c);
  if (lease) cairo_set_source_rgba(lease.cairo(), red, green, blue, alpha);
}

extern "C" void CGContextFillRect(CGContextRef c, CGRect rect) {
  platform::quartz::ContextLease lease(c);
  if (!lease) return;
  cairo_t* cairo = lease.cairo();
  // The fill leaves the current path as it was, as in Quartz; cairo's would
  // be consumed.
  cairo_path_t* currentPath = cairo_copy_path(cairo);
  cairo_new_path(cairo);
  cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_fill(cairo);
  cairo_append_path(cairo, currentPath);
  cairo_path_destroy(currentPath);
}
