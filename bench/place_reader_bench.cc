// One complete pass over the compiled-in place data: with a loop over ReadPlace, and with
// ForEachPlace, the pass that every search and export makes. Prints the time per pass (the
// Time column) and per record (per_record).
//
//   build/bench/place_reader_bench               the benchmark
//   build/bench/place_reader_bench --one-pass    a single pass and nothing else, to count its
//                                                instructions under valgrind --tool=callgrind
#include <benchmark/benchmark.h>

#include <cstring>

#include "placestore/compiled_places.h"
#include "placestore/place_reader.h"

namespace norv {
namespace {

class CountingListener : public BlockListener {
 public:
  void BlockEntered(uint16_t) override { ++entered; }
  int entered = 0;
};

// Returns the number of records read; touches every record so the pass cannot be optimised
// away.
[[gnu::noinline]] int OnePass() {
  CountingListener listener;
  PlaceCursor cursor(listener);
  PlaceRecord record;
  int records = 0;
  while (ReadPlace(cursor, record)) {
    benchmark::DoNotOptimize(record);
    ++records;
  }
  return records;
}

[[gnu::noinline]] int OneForEachPass() {
  CountingListener listener;
  PlaceCursor cursor(listener);
  PlaceRecord record;
  int records = 0;
  ForEachPlace(cursor, record, [&](const PlaceRecord& place) {
    benchmark::DoNotOptimize(place);
    ++records;
    return true;
  });
  return records;
}

template <int (*Pass)()>
void BM_PlacePass(benchmark::State& state) {
  int records = 0;
  for (auto _ : state) records = Pass();
  state.counters["records"] = records;
  state.counters["bytes"] = TotalPlaceBytes;
  // Records per second, inverted: the time per record.
  state.counters["per_record"] = benchmark::Counter(
      double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlacePass<OnePass>)->Name("BM_ReadPlaceLoop");
BENCHMARK(BM_PlacePass<OneForEachPass>)->Name("BM_ForEachPlace");

}  // namespace
}  // namespace norv

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--one-pass") == 0)
    return norv::OnePass() == norv::CompiledPlaceCount ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
