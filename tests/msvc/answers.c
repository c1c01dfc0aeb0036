/* A host of dozova written as a Visual Basic or MSVC host would be, apart from
   this project's own toolchain and headers: no Windows header, no C runtime
   but the start-up, each export declared here and found by name, built by
   clang and lld-link the MSVC way for x86 and for x86-64. It prints what every
   export answers on a fixed set of cases, so that the 32-bit and the 64-bit
   library can be held to the same answers. Argument: the library's path. */

typedef unsigned long dword;

/* These stand in for the Windows header: handles are plain void pointers, and stdcall matters on
   x86, where the callee pops its own arguments; on x86-64 the keyword changes nothing. */
__declspec(dllimport) void* __stdcall LoadLibraryA(const char* path);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);
__declspec(dllimport) void* __stdcall GetStdHandle(dword which);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* bytes, dword count, dword* written, void* overlapped);
__declspec(dllimport) char* __stdcall GetCommandLineA(void);

/* The exports, as a host declares them: on x86 each is stdcall. */
typedef int(__stdcall* text_size_fn)(char* buffer, int buffer_size);
typedef int(__stdcall* owner_path_fn)(void* owner, const char* caption, char* path);
typedef int(__stdcall* path_fn)(char* path);
typedef int(__stdcall* code_fn)(int character);
typedef int(__stdcall* pair_fn)(int first, int second);
/* A signature here must match the export exactly. On x86 this one takes 12 bytes of arguments, a
   4-byte pointer and an 8-byte double, and a wrong count would leave the stack pointer off after
   the call. */
typedef double(__stdcall* get_fn)(const char* value_name, double default_value);
typedef int(__stdcall* put_fn)(const char* value_name, double value);
/* The UTF-16 companions: texts of 16-bit units. */
typedef unsigned short unit;
typedef int(__stdcall* wide_text_size_fn)(unit* buffer, int buffer_size);
typedef int(__stdcall* wide_owner_path_fn)(void* owner, const unit* caption, unit* path);
typedef int(__stdcall* wide_path_fn)(const unit* path);
typedef double(__stdcall* wide_get_fn)(const unit* value_name, double default_value);
typedef int(__stdcall* wide_put_fn)(const unit* value_name, double value);

/* All output gathers here and reaches standard output in one write at the end of main, so nothing
   is printed if a call ends the process earlier. */
static char out[65536];
static dword out_length;

/* Text that no longer fits in out is dropped without notice. No NUL is stored, since out_length
   alone tells main how much to write. */
static void text(const char* t) {
    while (*t && out_length < sizeof out) out[out_length++] = *t++;
}

/* 32-bit arithmetic: on x86, 64-bit division would need a runtime helper. */
static void number(long v) {
    /* A long has 32 bits on both targets, so ten digits are the most that can come; the sign is
       written separately. */
    char digits[12];
    int n = 0;
    /* Negating in unsigned arithmetic keeps the smallest value defined: -2147483648 gives the
       magnitude 2147483648, which a long cannot hold. */
    unsigned long magnitude = v < 0 ? 0ul - (unsigned long)v : (unsigned long)v;
    if (v < 0) text("-");
    /* The test comes last so that 0 still yields one digit. */
    do {
        digits[n++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    /* The digits were stored lowest first, 305 as '5', '0', '3', so they are written from the end
       back. */
    while (n) {
        char c[2] = {digits[--n], 0};
        text(c);
    }
}

/* Bytes appear in memory order, which is little-endian here: the double 1.5 prints as
   000000000000f83f. */
static void bytes(const void* p, int n) {
    static const char hex[] = "0123456789abcdef";
    /* Reading through unsigned char keeps the table index within 0 to 15; a signed byte from 0x80
       up would shift to a negative index. */
    const unsigned char* b = (const unsigned char*)p;
    int i;
    for (i = 0; i < n; ++i) {
        char c[3] = {hex[b[i] >> 4], hex[b[i] & 15], 0};
        text(c);
    }
}

static void line(const char* label, long result) {
    text(label);
    text(" = ");
    number(result);
    text("\n");
}

static void fill(char* buffer, int n, char c) {
    /* The volatile stores keep the compiler from turning the loop into a call to memset, which
       would need a C runtime. */
    volatile char* b = buffer;
    int i;
    for (i = 0; i < n; ++i) b[i] = c;
}

/* Set once by main before any case runs; find depends on it. */
static void* library;

static void* find(const char* name) {
    /* The lookup is by exact, case-sensitive name, so on x86 the library must export is_a_file and
       not the decorated _is_a_file@4. */
    void* f = GetProcAddress(library, name);
    if (!f) {
        text("missing export ");
        text(name);
        text("\n");
    }
    return f;
}

/* The first argument of the command line, quoted or not. */
static const char* first_argument(char* command_line) {
    /* The command line is cut in place and the result points into it. For "a b.exe" "x y.dll" z,
       with the quotes, it is x y.dll; with no argument it is an empty string. */
    char* p = command_line;
    char* start;
    /* The program's own name is skipped first; when quoted it may contain spaces, so only the
       closing quote ends it. */
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != ' ') ++p;
    }
    while (*p == ' ') ++p;
    if (*p == '"') {
        start = ++p;
        while (*p && *p != '"') ++p;
    } else {
        start = p;
        while (*p && *p != ' ') ++p;
    }
    *p = 0;
    return start;
}

/* An export that fills a caller's buffer of a given size, called for each
   size on a buffer of buffer_bytes Gs: its result and every byte after. */
static void sized_answers(const char* name, const int* sizes, int count, int buffer_bytes) {
    text_size_fn export_function = (text_size_fn)find(name);
    /* Callers must keep buffer_bytes within these 16 bytes; they pass 16 and 8. */
    static char buffer[16];
    int i;
    for (i = 0; i < count; ++i) {
        /* Refilled before each call so that nothing carries over from the previous size. A byte
           the export left alone prints as 47, the code of G, which shows how far it wrote. */
        fill(buffer, buffer_bytes, 'G');
        text(name);
        text(" size ");
        number(sizes[i]);
        text(": ");
        number(export_function(buffer, sizes[i]));
        text(" ");
        bytes(buffer, buffer_bytes);
        text("\n");
    }
}

static void versions(void) {
    /* The count passed below must be kept equal to the length of this list. */
    static const int sizes[] = {-1, 0, 1, 2, 3, 5, 8};
    sized_answers("dozova_version", sizes, 7, 16);
    line("dozova_version null buffer, size 5", ((text_size_fn)find("dozova_version"))(0, 5));
}

static void characters(void) {
    code_fn upper = (code_fn)find("is_uppercase");
    code_fn lower = (code_fn)find("is_lowercase");
    pair_fn mixed = (pair_fn)find("is_mixed_case");
    /* 0x141 and 0x10041 become 0x41, the letter A, when cut to 8 or 16 bits, so a narrowed
       argument would show as an uppercase answer. The first value is written as a difference
       because 2147483648 does not fit an int. */
    static const int extremes[] = {-2147483647 - 1, -256, -1, 256, 0x141, 0x10041, 2147483647};
    int c, i;
    text("is_uppercase, is_lowercase -1..300: ");
    for (c = -1; c <= 300; ++c) {
        /* Both answers share one digit: with results of 0 or 1, 0 means neither, 1 lowercase, 2
           uppercase and 3 both. */
        char r[2] = {(char)('0' + upper(c) * 2 + lower(c)), 0};
        text(r);
    }
    text("\n");
    for (i = 0; i < 7; ++i) {
        text("extreme ");
        number(extremes[i]);
        text(": ");
        number(upper(extremes[i]));
        number(lower(extremes[i]));
        text("\n");
    }
    text("is_mixed_case 'A'..'z' by 'A'..'z': ");
    for (c = 'A'; c <= 'z'; ++c) {
        int d;
        /* Steps of 7 keep the output short: 58 first characters by 9 second ones give 522 digits. */
        for (d = 'A'; d <= 'z'; d += 7) {
            char r[2] = {(char)('0' + mixed(c, d)), 0};
            text(r);
        }
    }
    text("\n");
}

static void probes(void) {
    path_fn directory = (path_fn)find("is_a_directory");
    path_fn file = (path_fn)find("is_a_file");
    static const char* const paths[] = {"C:\\", "c:\\", "\\", "C:", "C:\\windows", "C:\\windows\\",
                                        "C:\\windows\\\\", "C:/windows", "C:\\windows\\win.ini",
                                        "C:\\windows\\win.ini\\", "C:\\windows\\*.ini", "", "Q:\\",
                                        "\\\\server\\share\\", "C:\\no such folder"};
    static char copy[300];
    int i, n, same;
    for (i = 0; i < (int)(sizeof paths / sizeof paths[0]); ++i) {
        /* The export gets a writable copy, so a change to its argument can be noticed. The
           assignment precedes the test, so the NUL is copied too. */
        for (n = 0; (copy[n] = paths[i][n]) != 0; ++n) continue;
        text("probe \"");
        text(paths[i]);
        text("\": ");
        number(directory(copy));
        number(file(copy));
        /* The comparison does not stop at the end of a shortened copy: if "C:\windows\" came back
           without its last backslash, the difference would be found at index 10. */
        for (n = 0, same = 1; paths[i][n] != 0 || copy[n] != 0; ++n) same = same && copy[n] == paths[i][n];
        text(same ? ", the text unchanged\n" : ", the text CHANGED\n");
    }
    line("is_a_directory null", directory(0));
    line("is_a_file null", file(0));
}

static void separator(void) {
    static const int sizes[] = {0, 1, 2, 8};
    sized_answers("decimal_pt", sizes, 4, 8);
}

static void settings(void) {
    put_fn put = (put_fn)find("put_kiv_settings_double");
    get_fn get = (get_fn)find("get_kiv_settings_double");
    /* These are compared by their bytes, so a lost sign on -0.0 shows, as does a subnormal flushed
       to zero. The divisions by zero are the two infinities. */
    static const double values[] = {0.0, -0.0, 1.5, -2.75, 1e300, -1e-300, 4.9406564584124654e-324,
                                    1.0 / 0.0, -1.0 / 0.0};
    static char long_name[16400];
    double back;
    int i;
    for (i = 0; i < (int)(sizeof values / sizeof values[0]); ++i) {
        text("put ");
        bytes(&values[i], 8);
        text(": ");
        number(put("Same answers", values[i]));
        /* 42.0 is not among the values, so a returned default cannot pass for the stored number. */
        back = get("Same answers", 42.0);
        text(", read back ");
        bytes(&back, 8);
        text("\n");
    }
    /* Nothing in this program stores this value; it has to be in place before the run. */
    back = get("Stored by reg", -1.0);
    text("get of a value stored by reg: ");
    bytes(&back, 8);
    text("\n");
    back = get("Never stored by anyone", 3.25);
    text("get of a missing value: ");
    bytes(&back, 8);
    text("\n");
    /* 16,384 characters is one more than the registry allows in a value name. */
    fill(long_name, 16384, 'n');
    long_name[16384] = 0;
    line("put with a 16,384-byte name", put(long_name, 1.0));
    back = get(long_name, 7.5);
    text("get with a 16,384-byte name: ");
    bytes(&back, 8);
    text("\n");
}

static void favorites(void) {
    owner_path_fn path_of = (owner_path_fn)find("favorites_path");
    /* The export is told no size, so the buffer has MAX_PATH characters. Being static it starts
       zeroed, and prints as empty if nothing is written. */
    static char path[260];
    line("favorites_path", path_of(0, "Same answers", path));
    text("favorites folder: ");
    text(path);
    text("\n");
}

/* Appends the ASCII text t to the units at *end. */
static void append(unit** end, const char* t) {
    while (*t) *(*end)++ = (unit)*t++;
    **end = 0;
}

/* Paths past MAX_PATH units: C:\windows with 150 "\." components, alone and
   before "\win.ini", and a name of 300 units in it, which is not there. */
static void long_probes(wide_path_fn directory, wide_path_fn file) {
    /* The longest path built is 318 units, 10 + 150 * 2 + 8, and its NUL still fits. */
    static unit path[400];
    static const char* const names[] = {"C:\\windows + 150 \\.", "... + \\win.ini", "C:\\windows\\ + 300 x"};
    unit* end;
    int i, n;
    for (i = 0; i < 3; ++i) {
        /* Each case starts again at the front; append moves end forward and keeps the text
           terminated. */
        end = path;
        append(&end, i == 2 ? "C:\\windows\\" : "C:\\windows");
        for (n = 0; n < (i == 2 ? 300 : 150); ++n) append(&end, i == 2 ? "x" : "\\.");
        if (i == 1) append(&end, "\\win.ini");
        text("probe_w ");
        text(names[i]);
        text(" (");
        number((long)(end - path));
        text(" units): ");
        number(directory(path));
        number(file(path));
        text("\n");
    }
}

/* The same cases through the UTF-16 companions, with names outside every
   ANSI code page; texts printed as their units in hex. */
static void wide_answers(void) {
    wide_path_fn directory = (wide_path_fn)find("is_a_directory_w");
    wide_path_fn file = (wide_path_fn)find("is_a_file_w");
    wide_text_size_fn separator_w = (wide_text_size_fn)find("decimal_pt_w");
    wide_put_fn put = (wide_put_fn)find("put_kiv_settings_double_w");
    wide_get_fn get = (wide_get_fn)find("get_kiv_settings_double_w");
    put_fn put_ansi = (put_fn)find("put_kiv_settings_double");
    wide_owner_path_fn favorites_w = (wide_owner_path_fn)find("favorites_path_w");
    /* The casts rely on wchar_t having 16 bits on this platform. */
    static const unit* const paths[] = {(const unit*)L"C:\\", (const unit*)L"C:\\windows\\",
                                        (const unit*)L"C:\\windows\\win.ini", (const unit*)L"\\\\?\\C:\\",
                                        (const unit*)L"\\\\?\\C:\\windows\\win.ini",
                                        (const unit*)L"C:\\\x65E5\x672C", (const unit*)L"C:\\windows\\*.ini"};
    static unit buffer[260];
    double back;
    int i, n;
    for (i = 0; i < (int)(sizeof paths / sizeof paths[0]); ++i) {
        for (n = 0; paths[i][n] != 0; ++n) continue;
        text("probe_w ");
        /* Two bytes a unit, without the NUL; a C prints as 4300. */
        bytes(paths[i], n * 2);
        text(": ");
        number(directory(paths[i]));
        number(file(paths[i]));
        text("\n");
    }
    long_probes(directory, file);
    for (i = 0; i < 4; ++i) {
        static const int sizes[] = {0, 1, 2, 8};
        /* The fill is bytewise, so an untouched unit prints as 4747. */
        fill((char*)buffer, 16, 'G');
        text("decimal_pt_w size ");
        number(sizes[i]);
        text(": ");
        number(separator_w(buffer, sizes[i]));
        text(" ");
        bytes(buffer, 16);
        text("\n");
    }
    /* U+0100 is an A with a macron, which a best-fit conversion to ANSI may turn into a plain A.
       The name would then become Alpha, the next put would overwrite 1.5, and both reads below
       would give 2.5. */
    line("put_w \\u0100lpha 1.5", put((const unit*)L"\x0100lpha", 1.5));
    line("put Alpha 2.5", put_ansi("Alpha", 2.5));
    back = get((const unit*)L"\x0100lpha", -1.0);
    text("get_w of \\u0100lpha: ");
    bytes(&back, 8);
    text("\n");
    back = get((const unit*)L"Alpha", -1.0);
    text("get_w of Alpha: ");
    bytes(&back, 8);
    text("\n");
    /* The signature is spelled out in the cast, as this is its one use; its five arguments are 20
       bytes on x86. */
    line("pick_folder into no buffer", ((int(__stdcall*)(void*, const char*, const char*, char*, unsigned))find(
                                           "pick_folder"))(0, "Same answers", "C:\\", 0, 260));
    line("choose_color of no colour", ((int(__stdcall*)(void*, const char*, unsigned, void*))find("choose_color"))(
                                          0, "Same answers", 0, 0));
    line("favorites_path_w", favorites_w(0, (const unit*)L"Same answers", buffer));
    for (n = 0; buffer[n] != 0; ++n) continue;
    text("favorites folder_w: ");
    bytes(buffer, n * 2);
    text("\n");
}

int main(void) {
    dword written;
    library = LoadLibraryA(first_argument(GetCommandLineA()));
    if (!library) {
        text("cannot load the library\n");
    } else {
        versions();
        characters();
        probes();
        separator();
        settings();
        favorites();
        wide_answers();
    }
    /* The handle number is standard output. A load failure comes through here too, since its
       message is also gathered in out. */
    WriteFile(GetStdHandle((dword)-11), out, out_length, &written, 0);
    /* The status tells only whether the library loaded; the answers are judged by comparing the
       printed output. */
    return library ? 0 : 1;
}
