// Folder Manager subset: the standard folders of a domain.
//
// Where the folders are here: frameworks ('fram') is the folder that holds
// this platform's ApplicationServices.framework; the user domain lives under
// $HOME and the XDG base directories; the temporary folder is $TMPDIR or /tmp.
// The disk selectors (kOnSystemDisk, kOnAppropriateDisk) answer the system
// folder for system kinds (frameworks, fonts, applications, libraries) and the
// user's folder for per-user kinds (preferences, caches, desktop, ...).
#pragma once

#include <CoreServices/Files.h>
#include <MacTypes.h>

#if defined(__cplusplus)
extern "C" {
#endif

enum {
  kOnSystemDisk = -32768,
  kOnAppropriateDisk = -32767,
  kSystemDomain = -32766,
  kLocalDomain = -32765,
  kNetworkDomain = -32764,
  kUserDomain = -32763,
  kClassicDomain = -32762,
  kLastDomainConstant = -32760
};

enum { kCreateFolder = 1, kDontCreateFolder = 0 };

// Folder types: four-character codes, first character in the high byte.
enum {
  kFrameworksFolderType = 0x6672616D,          // 'fram'
  kPrivateFrameworksFolderType = 0x7066726D,   // 'pfrm'
  kFontsFolderType = 0x666F6E74,               // 'font'
  kPreferencesFolderType = 0x70726566,         // 'pref'
  kTemporaryFolderType = 0x74656D70,           // 'temp'
  kDesktopFolderType = 0x6465736B,             // 'desk'
  kTrashFolderType = 0x74727368,               // 'trsh'
  kApplicationsFolderType = 0x61707073,        // 'apps'
  kApplicationSupportFolderType = 0x61737570,  // 'asup'
  kDomainLibraryFolderType = 0x646C6962,       // 'dlib'
  kCurrentUserFolderType = 0x63757372,         // 'cusr'
  kCachedDataFolderType = 0x63616368           // 'cach'
};

// The folder of the type in the domain. fnfErr when the domain has no such
// folder, or it is missing and createFolder is kDontCreateFolder; nsvErr for a
// domain that is not one of the constants above; paramErr for a NULL foundRef.
OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder,
                   FSRef* foundRef);

#if defined(__cplusplus)
}
#endif
