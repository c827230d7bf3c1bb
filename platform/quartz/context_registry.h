// The live Quartz contexts. A CGContextRef is a number of the contexts' own
// range, looked up here on every call; each names a cairo context over an
// image surface. Numbers are not reused, so a released context stays refused.
// Thread-safe.
#pragma once

#include <cairo.h>

#include <ApplicationServices/CGContext.h>

namespace platform::quartz {

// Registers the cairo context (taking over the caller's reference) with a
// retain count of one. NULL, with the cairo context destroyed, once the range
// is used up.
CGContextRef registerContext(cairo_t* cairo);

// False for a released, foreign or NULL reference.
bool isLiveContext(CGContextRef context);

// Retain counting of CGContextRetain / CGContextRelease: the last release
// makes the reference dead at once.
bool retainContext(CGContextRef context);
void releaseContext(CGContextRef context);

// The context's cairo state with a reference of the caller's own (give it
// back with cairo_destroy), so that a release of the context meanwhile does
// not free what the caller is drawing into. NULL when the context is not live.
cairo_t* cairoOf(CGContextRef context);

// cairoOf for the length of a scope: what every drawing call holds.
class ContextLease {
 public:
  explicit ContextLease(CGContextRef context) : cairo_(cairoOf(context)) {}
  ~ContextLease() {
    if (cairo_ != nullptr) cairo_destroy(cairo_);
  }
  ContextLease(const ContextLease&) = delete;
  ContextLease& operator=(const ContextLease&) = delete;

  explicit operator bool() const { return cairo_ != nullptr; }
  cairo_t* cairo() const { return cairo_; }

 private:
  cairo_t* const cairo_;
};

}  // namespace platform::quartz
