/*
 * Works out where a kind of folder lives in a given domain. folderLocation finds the folder type
 * in a table, turns the selector into a domain and resolves that domain's entry, which is a fixed
 * path or a function to call. The functions read the environment at each lookup, so a changed
 * variable takes effect at once. The path is returned without a check that the folder exists.
 */
#include "files/folder_locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include <CoreServices/Folders.h>

#include "files/frameworks_folder.h"
#include "files/path_names.h"

namespace platform::files {
namespace {

enum class Domain { System, Local, User };

using Locate = std::optional<std::string> (*)();

// A folder at a fixed path, or one found at run time; neither: no such folder.
struct Location {
  // Takes precedence over locate when it is set.
  const char* path;
  Locate locate;
};

// One kind of folder: where it is in each domain, and which domain the disk
// selectors mean for it.
struct FolderKind {
  OSType type;
  Domain onDisk;
  Location system;
  Location local;
  Location user;
};

// Only an absolute value counts. Unset, empty and relative values all give nullopt, so
// XDG_CACHE_HOME=cache leads to the default under home.
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string(value);
}

// HOME comes first, then the password database. The directory is copied into a string because
// getpwuid returns storage that a later call may overwrite.
std::optional<std::string> home() {
  if (std::optional<std::string> set = environment("HOME")) return set;
  const passwd* user = getpwuid(getuid());
  if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') return std::nullopt;
  return std::string(user->pw_dir);
}

// A missing base stays missing, so a failure to find home passes through to folderLocation.
std::optional<std::string> under(const std::optional<std::string>& base, const char* relative) {
  return base ? std::optional<std::string>(joinPath(*base, relative)) : std::nullopt;
}

// XDG base directories: the variable when set, else their place under home.
std::optional<std::string> userData() {
  // Fonts, applications and the trash are built on this folder, so the variable moves them too:
  // with /data the fonts are in /data/fonts, and without it, for home /home/u, in
  // /home/u/.local/share/fonts.
  const std::optional<std::string> set = environment("XDG_DATA_HOME");
  return set ? set : under(home(), ".local/share");
}
std::optional<std::string> userConfig() {
  const std::optional<std::string> set = environment("XDG_CONFIG_HOME");
  return set ? set : under(home(), ".config");
}
std::optional<std::string> userCache() {
  const std::optional<std::string> set = environment("XDG_CACHE_HOME");
  return set ? set : under(home(), ".cache");
}

std::optional<std::string> userFonts() {
  return under(userData(), "fonts");
}
std::optional<std::string> userApplications() {
  return under(userData(), "applications");
}
std::optional<std::string> userDesktop() {
  return under(home(), "Desktop");
}
std::optional<std::string> userTrash() {
  return under(userData(), "Trash");
}
// Always yields a path, since /tmp stands in when TMPDIR is unset or not absolute.
std::optional<std::string> temporary() {
  return environment("TMPDIR").value_or("/tmp");
}

// With both members null, resolve gives nullopt, which callers of folderLocation see as fnfErr.
constexpr Location kNone{nullptr, nullptr};

// Each row gives the type, the domain meant by the disk selectors, and then the system, local and
// user places in that order. The first row with a matching type decides, so a second row for the
// same type would never be reached.
const FolderKind kFolderKinds[] = {
    {kFrameworksFolderType, Domain::System, {nullptr, &frameworksFolder}, kNone, kNone},
    {kFontsFolderType,
     Domain::System,
     {"/usr/share/fonts", nullptr},
     {"/usr/local/share/fonts", nullptr},
     {nullptr, &userFonts}},
    {kApplicationsFolderType,
     Domain::System,
     {"/usr/share/applications", nullptr},
     {"/usr/local/share/applications", nullptr},
     {nullptr, &userApplications}},
    {kDomainLibraryFolderType,
     Domain::System,
     {"/usr/lib", nullptr},
     {"/usr/local/lib", nullptr},
     {nullptr, &userData}},
    {kApplicationSupportFolderType,
     Domain::User,
     {"/usr/share", nullptr},
     {"/usr/local/share", nullptr},
     {nullptr, &userData}},
    {kPreferencesFolderType,
     Domain::User,
     {"/etc/xdg", nullptr},
     {"/usr/local/etc/xdg", nullptr},
     {nullptr, &userConfig}},
    {kCachedDataFolderType,
     Domain::User,
     {"/var/cache", nullptr},
     {"/var/cache", nullptr},
     {nullptr, &userCache}},
    {kTemporaryFolderType,
     Domain::User,
     {nullptr, &temporary},
     {nullptr, &temporary},
     {nullptr, &temporary}},
    {kDesktopFolderType, Domain::User, kNone, kNone, {nullptr, &userDesktop}},
    {kTrashFolderType, Domain::User, kNone, kNone, {nullptr, &userTrash}},
    {kCurrentUserFolderType, Domain::User, kNone, kNone, {nullptr, &home}},
};

std::optional<std::string> resolve(const Location& location) {
  if (location.path != nullptr) return std::string(location.path);
  return location.locate != nullptr ? location.locate() : std::nullopt;
}

// The two disk selectors leave the choice to the folder kind. kOnAppropriateDisk means the system
// domain for fonts, giving /usr/share/fonts, but the user domain for preferences, giving the
// result of userConfig.
std::optional<Domain> domainOf(FSVolumeRefNum selector, Domain onDisk) {
  switch (selector) {
    case kOnSystemDisk:
    case kOnAppropriateDisk:
      return onDisk;
    case kSystemDomain:
      return Domain::System;
    case kLocalDomain:
      return Domain::Local;
    case kUserDomain:
      return Domain::User;
    default:
      return std::nullopt;
  }
}

// Relies on the selectors forming one range of numbers. An ordinary volume number such as -100
// lies outside it and is reported as nsvErr.
bool isDomainConstant(FSVolumeRefNum selector) {
  return selector >= kOnSystemDisk && selector <= kLastDomainConstant;
}

}  // namespace

std::optional<FolderLocation> folderLocation(FSVolumeRefNum domain, OSType folderType,
                                             OSErr* failure) {
  *failure = isDomainConstant(domain) ? fnfErr : nsvErr;
  // The status was set before any lookup, so each later return without a folder reports fnfErr. It
  // is also written when the lookup succeeds, so the caller must test the optional and not the
  // status.
  if (!isDomainConstant(domain)) return std::nullopt;
  for (const FolderKind& kind : kFolderKinds) {
    if (kind.type != folderType) continue;
    const std::optional<Domain> resolved = domainOf(domain, kind.onDisk);
    if (!resolved) return std::nullopt;  // the network and Classic domains have no folders here
    const Location& location = *resolved == Domain::System  ? kind.system
                               : *resolved == Domain::Local ? kind.local
                                                            : kind.user;
    std::optional<std::string> path = resolve(location);
    if (!path) return std::nullopt;
    // Privacy follows the domain and not the path: the temporary folder is marked private when
    // asked for in the user domain and not in the others, though the path is the same.
    return FolderLocation{std::move(*path), *resolved == Domain::User};
  }
  return std::nullopt;
}

}  // namespace platform::files
