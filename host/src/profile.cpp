/*
 * Describes host variants by a version and a set of missing entries, which offers consults by
 * exact name.
 */
#include "host/profile.h"

namespace host {

Profile Profile::modern() {
  return Profile{2013.0, {}};
}

Profile Profile::host2012() {
  return Profile{2012.5, {}};
}

Profile Profile::old() {
  return Profile{2011.0, {"PluginGetStringData", "PluginDisposeStringData"}};
}

Profile Profile::unversioned() {
  return Profile{std::nullopt, {"REALGetRBVersion", "RegisterPluginVersion"}};
}

Profile Profile::without(std::initializer_list<std::string> entries) const {
  Profile reduced = *this;
  reduced.removedEntries.insert(entries.begin(), entries.end());
  return reduced;
}

bool Profile::offers(const std::string& entry) const {
  // Without a version these two entries are refused whatever removedEntries says, so clearing the
  // set does not bring them back.
  if (!version && (entry == "REALGetRBVersion" || entry == "RegisterPluginVersion")) return false;
  return removedEntries.count(entry) == 0;
}

}  // namespace host
