// Starts the statically linked plugin behind a resolver of the test's own,
// which records every entry name the plugin asks for and can hide entries that
// the runtime offers.
#pragma once

#include <host/host.h>

#include <set>
#include <string>

namespace resolver_probe {

// Starts the plugin in `runtime` through the probe.
void start(host::Runtime& runtime);

// Hidden names are answered with null. hideEverything() is for good: it hides
// every name for the rest of the process.
void hideEverything();
void hide(const std::string& entryName);
void reveal(const std::string& entryName);

// How often the plugin asked for the name since the last forgetQuestions().
int timesAsked(const std::string& entryName);
void forgetQuestions();

}  // namespace resolver_probe
