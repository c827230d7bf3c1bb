// The plugin through the host runtime, driven as a program would drive it but
// with members and values chosen by the input: objects of every registered
// class, properties written with values of any kind (Handle included: live,
// stale and arbitrary handles), methods, computed, shared and global methods
// called with arbitrary arguments (strings in any encoding, numbers such as
// NaN, huge and negative ones, nil objects, memory blocks), event handlers.
// A mistake of the program is a HostError and what the plugin refuses is a
// status in Lasterror or a HostException; a write that fails leaves the
// property as it was, and after each input every object is released and the
// runtime's and the platform's live counts are back where they started.
#include <host/graphics.h>
#include <host/host.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_input.h"

namespace {

using host::Declaration;
using host::Object;
using host::TypeKind;
using host::TypeRef;
using host::Value;

void check(bool condition) {
  if (!condition) std::abort();
}

struct ClassEntry {
  std::string name;
  host::ClassMembers members;
  bool hasLasterror = false;
  bool wrapsHandle = false;  // Handle and Release: disposes of Handle when Release is true
};

// The runtime with the plugin loaded, what it registered, and a few things a
// program would have at hand: real font IDs, font files, a drawing surface.
struct Program {
  host::Runtime runtime;
  std::vector<ClassEntry> classes;
  std::vector<Declaration> globals;
  std::vector<int32_t> fontIDs;
  std::unique_ptr<host::Graphics> picture;
  uint32_t platformLiveAtStart = 0;

  Program() {
    runtime.loadBundle(FONTSERVICES_BUNDLE_PATH);
    runtime.loadBundle(COMPANION_BUNDLE_PATH);
    for (const host::ClassSummary& summary : runtime.classes()) {
      ClassEntry entry{summary.name, runtime.members(summary.name)};
      int wrapperFields = 0;
      for (const host::PropertyDeclaration& p : entry.members.properties) {
        if (p.name == "Lasterror") entry.hasLasterror = true;
        if (p.name == "Handle" || p.name == "Release") ++wrapperFields;
      }
      entry.wrapsHandle = wrapperFields == 2;
      classes.push_back(std::move(entry));
    }
    for (const std::string& text : runtime.globalDeclarations()) {
      globals.push_back(host::parseDeclaration(text));
    }
    for (const char* name : {"DejaVu Sans", "DejaVu Sans Bold", "FreeSerif"}) {
      fontIDs.push_back(
          runtime.callGlobal("ATSUFindFontFromNameVXN", {name, 4, 1, 0, 0}).asInteger());
    }
    picture = std::make_unique<host::Graphics>(host::GraphicsFormat::Png, "", 64, 32);
    // The plugin loads the framework bundle once, for the Font Manager
    // functions it finds late, and keeps it.
    runtime.callGlobal("ATSFontFamilyFindFromNameVXN", {"DejaVu Sans"})
        .asObject()
        .call("Font", {0});
    platformLiveAtStart = PlatformLiveObjectCount(nullptr);
  }
};

Program& theProgram() {
  static Program* const instance = new Program;  // lives as long as the fuzzer
  return *instance;
}

const char* const kFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/freefont/FreeSerif.otf",
    "/usr/share/fonts/truetype/dejavu",
    "/nonexistent/font.ttf",
};

const char* const kTexts[] = {"Hello, world", "DejaVu Sans", "FreeSerif",
                              "a\xCC\x81 \xD7\xA9\xD7\x9C",
                              "ffi\t\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7 \xF0\x9F\x98\x80"};

const uint32_t kEncodings[] = {host::encoding::kUTF8,  host::encoding::kUTF16,
                               host::encoding::kUTF32, host::encoding::kMacRoman,
                               host::encoding::kASCII, host::encoding::kUnknown,
                               0xA01 /* Shift-JIS */,  0x10000100 /* UTF-16BE */};

// What one input has made: its objects, the handles of the ones it let go,
// every handle its wrapper objects held, the fonts it activated.
struct Session {
  Session(Program& p, FuzzInput& input) : program(p), in(input) {}

  Program& program;
  FuzzInput& in;
  std::vector<Object> objects;
  std::vector<int32_t> staleHandles;
  std::map<std::string, std::set<int32_t>> heldHandles;  // by class
  std::vector<int32_t> activations;
  std::deque<int32_t> integerSlots;  // byref arguments; a deque keeps them in place
  std::deque<double> doubleSlots;

  // Every object made or handed out stays here until the input lets it go, so
  // that the references it holds are seen.
  void keep(const Object& object) {
    if (!object.isNil()) objects.push_back(object);
  }

  const ClassEntry* entryOf(const Object& object) const {
    for (const ClassEntry& entry : program.classes) {
      if (entry.name == object.className()) return &entry;
    }
    return nullptr;
  }

  // A Handle property's value, or 0; it is the plugin's own reference.
  int32_t handleOf(const Object& object) {
    try {
      return object.get("Handle").asInteger();
    } catch (const host::HostError&) {
      return 0;
    }
  }

  // Ownership is the program's to decide (Handle and Release are its to
  // write), so the handles its objects held are noted, to be disposed of at
  // the end as a careful program would.
  void noteHeldHandles() {
    for (const Object& object : objects) {
      const ClassEntry* entry = entryOf(object);
      if (entry == nullptr || !entry->wrapsHandle) continue;
      if (const int32_t handle = handleOf(object)) heldHandles[entry->name].insert(handle);
    }
  }

  void letGo(size_t at) {
    if (const int32_t handle = handleOf(objects[at])) staleHandles.push_back(handle);
    objects.erase(objects.begin() + static_cast<long>(at));
  }

  int32_t integer() {
    switch (in.pick(10)) {
      case 0:
        return static_cast<int32_t>(in.word());
      case 1:
        return program.fontIDs[in.pick(program.fontIDs.size())];
      case 2:
        return objects.empty() ? 0 : handleOf(objects[in.pick(objects.size())]);
      case 3:
        return staleHandles.empty() ? -1 : staleHandles[in.pick(staleHandles.size())];
      case 4:
        return program.picture->handle();
      case 5: {
        const int32_t limits[] = {0,
                                  -1,
                                  1,
                                  std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max(),
                                  0x7FFF,
                                  0x10000,
                                  1 << 30};
        return limits[in.pick(std::size(limits))];
      }
      default:
        return static_cast<int32_t>(in.byte()) - 32;
    }
  }

  double number() {
    switch (in.pick(8)) {
      case 0: {
        const uint64_t bits = static_cast<uint64_t>(in.word()) << 32 | in.word();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      case 1: {
        const double specials[] = {std::nan(""), INFINITY,    -INFINITY, -0.0,    1e300,  -1e300,
                                   5e-324,       32767.99998, -32768.0,  65536.0, 4096.0, 1e-9};
        return specials[in.pick(std::size(specials))];
      }
      case 2:
        return static_cast<int32_t>(in.word()) / 65536.0;
      default:
        return (static_cast<int32_t>(in.byte()) - 64) / 4.0;
    }
  }

  host::String string() {
    const uint32_t encoding =
        in.pick(8) == 0 ? in.word() : kEncodings[in.pick(std::size(kEncodings))];
    if (in.pick(3) == 0) {
      return program.runtime.makeString(kTexts[in.pick(std::size(kTexts))], encoding);
    }
    return program.runtime.makeString(in.bytes(48), encoding);
  }

  Object memoryBlock() {
    if (in.pick(4) == 0) {
      // Sizes from -4 up, and now and then any size.
      const uint32_t size = in.count();
      return program.runtime.makeMemoryBlock(size < 40 ? static_cast<int32_t>(size) - 4
                                                       : static_cast<int32_t>(size));
    }
    // Words of handles and small numbers, as run lengths and style lists are.
    std::string bytes;
    for (size_t n = in.pick(9); n > 0; --n) {
      const int32_t word = in.pick(2) ? integer() : static_cast<int32_t>(in.count());
      bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    return program.runtime.makeMemoryBlock(bytes + in.bytes(6));
  }

  Object objectOf(const std::string& className) {
    std::vector<size_t> sameClass;
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].className() == className) sameClass.push_back(i);
    }
    const size_t how = in.pick(8);
    if (how == 0 || objects.empty()) return Object();
    if (how == 1) return objects[in.pick(objects.size())];  // of any class
    if (!sameClass.empty() && how < 7) return objects[sameClass[in.pick(sameClass.size())]];
    try {
      Object made = program.runtime.create(className);
      keep(made);
      return made;
    } catch (const host::HostError&) {
      return Object();
    }
  }

  Value valueOf(const TypeRef& declared) {
    // Now and then a value of another kind than declared, a program's mistake.
    const TypeRef type =
        in.pick(16) == 0 ? TypeRef{static_cast<TypeKind>(in.pick(10)), "", false} : declared;
    if (type.isArray) {
      std::vector<Object> elements;
      for (size_t n = in.pick(5); n > 0; --n) elements.push_back(objectOf(type.className));
      return Value(program.runtime.makeArray(elements));
    }
    switch (type.kind) {
      case TypeKind::Integer:
        return Value(integer());
      case TypeKind::Boolean:
        return Value(in.pick(2) == 1);
      case TypeKind::Double:
        return Value(number());
      case TypeKind::Single:
        return Value(static_cast<float>(number()));
      case TypeKind::Color:
        return Value(host::Color{in.word()});
      case TypeKind::String:
        return in.pick(10) == 0 ? Value(host::String()) : Value(string());
      case TypeKind::MemoryBlock:
        return in.pick(8) == 0 ? Value(Object()) : Value(memoryBlock());
      case TypeKind::FolderItem:
        return in.pick(8) == 0
                   ? Value(Object())
                   : Value(program.runtime.makeFolderItem(kFiles[in.pick(std::size(kFiles))]));
      case TypeKind::Object:
        return Value(objectOf(type.className));
      default:
        return Value();
    }
  }

  std::vector<Value> argumentsFor(const Declaration& declaration) {
    std::vector<Value> args;
    size_t count = declaration.params.size();
    if (count > declaration.requiredParams() && in.pick(4) == 0)
      count = declaration.requiredParams();
    for (size_t i = 0; i < count; ++i) {
      const host::Parameter& parameter = declaration.params[i];
      if (!parameter.byRef) {
        args.push_back(valueOf(parameter.type));
      } else if (parameter.type.kind == TypeKind::Double) {
        args.push_back(Value::byRef(doubleSlots.emplace_back(number())));
      } else {
        args.push_back(Value::byRef(integerSlots.emplace_back(integer())));
      }
    }
    return args;
  }

  void keepResult(const Value& result) {
    if (std::holds_alternative<Object>(result.storage())) keep(result.asObject());
  }
};

// Scalars read back as they were; strings and objects are not compared.
bool sameScalar(const Value& a, const Value& b) {
  if (a.storage().index() != b.storage().index()) return false;
  if (std::holds_alternative<double>(a.storage())) {
    const double x = a.asDouble(), y = b.asDouble();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  if (std::holds_alternative<float>(a.storage())) {
    const float x = a.asSingle(), y = b.asSingle();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  if (std::holds_alternative<int32_t>(a.storage())) return a.asInteger() == b.asInteger();
  if (std::holds_alternative<bool>(a.storage())) return a.asBoolean() == b.asBoolean();
  if (std::holds_alternative<host::Color>(a.storage())) return a.asColor() == b.asColor();
  return true;
}

bool isScalar(const TypeRef& type) {
  return !type.isArray && (type.kind == TypeKind::Integer || type.kind == TypeKind::Boolean ||
                           type.kind == TypeKind::Double || type.kind == TypeKind::Single ||
                           type.kind == TypeKind::Color);
}

// Writes a property; when the write is refused, by an exception or a status,
// a scalar property reads as it did before.
void writeProperty(Session& s, Object& object, const ClassEntry& entry, const std::string& name,
                   const TypeRef& type, const std::vector<Value>& args, bool readable) {
  const Value value = s.valueOf(type);
  Value before;
  bool compare = readable && entry.hasLasterror && isScalar(type) && name != "Lasterror";
  if (compare) {
    try {
      before = object.get(name, args);
    } catch (const std::runtime_error&) {
      compare = false;
    }
  }
  bool refused = false;
  try {
    if (entry.hasLasterror) object.set("Lasterror", 0);
    object.set(name, value, args);
    refused = entry.hasLasterror && object.get("Lasterror").asInteger() != 0;
  } catch (const host::HostError&) {
    refused = true;
  } catch (const host::HostException&) {
    refused = true;
  }
  if (compare && refused) check(sameScalar(before, object.get(name, args)));
}

Value attachedHandlerResult(const TypeRef& result, int32_t answer) {
  switch (result.kind) {
    case TypeKind::Integer:
      return Value(answer);
    case TypeKind::Boolean:
      return Value(answer != 0);
    default:
      return Value();
  }
}

void step(Session& s) {
  FuzzInput& in = s.in;
  const std::vector<ClassEntry>& classes = s.program.classes;
  const size_t action = in.pick(12);
  if (action == 0 || s.objects.empty()) {
    s.keep(s.program.runtime.create(classes[in.pick(classes.size())].name));
    return;
  }
  if (action == 1) {
    s.letGo(in.pick(s.objects.size()));
    return;
  }
  if (action == 2) {
    const Declaration& global = s.program.globals[in.pick(s.program.globals.size())];
    const size_t slotsBefore = s.integerSlots.size();
    const std::vector<Value> args = s.argumentsFor(global);
    // An activation hands its container out in its byref FontHandle, also
    // when it fails; the program deactivates it before it quits.
    const bool activates = global.name.find("Activate") != std::string::npos;
    auto noteContainers = [&] {
      if (!activates) return;
      s.activations.insert(s.activations.end(), s.integerSlots.begin() + slotsBefore,
                           s.integerSlots.end());
    };
    try {
      s.keepResult(s.program.runtime.callGlobal(global.name, args));
    } catch (const host::HostException&) {
      noteContainers();
      throw;
    }
    noteContainers();
    return;
  }
  Object object = s.objects[in.pick(s.objects.size())];
  const ClassEntry* entry = s.entryOf(object);
  if (entry == nullptr) return;  // a memory block, folder item or array
  const host::ClassMembers& members = entry->members;
  switch (action) {
    case 3:
    case 4: {
      if (members.properties.empty()) return;
      const host::PropertyDeclaration& p = members.properties[in.pick(members.properties.size())];
      if (p.writable && (action == 3 || !p.readable)) {
        writeProperty(s, object, *entry, p.name, p.type, {}, p.readable);
      } else if (p.readable) {
        s.keepResult(object.get(p.name));
      }
      return;
    }
    case 5:
    case 6: {
      if (members.computedProperties.empty()) return;
      const Declaration& p = members.computedProperties[in.pick(members.computedProperties.size())];
      const std::vector<Value> args = s.argumentsFor(p);
      if (action == 5) {
        writeProperty(s, object, *entry, p.name, p.result, args, true);
      } else {
        s.keepResult(object.get(p.name, args));
      }
      return;
    }
    case 7: {
      if (members.sharedMethods.empty()) return;
      const Declaration& m = members.sharedMethods[in.pick(members.sharedMethods.size())];
      s.keepResult(s.program.runtime.callShared(entry->name, m.name, s.argumentsFor(m)));
      return;
    }
    case 8: {
      if (members.events.empty()) return;
      const Declaration& event = members.events[in.pick(members.events.size())];
      const Value answer = attachedHandlerResult(event.result, static_cast<int32_t>(in.byte() % 3));
      object.on(event.name, [answer](Object&, const std::vector<Value>&) { return answer; });
      return;
    }
    default: {
      if (members.methods.empty()) return;
      const Declaration& m = members.methods[in.pick(members.methods.size())];
      s.keepResult(object.call(m.name, s.argumentsFor(m)));
      return;
    }
  }
}

// The font-services reference a wrapper object disposes of when Release is
// true, released directly: an object of these classes cannot take on another
// reference without first making one of its own.
void releaseReference(const std::string& className, int32_t handle) {
  const auto reference = static_cast<uintptr_t>(static_cast<uint32_t>(handle));
  if (className == "ATSUStyleVXN") {
    ATSUDisposeStyle(reinterpret_cast<ATSUStyle>(reference));
  } else if (className == "ATSUTextLayoutVXN") {
    ATSUDisposeTextLayout(reinterpret_cast<ATSUTextLayout>(reference));
  } else if (className == "ATSFontIteratorVXN") {
    auto iterator = reinterpret_cast<ATSFontIterator>(reference);
    ATSFontIteratorRelease(&iterator);
  } else if (className == "ATSFontFamilyIteratorVXN") {
    auto iterator = reinterpret_cast<ATSFontFamilyIterator>(reference);
    ATSFontFamilyIteratorRelease(&iterator);
  } else if (className == "ATSFontNotificationVXN") {
    ATSFontNotificationUnsubscribe(reinterpret_cast<ATSFontNotificationRef>(reference));
  }
}

// What a careful program does before it quits: deactivates the fonts it
// activated, lets go of every object, and disposes of every reference that
// its objects held (the ones already disposed of are refused).
void finish(Session& s) {
  for (int32_t container : s.activations) {
    try {
      s.program.runtime.callGlobal("ATSFontDeactivateVXN", {container, 0});
    } catch (const std::runtime_error&) {
    }
  }
  s.objects.clear();
  for (const auto& [className, handles] : s.heldHandles) {
    for (int32_t handle : handles) releaseReference(className, handle);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Program& program = theProgram();
  FuzzInput in(data, size);
  {
    Session session(program, in);
    for (int steps = 0; steps < 48 && !in.empty(); ++steps) {
      try {
        step(session);
      } catch (const host::HostError&) {
        // The program's mistake: a wrong kind of value, an unknown member.
      } catch (const host::HostException&) {
        // What the plugin refused.
      }
      session.noteHeldHandles();
    }
    finish(session);
  }
  PlatformResetTestControls();
  const host::LiveCounts live = program.runtime.live();
  if (!(live == host::LiveCounts{}) ||
      PlatformLiveObjectCount(nullptr) != program.platformLiveAtStart) {
    std::fprintf(stderr, "left alive: %d objects, %d strings, %d memory blocks, %d string data;",
                 live.objects, live.strings, live.memoryBlocks, live.stringData);
    for (const char* kind : {"ATSU", "ATSFont", "CF", "CG"}) {
      std::fprintf(stderr, " %s %u", kind, PlatformLiveObjectCount(kind));
    }
    std::fprintf(stderr, " (platform %u at start)\n", program.platformLiveAtStart);
    std::abort();
  }
  return 0;
}
