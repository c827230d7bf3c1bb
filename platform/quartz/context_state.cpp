/*
 * Ties a ContextState to a cairo context as user data, so that cairo's destruction of the context
 * frees the state and lowers the live count that attaching raised.
 */
#include "quartz/context_state.h"

#include "framework/live_objects.h"

namespace platform::quartz {
namespace {

const cairo_user_data_key_t kStateKey{};

std::atomic<uint32_t>& liveContexts() {
  static std::atomic<uint32_t>& counter = liveObjectCounter("CGContext");
  return counter;
}

void destroyState(void* state) {
  delete static_cast<ContextState*>(state);
  liveContexts().fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace

bool attachContextState(cairo_t* cairo) {
  auto* state = new ContextState;
  state->surface = cairo_get_target(cairo);
  if (cairo_set_user_data(cairo, &kStateKey, state, destroyState) != CAIRO_STATUS_SUCCESS) {
    // cairo did not take the state, so destroyState will not run for it; the live count has not
    // been raised yet.
    delete state;
    return false;
  }
  liveContexts().fetch_add(1, std::memory_order_relaxed);
  return true;
}

ContextState& contextStateOf(cairo_t* cairo) {
  return *static_cast<ContextState*>(cairo_get_user_data(cairo, &kStateKey));
}

}  // namespace platform::quartz
