#include "quartz/context_registry.h"

#include <new>
#include <optional>

#include "quartz/retained_objects.h"

namespace platform::quartz {
namespace {

// Not counted as live objects here: a context's cairo state counts itself,
// for as long as a lease keeps it after the last release.
using Registry = RetainedObjects<CGContextRef, cairo_t*>;

Registry& registry() {
  // Never destroyed: contexts may be released by other static destructors.
  static Registry* const contexts = new Registry(ats::handle_ranges::kContexts, nullptr);
  return *contexts;
}

}  // namespace

CGContextRef registerContext(cairo_t* cairo) {
  CGContextRef context = nullptr;
  try {
    context = registry().add(cairo);
  } catch (const std::bad_alloc&) {
  }
  if (context == nullptr) cairo_destroy(cairo);
  return context;
}

bool isLiveContext(CGContextRef context) {
  return registry().contains(context);
}

bool retainContext(CGContextRef context) {
  return registry().retain(context);
}

void releaseContext(CGContextRef context) {
  // Outside the context's lock: a lease still held elsewhere keeps the pixels
  // alive.
  if (std::optional<cairo_t*> dying = registry().release(context)) cairo_destroy(*dying);
}

cairo_t* cairoOf(CGContextRef context) {
  cairo_t* cairo = nullptr;
  registry().read(context, [&](cairo_t* const& live) { cairo = cairo_reference(live); });
  return cairo;
}

}  // namespace platform::quartz
