// An entry that the host does not offer at first is still found later, because
// a null answer is not kept. Shown with the string-data emulation on a host
// without "REALLoadGlobalMethod". This runs alone in its executable: once
// found, an entry stays cached for the rest of the process.
#include <gtest/gtest.h>
#include <host/host.h>

#include <string>

#include "bridge/host_services.h"
#include "host_references.h"
#include "resolver_probe.h"

namespace {

TEST(LateEntry, EmulationFailsWithoutLenBAndWorksOnceTheHostOffersIt) {
  host::Runtime rt(host::Profile::old());
  resolver_probe::hide("REALLoadGlobalMethod");
  resolver_probe::start(rt);
  host::String text = rt.makeString("abc");
  REALstringData data{};

  resolver_probe::forgetQuestions();
  EXPECT_FALSE(REALGetStringData(asREALstring(text), kREALRawBytesEncoding, &data));
  EXPECT_FALSE(REALGetStringData(asREALstring(text), kREALRawBytesEncoding, &data));
  EXPECT_EQ(resolver_probe::timesAsked("REALLoadGlobalMethod"), 2);
  EXPECT_EQ(resolver_probe::timesAsked("StringGetCString"), 1) << "found the first time";
  EXPECT_EQ(data.data, nullptr);

  resolver_probe::reveal("REALLoadGlobalMethod");
  ASSERT_TRUE(REALGetStringData(asREALstring(text), kREALRawBytesEncoding, &data));
  EXPECT_EQ(std::string(static_cast<const char*>(data.data), data.length), "abc");
  REALDisposeStringData(&data);

  resolver_probe::forgetQuestions();
  ASSERT_TRUE(REALGetStringData(asREALstring(text), kREALRawBytesEncoding, &data));
  REALDisposeStringData(&data);
  EXPECT_EQ(resolver_probe::timesAsked("REALLoadGlobalMethod"), 0) << "kept once found";
}

}  // namespace
