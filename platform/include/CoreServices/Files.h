// File Manager subset: references to files and folders of the file system.
//
// An FSRef names an existing item. An FSSpec names an item by volume, parent
// directory and leaf name, and the item need not exist yet (its parent must).
// Volume reference numbers stand for devices, directory IDs for directories;
// the root directory "/" has ID 2 (fsRtDirID) and its own spec is
// {vRefNum, fsRtParID, ""}. Both numbers stay valid for the life of the
// process.
//
// An FSSpec name holds at most 63 MacRoman bytes, with a POSIX ':' shown as
// '/' (the HFS convention). A leaf that does not fit (too long, or with
// characters that MacRoman lacks) gets a short unique name of the form
// "<start>#<hex>.<ext>", which every function here resolves back to the real
// leaf; FSGetCatalogInfo's outName always gives the real leaf in UTF-16.
//
// Conversions:
//   path   -> FSRef   FSPathMakeRef                FSRef  -> path   FSRefMakePath
//   FSSpec -> FSRef   FSpMakeFSRef                 FSRef  -> FSSpec FSGetCatalogInfo
//   (volume, dir, name) -> FSSpec   FSMakeFSSpec
// and two additions of this platform, with no published equivalent, for
// specs of items that do not exist yet:
//   path   -> FSSpec  FSPathMakeFSSpec             FSSpec -> path   FSSpecMakePath
// Paths are zero-terminated UTF-8 byte strings.
#pragma once

#include <stddef.h>

#include <MacTypes.h>

#if defined(__cplusplus)
extern "C" {
#endif

typedef SInt16 FSVolumeRefNum;

enum {
  fsRtParID = 1,  // the parent of a volume's root directory
  fsRtDirID = 2   // a volume's root directory
};

#pragma pack(push, 2)

struct FSRef {
  UInt8 hidden[80];
};
typedef struct FSRef FSRef;
typedef FSRef* FSRefPtr;

struct FSSpec {
  FSVolumeRefNum vRefNum;
  SInt32 parID;  // the directory that holds the item
  Str63 name;    // the leaf name, length-prefixed MacRoman
};
typedef struct FSSpec FSSpec;
typedef FSSpec* FSSpecPtr;

struct HFSUniStr255 {
  UInt16 length;  // in UTF-16 units
  UniChar unicode[255];
};
typedef struct HFSUniStr255 HFSUniStr255;

#pragma pack(pop)

static_assert(sizeof(FSRef) == 80, "FSRef is 80 opaque bytes");
static_assert(sizeof(FSSpec) == 70, "FSSpec is 70 bytes");
static_assert(offsetof(FSSpec, parID) == 2, "FSSpec.parID");
static_assert(offsetof(FSSpec, name) == 6, "FSSpec.name");
static_assert(sizeof(HFSUniStr255) == 512, "HFSUniStr255 is 512 bytes");

// Catalogue information is not kept by this platform: FSGetCatalogInfo takes
// only kFSCatInfoNone.
typedef UInt32 FSCatalogInfoBitmap;
enum { kFSCatInfoNone = 0 };
typedef struct FSCatalogInfo FSCatalogInfo;

// The reference of an existing item (symbolic links are followed);
// *isDirectory may be NULL. fnfErr when the item does not exist.
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);

// The item's absolute path. paramErr when it does not fit in maxPathSize bytes
// with its terminator, fnfErr when the item is gone, errFSBadFSRef for bytes
// that are not a reference made here.
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);

// The spec of fileName (a leaf name, no partial path) in directory dirID of
// the volume, or of that directory itself when fileName is NULL or empty.
// noErr when the item exists; fnfErr when it does not, with *spec filled all
// the same; dirNFErr / nsvErr for an unknown directory / volume.
OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec);

// The reference of the item a spec names; fnfErr when it does not exist.
OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef);

// Of the item's catalogue information, only what needs no catalogue: its real
// leaf name, its spec and its parent's reference (each may be NULL). whichInfo
// must be kFSCatInfoNone (else paramErr); catalogInfo is not written. The
// root directory has no parent: its parentRef is then zero-filled.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);

// Platform addition: the FSSpec of a path whose parent directory exists. noErr
// when the item exists (then *isDirectory, which may be NULL, says whether it
// is a directory); fnfErr when only its parent does, with *spec filled.
OSStatus FSPathMakeFSSpec(const UInt8* path, FSSpec* spec, Boolean* isDirectory);

// Platform addition: the absolute path a spec names, whether or not the item
// exists. paramErr when it does not fit in maxPathSize bytes with its
// terminator; dirNFErr / nsvErr for an unknown directory / volume.
OSStatus FSSpecMakePath(const FSSpec* spec, UInt8* path, UInt32 maxPathSize);

#if defined(__cplusplus)
}
#endif
