// Iterators over the fonts and the families. The two kinds work alike; they
// differ in what they walk and in their registry of handles.
#include <cstdint>
#include <string>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "ats/iteration_scope.h"
#include "ats/iterator_registry.h"
#include "framework/allocation_failures.h"

namespace {

using platform::ats::IterationKind;
using platform::ats::IteratorRegistry;
using platform::ats::Selection;

// The iterator types are opaque pointers; their values are handles.
template <class Iterator>
uint32_t handleOf(Iterator iterator) {
  // Goes through uintptr_t because the pointer may be wider than the 32-bit handle. A null
  // iterator becomes handle 0.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(iterator));
}

// The inverse of handleOf: the number is widened to pointer size and dressed as the iterator type.
// No object lies behind the result, so it must not be dereferenced.
template <class Iterator>
Iterator iteratorFor(uint32_t handle) {
  return reinterpret_cast<Iterator>(static_cast<uintptr_t>(handle));
}

// Fonts and families have separate registries, so a handle has meaning only together with its
// kind. Each caller must pass the kind that matches its iterator type.
IteratorRegistry& registryOf(IterationKind kind) {
  return kind == IterationKind::Fonts ? platform::ats::fontIterators()
                                      : platform::ats::familyIterators();
}

// The status of the forced operation, named as published.
OSStatus forced(IterationKind kind, const char* operation) {
  // For Families and "Next" this builds "ATSFontFamilyIteratorNext", the name of the public call,
  // so the shared templates can be forced to fail one call at a time.
  const std::string name =
      std::string(kind == IterationKind::Fonts ? "ATSFontIterator" : "ATSFontFamilyIterator") +
      operation;
  return PlatformForcedStatus(name.c_str());
}

// Parses the request into a Selection, takes a snapshot of what it selects and registers that
// under a new handle. *ioIterator is written last, so a failure leaves the caller's variable as it
// was.
template <class Iterator>
OSStatus create(IterationKind kind, ATSFontContext context, const ATSFontFilter* filter,
                void* refCon, ATSOptionFlags options, Iterator* ioIterator) {
  if (OSStatus status = forced(kind, "Create")) return status;
  if (ioIterator == nullptr) return paramErr;
  Selection selection;
  if (OSStatus status = parseSelection(kind, context, filter, refCon, options, &selection)) {
    return status;
  }
  // The snapshot is taken now, so the refs to walk are settled at creation and not looked up at
  // each step.
  const uint32_t handle = registryOf(kind).create(takeSnapshot(kind, selection));
  // Handle 0 means that the registry gave none. It would also read as a null iterator, so it is
  // not handed out.
  if (handle == 0) return memFullErr;
  *ioIterator = iteratorFor<Iterator>(handle);
  return noErr;
}

// Gives a live iterator a new snapshot while keeping its handle, so the caller's variable does not
// change. A selection that fails to parse leaves the old snapshot in place.
template <class Iterator>
OSStatus reset(IterationKind kind, ATSFontContext context, const ATSFontFilter* filter,
               void* refCon, ATSOptionFlags options, Iterator* ioIterator) {
  if (OSStatus status = forced(kind, "Reset")) return status;
  // Checked before the selection is parsed, so a dead iterator is reported as paramErr whatever
  // the filter holds.
  if (ioIterator == nullptr || !registryOf(kind).isLive(handleOf(*ioIterator))) return paramErr;
  Selection selection;
  if (OSStatus status = parseSelection(kind, context, filter, refCon, options, &selection)) {
    return status;
  }
  // The registry checks the handle again: it was live above, but may have been released while the
  // selection and snapshot were made.
  return registryOf(kind).reset(handleOf(*ioIterator), takeSnapshot(kind, selection)) ? noErr
                                                                                      : paramErr;
}

// Takes the iterator by address so that it can be nulled after a successful release. Releasing the
// same variable again then presents handle 0, which create does not give out. Copies of the
// iterator held elsewhere keep the old handle.
template <class Iterator>
OSStatus release(IterationKind kind, Iterator* ioIterator) {
  if (OSStatus status = forced(kind, "Release")) return status;
  if (ioIterator == nullptr || !registryOf(kind).release(handleOf(*ioIterator))) return paramErr;
  *ioIterator = nullptr;
  return noErr;
}

// The registry's own status is passed on unchanged, so the end of the walk and a bad handle are
// reported as it decides.
template <class Iterator>
OSStatus next(IterationKind kind, Iterator iterator, uint32_t* oItem) {
  if (OSStatus status = forced(kind, "Next")) return status;
  if (oItem == nullptr) return paramErr;
  return registryOf(kind).next(handleOf(iterator), oItem);
}

}  // namespace

extern "C" {

OSStatus ATSFontIteratorCreate(ATSFontContext iContext, const ATSFontFilter* iFilter, void* iRefCon,
                               ATSOptionFlags iOptions, ATSFontIterator* ioIterator) {
  // Building the operation's name and the snapshot can allocate, so the work runs inside
  // statusOrMemFull: a C++ exception must not reach callers through this C interface. The other
  // iterator calls do the same.
  return platform::statusOrMemFull([&] {
    return create(IterationKind::Fonts, iContext, iFilter, iRefCon, iOptions, ioIterator);
  });
}

OSStatus ATSFontIteratorReset(ATSFontContext iContext, const ATSFontFilter* iFilter, void* iRefCon,
                              ATSOptionFlags iOptions, ATSFontIterator* ioIterator) {
  return platform::statusOrMemFull([&] {
    return reset(IterationKind::Fonts, iContext, iFilter, iRefCon, iOptions, ioIterator);
  });
}

OSStatus ATSFontIteratorNext(ATSFontIterator iIterator, ATSFontRef* oFont) {
  // The kind is fixed here and the iterator type carries it no further. ATSFontRef and the
  // registry's items are both 32-bit numbers, so oFont is passed straight through.
  return platform::statusOrMemFull([&] { return next(IterationKind::Fonts, iIterator, oFont); });
}

OSStatus ATSFontIteratorRelease(ATSFontIterator* ioIterator) {
  return platform::statusOrMemFull([&] { return release(IterationKind::Fonts, ioIterator); });
}

OSStatus ATSFontFamilyIteratorCreate(ATSFontContext iContext, const ATSFontFilter* iFilter,
                                     void* iRefCon, ATSOptionFlags iOptions,
                                     ATSFontFamilyIterator* ioIterator) {
  return platform::statusOrMemFull([&] {
    return create(IterationKind::Families, iContext, iFilter, iRefCon, iOptions, ioIterator);
  });
}

OSStatus ATSFontFamilyIteratorReset(ATSFontContext iContext, const ATSFontFilter* iFilter,
                                    void* iRefCon, ATSOptionFlags iOptions,
                                    ATSFontFamilyIterator* ioIterator) {
  return platform::statusOrMemFull([&] {
    return reset(IterationKind::Families, iContext, iFilter, iRefCon, iOptions, ioIterator);
  });
}

OSStatus ATSFontFamilyIteratorNext(ATSFontFamilyIterator iIterator, ATSFontFamilyRef* oFamily) {
  return platform::statusOrMemFull(
      [&] { return next(IterationKind::Families, iIterator, oFamily); });
}

OSStatus ATSFontFamilyIteratorRelease(ATSFontFamilyIterator* ioIterator) {
  return platform::statusOrMemFull([&] { return release(IterationKind::Families, ioIterator); });
}

}  // extern "C"
