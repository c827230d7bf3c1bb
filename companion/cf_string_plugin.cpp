// A small plugin of the same family: the host class CFStringVXN, which wraps a
// CoreFoundation string. Other plugins fill its objects (the retained
// reference at offset 0 of the block, recognised by the tag at offset 8); a
// program reads the text through the read-only property Text.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Resolver = void* (*)(const char*);
using Object = void*;
using String = void*;

constexpr uint32_t kWrapperTag = 0x52424346;  // 'RBCF'
constexpr uint32_t kUTF8 = 0x08000100;
constexpr int kBlockOffset = 24;

struct CFStringBlock {
  CFTypeRef object;  // retained; owned by the host object
  uint32_t reserved;
  uint32_t tag;
};
static_assert(sizeof(CFStringBlock) == 12, "the tag lies at offset 8");

Resolver gResolver = nullptr;

template <typename Entry>
Entry HostEntry(const char* name) {
  return gResolver != nullptr ? reinterpret_cast<Entry>(gResolver(name)) : nullptr;
}

CFStringBlock* Block(Object object) {
  return reinterpret_cast<CFStringBlock*>(static_cast<char*>(object) + kBlockOffset);
}

void CFStringConstructor(Object self) {
  Block(self)->tag = kWrapperTag;
}

void CFStringDestructor(Object self) {
  CFStringBlock* block = Block(self);
  if (block->object != nullptr) CFRelease(block->object);
  block->object = nullptr;
}

// The wrapped text as a new UTF-8 host string; nil when nothing is wrapped.
String GetText(Object self, int32_t) {
  auto string = static_cast<CFStringRef>(Block(self)->object);
  if (string == nullptr) return nullptr;
  const CFIndex size =
      CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
  std::vector<char> utf8(static_cast<size_t>(size));
  if (!CFStringGetCString(string, utf8.data(), size, kCFStringEncodingUTF8)) return nullptr;
  auto build = HostEntry<String (*)(const char*, int32_t)>("REALBuildString");
  auto setEncoding = HostEntry<void (*)(String, uint32_t)>("REALSetStringEncoding");
  if (build == nullptr) return nullptr;
  String text = build(utf8.data(), static_cast<int32_t>(std::strlen(utf8.data())));
  if (text != nullptr && setEncoding != nullptr) setEncoding(text, kUTF8);
  return text;
}

uint32_t Word(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

uint32_t CFStringProperties[][10] = {
    {0, Word("Text"), Word("String"), 0, Word(reinterpret_cast<void*>(&GetText)), 0, 0, 0, 0, 0},
};

uint32_t CFStringClass[25] = {};

}  // namespace

extern "C" __attribute__((visibility("default"))) void REALPluginMain(Resolver resolver) {
  gResolver = resolver;
  if (auto version = HostEntry<void (*)(int32_t)>("RegisterPluginVersion")) version(9);
  const uint32_t record[25] = {9,
                               Word("CFStringVXN"),
                               0,
                               16,  // 12 bytes, rounded as the host wants
                               0,
                               Word(reinterpret_cast<void*>(&CFStringConstructor)),
                               Word(reinterpret_cast<void*>(&CFStringDestructor)),
                               Word(CFStringProperties),
                               1};
  std::memcpy(CFStringClass, record, sizeof record);
  if (auto registerClass = HostEntry<void (*)(uint32_t*)>("PluginRegisterClass")) {
    registerClass(CFStringClass);
  }
}
