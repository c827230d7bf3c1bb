// Scalar types of the platform's C interfaces, with their i386 sizes.
#pragma once

#include <stdint.h>
#if !defined(__cplusplus)
#include <assert.h>  // static_assert in C
#endif

typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef int64_t SInt64;
typedef uint64_t UInt64;
typedef float Float32;
typedef double Float64;

typedef SInt8 SignedByte;
typedef UInt8 Byte;

typedef unsigned char Boolean;

typedef SInt32 OSStatus;
typedef SInt16 OSErr;

typedef SInt32 Fixed;  // 16.16: 1.0 is 0x00010000
typedef SInt32 Fract;  // 2.30: 1.0 is 0x40000000

typedef UInt16 UniChar;  // one UTF-16 code unit
typedef UniChar* UniCharArrayPtr;
typedef const UniChar* ConstUniCharArrayPtr;
typedef UInt32 UniCharCount;        // lengths in UTF-16 units
typedef UInt32 UniCharArrayOffset;  // offsets in UTF-16 units
typedef UInt32 UTF32Char;
typedef UInt16 UTF16Char;
typedef UInt8 UTF8Char;

typedef UInt32 ItemCount;
typedef UInt32 ByteCount;
typedef UInt32 ByteOffset;
typedef UInt32 OptionBits;

typedef UInt32 URefCon;  // an application's reference constant, pointer-sized
typedef SInt32 SRefCon;

typedef char* Ptr;
typedef Ptr* Handle;
typedef void* LogicalAddress;
typedef const void* ConstLogicalAddress;

// Pascal strings: the length in the first byte, then the characters.
typedef unsigned char Str255[256];
typedef unsigned char Str63[64];
typedef unsigned char Str32[33];
typedef unsigned char Str31[32];
typedef unsigned char Str27[28];
typedef unsigned char Str15[16];
typedef unsigned char* StringPtr;
typedef StringPtr* StringHandle;
typedef const unsigned char* ConstStringPtr;
typedef const unsigned char* ConstStr255Param;
typedef const unsigned char* ConstStr63Param;
typedef const unsigned char* ConstStr31Param;

// QuickDraw text face: a set of the face bits (bold, italic, ...).
typedef unsigned char Style;
typedef SInt16 StyleParameter;

typedef UInt32 FourCharCode;  // first character in the high byte
typedef FourCharCode OSType;

enum { kNilOptions = 0 };

// General result codes. The services of every framework return them, so they
// live here rather than with any one of them.
enum {
  noErr = 0,
  unimpErr = -4,
  nsvErr = -35,
  ioErr = -36,
  bdNamErr = -37,
  eofErr = -39,
  fnfErr = -43,
  fBsyErr = -47,
  dupFNErr = -48,
  paramErr = -50,
  permErr = -54,
  memFullErr = -108,
  nilHandleErr = -109,
  memWZErr = -111,
  dirNFErr = -120,
  userCanceledErr = -128,
  resNotFound = -192,
  errFSBadFSRef = -1401
};

static_assert(sizeof(UInt8) == 1 && sizeof(SInt8) == 1, "8-bit integers");
static_assert(sizeof(UInt16) == 2 && sizeof(SInt16) == 2, "16-bit integers");
static_assert(sizeof(UInt32) == 4 && sizeof(SInt32) == 4, "32-bit integers");
static_assert(sizeof(SInt64) == 8 && sizeof(UInt64) == 8, "64-bit integers");
static_assert(sizeof(Float32) == 4 && sizeof(Float64) == 8, "floating-point sizes");
static_assert(sizeof(Boolean) == 1, "Boolean is one byte");
static_assert(sizeof(OSStatus) == 4 && sizeof(OSErr) == 2, "result codes");
static_assert(sizeof(Fixed) == 4 && sizeof(Fract) == 4, "fixed-point numbers");
static_assert(sizeof(UniChar) == 2, "UniChar is a UTF-16 unit");
static_assert(sizeof(ItemCount) == 4 && sizeof(ByteCount) == 4 && sizeof(ByteOffset) == 4 &&
                  sizeof(OptionBits) == 4,
              "counts, offsets and option bits");
static_assert(sizeof(UniCharCount) == 4 && sizeof(UniCharArrayOffset) == 4,
              "text offsets and lengths");
static_assert(sizeof(URefCon) == sizeof(void*), "a reference constant holds a pointer");
static_assert(sizeof(Ptr) == 4 && sizeof(Handle) == 4, "32-bit pointers");
static_assert(sizeof(Str255) == 256 && sizeof(Str63) == 64 && sizeof(Str31) == 32,
              "Pascal strings hold a length byte");
static_assert(sizeof(Style) == 1, "a QuickDraw face is one byte");
static_assert(sizeof(OSType) == 4, "four-character codes");

// Script Manager codes of a script, a language and a region.
typedef SInt16 ScriptCode;
typedef SInt16 LangCode;
typedef SInt16 RegionCode;
static_assert(sizeof(ScriptCode) == 2 && sizeof(LangCode) == 2 && sizeof(RegionCode) == 2,
              "script, language and region codes");
