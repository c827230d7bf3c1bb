// Host profiles: which version the host reports and which entry points it offers.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace host {

struct Profile {
  // The version "REALGetRBVersion" answers; no value means the host has neither
  // "REALGetRBVersion" nor "RegisterPluginVersion".
  std::optional<double> version;
  // Entry names the resolver answers with null.
  std::set<std::string> removedEntries;

  static Profile modern();       // 2013.0, every entry
  static Profile host2012();     // 2012.5, every entry
  static Profile old();          // 2011.0, without the string-data services
  static Profile unversioned();  // reports no version at all

  Profile without(std::initializer_list<std::string> entries) const;
  bool offers(const std::string& entry) const;
};

}  // namespace host
