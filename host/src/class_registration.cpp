// Reading the class definition and method records that plugins register.
#include <cstring>

#include "runtime_core.h"

namespace host {
namespace {

using records::pointerAt;
using records::Word;

const char* textAt(const Word* record, int index) {
  return pointerAt<const char>(record, index);
}

// Argument order is fixed here: the object, the declared parameters, then a setter's new value.
// Code that pushes arguments for a call must keep to the same order.
std::shared_ptr<FfiSignature> signatureFor(bool receivesObject,
                                           const std::vector<Parameter>& params,
                                           const TypeRef* trailingValue, const TypeRef& result) {
  std::vector<ffi_type*> args;
  if (receivesObject) args.push_back(&ffi_type_pointer);
  for (const Parameter& p : params) args.push_back(ffiTypeOf(p.type, p.byRef));
  if (trailingValue) args.push_back(ffiTypeOf(*trailingValue));
  return std::make_shared<FfiSignature>(ffiTypeOf(result), std::move(args));
}

// Reads one method record, where a setter address makes the method a computed property. Shared and
// global methods pass receivesObject as false, so their signatures start at the first declared
// parameter. Throws DeclarationError for a missing or malformed declaration.
MethodInfo readMethod(const Word* record, bool receivesObject) {
  MethodInfo m;
  const char* declaration = textAt(record, records::method::kDeclaration);
  if (!declaration) throw DeclarationError("a method record has no declaration");
  m.text = declaration;
  m.decl = parseDeclaration(declaration);
  m.receivesObject = receivesObject;
  m.function.fn = pointerAt<void>(record, records::method::kFunction);
  m.setter.fn = pointerAt<void>(record, records::method::kSetter);
  // The declared result type is also the type of the value the setter receives, so a setter
  // without one could not be called.
  if (m.setter.fn && m.decl.result.kind == TypeKind::Void) {
    throw DeclarationError("computed property \"" + std::string(declaration) + "\" has no type");
  }
  m.function.signature = signatureFor(receivesObject, m.decl.params, nullptr, m.decl.result);
  if (m.setter.fn) {
    // For "LineWidth(offset as integer) as double" on a class, the getter takes the object and an
    // integer and returns a double; the setter takes the object, an integer and a double and
    // returns nothing.
    m.setter.signature = signatureFor(receivesObject, m.decl.params, &m.decl.result,
                                      TypeRef{TypeKind::Void, {}, false});
  }
  return m;
}

// One word holds either the marker for direct access, a function address or zero. The marker is
// compared first because it would otherwise pass for an address.
PropertyInfo::Access accessOf(Word word) {
  if (word == records::property::kDirect) return PropertyInfo::Access::Direct;
  return word ? PropertyInfo::Access::Function : PropertyInfo::Access::Absent;
}

// Reads one property record. A property without a setter is accepted as read-only, but one without
// a getter is refused.
PropertyInfo readProperty(const Word* record) {
  PropertyInfo p;
  const char* name = textAt(record, records::property::kName);
  const char* type = textAt(record, records::property::kType);
  if (!name || !type) throw DeclarationError("a property record has no name or no type");
  p.name = name;
  p.type = parseTypeName(type);
  p.param = static_cast<int32_t>(record[records::property::kParam]);
  p.getAccess = accessOf(record[records::property::kGetter]);
  p.setAccess = accessOf(record[records::property::kSetter]);
  if (p.getAccess == PropertyInfo::Access::Absent) {
    throw DeclarationError("property " + p.name + " has no getter");
  }
  if (p.getAccess == PropertyInfo::Access::Function) {
    p.getter.fn = pointerAt<void>(record, records::property::kGetter);
    // A getter takes the object and a 32-bit integer and returns the property's type; a setter
    // takes the value as a third argument. Properties with direct access get no function or
    // signature.
    p.getter.signature = std::make_shared<FfiSignature>(
        ffiTypeOf(p.type), std::vector<ffi_type*>{&ffi_type_pointer, &ffi_type_sint32});
  }
  if (p.setAccess == PropertyInfo::Access::Function) {
    p.setter.fn = pointerAt<void>(record, records::property::kSetter);
    p.setter.signature = std::make_shared<FfiSignature>(
        &ffi_type_void,
        std::vector<ffi_type*>{&ffi_type_pointer, &ffi_type_sint32, ffiTypeOf(p.type)});
  }
  return p;
}

template <typename Read>
void forEachRecord(const Word* table, Word count, int words, Read read) {
  // The step is in words, not bytes: with records of 4 words, the third starts at word 8. A null
  // table counts as empty whatever its count says.
  for (Word i = 0; table && i < count; ++i) read(table + i * words);
}

}  // namespace

// Builds the whole class aside and hands it to adoptClass once all its tables have been read, so a
// bad record in any table leaves the class unregistered and its record unwritten. Problems are
// collected as text rather than thrown, because the plugin calling in should not have host
// exceptions pass through its frames.
void RuntimeCore::registerClass(Word* record) {
  if (!record) return;
  const char* name = textAt(record, records::classdef::kName);
  try {
    if (!name || !*name) throw DeclarationError("a class record has no name");
    if (record[records::classdef::kVersion] != records::kClassRecordVersion) {
      throw DeclarationError("record version " + std::to_string(record[0]) + " is not 9");
    }
    if (textAt(record, records::classdef::kSuperName)) {
      throw DeclarationError("superclasses are not supported");
    }
    auto cls = std::make_unique<ClassInfo>();
    cls->name = name;
    cls->dataSize = static_cast<int32_t>(record[records::classdef::kDataSize]);
    cls->flags = record[records::classdef::kFlags];
    cls->constructor = pointerAt<void(ObjectHeader*)>(record, records::classdef::kConstructor);
    cls->destructor = pointerAt<void(ObjectHeader*)>(record, records::classdef::kDestructor);
    forEachRecord(pointerAt<Word>(record, records::classdef::kProperties),
                  record[records::classdef::kPropertyCount], records::property::kWords,
                  [&](const Word* p) { cls->properties.push_back(readProperty(p)); });
    forEachRecord(pointerAt<Word>(record, records::classdef::kMethods),
                  record[records::classdef::kMethodCount], records::method::kWords,
                  [&](const Word* m) { cls->methods.push_back(readMethod(m, true)); });
    forEachRecord(pointerAt<Word>(record, records::classdef::kSharedMethods),
                  record[records::classdef::kSharedMethodCount], records::method::kWords,
                  [&](const Word* m) { cls->sharedMethods.push_back(readMethod(m, false)); });
    forEachRecord(pointerAt<Word>(record, records::classdef::kEvents),
                  record[records::classdef::kEventCount], records::event::kWords,
                  [&](const Word* e) {
                    const char* declaration = textAt(e, records::event::kDeclaration);
                    if (!declaration) throw DeclarationError("an event record has no declaration");
                    // Each event is allocated separately so that its address holds when the vector
                    // grows; that address is later written into the plugin's record.
                    auto event = std::make_unique<EventInfo>();
                    event->decl = parseDeclaration(declaration);
                    cls->events.push_back(std::move(event));
                  });
    forEachRecord(pointerAt<Word>(record, records::classdef::kConstants),
                  record[records::classdef::kConstantCount], records::constant::kWords,
                  [&](const Word* c) {
                    const char* declaration = textAt(c, records::constant::kDeclaration);
                    if (!declaration)
                      throw DeclarationError("a constant record has no declaration");
                    cls->constants.push_back(parseConstant(declaration));
                  });
    // Counted before the class is moved into adoptClass, after which cls is empty.
    cls->propertyRecords = static_cast<int>(cls->properties.size());
    cls->methodRecords = static_cast<int>(cls->methods.size());

    // Ownership moves to the runtime here, so the steps below go through the returned pointer.
    ClassInfo* registered = adoptClass(std::move(cls), true);
    // The host's part of the records: where the data block lies in each object,
    // and which event each system-use word stands for.
    record[records::classdef::kBlockOffset] = kBlockOffset;
    Word* events = pointerAt<Word>(record, records::classdef::kEvents);
    // Events were appended one per record in table order, so index i names the same event in both.
    // The plugin keeps these addresses in its records, so the EventInfo objects must outlive its
    // use of them.
    for (size_t i = 0; i < registered->events.size(); ++i) {
      registered->events[i]->owner = registered;
      events[i * records::event::kWords + records::event::kSystemUse] =
          static_cast<Word>(reinterpret_cast<uintptr_t>(registered->events[i].get()));
    }
  } catch (const std::exception& error) {
    // The name may be what was missing, so it is checked again before being put into the message.
    problems_.push_back("class " + std::string(name ? name : "(unnamed)") + ": " + error.what());
  }
}

// A bad record costs just this one method; globals registered earlier stay in place, and the
// problem is kept for takeRegistrationProblems.
void RuntimeCore::registerGlobalMethod(Word* record) {
  if (!record) return;
  try {
    globals_.push_back(readMethod(record, false));
  } catch (const std::exception& error) {
    problems_.push_back(std::string("global method: ") + error.what());
  }
}

// Swapping empties the runtime's list, so a later call reports just the problems that came after
// this one.
std::vector<std::string> RuntimeCore::takeRegistrationProblems() {
  std::vector<std::string> problems;
  problems.swap(problems_);
  return problems;
}

}  // namespace host
