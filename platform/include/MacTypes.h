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
typedef float Float32;

typedef unsigned char Boolean;

typedef SInt32 OSStatus;
typedef SInt16 OSErr;

typedef SInt32 Fixed;  // 16.16: 1.0 is 0x00010000
typedef SInt32 Fract;  // 2.30: 1.0 is 0x40000000

typedef UInt16 UniChar;  // one UTF-16 code unit

typedef UInt32 ItemCount;
typedef UInt32 ByteCount;
typedef UInt32 OptionBits;

typedef UInt32 FourCharCode;  // first character in the high byte
typedef FourCharCode OSType;

enum { noErr = 0 };

static_assert(sizeof(UInt8) == 1 && sizeof(SInt8) == 1, "8-bit integers");
static_assert(sizeof(UInt16) == 2 && sizeof(SInt16) == 2, "16-bit integers");
static_assert(sizeof(UInt32) == 4 && sizeof(SInt32) == 4, "32-bit integers");
static_assert(sizeof(Float32) == 4, "Float32 is single precision");
static_assert(sizeof(Boolean) == 1, "Boolean is one byte");
static_assert(sizeof(OSStatus) == 4 && sizeof(OSErr) == 2, "result codes");
static_assert(sizeof(Fixed) == 4 && sizeof(Fract) == 4, "fixed-point numbers");
static_assert(sizeof(UniChar) == 2, "UniChar is a UTF-16 unit");
static_assert(sizeof(ItemCount) == 4 && sizeof(ByteCount) == 4 && sizeof(OptionBits) == 4,
              "counts and option bits");
static_assert(sizeof(OSType) == 4, "four-character codes");
