// What a property read through the host facade costs against calling the
// plugin's getter directly, on the same object of the same plugin.
#include <benchmark/benchmark.h>
#include <host/host.h>

#include "bridge/class_table.h"
#include "bridge/plugin_entry.h"

namespace {

using Getter = float (*)(REALobject, int32_t);

struct Fixture {
  Fixture() : rt(host::Profile::modern()) {
    // The plugin must be started before create() asks for one of its classes.
    rt.start(reinterpret_cast<host::PluginMain>(&REALPluginMain));
    metrics = rt.create("ATSFontMetricsVXN");
    metrics.set("Ascent", 0.75f);
  }
  // Declared before metrics, so the runtime exists when the object is made.
  host::Runtime rt;
  host::Object metrics;
};

Fixture& fixture() {
  // Made on first use and never deleted.
  static Fixture* f = new Fixture();
  return *f;
}

void BM_DirectGetterCall(benchmark::State& state) {
  auto getter = reinterpret_cast<Getter>(ATSFontMetricsClass.properties[0].getter);
  auto* object = reinterpret_cast<REALobject>(fixture().metrics.header());
  // Hides the pointer's value from the optimiser, so the call stays indirect.
  benchmark::DoNotOptimize(getter);
  for (auto _ : state) {
    benchmark::DoNotOptimize(getter(object, 0));
  }
}
BENCHMARK(BM_DirectGetterCall);

void BM_FacadeGetterProperty(benchmark::State& state) {
  host::Object& metrics = fixture().metrics;
  for (auto _ : state) {
    // The name is passed on each read, so finding the property is part of the cost.
    benchmark::DoNotOptimize(metrics.get("Ascent").asSingle());
  }
}
BENCHMARK(BM_FacadeGetterProperty);

void BM_FacadeGetterPropertyLastInTable(benchmark::State& state) {
  host::Object& metrics = fixture().metrics;
  for (auto _ : state) {
    // Differs from BM_FacadeGetterProperty only in the property read.
    benchmark::DoNotOptimize(metrics.get("UnderlineThickness").asSingle());
  }
}
BENCHMARK(BM_FacadeGetterPropertyLastInTable);

void BM_FacadeSetterProperty(benchmark::State& state) {
  host::Object& metrics = fixture().metrics;
  for (auto _ : state) {
    // Writes the value the constructor set, so what the getters read does not depend on the order
    // of the benchmarks.
    metrics.set("Ascent", 0.75f);
  }
}
BENCHMARK(BM_FacadeSetterProperty);

}  // namespace

BENCHMARK_MAIN();
