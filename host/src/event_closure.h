// A program's event handler made callable by plugins: a libffi closure with
// the signature of the event's declaration, the object first.
#pragma once

#include <memory>

#include "ffi_closure.h"
#include "host/object.h"
#include "object_model.h"

namespace host {

class EventClosure {
 public:
  EventClosure(RuntimeCore& core, const EventInfo& event, Object::EventHandler handler);
  void* code() const { return closure_->code(); }

 private:
  static void handle(ffi_cif* cif, void* result, void** args, void* context);

  RuntimeCore& core_;
  const EventInfo& event_;
  Object::EventHandler handler_;
  std::unique_ptr<FfiClosure> closure_;
};

}  // namespace host
