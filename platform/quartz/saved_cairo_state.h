// A cairo save for the length of a scope, so that every way out of a drawing
// call leaves the context's matrix, source and clip as the program set them.
#pragma once

#include <cairo.h>

namespace platform::quartz {

class SavedCairoState {
 public:
  explicit SavedCairoState(cairo_t* cairo) : cairo_(cairo) { cairo_save(cairo_); }
  ~SavedCairoState() { cairo_restore(cairo_); }
  SavedCairoState(const SavedCairoState&) = delete;
  SavedCairoState& operator=(const SavedCairoState&) = delete;

 private:
  cairo_t* const cairo_;
};

}  // namespace platform::quartz
