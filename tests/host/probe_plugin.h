// A small plugin that exercises every kind of member the host supports. It is
// linked into the host tests and started in-process.
#pragma once

#include <atomic>

namespace probe {

void PluginMain(void* (*resolver)(const char*));

extern std::atomic<int> constructed;
extern std::atomic<int> destructed;

}  // namespace probe
