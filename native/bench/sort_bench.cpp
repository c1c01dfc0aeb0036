// sort_file_selection against a baseline that sorts pointers into the same
// buffer with the same comparison and writes the names back once, with no
// allocation per name. Both run in the same process on the same lists, in
// the ANSI width and in the UTF-16 one.
#include <benchmark/benchmark.h>

#include <vector>

#include "dialogs/file_selection.h"
#include "selection_lists.h"

namespace {

// C is char for the ANSI sort, char16_t for the UTF-16 one, on the same names.
template <typename C>
void run(benchmark::State& state, bool library) {
    const selection_list selection = benchmark_selection(static_cast<size_t>(state.range(0)));
    const std::vector<C> list = list_units<C>(selection.bytes);
    const unsigned short offset = selection.name_offset;
    std::vector<C> buffer = list;
    std::vector<C*> names;
    names.reserve(static_cast<size_t>(state.range(0)));
    std::vector<C> scratch(list.size());
    const sort_direction direction = state.range(1) ? sort_direction::descending : sort_direction::ascending;
    for (auto _ : state) {
        state.PauseTiming();
        buffer = list;
        state.ResumeTiming();
        if (library) sort_file_selection(buffer.data(), static_cast<unsigned>(buffer.size()), offset, direction);
        else baseline_selection_sort(buffer.data(), offset, names, scratch, direction);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void library_sort(benchmark::State& state) { run<char>(state, true); }
void baseline_sort(benchmark::State& state) { run<char>(state, false); }
void library_sort_w(benchmark::State& state) { run<char16_t>(state, true); }
void baseline_sort_w(benchmark::State& state) { run<char16_t>(state, false); }

void sizes(benchmark::internal::Benchmark* b) {
    for (long n : {1000L, 10000L, 100000L, 1000000L})
        for (long descending : {0L, 1L}) b->Args({n, descending});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(library_sort)->Apply(sizes);
BENCHMARK(baseline_sort)->Apply(sizes);
BENCHMARK(library_sort_w)->Apply(sizes);
BENCHMARK(baseline_sort_w)->Apply(sizes);
BENCHMARK_MAIN();
