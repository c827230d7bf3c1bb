#include "runtime_core.h"

#include <TextEncodingConversion.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "event_closure.h"
#include "host/errors.h"
#include "host_classes.h"

namespace host {

void ClassInfo::index() {
  propertyIndex.clear();
  for (const PropertyInfo& p : properties) propertyIndex.emplace(p.name, &p);
  methodIndex.clear();
  for (const MethodInfo& m : methods) methodIndex[m.decl.name].push_back(&m);
}

bool ClassInfo::isA(const std::string& className) const {
  for (const ClassInfo* c = this; c; c = c->super) {
    if (sameName(c->name, className)) return true;
  }
  return false;
}

RuntimeCore::RuntimeCore(Profile profile) : profile_(std::move(profile)) {
  for (auto& cls : makeHostClasses()) {
    ClassInfo* added = adoptClass(std::move(cls), false);
    if (sameName(added->name, kMemoryBlockClassName)) memoryBlockClass = added;
    if (sameName(added->name, kFolderItemClassName)) folderItemClass = added;
    if (sameName(added->name, kArrayClassName)) arrayClass = added;
  }
}

RuntimeCore::~RuntimeCore() {
  for (auto& [thread, pending] : pending_) unlock(pending.exception);
}

ClassInfo* RuntimeCore::adoptClass(std::unique_ptr<ClassInfo> cls, bool plugin) {
  ClassInfo* added = cls.get();
  added->index();
  ownedClasses_.push_back(std::move(cls));
  auto [slot, inserted] = classesByName_.insert({foldedName(added->name), added});
  ClassInfo* previous = inserted ? nullptr : slot->second;
  slot->second = added;
  if (plugin) {
    // A class registered again takes the place of its earlier registration;
    // objects made before keep the information they were made with.
    auto at = std::find(pluginClasses_.begin(), pluginClasses_.end(), previous);
    if (previous && at != pluginClasses_.end()) {
      *at = added;
    } else {
      pluginClasses_.push_back(added);
    }
  }
  return added;
}

ClassInfo* RuntimeCore::findClass(const std::string& name) const {
  auto found = classesByName_.find(foldedName(name));
  return found == classesByName_.end() ? nullptr : found->second;
}

ObjectHeader* RuntimeCore::newObject(ClassInfo& cls) {
  void* memory = std::calloc(1, kBlockOffset + static_cast<size_t>(std::max(cls.dataSize, 0)));
  if (!memory) return nullptr;
  auto* object = static_cast<ObjectHeader*>(memory);
  new (&object->refs) std::atomic<int32_t>(1);
  object->cls = &cls;
  object->runtime = this;
  object->magic = kObjectMagic;
  new (&object->handlers) std::atomic<EventHandlers*>(nullptr);
  ++liveObjects;
  if (cls.constructor) cls.constructor(object);
  return object;
}

ObjectHeader* RuntimeCore::checked(void* reference) {
  auto* object = static_cast<ObjectHeader*>(reference);
  return object && object->magic == kObjectMagic ? object : nullptr;
}

namespace {

// An object whose count reached zero is being destroyed: a lock taken then,
// as a notification on another thread may take one, must not bring it back,
// and giving that lock up must not destroy it a second time.
void addReference(std::atomic<int32_t>& refs) {
  int32_t count = refs.load(std::memory_order_relaxed);
  while (count > 0 && !refs.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) {
  }
}

// True when this call gave up the last reference.
bool dropReference(std::atomic<int32_t>& refs) {
  int32_t count = refs.load(std::memory_order_relaxed);
  while (count > 0 && !refs.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel)) {
  }
  return count == 1;
}

}  // namespace

void RuntimeCore::lock(ObjectHeader* object) {
  if (checked(object)) addReference(object->refs);
}

void RuntimeCore::unlock(ObjectHeader* object) {
  if (checked(object) && dropReference(object->refs)) object->runtime->destroy(object);
}

void RuntimeCore::destroy(ObjectHeader* object) {
  ClassInfo* cls = object->cls;
  if (cls->destructor) cls->destructor(object);
  for (const ClassInfo* c = cls; c; c = c->super) {
    if (c->finalizer) c->finalizer(object);
  }
  delete object->handlers.load(std::memory_order_acquire);
  object->magic = 0;
  --liveObjects;
  std::free(object);
}

StringRecord* RuntimeCore::newString(const void* bytes, int32_t length, uint32_t encoding) {
  if (length < 0 || (length > 0 && !bytes)) return nullptr;
  auto* string = static_cast<StringRecord*>(std::calloc(1, sizeof(StringRecord)));
  // Older hosts' plugins read the word at byte 4 of the record as a pointer to
  // a buffer whose first byte is not text: the text starts at the buffer's
  // second byte. The text is placed kTextOffset bytes into the allocation, so
  // that it is 4-byte aligned (calloc's own alignment is larger) and UTF-16 and
  // UTF-32 text can be read in place; the buffer therefore starts one byte
  // before the text, at allocation + 3. The allocation is calloc'ed with four
  // bytes more than the text: they stay zero and end the text in every
  // encoding, UTF-32 included.
  constexpr size_t kTextOffset = 4;
  constexpr size_t kTerminatorBytes = 4;
  auto* allocation = string ? static_cast<char*>(std::calloc(
                                  1, kTextOffset + static_cast<size_t>(length) + kTerminatorBytes))
                            : nullptr;
  char* buffer = allocation ? allocation + kTextOffset - 1 : nullptr;
  if (!buffer) {
    std::free(string);
    return nullptr;
  }
  if (length > 0) std::memcpy(buffer + 1, bytes, static_cast<size_t>(length));
  new (&string->refs) std::atomic<int32_t>(1);
  string->buffer = buffer;
  string->allocation = allocation;
  string->encoding = encoding;
  string->length = length;
  string->runtime = this;
  string->magic = kStringMagic;
  ++liveStrings;
  return string;
}

StringRecord* RuntimeCore::convertString(const StringRecord* source, uint32_t encoding) {
  if (!source) return nullptr;
  std::string_view bytes(source->text(), static_cast<size_t>(source->length));
  if (encoding == encoding::kUnknown || source->encoding == encoding) {
    return newString(bytes.data(), source->length, encoding);
  }
  if (source->encoding == encoding::kUnknown) return nullptr;  // nothing says what the bytes mean
  auto converted = platform::encodings::convert(bytes, source->encoding, encoding);
  if (!converted) return nullptr;
  return newString(converted->data(), static_cast<int32_t>(converted->size()), encoding);
}

StringRecord* RuntimeCore::checked(StringRecord* reference) {
  return reference && reference->magic == kStringMagic ? reference : nullptr;
}

void RuntimeCore::lock(StringRecord* string) {
  if (checked(string)) addReference(string->refs);
}

void RuntimeCore::unlock(StringRecord* string) {
  if (!checked(string) || !dropReference(string->refs)) return;
  --string->runtime->liveStrings;
  string->magic = 0;
  std::free(string->allocation);
  std::free(string);
}

void RuntimeCore::raise(ObjectHeader* exception) {
  if (!checked(exception)) return;
  lock(exception);
  std::lock_guard<std::mutex> guard(pendingMutex_);
  Pending& slot = pending_[std::this_thread::get_id()];
  pendingCount_ = static_cast<int>(pending_.size());
  // A second raise before the plugin returns replaces the first, as a throw would.
  unlock(slot.exception);
  slot.exception = exception;
}

void RuntimeCore::deferProgramException(std::exception_ptr error) {
  std::lock_guard<std::mutex> guard(pendingMutex_);
  Pending& slot = pending_[std::this_thread::get_id()];
  pendingCount_ = static_cast<int>(pending_.size());
  if (!slot.programError) slot.programError = std::move(error);
}

void RuntimeCore::throwPending() {
  if (pendingCount_.load(std::memory_order_acquire) == 0) return;
  Pending pending;
  {
    std::lock_guard<std::mutex> guard(pendingMutex_);
    auto found = pending_.find(std::this_thread::get_id());
    if (found == pending_.end()) return;
    pending = found->second;
    pending_.erase(found);
    pendingCount_ = static_cast<int>(pending_.size());
  }
  if (pending.programError) {
    unlock(pending.exception);
    std::rethrow_exception(pending.programError);
  }
  Object exception = Object::adopt(pending.exception);
  std::string message = exceptionMessage(exception.header());
  throw HostException(exception.className(), message);
}

}  // namespace host
