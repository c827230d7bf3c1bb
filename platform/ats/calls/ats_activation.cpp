// Activating the fonts of a file, a folder or a font image, and deactivating
// them. Linux has no activation across processes: the global and the local
// context both activate for this process, and differ only in the iteration
// scopes that see the fonts.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "framework/allocation_failures.h"

#include "ats/catalogue_instance.h"
#include "ats/notification_center.h"

namespace {

using platform::ats::CatalogueChange;
using platform::ats::FontSource;
using platform::ats::NewContainer;
using platform::ats::NewFace;
using platform::ats::Origin;

constexpr size_t kMaxPath = 4096;

// Writes *origin only when it returns noErr, so a caller must stop on paramErr before using it.
OSStatus originOf(ATSFontContext context, Origin* origin) {
  switch (context) {
    case kATSFontContextUnspecified:
    case kATSFontContextLocal:
      *origin = Origin::Local;
      return noErr;
    case kATSFontContextGlobal:
      *origin = Origin::Global;
      return noErr;
    default:
      return paramErr;
  }
}

OSStatus checkArguments(ATSFontContext context, ATSFontFormat format, void* reserved,
                        ATSFontContainerRef* oContainer, Origin* origin) {
  // The null test has to come before the write to *oContainer. A call refused here leaves the
  // caller's variable as it was; from then on it reads as unspecified until an activation
  // succeeds, even when the context turns out to be unknown.
  if (oContainer == nullptr || reserved != nullptr || format != kATSFontFormatUnspecified) {
    return paramErr;
  }
  *oContainer = kATSFontContainerRefUnspecified;
  return originOf(context, origin);
}

// Call this straight after the call that failed, since another library call may overwrite errno.
OSStatus statusOfErrno() {
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
      return fnfErr;
    case EACCES:
      return permErr;
    default:
      return ioErr;
  }
}

// The font files of a folder in name order, with those of its subfolders
// when asked; names beginning with '.' are skipped, as fontconfig skips them.
void collectFiles(const std::string& folder, bool subfolders, std::vector<std::string>* files) {
  DIR* directory = opendir(folder.c_str());
  // A folder that cannot be opened contributes no files and does not end the walk. If nothing else
  // is found, activate reports the empty container.
  if (directory == nullptr) return;
  std::vector<std::string> entries;
  while (const dirent* entry = readdir(directory)) {
    // This also drops the entries "." and "..", without which the recursion would go back into the
    // same folder or climb out of it.
    if (entry->d_name[0] != '.') entries.push_back(folder + "/" + entry->d_name);
  }
  // Closed before any recursion, so only one directory stream is open at a time however deep the
  // folders go.
  closedir(directory);
  // readdir promises no order. After sorting, a subfolder's files stand where its own name sorts:
  // a.ttf, then b/z.ttf, then c.ttf.
  std::sort(entries.begin(), entries.end());
  for (const std::string& entry : entries) {
    struct stat status;
    // stat follows symbolic links, so a link to a font file or a folder counts as its target, and
    // a dangling link is skipped.
    if (stat(entry.c_str(), &status) != 0) continue;
    if (S_ISREG(status.st_mode)) files->push_back(entry);
    if (S_ISDIR(status.st_mode) && subfolders) collectFiles(entry, true, files);
  }
}

// The last step shared by activation from a path and from memory. *oContainer is written only once
// the catalogue has given a reference; on failure it keeps the unspecified value that
// checkArguments stored.
OSStatus activate(NewContainer container, ATSOptionFlags options, ATSFontContainerRef* oContainer) {
  // Data that FreeType cannot read adds nothing.
  if (container.faces.empty()) return kATSInvalidFontContainerAccess;
  CatalogueChange change;
  change.additions.push_back(std::move(container));
  // The change carries a single addition, so the first reference in added belongs to this
  // container.
  const ATSFontContainerRef ref =
      platform::ats::sharedCatalogue().apply(std::move(change)).added.front();
  if (ref == kATSFontContainerRefUnspecified) return memFullErr;
  *oContainer = ref;
  // Posted after the change is applied, so that a listener who queries the catalogue in response
  // finds the new fonts.
  if ((options & kATSOptionFlagsDoNotNotify) == 0)
    platform::ats::NotificationCenter::shared().post();
  return noErr;
}

OSStatus activatePath(const std::string& path, Origin origin, ATSOptionFlags options,
                      ATSFontContainerRef* oContainer) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return statusOfErrno();
  // Without this test an unreadable folder would pass through collectFiles as an empty one, and
  // the caller would get kATSInvalidFontContainerAccess instead of permErr.
  if (access(path.c_str(), R_OK) != 0) return statusOfErrno();
  std::vector<std::string> files;
  if (S_ISDIR(status.st_mode)) {
    collectFiles(path, (options & kATSOptionFlagsProcessSubdirectories) != 0, &files);
  } else {
    files.push_back(path);
  }
  // A folder becomes one container holding the faces of all its files, so a single reference later
  // deactivates them together.
  NewContainer container{origin, path, {}, {}};
  for (const std::string& file : files) {
    // A file that yields no faces is passed over; the activation fails only if no file yields one.
    for (NewFace& face : platform::ats::readFaces(FontSource{file, nullptr, 0})) {
      container.faces.push_back(std::move(face));
    }
  }
  return activate(std::move(container), options, oContainer);
}

// Activates the file that a location (FSSpec or FSRef) names, once the
// arguments are checked.
template <typename Location>
OSStatus activateFile(const Location* file, OSStatus (*makePath)(const Location*, UInt8*, UInt32),
                      ATSFontContext context, ATSFontFormat format, void* reserved,
                      ATSOptionFlags options, ATSFontContainerRef* container) {
  Origin origin;
  if (OSStatus status = checkArguments(context, format, reserved, container, &origin)) {
    return status;
  }
  // Tested after checkArguments, so a null file still leaves *container unspecified.
  if (file == nullptr) return paramErr;
  char path[kMaxPath];
  if (OSStatus status = makePath(file, reinterpret_cast<UInt8*>(path), sizeof path)) {
    return status;
  }
  return activatePath(path, origin, options, container);
}

}  // namespace

extern "C" {

OSStatus ATSFontActivateFromFileSpecification(const FSSpec* iFile, ATSFontContext iContext,
                                              ATSFontFormat iFormat, void* iReserved,
                                              ATSOptionFlags iOptions,
                                              ATSFontContainerRef* oContainer) {
  // A forced status returns before the arguments are looked at, so *oContainer is not written.
  if (OSStatus forced = PlatformForcedStatus("ATSFontActivateFromFileSpecification")) return forced;
  // The work inside builds strings and vectors, which can throw when memory runs out, and a C
  // caller must get a status instead of an exception.
  return platform::statusOrMemFull([&] {
    return activateFile(iFile, FSSpecMakePath, iContext, iFormat, iReserved, iOptions, oContainer);
  });
}

OSStatus ATSFontActivateFromFileReference(const FSRef* iFile, ATSFontContext iContext,
                                          ATSFontFormat iFormat, void* iRefCon,
                                          ATSOptionFlags iOptions,
                                          ATSFontContainerRef* oContainer) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontActivateFromFileReference")) return forced;
  return platform::statusOrMemFull([&] {
    // iRefCon stands in the place of the reserved argument, so anything but null gives paramErr.
    return activateFile(iFile, FSRefMakePath, iContext, iFormat, iRefCon, iOptions, oContainer);
  });
}

// The data is copied here: the caller may free it as soon as this returns.
OSStatus ATSFontActivateFromMemory(LogicalAddress iData, ByteCount iLength, ATSFontContext iContext,
                                   ATSFontFormat iFormat, void* iReserved, ATSOptionFlags iOptions,
                                   ATSFontContainerRef* oContainer) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontActivateFromMemory")) return forced;
  Origin origin;
  if (OSStatus status = checkArguments(iContext, iFormat, iReserved, oContainer, &origin)) {
    return status;
  }
  // Has to come before the copy, because a std::string cannot be built from a null pointer with a
  // length.
  if (iData == nullptr || iLength == 0) return paramErr;
  return platform::statusOrMemFull([&] {
    // Built from a pointer and a length, so zero bytes inside the font data are kept.
    const auto data = std::make_shared<const std::string>(static_cast<const char*>(iData), iLength);
    NewContainer container{origin, {}, {}, platform::ats::readFaces(FontSource{{}, data, 0})};
    return activate(std::move(container), iOptions, oContainer);
  });
}

// Only containers the program activated can be deactivated; the system's
// belong to fontconfig's configuration.
OSStatus ATSFontDeactivate(ATSFontContainerRef iContainer, void* iRefCon, ATSOptionFlags iOptions) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontDeactivate")) return forced;
  if (iRefCon != nullptr) return paramErr;
  platform::ats::Catalogue& catalogue = platform::ats::sharedCatalogue();
  // Stays false if the lambda is not run, so a reference that names no container gets the same
  // error as a system container.
  bool activated = false;
  catalogue.withContainer(iContainer, [&](const platform::ats::Container& container) {
    activated = container.origin != Origin::System;
  });
  if (!activated) return kATSInvalidFontContainerAccess;
  // Another thread may have deactivated it in the meantime.
  if (catalogue.apply(CatalogueChange{{iContainer}, {}}).removed == 0) {
    return kATSInvalidFontContainerAccess;
  }
  // Reached only by the call that removed the container, so two threads deactivating the same one
  // post a single notification between them.
  if ((iOptions & kATSOptionFlagsDoNotNotify) == 0) {
    platform::ats::NotificationCenter::shared().post();
  }
  return noErr;
}

}  // extern "C"
