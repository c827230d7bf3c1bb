// What a Quartz context keeps beside its cairo state, attached to the cairo
// context so that it lives exactly as long as the pixels do.
#pragma once

#include <cairo.h>

#include <atomic>

namespace platform::quartz {

struct ContextState {
  // Saves not yet restored: cairo breaks for good on an unmatched restore,
  // Quartz ignores one.
  std::atomic<int> unrestoredSaves{0};
  // The surface drawn into, which the cairo context holds for its life; once
  // the context is in error (drawing into a completed document),
  // cairo_get_target answers a stand-in.
  cairo_surface_t* surface = nullptr;
};

// Attaches a fresh state and counts the context as live until its cairo
// context is destroyed. False when cairo is out of memory.
bool attachContextState(cairo_t* cairo);

// The state attached by attachContextState.
ContextState& contextStateOf(cairo_t* cairo);

}  // namespace platform::quartz
