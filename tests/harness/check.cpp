/*
 * Keeps the list of registered cases, runs the ones the command line selects and prints what they
 * find. Cases link themselves in from static constructors; run_all then walks the list, clearing
 * one shared flag before a case, letting note_failure set it and counting the case by it
 * afterwards. Rows form a chain of live objects that failure messages print, and activities keep
 * one text per thread in a fixed table. The watchdog thread reads both if the run outlasts its
 * limit, then ends the process.
 */
#include "check.h"

#include <windows.h>

#include <stdarg.h>
#include <stdlib.h>

namespace check {

// Null before any constructor runs, so registrars in different source files may append in whatever
// order those files are initialised.
static test_case* first_case;
static test_case* last_case;
static bool failed;
static row_context* innermost_row;

registrar::registrar(test_case* c) {
    if (last_case) last_case->next = c;
    else first_case = c;
    last_case = c;
}

// The former innermost row is saved before this one takes its place, so rows must end in the
// reverse order of their making, as scoped objects do. Text past 255 characters is cut.
row_context::row_context(const char* format, ...) : outer_(innermost_row) {
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text_, sizeof text_, format, arguments);
    va_end(arguments);
    innermost_row = this;
}

row_context::~row_context() { innermost_row = outer_; }


void print_rows() {
    const row_context* rows[16];
    int count = 0;
    // Collects from the innermost row outward, then prints backwards. Past 16 rows the outermost
    // are dropped: of 18, the first two opened go unprinted.
    for (const row_context* r = innermost_row; r && count < 16; r = r->outer_) rows[count++] = r;
    while (count > 0) printf("      in row: %s\n", rows[--count]->text_);
}

void note_failure(const char* file, int line, const char* what) {
    failed = true;
    const char* base = strrchr(file, '/');
    printf("    FAILED %s:%d: %s\n", base ? base + 1 : file, line, what);
    print_rows();
    fflush(stdout);
}

void note_gave_up(const char* what) {
    printf("    gave up: %s\n", what);
    print_rows();
    fflush(stdout);
}

// What each thread that said so is doing: a slot a thread, taken by its
// first activity and given back by its last.
struct activity_slot {
    volatile LONG thread;
    char text[256];
};
static activity_slot activities[16];

// A nested activity finds its thread's slot in the first loop; a thread's first one claims a free
// slot by compare-exchange, which two threads can't both win. With all 16 taken the result is -1
// and the activity records nothing.
static int own_slot() {
    const LONG self = static_cast<LONG>(GetCurrentThreadId());
    for (int i = 0; i < 16; ++i)
        if (activities[i].thread == self) return i;
    for (int i = 0; i < 16; ++i)
        if (InterlockedCompareExchange(&activities[i].thread, self, 0) == 0) return i;
    return -1;
}

activity::activity(const char* format, ...) : slot_(own_slot()) {
    outer_[0] = 0;
    if (slot_ < 0) return;
    memcpy(outer_, activities[slot_].text, sizeof outer_);
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(activities[slot_].text, sizeof activities[slot_].text, format, arguments);
    va_end(arguments);
}

activity::~activity() {
    if (slot_ < 0) return;
    memcpy(activities[slot_].text, outer_, sizeof outer_);
    // An empty saved text marks the thread's outermost activity. The slot's text is emptied before
    // the slot is freed, so the next owner finds nothing to save.
    if (outer_[0] == 0) InterlockedExchange(&activities[slot_].thread, 0);
}

void print_value(long long v) { printf("%lld (0x%llx)", v, v); }
void print_value(unsigned long long v) { printf("%llu (0x%llx)", v, v); }
void print_value(const void* v) { printf("%p", v); }
void print_value(double v) { printf("%.17g", v); }

static void print_bytes(const char* bytes, size_t n) {
    putchar('"');
    // Unsigned, so that a byte above 0x7F prints as two hex digits and not sign-extended: 0xC3
    // gives \xc3.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes); n > 0; ++p, --n) {
        if (*p >= 0x20 && *p < 0x7F && *p != '"' && *p != '\\') putchar(*p);
        else if (*p == '"' || *p == '\\') printf("\\%c", *p);
        else printf("\\x%02x", *p);
    }
    putchar('"');
}

void print_value(const char* v) {
    if (v == nullptr) printf("(null)");
    else print_bytes(v, strlen(v));
}

void print_value(const std::string& v) {
    print_bytes(v.data(), v.size());
    printf(" (%zu bytes)", v.size());
}

std::string utf8(const std::wstring& text) {
    // WideCharToMultiByte rejects a length of zero. For other texts the first call measures and
    // the second fills; the explicit length carries inner NULs over and adds no terminator.
    if (text.empty()) return "";
    const int length = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

void print_value(const wchar_t* v) {
    if (v == nullptr) {
        printf("(null)");
        return;
    }
    const std::string bytes = utf8(v);
    print_bytes(bytes.data(), bytes.size());
}

void print_value(const std::wstring& v) {
    const std::string bytes = utf8(v);
    print_bytes(bytes.data(), bytes.size());
    printf(" (%zu units)", v.size());
}

static int watchdog_seconds;
static HANDLE run_finished;
static DWORD main_thread;

static DWORD WINAPI watchdog(LPVOID) {
    if (WaitForSingleObject(run_finished, static_cast<DWORD>(watchdog_seconds) * 1000) == WAIT_OBJECT_0)
        return 0;
    printf("TIMED OUT after %d s\n", watchdog_seconds);
    print_rows();
    for (const activity_slot& slot : activities)
        if (slot.thread != 0 && slot.text[0] != 0)
            printf("      %s %lu: %s\n", static_cast<DWORD>(slot.thread) == main_thread ? "main thread" : "thread",
                   slot.thread, slot.text);
    fflush(stdout);
    ExitProcess(3);
}

static bool selected(const char* name, int argc, char** argv) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (strncmp(name, argv[i], strlen(argv[i])) == 0) return true;
    return false;
}

// The runner's limit less the time the process needs to say where it hung
// and end.
static int watchdog_limit(int timeout_seconds) {
    const char* runner = getenv("DOZOVA_RUN_LIMIT");
    const int runner_limit = runner ? atoi(runner) : 0;
    const int margin = 30;
    // An unset, non-numeric or too small limit leaves the timeout alone. A limit of 120 allows 90
    // seconds: a timeout of 300 becomes 90, one of 60 stays.
    if (runner_limit <= margin) return timeout_seconds;
    return timeout_seconds < runner_limit - margin ? timeout_seconds : runner_limit - margin;
}

int run_all(int argc, char** argv, int timeout_seconds, void (*prepare)()) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc == 2 && strcmp(argv[1], "--list") == 0) {
        for (test_case* c = first_case; c; c = c->next) printf("%s\n", c->name);
        return 0;
    }
    main_thread = GetCurrentThreadId();
    prepare();
    watchdog_seconds = watchdog_limit(timeout_seconds);
    run_finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE watchdog_thread = CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr);
    int passed = 0, failures = 0;
    for (test_case* c = first_case; c; c = c->next) {
        if (!selected(c->name, argc, argv)) continue;
        failed = false;
        printf("  %s\n", c->name);
        activity running("running the case \"%s\"", c->name);
        c->run();
        if (failed) ++failures;
        else ++passed;
    }
    printf("%d passed, %d failed\n", passed, failures);
    // The watchdog ends before the process does: under Wine a 32-bit process
    // that exits while another of its threads waits crashes now and then.
    SetEvent(run_finished);
    WaitForSingleObject(watchdog_thread, INFINITE);
    CloseHandle(watchdog_thread);
    CloseHandle(run_finished);
    // A filter that matches no case leaves passed at 0 and so fails the run.
    return failures == 0 && passed > 0 ? 0 : 1;
}

}  // namespace check
