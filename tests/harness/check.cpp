#include "check.h"

#include <windows.h>

namespace check {

static test_case* first_case;
static test_case* last_case;
static bool failed;

registrar::registrar(test_case* c) {
    if (last_case) last_case->next = c;
    else first_case = c;
    last_case = c;
}

void note_failure(const char* file, int line, const char* what) {
    failed = true;
    const char* base = strrchr(file, '/');
    printf("    FAILED %s:%d: %s\n", base ? base + 1 : file, line, what);
    fflush(stdout);
}

bool current_failed() { return failed; }

void print_value(long long v) { printf("%lld (0x%llx)", v, v); }
void print_value(unsigned long long v) { printf("%llu (0x%llx)", v, v); }
void print_value(const void* v) { printf("%p", v); }
void print_value(double v) { printf("%.17g", v); }
void print_value(const char* v) {
    if (v == nullptr) {
        printf("(null)");
        return;
    }
    putchar('"');
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(v); *p; ++p) {
        if (*p >= 0x20 && *p < 0x7F) putchar(*p);
        else printf("\\x%02x", *p);
    }
    putchar('"');
}

static int watchdog_seconds;

static DWORD WINAPI watchdog(LPVOID) {
    Sleep(static_cast<DWORD>(watchdog_seconds) * 1000);
    printf("TIMED OUT after %d s\n", watchdog_seconds);
    fflush(stdout);
    ExitProcess(3);
}

static bool selected(const char* name, int argc, char** argv) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (strncmp(name, argv[i], strlen(argv[i])) == 0) return true;
    return false;
}

int run_all(int argc, char** argv, int timeout_seconds) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc == 2 && strcmp(argv[1], "--list") == 0) {
        for (test_case* c = first_case; c; c = c->next) printf("%s\n", c->name);
        return 0;
    }
    watchdog_seconds = timeout_seconds;
    CloseHandle(CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr));
    int passed = 0, failures = 0;
    for (test_case* c = first_case; c; c = c->next) {
        if (!selected(c->name, argc, argv)) continue;
        failed = false;
        printf("  %s\n", c->name);
        c->run();
        if (failed) ++failures;
        else ++passed;
    }
    printf("%d passed, %d failed\n", passed, failures);
    return failures == 0 && passed > 0 ? 0 : 1;
}

}  // namespace check
