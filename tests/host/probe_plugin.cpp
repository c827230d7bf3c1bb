/*
 * Tables of 32-bit words here describe one class and a few global functions to a host, and the
 * functions they point to do the work. PluginMain keeps the resolver it is given, completes the
 * event records, then registers the class and after it the globals. From then on the host enters
 * through the addresses in the tables, and the functions call back through entry points they look
 * up by name. Each object carries its state in a data block at a fixed distance from its address,
 * while the event records and the two counters are shared by all objects.
 */
#include "probe_plugin.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace probe {

// Runs on for the life of the process, since nothing here resets it: a test that starts another
// runtime has to compare differences.
std::atomic<int> constructed{0};
std::atomic<int> destructed{0};

namespace {

using Word = uint32_t;
using Ref = void*;
using Resolver = void* (*)(const char*);

// Has to be set before anything calls entry(), which uses it unchecked; PluginMain does so first.
Resolver gResolver = nullptr;

// The name is looked up on each call and nothing is cached, so a later PluginMain with another
// resolver takes effect at once. The cast hides a wrong Fn, which therefore has to match the entry
// point exactly.
template <typename Fn>
Fn entry(const char* name) {
  return reinterpret_cast<Fn>(gResolver(name));
}

// Loses nothing as long as pointers have 4 bytes, which the size check on ProbeData enforces.
Word word(const void* p) {
  return static_cast<Word>(reinterpret_cast<uintptr_t>(p));
}
// Fills an accessor slot of a property row when there is no function to call and the field lies at
// the row's offset.
constexpr Word kDirect = 0xFFFFFFFFu;

// The data block of a Probe object.
struct ProbeData {
  int32_t count;     // 0
  uint8_t flag;      // 4
  uint8_t pad[3];    //
  float ratio;       // 8
  uint32_t tint;     // 12
  Ref label;         // 16 string
  Ref peer;          // 20 Probe
  double scale;      // 24
  int32_t cells[2];  // 32
};
// With 8-byte pointers peer would move to 24, scale to 32 and cells to 40, and the size would be
// 48. Only the total is checked, so the offsets in the properties table must be kept in step by
// hand.
static_assert(sizeof(ProbeData) == 40, "fields at fixed offsets");

ProbeData* data(Ref object) {
  return reinterpret_cast<ProbeData*>(static_cast<char*>(object) + 24);
}

// Ping, Moved, then one Answer event per result kind; filled below, word 1 of
// each is the host's.
constexpr int kEventCount = 7;
// Event i has words 2i and 2i + 1: the declaration, then the value passed to GetEventInstance.
// Ping has 0 and 1, Moved 2 and 3, and answer kind 4 has 12 and 13.
Word eventRecords[2 * kEventCount];

void Constructor(Ref) {
  ++constructed;
}

void Destructor(Ref self) {
  ++destructed;
  ProbeData* d = data(self);
  // The object holds a reference to its label and its peer, and gives each up once; a field never
  // assigned is null and is passed over.
  if (d->label) entry<void (*)(Ref)>("REALUnlockString")(d->label);
  if (d->peer) entry<void (*)(Ref)>("REALUnlockObject")(d->peer);
  d->label = d->peer = nullptr;
}

int32_t AddInts(Ref, int32_t a, int32_t b) {
  return a + b;
}
uint8_t Negate(Ref, uint8_t b) {
  return b ? 0 : 1;
}
double Half(Ref, double d) {
  return d / 2;
}
float Twice(Ref, float s) {
  return s * 2;
}
// 0x112233 becomes 0x332211: 0x33 moves up 16 bits, 0x2200 stays and 0x11 comes down. Bits above
// the low 24 are dropped.
uint32_t SwapRedBlue(Ref, uint32_t c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

Ref Concat(Ref, Ref a, Ref b) {
  auto bytesOf = entry<const char* (*)(Ref)>("StringGetCString");
  // The length is read from the string object at byte 12, so zero bytes inside the text are kept.
  // A null string counts as empty.
  auto length = [](Ref s) {
    return s ? *reinterpret_cast<int32_t*>(static_cast<char*>(s) + 12) : 0;
  };
  std::string joined;
  if (a) joined.append(bytesOf(a), static_cast<size_t>(length(a)));
  if (b) joined.append(bytesOf(b), static_cast<size_t>(length(b)));
  Ref s = entry<Ref (*)(const char*, int32_t)>("REALBuildString")(
      joined.data(), static_cast<int32_t>(joined.size()));
  entry<void (*)(Ref, uint32_t)>("REALSetStringEncoding")(s, 0x08000100);
  return s;
}

void Divide(Ref, int32_t a, int32_t b, int32_t* quotient, double* exact) {
  *quotient = a / b;
  *exact = static_cast<double>(a) / b;
}

int32_t BlockSum(Ref, Ref block) {
  // A null block gives -1, which an empty one cannot: its sum is 0.
  if (!block) return -1;
  auto* bytes = static_cast<uint8_t*>(entry<void* (*)(Ref)>("memoryBlockGetPtr")(block));
  int32_t size = entry<int32_t (*)(Ref)>("REALMemoryBlockGetSize")(block);
  int32_t sum = 0;
  for (int32_t i = 0; i < size; ++i) sum += bytes[i];
  return sum;
}

int32_t CountItems(Ref, Ref items) {
  auto ubound = entry<int32_t (*)(Ref)>("RuntimeUBound");
  auto read = entry<Ref (*)(Ref, int32_t)>("RuntimeDirectReadObjectArray");
  int32_t total = 0;
  // The bound is the last index, not a count, so an array with bound -1 makes no pass.
  for (int32_t i = 0; i <= ubound(items); ++i) {
    Ref item = read(items, i);
    // The count has to be read before the unlock below, which may end the item's life.
    if (item) total += data(item)->count;
    entry<void (*)(Ref)>("REALUnlockObject")(item);
  }
  return total;
}

Ref MakeItems(Ref, int32_t n) {
  // Starts empty, with upper bound -1, and grows by one insert per pass. For n = 3 the items count
  // 0, 1 and 2, so CountItems on the result gives 3.
  Ref array = entry<Ref (*)(int32_t, int32_t)>("RuntimeArrayCreateSingleDimBoundedArray")(4, -1);
  auto insert =
      entry<void (*(*)(Ref))(Ref, int32_t, Ref)>("RuntimeArrayDirectGetInsertProc")(array);
  for (int32_t i = 0; i < n; ++i) {
    Ref item = entry<Ref (*)(const char*)>("PluginNewInstance")("Probe");
    data(item)->count = i;
    insert(array, i, item);
    entry<void (*)(Ref)>("REALUnlockObject")(item);
  }
  return array;
}

// Raises Ping(i, label) for i = 1..n and adds up what the handlers answer.
int32_t Fire(Ref self, int32_t n) {
  using Ping = int32_t (*)(Ref, int32_t, Ref);
  auto handlerOf = entry<void* (*)(Ref, Word)>("GetEventInstance");
  auto ping = reinterpret_cast<Ping>(handlerOf(self, eventRecords[1]));
  if (!ping) return -1;
  int32_t total = 0;
  // The label is read again for each event, so a handler that changes it affects the next one.
  for (int32_t i = 1; i <= n; ++i) total += ping(self, i, data(self)->label);
  return total;
}

double Touch(Ref self) {
  using Moved = void (*)(Ref, double, double);
  auto moved = reinterpret_cast<Moved>(
      entry<void* (*)(Ref, Word)>("GetEventInstance")(self, eventRecords[3]));
  if (moved) moved(self, 1.5, -2.25);
  return moved ? 1 : 0;
}

// Raises the Answer event of one result kind (0 integer, 1 boolean, 2 double,
// 3 single, 4 colour) and widens what the handler answered to a double.
double Ask(Ref self, int32_t kind) {
  // Kind 3 uses word 2 * (2 + 3) + 1 = 11. A kind outside 0 to 4 must not index the records, and
  // ends like an event without a handler, in -1.
  void* handler =
      kind >= 0 && kind < kEventCount - 2
          ? entry<void* (*)(Ref, Word)>("GetEventInstance")(self, eventRecords[2 * (2 + kind) + 1])
          : nullptr;
  if (!handler) return -1;
  // Each kind needs a call through its own return type, because integers, bytes and floating-point
  // results come back differently. The default is kind 4 alone.
  switch (kind) {
    case 0:
      return reinterpret_cast<int32_t (*)(Ref)>(handler)(self);
    case 1:
      return reinterpret_cast<uint8_t (*)(Ref)>(handler)(self);
    case 2:
      return reinterpret_cast<double (*)(Ref)>(handler)(self);
    case 3:
      return reinterpret_cast<float (*)(Ref)>(handler)(self);
    default:
      return reinterpret_cast<uint32_t (*)(Ref)>(handler)(self);
  }
}

void Fail(Ref, Ref message, Ref className) {
  auto bytesOf = entry<const char* (*)(Ref)>("StringGetCString");
  Ref exception = entry<Ref (*)(const char*)>("PluginNewInstance")(className ? bytesOf(className)
                                                                             : "RuntimeException");
  entry<uint8_t (*)(Ref, const char*, Ref)>("REALSetPropValueString")(exception, "Message",
                                                                      message);
  entry<void (*)(Ref)>("RuntimeRaiseException")(exception);
  entry<void (*)(Ref)>("REALUnlockObject")(exception);
}

double GetScale(Ref self) {
  return data(self)->scale;
}
void SetScale(Ref self, double value) {
  data(self)->scale = value;
}
// Other indices read as -1 here and are ignored by SetCell, which keeps both inside the two cells.
int32_t GetCell(Ref self, int32_t index) {
  return index == 0 || index == 1 ? data(self)->cells[index] : -1;
}
void SetCell(Ref self, int32_t index, int32_t value) {
  if (index == 0 || index == 1) data(self)->cells[index] = value;
}
float GetDoubleRatio(Ref self, int32_t) {
  return data(self)->ratio * 2;
}
// Undoes what the getter does: setting 3 stores a ratio of 1.5, and GetDoubleRatio gives 3 again.
void SetDoubleRatio(Ref self, int32_t, float value) {
  data(self)->ratio = value / 2;
}

int32_t Triple(int32_t x) {
  return 3 * x;
}
int32_t GlobalSquare(int32_t x) {
  return x * x;
}

// A row holds name, type, getter, setter and offset in words 1, 2, 4, 5 and 6. ReadOnlyCount
// shares offset 0 with Count but has no setter.
Word properties[][10] = {
    {0, word("Count"), word("Integer"), 0, kDirect, kDirect, 0, 0, 0, 0},
    {0, word("Flag"), word("Boolean"), 0, kDirect, kDirect, 4, 0, 0, 0},
    {0, word("Ratio"), word("single"), 0, kDirect, kDirect, 8, 0, 0, 0},
    {0, word("Tint"), word("Color"), 0, kDirect, kDirect, 12, 0, 0, 0},
    {0, word("Label"), word("String"), 0, kDirect, kDirect, 16, 0, 0, 0},
    {0, word("Peer"), word("Probe"), 0, kDirect, kDirect, 20, 0, 0, 0},
    {0, word("Doubled"), word("single"), 0, word(reinterpret_cast<void*>(&GetDoubleRatio)),
     word(reinterpret_cast<void*>(&SetDoubleRatio)), 0, 0, 0, 0},
    {0, word("ReadOnlyCount"), word("integer"), 0, kDirect, 0, 0, 0, 0, 0},
};

#define FN(f) word(reinterpret_cast<void*>(&f))
// Each declaration has to agree with its C++ function, where byref parameters are pointers and the
// object comes first. A second function address is the setter.
Word methods[][4] = {
    {FN(AddInts), 0, word("AddInts(a as integer, b as integer = 100) as integer"), 0},
    {FN(Negate), 0, word("Negate(b as boolean) as boolean"), 0},
    {FN(Half), 0, word("Half(d as double) as double"), 0},
    {FN(Twice), 0, word("Twice(s as single) as single"), 0},
    {FN(SwapRedBlue), 0, word("SwapRedBlue(c as Color) as Color"), 0},
    {FN(Concat), 0, word("Concat(a as string, b as string) as string"), 0},
    {FN(Divide), 0,
     word("Divide(a as integer, b as integer, byref q as integer, byref r as double)"), 0},
    {FN(BlockSum), 0, word("BlockSum(m as memoryblock) as integer"), 0},
    {FN(CountItems), 0, word("CountItems(items() as Probe) as integer"), 0},
    {FN(MakeItems), 0, word("MakeItems(n as integer) as Probe()"), 0},
    {FN(Fire), 0, word("Fire(n as integer) as integer"), 0},
    {FN(Touch), 0, word("Touch as double"), 0},
    {FN(Ask), 0, word("Ask(kind as integer) as double"), 0},
    {FN(Fail), 0, word("Fail(message as string, className as string)"), 0},
    {FN(GetScale), FN(SetScale), word("Scale as double"), 0},
    {FN(GetCell), FN(SetCell), word("Cell(index as integer) as integer"), 0},
};

Word sharedMethods[][4] = {{FN(Triple), 0, word("Triple(x as integer) as integer"), 0}};
Word constants[][3] = {{word("kAnswer = 42"), 0, 0}, {word("kMask = &h10"), 0, 0}};
Word globals[][4] = {{FN(GlobalSquare), 0, word("ProbeSquare(x as integer) as integer"), 0},
                     {0, 0, word("ProbeMissing as integer"), 0}};

Word probeClass[25];

}  // namespace

void PluginMain(void* (*resolver)(const char*)) {
  gResolver = resolver;
  eventRecords[0] = word("Ping(n as integer, label as string) as integer");
  eventRecords[2] = word("Moved(x as double, y as double)");
  const char* answers[] = {"AnswerInteger as integer", "AnswerBoolean as boolean",
                           "AnswerDouble as double", "AnswerSingle as single",
                           "AnswerColor as Color"};
  for (int i = 0; i < kEventCount - 2; ++i) eventRecords[2 * (2 + i)] = word(answers[i]);
  // The 40 is the size of ProbeData, and the counts 2 and 1 for constants and shared methods are
  // written out, so new rows there need them raised.
  Word record[25] = {9,
                     word("Probe"),
                     0,
                     40,
                     0,
                     FN(Constructor),
                     FN(Destructor),
                     word(properties),
                     sizeof properties / sizeof properties[0],
                     word(methods),
                     sizeof methods / sizeof methods[0],
                     word(eventRecords),
                     kEventCount,
                     0,
                     0,
                     0,
                     0,
                     0,
                     word(constants),
                     2,
                     4,
                     0,
                     0,
                     word(sharedMethods),
                     1};
  // The host is given the static copy, as the local record ends with this function.
  std::memcpy(probeClass, record, sizeof record);
  entry<void (*)(Word*)>("PluginRegisterClass")(probeClass);
  for (auto& global : globals) entry<void (*)(Word*)>("PluginRegisterMethod")(global);
}

}  // namespace probe
