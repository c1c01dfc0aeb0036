// dozova-host: calls any one export of dozova.dll from the command line and
// prints what came back. It loads the DLL at run time from its own folder, as
// a host application does. Exit status 0 when the export reported success,
// 1 when it reported failure or no, 2 for a bad command line.
#include <windows.h>
#include <commdlg.h>

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <type_traits>

#include "exports/dozova.h"

namespace {

// The library of this program's bitness: dozova-host64.exe loads the 64-bit
// companion.
#ifdef _WIN64
#define DOZOVA_DLL "dozova64.dll"
#else
#define DOZOVA_DLL "dozova.dll"
#endif


const char usage[] =
    "usage: dozova-host COMMAND [ARGUMENTS]\n"
    "\n"
    "commands:\n"
    "  version                 the library's version text\n"
    "  open [OPTIONS]          the file-open dialog; prints the folder and each name\n"
    "  browse [--caption TEXT] the folder browser; prints the chosen folder\n"
    "  favorites               the Favorites folder\n"
    "  is-dir PATH             yes when PATH is an existing directory\n"
    "  is-file PATH            yes when PATH is an existing file\n"
    "  is-upper CHAR           yes for A-Z\n"
    "  is-lower CHAR           yes for a-z\n"
    "  is-mixed CHAR CHAR      yes for one upper-case and one lower-case letter\n"
    "  decimal                 the user's decimal separator\n"
    "  get NAME DEFAULT        a numeric setting, or DEFAULT when there is none\n"
    "  put NAME VALUE          stores a numeric setting\n"
    "\n"
    "CHAR is one character or a number (65, 0x41). \"dozova-host COMMAND --help\" tells more.\n"
    "Exit status: 0 success or yes, 1 failure or no, 2 bad command line.\n";

struct command_help {
    const char* name;
    int arguments;  // positional arguments; -1 for a command that takes options
    const char* text;
};

const command_help helps[] = {
    {"version", 0, "usage: dozova-host version\nPrints the version text of " DOZOVA_DLL ".\n"},
    {"open", -1,
     "usage: dozova-host open [--filter TEXT] [--multi] [--sort asc|desc|none] [--dir FOLDER]\n"
     "                        [--favorites] [--flags HEX] [--size BYTES] [--caption TEXT]\n"
     "Shows the file-open dialog and prints the chosen path; for a multi-selection the\n"
     "folder, then each name on its own line.\n"
     "  --filter TEXT   bar-separated: \"Text files|*.txt|All files|*.*\" (the default)\n"
     "  --multi         allow several files (OFN_ALLOWMULTISELECT)\n"
     "  --sort ORDER    asc (the default), desc, or none: the dialog's own order\n"
     "  --dir FOLDER    start folder; the current directory when not given\n"
     "  --favorites     start in the Favorites folder\n"
     "  --flags HEX     OFN_* bits to add to OFN_EXPLORER | OFN_FILEMUSTEXIST\n"
     "  --size BYTES    the file buffer's size, 8192 by default\n"
     "  --caption TEXT  title of error boxes, \"dozova-host\" by default\n"},
    {"browse", -1, "usage: dozova-host browse [--caption TEXT]\nShows the folder browser and prints the chosen folder.\n"},
    {"favorites", -1, "usage: dozova-host favorites [--caption TEXT]\nPrints the user's Favorites folder.\n"},
    {"is-dir", 1, "usage: dozova-host is-dir PATH\nPrints yes (status 0) when PATH is an existing directory, else no (1).\n"},
    {"is-file", 1, "usage: dozova-host is-file PATH\nPrints yes (status 0) when PATH is an existing file, else no (1).\n"},
    {"is-upper", 1, "usage: dozova-host is-upper CHAR\nyes for A-Z only, whatever the locale.\n"},
    {"is-lower", 1, "usage: dozova-host is-lower CHAR\nyes for a-z only, whatever the locale.\n"},
    {"is-mixed", 2, "usage: dozova-host is-mixed CHAR CHAR\nyes when one is an upper-case and the other a lower-case letter.\n"},
    {"decimal", 0, "usage: dozova-host decimal\nPrints the user's decimal separator.\n"},
    {"get", 2, "usage: dozova-host get NAME DEFAULT\nPrints the stored setting NAME, or DEFAULT when it cannot be read.\nAn empty NAME is the unnamed value.\n"},
    {"put", 2, "usage: dozova-host put NAME VALUE\nStores VALUE as the setting NAME.\n"},
};

int bad(const char* message, const char* detail = "") {
    fprintf(stderr, "dozova-host: %s%s\nTry \"dozova-host --help\".\n", message, detail);
    return 2;
}

HMODULE library;

template <typename F>
F find(const char* name) {
    F f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    if (!f) {
        fprintf(stderr, "dozova-host: " DOZOVA_DLL " has no export %s\n", name);
        exit(2);
    }
    return f;
}

// The export of that name, as a pointer of the type dozova.h gives for it;
// the DLL is loaded at run time, so nothing here links against it.
#define EXPORT(name) find<name##_fn>(#name)

bool load_library() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = n ? strrchr(path, '\\') : nullptr;
    if (slash && static_cast<size_t>(slash - path) + sizeof "\\" DOZOVA_DLL <= MAX_PATH) {
        strcpy(slash + 1, DOZOVA_DLL);
        library = LoadLibraryA(path);
    }
    if (!library) library = LoadLibraryA(DOZOVA_DLL);
    if (!library) fprintf(stderr, "dozova-host: cannot load " DOZOVA_DLL " (error %lu)\n", GetLastError());
    return library != nullptr;
}

bool parse_number(const char* text, double* value) {
    char* end = nullptr;
    errno = 0;
    *value = strtod(text, &end);
    return end != text && *end == '\0';
}

// One character, or a number in decimal or 0x hexadecimal.
bool parse_character(const char* text, int* code) {
    if (text[0] != '\0' && text[1] == '\0' && (text[0] < '0' || text[0] > '9')) {
        *code = static_cast<unsigned char>(text[0]);
        return true;
    }
    char* end = nullptr;
    errno = 0;
    long long v = strtoll(text, &end, 0);
    if (end == text || *end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    *code = static_cast<int>(v);
    return true;
}

int yes_no(int answer) {
    printf("%s\n", answer ? "yes" : "no");
    return answer ? 0 : 1;
}

int run_open(int argc, char** argv) {
    const char* filter = "Text files|*.txt|All files|*.*";
    const char* dir = nullptr;
    const char* caption = "dozova-host";
    unsigned int flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    int sort_order = 0;
    int favorites = 0;
    unsigned long size = 8192;
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        bool has_value = i + 1 < argc;
        if (strcmp(a, "--multi") == 0) {
            flags |= OFN_ALLOWMULTISELECT;
        } else if (strcmp(a, "--favorites") == 0) {
            favorites = 1;
        } else if (strcmp(a, "--filter") == 0 || strcmp(a, "--dir") == 0 || strcmp(a, "--caption") == 0 ||
                   strcmp(a, "--sort") == 0 || strcmp(a, "--flags") == 0 || strcmp(a, "--size") == 0) {
            if (!has_value) return bad("missing value for ", a);
            const char* v = argv[++i];
            if (strcmp(a, "--filter") == 0) filter = v;
            else if (strcmp(a, "--dir") == 0) dir = v;
            else if (strcmp(a, "--caption") == 0) caption = v;
            else if (strcmp(a, "--sort") == 0) {
                if (strcmp(v, "asc") == 0) sort_order = 0;
                else if (strcmp(v, "desc") == 0) sort_order = 1;
                else if (strcmp(v, "none") == 0) sort_order = 2;
                else return bad("--sort takes asc, desc or none, not ", v);
            } else if (strcmp(a, "--flags") == 0) {
                char* end = nullptr;
                unsigned long bits = strtoul(v, &end, 16);
                if (end == v || *end != '\0') return bad("--flags takes hexadecimal bits, not ", v);
                flags |= static_cast<unsigned int>(bits);
            } else {
                char* end = nullptr;
                size = strtoul(v, &end, 10);
                if (end == v || *end != '\0' || size < 1 || size > 16u * 1024 * 1024)
                    return bad("--size takes a number of bytes from 1 to 16777216, not ", v);
            }
        } else {
            return bad("unknown option for open: ", a);
        }
    }
    if (!load_library()) return 2;
    char* buffer = static_cast<char*>(calloc(size + 1, 1));
    if (!buffer) return bad("no memory for the file buffer");
    int result = EXPORT(commdlg_open)(nullptr, caption, flags, filter, favorites,
                                                       dir, static_cast<unsigned int>(size), buffer,
                                                       sort_order);
    if (result) {
        // The folder and the names, each ended by a NUL, up to an empty name;
        // never past the buffer.
        for (size_t at = 0; at < size && buffer[at] != '\0';) {
            size_t n = strnlen(buffer + at, size - at);
            printf("%.*s\n", static_cast<int>(n), buffer + at);
            at += n + 1;
        }
    } else {
        fprintf(stderr, "dozova-host: no file chosen\n");
    }
    free(buffer);
    return result ? 0 : 1;
}

// browse_folder or favorites_path: the two share their arguments and result.
using path_dialog = browse_folder_fn;
static_assert(std::is_same<path_dialog, favorites_path_fn>::value, "one type for both");

int run_path_dialog(const char* export_name, int argc, char** argv) {
    const char* caption = "dozova-host";
    for (int i = 0; i < argc; ++i) {
        if (strcmp(argv[i], "--caption") == 0 && i + 1 < argc) caption = argv[++i];
        else return bad("unknown argument: ", argv[i]);
    }
    if (!load_library()) return 2;
    char path[MAX_PATH] = "";
    int result = find<path_dialog>(export_name)(nullptr, caption, path);
    if (result) printf("%s\n", path);
    else fprintf(stderr, "dozova-host: no folder\n");
    return result ? 0 : 1;
}

int expect_arguments(int argc, int wanted, const char* command) {
    if (argc < wanted) return bad("too few arguments for ", command);
    if (argc > wanted) return bad("too many arguments for ", command);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0 ||
        strcmp(argv[1], "help") == 0) {
        fputs(usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const char* command = argv[1];
    int rest = argc - 2;
    char** args = argv + 2;
    const command_help* help = nullptr;
    for (const command_help& h : helps)
        if (strcmp(h.name, command) == 0) help = &h;
    if (!help) return bad("unknown command: ", command);
    if (rest >= 1 && (strcmp(args[0], "--help") == 0 || strcmp(args[0], "-h") == 0)) {
        fputs(help->text, stdout);
        return 0;
    }

    if (strcmp(command, "open") == 0) return run_open(rest, args);
    if (strcmp(command, "browse") == 0) return run_path_dialog("browse_folder", rest, args);
    if (strcmp(command, "favorites") == 0) return run_path_dialog("favorites_path", rest, args);

    int wanted = help->arguments;
    if (int status = expect_arguments(rest, wanted, command)) return status;

    int first = 0, second = 0;
    double number = 0;
    if (strcmp(command, "is-upper") == 0 || strcmp(command, "is-lower") == 0 ||
        strcmp(command, "is-mixed") == 0) {
        if (!parse_character(args[0], &first)) return bad("not a character or number: ", args[0]);
        if (wanted == 2 && !parse_character(args[1], &second)) return bad("not a character or number: ", args[1]);
    }
    if ((strcmp(command, "get") == 0 || strcmp(command, "put") == 0) && !parse_number(args[1], &number))
        return bad("not a number: ", args[1]);

    if (!load_library()) return 2;
    if (strcmp(command, "version") == 0) {
        char text[16];
        EXPORT(dozova_version)(text, sizeof text);
        printf("%s\n", text);
        return 0;
    }
    if (strcmp(command, "is-dir") == 0 || strcmp(command, "is-file") == 0) {
        char* path = _strdup(args[0]);
        int answer = strcmp(command, "is-dir") == 0 ? EXPORT(is_a_directory)(path) : EXPORT(is_a_file)(path);
        free(path);
        return yes_no(answer);
    }
    if (strcmp(command, "is-upper") == 0) return yes_no(EXPORT(is_uppercase)(first));
    if (strcmp(command, "is-lower") == 0) return yes_no(EXPORT(is_lowercase)(first));
    if (strcmp(command, "is-mixed") == 0) return yes_no(EXPORT(is_mixed_case)(first, second));
    if (strcmp(command, "decimal") == 0) {
        char text[8] = "";
        int n = EXPORT(decimal_pt)(text, sizeof text);
        if (n == 0) {
            fprintf(stderr, "dozova-host: the decimal separator could not be read\n");
            return 1;
        }
        printf("%s\n", text);
        return 0;
    }
    if (strcmp(command, "get") == 0) {
        printf("%.17g\n", EXPORT(get_kiv_settings_double)(args[0], number));
        return 0;
    }
    int written = EXPORT(put_kiv_settings_double)(args[0], number);
    if (written != -1) fprintf(stderr, "dozova-host: the setting could not be written\n");
    return written == -1 ? 0 : 1;
}
