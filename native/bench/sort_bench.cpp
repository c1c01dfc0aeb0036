// sort_file_selection against a baseline that sorts pointers into the same
// buffer with the same comparison and writes the names back once, with no
// allocation per name. Both run in the same process on the same lists.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "dialogs/name_sort.h"
#include "dialogs/selection_sort.h"

namespace {

// Mixed-case names of 8 to 40 bytes, some sharing long prefixes, some
// differing only in case.
std::vector<char> make_list(size_t count, unsigned short* offset) {
    std::mt19937 random(static_cast<unsigned>(count));
    const std::string prefixes[] = {"", "Project report 2026 draft ", "project REPORT 2026 final "};
    std::string bytes = std::string("C:\\Data") + '\0';
    *offset = static_cast<unsigned short>(bytes.size());
    std::string previous;
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        if (i % 7 == 3 && !previous.empty()) {
            name = previous;
            for (char& c : name)
                if (c >= 'a' && c <= 'z' && random() % 2) c = static_cast<char>(c - 32);
        } else {
            name = prefixes[random() % 3];
            size_t length = 8 + random() % 33;
            while (name.size() < length) {
                int r = static_cast<int>(random() % 40);
                name += static_cast<char>(r < 26 ? 'a' + r : r < 36 ? 'A' + (r - 26) : '0' + (r - 36));
            }
            name.resize(length);
        }
        previous = name;
        bytes += name;
        bytes += '\0';
    }
    bytes += '\0';
    return std::vector<char>(bytes.begin(), bytes.end());
}

void baseline(char* buffer, unsigned short offset, std::vector<char*>& names, std::vector<char>& scratch) {
    names.clear();
    for (char* p = buffer + offset;;) {
        names.push_back(p);
        while (*p) ++p;
        if (*++p == '\0') break;
    }
    sort_names(names.data(), names.size());
    size_t at = 0;
    for (char* n : names)
        do scratch[at++] = *n; while (*n++);
    scratch[at++] = '\0';
    std::copy(scratch.begin(), scratch.begin() + at, buffer + offset);
}

void run(benchmark::State& state, bool library) {
    unsigned short offset;
    const std::vector<char> list = make_list(static_cast<size_t>(state.range(0)), &offset);
    std::vector<char> buffer = list;
    std::vector<char*> names;
    names.reserve(static_cast<size_t>(state.range(0)));
    std::vector<char> scratch(list.size());
    selection_sort_sign = state.range(1) ? -1 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        buffer = list;
        state.ResumeTiming();
        if (library) sort_file_selection(buffer.data(), static_cast<unsigned>(buffer.size()), offset);
        else baseline(buffer.data(), offset, names, scratch);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void library_sort(benchmark::State& state) { run(state, true); }
void baseline_sort(benchmark::State& state) { run(state, false); }

void sizes(benchmark::internal::Benchmark* b) {
    for (long n : {1000L, 10000L, 100000L, 1000000L})
        for (long descending : {0L, 1L}) b->Args({n, descending});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(library_sort)->Apply(sizes);
BENCHMARK(baseline_sort)->Apply(sizes);
BENCHMARK_MAIN();
