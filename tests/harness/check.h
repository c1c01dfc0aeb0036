// A small test harness for the Windows test programs: named cases, checks that
// report file and line, rows that name themselves in every failure inside
// them, a filter on the command line, a watchdog that ends a hung run saying
// where each thread was, and the closing line "N passed, N failed".
#pragma once
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <string>

namespace check {

using case_function = void (*)();

struct test_case {
    const char* name;
    case_function run;
    test_case* next;
};

struct registrar {
    registrar(test_case* c);
};

void note_failure(const char* file, int line, const char* what);

// Prints the rows around this point of the run, outermost first.
void print_rows();

// While it lives, every failure message ends with its text, after those of
// the rows around it: the row of a table a check belongs to.
class row_context {
public:
    row_context(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
    ~row_context();
    row_context(const row_context&) = delete;
    row_context& operator=(const row_context&) = delete;

private:
    friend void print_rows();
    char text_[256];
    row_context* outer_;
};

// While it lives, the calling thread is doing what its text says; a watchdog
// that ends a hung run prints it. The thread's earlier activity comes back
// when it goes.
class activity {
public:
    activity(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
    ~activity();
    activity(const activity&) = delete;
    activity& operator=(const activity&) = delete;

private:
    int slot_;
    char outer_[256];
};

// Prints, with the current rows, why a helper thread gave up.
void note_gave_up(const char* what);

// Runs every case whose name starts with one of the arguments (all without
// arguments, --list lists them). prepare runs first, on this thread, before
// any other thread starts: Wine's one-time set-up of a process (its first
// window, the DLLs a library loads) must not meet a second thread. The
// process ends after timeout_seconds, or sooner, so that it ends inside the
// limit its runner names in DOZOVA_RUN_LIMIT and says where it hung.
int run_all(int argc, char** argv, int timeout_seconds, void (*prepare)());

}  // namespace check

#define CHECK_JOIN2(a, b) a##b
#define CHECK_JOIN(a, b) CHECK_JOIN2(a, b)

#define TEST_CASE(name)                                                              \
    static void CHECK_JOIN(test_body_, __LINE__)();                                  \
    static check::test_case CHECK_JOIN(test_case_, __LINE__){                        \
        name, CHECK_JOIN(test_body_, __LINE__), nullptr};                            \
    static check::registrar CHECK_JOIN(test_registrar_, __LINE__){                   \
        &CHECK_JOIN(test_case_, __LINE__)};                                          \
    static void CHECK_JOIN(test_body_, __LINE__)()

// Names the rest of the enclosing scope as one row: ROW("size %d", size).
#define ROW(...) check::row_context CHECK_JOIN(row_context_, __LINE__)(__VA_ARGS__)

#define CHECK(condition)                                                             \
    ((condition) ? true : (check::note_failure(__FILE__, __LINE__, #condition), false))

// Integers, pointers and texts: const char* and const wchar_t* compare as
// text up to their NUL, std::string and std::wstring unit for unit, NULs
// included; UTF-16 is printed as UTF-8.
#define CHECK_EQ(a, b) check::expect_equal(__FILE__, __LINE__, #a, #b, (a), (b))

// Stops the current case when the condition fails.
#define REQUIRE(condition) \
    do {                   \
        if (!CHECK(condition)) return; \
    } while (0)

namespace check {

// UTF-16 as UTF-8, NULs included, for a message or a row's text.
std::string utf8(const std::wstring& text);

void print_value(long long v);
void print_value(unsigned long long v);
void print_value(const char* v);
void print_value(const std::string& v);
void print_value(const wchar_t* v);
void print_value(const std::wstring& v);
void print_value(const void* v);
void print_value(double v);

inline void print_value(int v) { print_value(static_cast<long long>(v)); }
inline void print_value(long v) { print_value(static_cast<long long>(v)); }
inline void print_value(unsigned v) { print_value(static_cast<unsigned long long>(v)); }
inline void print_value(unsigned long v) { print_value(static_cast<unsigned long long>(v)); }
inline void print_value(char* v) { print_value(static_cast<const char*>(v)); }
inline void print_value(wchar_t* v) { print_value(static_cast<const wchar_t*>(v)); }

template <typename T>
bool equal_values(const T& a, const T& b) { return a == b; }
inline bool equal_values(const char* a, const char* b) {
    return (a == nullptr || b == nullptr) ? a == b : strcmp(a, b) == 0;
}
inline bool equal_values(const wchar_t* a, const wchar_t* b) {
    return (a == nullptr || b == nullptr) ? a == b : wcscmp(a, b) == 0;
}

template <typename A, typename B>
bool expect_equal(const char* file, int line, const char* a_text, const char* b_text, A a, B b) {
    using common = decltype(true ? a : b);
    if (equal_values(static_cast<common>(a), static_cast<common>(b))) return true;
    std::string what = std::string(a_text) + " == " + b_text;
    note_failure(file, line, what.c_str());
    printf("      left:  ");
    print_value(static_cast<common>(a));
    printf("\n      right: ");
    print_value(static_cast<common>(b));
    printf("\n");
    return false;
}

}  // namespace check
