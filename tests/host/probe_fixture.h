// A runtime with the probe plugin started, that checks at the end of each test
// that the program left nothing alive.
#pragma once

#include <gtest/gtest.h>
#include <host/host.h>

#include "probe_plugin.h"

class ProbeTest : public ::testing::Test {
 protected:
  explicit ProbeTest(host::Profile profile = host::Profile::modern()) : rt(std::move(profile)) {
    rt.start(&probe::PluginMain);
  }
  void TearDown() override { EXPECT_EQ(rt.live(), host::LiveCounts{}) << "the test leaked"; }

  template <typename Fn>
  Fn entry(const char* name) {
    return reinterpret_cast<Fn>(rt.resolver()(name));
  }

  host::Runtime rt;
};
