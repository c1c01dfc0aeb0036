// The library's internals under Wine, with the Windows process heap, each
// against a baseline measured in the same run. Prints the Markdown table of
// the one benchmark its argument names: sort, sort-w (in UTF-16), filter or
// probes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dialogs/file_selection.h"
#include "dialogs/filter_list.h"
#include "exports/dozova.h"
#include "selection_lists.h"

namespace {

double seconds_per_tick() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1.0 / static_cast<double>(frequency.QuadPart);
}

long long now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// Takes its own copy, so the sort leaves the caller's samples in their order. There must be at
// least one value; five give the one at index 2, and an even count the upper of the middle two.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const int repetitions = 5;

// Seconds per sort of a list of count names, for the library and the baseline
// alternately; each repetition sorts a fresh copy of the list enough times to
// cover about 300,000 names, and only the sorts are timed. C is char for the
// ANSI sort, wchar_t for the UTF-16 one.
template <typename C>
void sort_row(size_t count, bool descending) {
    // The count seeds the generator, so the ascending and descending rows of one count sort the
    // same names.
    const selection_list selection = benchmark_selection(count);
    const std::vector<C> list = list_units<C>(selection.bytes);
    const unsigned short offset = selection.name_offset;
    std::vector<C> buffer = list;
    std::vector<C*> names;
    names.reserve(count);
    // The names and their closing NUL are a part of the list, so a scratch as long as the whole
    // list holds them without growing inside the timed sort.
    std::vector<C> scratch(list.size());
    const sort_direction direction = descending ? sort_direction::descending : sort_direction::ascending;
    // 1,000 names take 300 rounds; for 1,000,000 the division gives 0, which is raised to one
    // round.
    const size_t rounds = std::max<size_t>(1, 300000 / count);
    std::vector<double> library, baseline;
    for (int r = 0; r < repetitions; ++r) {
        // Taking turns within a repetition lets a slow spell of the machine fall on both sides
        // rather than on one.
        for (int which = 0; which < 2; ++which) {
            long long ticks = 0;
            for (size_t i = 0; i < rounds; ++i) {
                // Both sorts work in place, so without this copy the rounds after the first would
                // measure input already in order. It stays before the clock is read.
                std::copy(list.begin(), list.end(), buffer.begin());
                long long start = now();
                if (which == 0) {
                    if (!sort_file_selection(buffer.data(), static_cast<unsigned>(buffer.size()), offset, direction)) {
                        std::printf("sort_file_selection failed on %zu names\n", count);
                        ExitProcess(1);
                    }
                } else {
                    baseline_selection_sort(buffer.data(), offset, names, scratch, direction);
                }
                ticks += now() - start;
            }
            double per_sort = static_cast<double>(ticks) * seconds_per_tick() / static_cast<double>(rounds);
            (which == 0 ? library : baseline).push_back(per_sort);
        }
    }
    double lib = median(library), base = median(baseline);
    // Seconds become milliseconds, and nanoseconds per name: 0.002 s for 1,000 names prints 2.000
    // and 2000. A ratio above 1 means the library was the slower.
    std::printf("| %zu | %s | %.3f | %.3f | %.2f | %.0f |\n", count, descending ? "descending" : "ascending",
                lib * 1e3, base * 1e3, lib / base, lib * 1e9 / static_cast<double>(count));
}

// Nanoseconds per call of f, median over the repetitions.
template <typename F>
double time_calls(int calls, F f) {
    std::vector<double> samples;
    for (int r = 0; r < repetitions; ++r) {
        // The clock is read once around the whole loop, so its own cost is spread over the calls.
        long long start = now();
        for (int i = 0; i < calls; ++i) f();
        samples.push_back(static_cast<double>(now() - start) * seconds_per_tick() * 1e9 / calls);
    }
    return median(samples);
}

// The plain copy the filter list is measured against: the same block size
// from the same heap, the same bytes copied, no bar replaced.
char* plain_copy(const char* text) {
    size_t n = std::strlen(text);
    // For "ab", n is 2: four bytes are taken, three are copied with the NUL, and the last is set
    // to a second NUL.
    char* block = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, n + 2));
    if (block == nullptr) ExitProcess(1);
    std::memcpy(block, text, n + 1);
    block[n + 1] = '\0';
    return block;
}

// Volatile, so the compiler must keep each store, and with it the read of the block's first byte.
volatile char sink;

void filter_row(const char* label, const char* filter, int calls) {
    // Allocation and release are timed on both sides, so the ratio compares whole calls and not
    // the copying alone.
    double library = time_calls(calls, [&] {
        char* list = make_filter_list(filter);
        if (list == nullptr) ExitProcess(1);
        sink = list[0];
        HeapFree(GetProcessHeap(), 0, list);
    });
    double baseline = time_calls(calls, [&] {
        char* list = plain_copy(filter);
        sink = list[0];
        HeapFree(GetProcessHeap(), 0, list);
    });
    std::printf("| %s | %zu | %.0f | %.0f | %.2f |\n", label, std::strlen(filter), library, baseline,
                library / baseline);
}

volatile DWORD attributes_sink;

// The probes' own lookup, for comparison: one directory search, closed again.
DWORD find_entry(const char* path) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(path, &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    return entry.dwFileAttributes;
}

struct probe {
    const char* name;
    int (*call)(char* path);
};

// A lambda without captures converts to the plain function pointer, so the library function's
// calling convention need not match that of call.
const probe directory_probe{"is_a_directory", [](char* path) { return is_a_directory(path); }};
const probe file_probe{"is_a_file", [](char* path) { return is_a_file(path); }};

void probe_row(const probe& p, const char* path, int calls) {
    // The probes take a writable path, hence the copy; path must fit MAX_PATH with its NUL. The
    // first, untimed call gives the answer printed.
    char copy[MAX_PATH];
    std::strcpy(copy, path);
    int answer = p.call(copy);
    double library = time_calls(calls, [&] { attributes_sink = p.call(copy); });
    double attributes = time_calls(calls, [&] { attributes_sink = GetFileAttributesA(path); });
    double search = time_calls(calls, [&] { attributes_sink = find_entry(path); });
    std::printf("| %s | `%s` | %d | %.1f | %.1f | %.2f | %.1f |\n", p.name, path, answer, library / 1e3,
                attributes / 1e3, library / attributes, search / 1e3);
}

std::vector<char> filter_of_pairs(int pairs) {
    std::vector<char> text;
    for (int i = 0; i < pairs; ++i) {
        // Pair 0 gives "Type 000 files (*.t000)|*.t000" and later ones put a bar before theirs, so
        // no bar ends the text. n leaves out the NUL, which is added once after the loop.
        char piece[64];
        int n = std::snprintf(piece, sizeof piece, "%sType %03d files (*.t%03d)|*.t%03d", i ? "|" : "", i, i, i);
        text.insert(text.end(), piece, piece + n);
    }
    text.push_back('\0');
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const char* which = argc == 2 ? argv[1] : "";
    if (std::strcmp(which, "sort") == 0 || std::strcmp(which, "sort-w") == 0) {
        std::printf("| names | order | library (ms) | baseline (ms) | ratio | library ns per name |\n");
        std::printf("|---:|---|---:|---:|---:|---:|\n");
        // Both names matched in full, so index 4 is within them: the end of "sort", or the hyphen
        // of "sort-w".
        for (size_t count : {1000u, 10000u, 100000u, 1000000u})
            for (bool descending : {false, true})
                which[4] == '\0' ? sort_row<char>(count, descending) : sort_row<wchar_t>(count, descending);
    } else if (std::strcmp(which, "filter") == 0) {
        std::printf("| filter | bytes | library (ns) | plain copy (ns) | ratio |\n|---|---:|---:|---:|---:|\n");
        filter_row("two pairs", "Text files (*.txt)|*.txt|All files (*.*)|*.*", 200000);
        // The temporary vector lives until the call returns, so its text stays valid through all
        // the repetitions.
        filter_row("200 pairs", filter_of_pairs(200).data(), 5000);
    } else if (std::strcmp(which, "probes") == 0) {
        std::printf("| probe | path | answer | probe (µs) | GetFileAttributesA (µs) | ratio | FindFirstFileA (µs) |\n");
        std::printf("|---|---|---:|---:|---:|---:|---:|\n");
        probe_row(directory_probe, "C:\\windows", 1000);
        probe_row(directory_probe, "C:\\windows\\", 1000);
        probe_row(directory_probe, "C:\\", 1000);
        probe_row(directory_probe, "C:\\no such folder", 1000);
        probe_row(file_probe, "C:\\windows\\win.ini", 1000);
        probe_row(file_probe, "C:\\windows\\no such file.txt", 1000);
    } else {
        std::printf("usage: internals_bench sort|sort-w|filter|probes\n");
        return 2;
    }
    return 0;
}
