// docs/reference.md against what the host sees after loading the bundles:
// every class, member, constant and global method has its entry, under a
// heading of one fixed form, opened by its declaration as the host parsed it;
// and the reference has no entry for anything that is not registered.
#include <gtest/gtest.h>
#include <host/host.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string parameterText(const host::Parameter& p) {
  std::string text = p.byRef ? "byref " + p.name : p.name;
  if (p.type.isArray) text += "()";
  text += " as " + host::typeName(host::TypeRef{p.type.kind, p.type.className, false});
  if (p.defaultValue) text += " = " + *p.defaultValue;
  return text;
}

std::string declarationText(const host::Declaration& d) {
  std::string text = d.name;
  for (size_t i = 0; i < d.params.size(); ++i) {
    text += (i == 0 ? "(" : ", ") + parameterText(d.params[i]);
  }
  if (!d.params.empty()) text += ")";
  if (d.result.kind != host::TypeKind::Void) text += " as " + host::typeName(d.result);
  return text;
}

// Heading ("ATSUStyleVXN.Size", "ATSFontCountVXN", "ATSUStyleVXN") -> the
// entry's opening line.
using Entries = std::map<std::string, std::string>;

Entries registeredEntries(const host::Runtime& rt) {
  Entries entries;
  for (const host::ClassSummary& c : rt.classes()) {
    entries["## " + c.name] = "";
    const host::ClassMembers m = rt.members(c.name);
    auto add = [&](const std::string& name, const std::string& declaration) {
      entries["### " + c.name + "." + name] = "`" + declaration + "`";
    };
    for (const host::PropertyDeclaration& p : m.properties) {
      add(p.name, p.name + " as " + host::typeName(p.type));
    }
    for (const auto* list : {&m.computedProperties, &m.methods, &m.events, &m.sharedMethods}) {
      for (const host::Declaration& d : *list) add(d.name, declarationText(d));
    }
    for (const host::Constant& k : m.constants) add(k.name, k.name + " = " + k.value);
  }
  for (const std::string& text : rt.globalDeclarations()) {
    const host::Declaration d = host::parseDeclaration(text);
    entries["### " + d.name] = "`" + declarationText(d) + "`";
  }
  return entries;
}

// Each "## " and "### " heading of the file with the first non-blank line
// under it.
Entries documentedEntries(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  Entries entries;
  std::string line, open;
  bool awaitingFirstLine = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0 || line.rfind("### ", 0) == 0) {
      EXPECT_EQ(entries.count(line), 0u) << "two entries: " << line;
      open = line;
      entries[open] = "";
      awaitingFirstLine = line.rfind("### ", 0) == 0;
    } else if (awaitingFirstLine && !line.empty()) {
      entries[open] = line;
      awaitingFirstLine = false;
    }
  }
  return entries;
}

// Headings of the reference that are chapters, not entries.
const std::set<std::string> kChapters = {"## Global methods", "## Conventions"};

TEST(Reference, HasAnEntryForEveryRegisteredMemberAndNoOther) {
  host::Runtime rt(host::Profile::modern());
  rt.loadBundle(COMPANION_BUNDLE_PATH);
  rt.loadBundle(FONTSERVICES_BUNDLE_PATH);
  const Entries registered = registeredEntries(rt);
  const Entries documented = documentedEntries(REFERENCE_PATH);

  std::ostringstream missing, stale;
  for (const auto& [heading, opening] : registered) {
    auto found = documented.find(heading);
    if (found == documented.end()) {
      missing << "\n" << heading << "\n\n" << opening << "\n";
    } else if (found->second.rfind(opening, 0) != 0) {
      stale << "\n" << heading << ": opens with\n  " << found->second << "\nnot\n  " << opening;
    }
  }
  for (const auto& [heading, opening] : documented) {
    if (!registered.count(heading) && !kChapters.count(heading)) {
      stale << "\n" << heading << ": nothing of that name is registered";
    }
  }
  EXPECT_TRUE(missing.str().empty()) << "entries to add to docs/reference.md:\n" << missing.str();
  EXPECT_TRUE(stale.str().empty()) << "entries of docs/reference.md to correct:" << stale.str();
}

}  // namespace
