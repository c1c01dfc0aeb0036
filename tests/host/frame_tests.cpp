// The built DLL's frame, as a host meets it: exports by name with their
// argument sizes (on x86) and declared types, the PE contract of the file, the
// version block, and dozova_version.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "library.h"
#include "pe_file.h"
#include "platform_calls.h"
#include "windows_driver.h"

TEST_CASE("exports: every declared name is found, no decorated name is") {
    // The handle comes from the one loaded library the other tests share, so the lookups here go
    // to the same module that they call into.
    HMODULE module = dozova().module;
    for (const declared_export& e : declared_exports) {
        ROW("%s", e.name);
        CHECK(GetProcAddress(module, e.name) != nullptr);
        // Stdcall decoration adds the argument bytes to the name: an export X with 4 bytes of
        // arguments would be X@4, or _X@4 with the leading underscore. Both forms are looked up,
        // since a linker can export either when no plain name is given to it.
        std::string decorated = std::string(e.name) + "@" + std::to_string(e.argument_bytes());
        CHECK(GetProcAddress(module, decorated.c_str()) == nullptr);
        CHECK(GetProcAddress(module, ("_" + decorated).c_str()) == nullptr);
    }
}

// Argument bytes and stdcall clean-up exist on x86 only: x86-64 has one
// calling convention, in which the caller owns the stack.
#if defined(__i386__)
#include "stack_call.h"

namespace {

// No bits are lost here, because this block is compiled for x86, where a pointer is 32 bits wide.
uint32_t word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// What an argument is given, by its name in the export list; a text or a
// buffer in the width that its C type names.
struct text_value {
    // Both widths are filled in for each value; the declared C type of the parameter decides later
    // which pointer is pushed.
    const char* narrow;
    const wchar_t* wide;
};
struct buffer_value {
    char* narrow;
    wchar_t* wide;
};
// An empty tag that carries a C type to overload resolution. The push overloads below are chosen
// by the tag together with the value's type, so a declared parameter type with no overload for it
// stops the build instead of pushing a wrong word.
template <typename T>
struct as {};
using words = std::vector<uint32_t>;
// Each overload appends to the end of w, so the words stand in the order in which the arguments
// are pushed, the first argument at index 0.
void push(words& w, HWND v, as<HWND>) { w.push_back(word(v)); }
void push(words& w, uint32_t v, as<int>) { w.push_back(v); }
void push(words& w, uint32_t v, as<unsigned int>) { w.push_back(v); }
void push(words& w, COLORREF* v, as<COLORREF*>) { w.push_back(word(v)); }
void push(words& w, dozova_dialog_options* v, as<dozova_dialog_options*>) { w.push_back(word(v)); }
// The tag picks the half: const char* takes the narrow pointer, const WCHAR* the wide one, out of
// the same text_value.
void push(words& w, const text_value& v, as<const char*>) { w.push_back(word(v.narrow)); }
void push(words& w, const text_value& v, as<const WCHAR*>) { w.push_back(word(v.wide)); }
void push(words& w, const buffer_value& v, as<char*>) { w.push_back(word(v.narrow)); }
void push(words& w, const buffer_value& v, as<WCHAR*>) { w.push_back(word(v.wide)); }
// A buffer can also be handed to a parameter declared const, so a name that is an output of one
// export and an input of another needs one entry in values, not two.
void push(words& w, const buffer_value& v, as<const char*>) { w.push_back(word(v.narrow)); }
void push(words& w, const buffer_value& v, as<const WCHAR*>) { w.push_back(word(v.wide)); }
// A double takes two words, the low one first.
void push(words& w, double v, as<double>) {
    // The copy keeps the bit pattern, where a cast would convert the number. For 0.5, whose bits
    // are 0x3FE0000000000000, halves[0] is 0 and halves[1] is 0x3FE00000, as x86 stores the low
    // word first.
    uint32_t halves[2];
    memcpy(halves, &v, 8);
    w.push_back(halves[0]);
    w.push_back(halves[1]);
}

}  // namespace

// Each export is called with a list of 32-bit words built from its own declaration, and the number
// of bytes it took off the stack is compared with the declared number. What the calls answer is
// not looked at: they share buffers, and their dialogs are cancelled.
TEST_CASE("exports: each removes exactly its declared argument bytes") {
    HMODULE module = dozova().module;
    // The sizes are in units of each buffer's own width and must agree with file_buffer_size,
    // buffer_size and path_size in values, since the exports are told those numbers as the room
    // they have.
    static char file_buffer[8192], buffer[MAX_PATH], path[MAX_PATH];
    static wchar_t wide_file_buffer[8192], wide_buffer[MAX_PATH], wide_path[MAX_PATH];
    // An export that reads path is given a real folder's name in either width, not the empty text
    // that a static buffer starts with.
    strcpy(path, "C:\\windows");
    wcscpy(wide_path, L"C:\\windows");
    COLORREF color = RGB(1, 2, 3);
    dozova_dialog_options options{};
    // All other fields stay zero from the initialiser; the structure's size is the one thing
    // filled in.
    options.size = sizeof options;
    // The field names are the parameter names of the export list, because PUSH_ARGUMENT writes
    // values.name. A parameter with a new name needs a field here, or the build stops. The
    // initialiser below goes by position, so a field added or moved must be added or moved there
    // too.
    struct {
        HWND owner;
        text_value caption;
        // The file dialogs' Explorer style; the colour chooser has no such bit.
        uint32_t flags;
        text_value filter;
        uint32_t start_in_favorites;
        text_value initial_dir;
        uint32_t file_buffer_size;
        buffer_value file_buffer;
        uint32_t sort_order;
        buffer_value path;
        buffer_value buffer;
        uint32_t buffer_size;
        text_value value_name;
        // Doubles, so each adds two words to a call's arguments, where the other fields add one.
        double default_value, value;
        uint32_t character, first, second;
        COLORREF* color;
        text_value default_extension;
        text_value start_folder;
        uint32_t path_size;
        dozova_dialog_options* options;
    } const values = {test_owner_window(), {"Caption", L"Caption"}, OFN_EXPLORER, {"All|*.*", L"All|*.*"}, 0,
                      {"C:\\", L"C:\\"}, 8192, {file_buffer, wide_file_buffer}, 0, {path, wide_path},
                      {buffer, wide_buffer}, MAX_PATH, {"stack probe", L"stack probe"}, 0.5, 0.5, 'A', 'a', 'B',
                      &color, {"txt", L"txt"}, {"C:\\", L"C:\\"}, MAX_PATH, &options};

    struct call {
        const char* name;
        words arguments;
        // On x86 a double comes back in st(0), not in eax, so the code that makes the call has to
        // be told to expect it there.
        bool returns_double;
    };
    std::vector<call> calls;
// For a parameter caption of type const char* this becomes push(arguments, values.caption,
// as<const char*>{}), which appends the narrow pointer; with const WCHAR* the same field gives the
// wide one.
#define PUSH_ARGUMENT(type, name) push(arguments, values.name, as<type>{});
// The export's name is pasted onto DOZOVA_ARGUMENTS_ to reach its own parameter list. The braces
// give each export a fresh arguments vector, so no words carry over from the one before.
#define STACK_ROW(ordinal, name, twin, result, ...)                                  \
    {                                                                                \
        words arguments;                                                             \
        DOZOVA_ARGUMENTS_##name(PUSH_ARGUMENT);                                      \
        calls.push_back({#name, arguments, value_kind::result == value_kind::floating}); \
    }
    DOZOVA_EXPORTS(STACK_ROW)
#undef STACK_ROW
#undef PUSH_ARGUMENT
    for (size_t i = 0; i < calls.size(); ++i) {
        const call& c = calls[i];
        ROW("%s", c.name);
        // A person who cancels each dialog or box the call opens, until it
        // returns.
        person_beside person([](person_beside& self) {
            while (!self.call_returned()) {
                // A wait that ends without a dialog goes back to asking whether the call has
                // returned. That way an export that opens nothing ends the loop as well, and one
                // that opens a box after its dialog has both cancelled.
                HWND dialog = wait_for_any_dialog(200);
                if (dialog != nullptr) press_button(dialog, IDCANCEL);
            }
            return true;
        });
        // The count passed is in words, not bytes: a text and a double make three words, which are
        // 12 bytes.
        uint32_t removed = call_measuring_stack(
            reinterpret_cast<const void*>(GetProcAddress(module, c.name)), c.arguments.data(),
            static_cast<uint32_t>(c.arguments.size()), c.returns_double);
        CHECK(person.finish());
        // The row is matched to its declaration by index, so declared_exports must keep the order
        // of DOZOVA_EXPORTS, from which calls was filled.
        CHECK_EQ(removed, declared_exports[i].argument_bytes());
    }
}
#endif

TEST_CASE("exports: each answers through a pointer of the type dozova.h declares") {
    const library& d = dozova();
    char buffer[MAX_PATH];
    // With a size of 8 the call fills all eight bytes, the five characters and three NULs, and
    // answers the size.
    CHECK_EQ(d.dozova_version(buffer, 8), 8);
    CHECK_EQ(static_cast<const char*>(buffer), DOZOVA_VERSION_TEXT);
    CHECK_EQ(d.is_uppercase('Q'), 1);
    CHECK_EQ(d.is_lowercase('q'), 1);
    CHECK_EQ(d.is_mixed_case('q', 'Q'), 1);
    CHECK_EQ(d.decimal_pt(buffer, sizeof buffer), 2);
    char directory[] = "C:\\windows\\";
    CHECK_EQ(d.is_a_directory(directory), 1);
    CHECK_EQ(d.is_a_file("C:\\windows\\win.ini"), 1);
    CHECK_EQ(d.favorites_path(nullptr, "Frame", buffer), 1);
    // A double in and out: on x86 on the stack and in st(0), on x86-64 in xmm1 and xmm0.
    CHECK_EQ(d.put_kiv_settings_double("Frame pointer types", -0.375), -1);
    // This reads what the line above stored, so the two must stay in this order. -0.375 is -3/8,
    // exact in binary, so it can be compared without a tolerance; the default of 2.0 differs from
    // it, so falling back to the default would show.
    CHECK_EQ(d.get_kiv_settings_double("Frame pointer types", 2.0), -0.375);
    // No test may store a value under this name: the check relies on the default coming back.
    CHECK_EQ(d.get_kiv_settings_double("Frame pointer types never written", 2.0), 2.0);
}

#if defined(__x86_64__)
TEST_CASE("exports: a 32-bit argument's register half above it is not read") {
    // A 64-bit host may leave anything in the upper half of the register that
    // carries an int; the export reads the low 32 bits, as the convention says.
    HMODULE module = dozova().module;
    using wide_test = int (*)(unsigned long long);
    using wide_pair = int (*)(unsigned long long, unsigned long long);
    // The pointer types declare 64-bit parameters so that the compiler loads the whole register.
    // Through the declared int type the upper half could not be set from here.
    auto upper = reinterpret_cast<wide_test>(reinterpret_cast<void*>(GetProcAddress(module, "is_uppercase")));
    auto mixed = reinterpret_cast<wide_pair>(reinterpret_cast<void*>(GetProcAddress(module, "is_mixed_case")));
    REQUIRE(upper != nullptr && mixed != nullptr);
    // The low half is 0x41, 'A', which is upper case.
    CHECK_EQ(upper(0xDEADBEEF00000041ull), 1);
    // The low half is 0x20, a space, so the answer is 0 although the register as a whole is not a
    // small character code.
    CHECK_EQ(upper(0x0000000100000020ull), 0);
    // The low halves are 0x61 and 0x42, 'a' and 'B', with different values above each: one lower
    // and one upper case letter make a mixed pair.
    CHECK_EQ(mixed(0xFFFFFFFF00000061ull, 0x1234567800000042ull), 1);
}
#endif

TEST_CASE("pe: a DLL for this program's platform with a fixed time stamp") {
    pe_file pe = read_pe_file(dll_path());
    REQUIRE(pe.valid);
    // The expected values follow the test program's own platform, as a process can load code of
    // its own machine type only.
    if (x86_64) {
        CHECK_EQ(pe.machine, IMAGE_FILE_MACHINE_AMD64);
        CHECK_EQ(pe.optional_magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    } else {
        CHECK_EQ(pe.machine, IMAGE_FILE_MACHINE_I386);
        CHECK_EQ(pe.optional_magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    }
    CHECK(pe.characteristics & IMAGE_FILE_DLL);
    // A time of building here would make the file's bytes differ from one build to the next.
    CHECK_EQ(pe.time_stamp, 0u);
}

TEST_CASE("pe: the export table's name, the twelve at ordinals 1-12, their companions from 13") {
    pe_file pe = read_pe_file(dll_path());
    REQUIRE(pe.valid);
    CHECK_EQ(pe.export_name.c_str(), export_table_name());
    CHECK_EQ(pe.ordinal_base, 1u);
    // This counts the entries of the address table, the next check those that have a name. Both
    // must equal the declared number, so an export by ordinal alone would show.
    CHECK_EQ(pe.exported_functions, std::size(declared_exports));
    REQUIRE(CHECK_EQ(pe.exports.size(), std::size(declared_exports)));
    // A PE file keeps its export names sorted by name, not by ordinal, so they are put in ordinal
    // order before they are compared with the declarations. Index 0 of declared_exports belongs to
    // ordinal 1.
    std::map<DWORD, std::string> by_ordinal;
    for (const pe_export& e : pe.exports) by_ordinal[e.ordinal] = e.name;
    for (size_t i = 0; i < std::size(declared_exports); ++i) {
        ROW("ordinal %zu", i + 1);
        CHECK_EQ(by_ordinal[static_cast<DWORD>(i + 1)].c_str(), declared_exports[i].name);
    }
}

namespace {

// An entry of a version block: its key, where its value starts, where it ends.
struct version_entry {
    std::wstring key;
    // Both offsets count from the start of the block, not of the entry. For an entry without a
    // value, value_at is where the entries inside it begin. It is rounded up and end is not, so
    // value_at can lie past end when nothing follows the key.
    size_t value_at = 0;
    size_t end = 0;
};

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
size_t aligned(size_t at) { return (at + 3) & ~size_t{3}; }

WORD word_at(const std::vector<BYTE>& block, size_t at) {
    // Copying avoids reading through a misaligned pointer. There is no bounds check: the caller
    // must know that at + 2 is within the block.
    WORD w;
    memcpy(&w, &block[at], sizeof w);
    return w;
}

// The entries one after another in block[from, end), each at a 32-bit
// boundary: its length, its value's length, its type, its key and NUL, then
// its value and the entries inside it. False when one does not fit.
bool read_entries(const std::vector<BYTE>& block, size_t from, size_t end, std::vector<version_entry>* entries) {
    // Entries side by side are read here; those inside one are read by another call that starts at
    // its value_at. The end given must not pass the block's size. An entry at 0 with the key
    // Translation has its key at 6, its NUL at 28 and its value at aligned(30), which is 32; with
    // four bytes of value its length is 36.
    for (size_t at = aligned(from); at < end;) {
        if (at + 6 > end) return false;
        size_t length = word_at(block, at);
        // A length below the six bytes of the header is refused. With a length of 0, at would not
        // move on and the loop would not end.
        if (length < 6 || at + length > end) return false;
        version_entry e;
        size_t p = at + 6;
        for (; p + 2 <= at + length && word_at(block, p) != 0; p += 2) e.key += static_cast<wchar_t>(word_at(block, p));
        // The loop above stopped at the entry's end without meeting the key's NUL.
        if (p + 2 > at + length) return false;
        e.value_at = aligned(p + 2);
        e.end = at + length;
        entries->push_back(e);
        // An entry's length leaves out the padding after it, so the next start is rounded up.
        // Rounding past end after the last entry just ends the loop.
        at = aligned(e.end);
    }
    return true;
}

// The text an entry of a string table holds, up to its NUL.
std::string entry_text(const std::vector<BYTE>& block, const version_entry& e) {
    std::string text;
    // The bound is tested before the word is read, so an entry whose value_at is at or past its
    // end gives an empty text. The low byte of each unit is kept, which is enough for the ASCII
    // strings expected here.
    for (size_t p = e.value_at; p + 2 <= e.end && word_at(block, p) != 0; p += 2)
        text += static_cast<char>(word_at(block, p));
    return text;
}

// Each unit is cut to a char, so the result is faithful for ASCII keys alone.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The entry of entries with the key, or null.
const version_entry* entry_named(const std::vector<version_entry>& entries, const wchar_t* key) {
    // The pointer goes into the caller's vector and holds until that vector changes. Of two
    // entries with the same key the later is given.
    const version_entry* named = nullptr;
    for (const version_entry& e : entries)
        if (e.key == key) named = &e;
    return named;
}

BOOL CALLBACK collect_language(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out) {
    // The enumeration hands back the LONG_PTR it was started with, here the address of the
    // caller's vector. Returning TRUE asks for the next language.
    reinterpret_cast<std::vector<WORD>*>(out)->push_back(language);
    return TRUE;
}

// A file's version block as released: resource 1, in US English alone; its
// fixed file information 1.0.5.0 with the flags, system and type given; one
// string table, 040904b0, holding the strings below and no other, each read
// as a host reads it (VerQueryValue) and in the resource itself; one
// translation.
void check_version_block(const std::string& path, DWORD file_type, const char* internal_name,
                         const char* file_name) {
    // Loaded as data, the file's entry point is not run, so the same function serves the DLL and
    // the host program.
    HMODULE data = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(data != nullptr);
    std::vector<WORD> languages;
    EnumResourceLanguagesA(data, reinterpret_cast<LPCSTR>(RT_VERSION), MAKEINTRESOURCEA(1), collect_language,
                           reinterpret_cast<LONG_PTR>(&languages));
    CHECK_EQ(languages.size(), 1u);
    // A failed CHECK does not end the test, so the emptiness test has to stand before the first
    // element is read.
    CHECK(!languages.empty() && languages[0] == 0x0409);
    std::vector<BYTE> resource;
    if (HRSRC found = FindResourceA(data, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_VERSION))) {
        const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(data, found)));
        // The bytes belong to the loaded module, so they are copied before FreeLibrary below takes
        // them away.
        resource.assign(bytes, bytes + SizeofResource(data, found));
    }
    FreeLibrary(data);
    REQUIRE(!resource.empty());

    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    REQUIRE(size > 0);
    std::vector<char> block(size);
    REQUIRE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    // VerQueryValue gives pointers into block, not copies: fixed, and value further down, are good
    // for as long as block is neither resized nor destroyed.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    CHECK_EQ(length, static_cast<UINT>(sizeof *fixed));
    CHECK_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each DWORD packs two version numbers, the first in the high word: 0x00010000 is 1.0 and
    // 0x00050000 is 5.0, together 1.0.5.0.
    CHECK_EQ(fixed->dwFileVersionMS, 0x00010000u);
    CHECK_EQ(fixed->dwFileVersionLS, 0x00050000u);
    CHECK_EQ(fixed->dwProductVersionMS, 0x00010000u);
    CHECK_EQ(fixed->dwProductVersionLS, 0x00050000u);
    CHECK_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    CHECK_EQ(fixed->dwFileFlags, 0u);
    CHECK_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    CHECK_EQ(fixed->dwFileType, file_type);
    CHECK_EQ(fixed->dwFileSubtype, 0u);
    CHECK_EQ(fixed->dwFileDateMS, 0u);
    CHECK_EQ(fixed->dwFileDateLS, 0u);
    // dozova.h's version is the resource's.
    CHECK_EQ(fixed->dwFileVersionMS, static_cast<DWORD>((DOZOVA_VERSION_MAJOR << 16) | DOZOVA_VERSION_MINOR));
    // The patch number is the third of the four and so sits in the high word: 5 << 16 is
    // 0x00050000. The fourth number must be 0.
    CHECK_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(DOZOVA_VERSION_PATCH << 16));

    struct field {
        const char* name;
        const char* value;
    };
    // The list serves both readings, through VerQueryValue and in the raw resource. A string added
    // to the resource has to be added here as well, or the count of held strings fails.
    const field fields[] = {
        {"FileDescription", "dozova"},
        {"FileVersion", "1, 0, 5, 0"},
        {"InternalName", internal_name},
        {"OriginalFilename", file_name},
        {"ProductName", "dozova"},
        {"ProductVersion", "1, 0, 5, 0"},
        {"Comments", ""},
        {"CompanyName", ""},
        {"LegalTrademarks", ""},
        {"PrivateBuild", ""},
        {"SpecialBuild", ""},
    };
    for (const field& f : fields) {
        ROW("%s", f.name);
        // The table's name is the language and the code page in hexadecimal: 0409 is US English,
        // 04b0 is 1200, Unicode.
        std::string query = std::string("\\StringFileInfo\\040904b0\\") + f.name;
        char* value = nullptr;
        if (CHECK(VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)))
            CHECK_EQ(value ? static_cast<const char*>(value) : "", f.value);
    }

    // The resource itself: what it holds besides.
    std::vector<version_entry> root;
    REQUIRE(read_entries(resource, 0, resource.size(), &root));
    REQUIRE(CHECK_EQ(root.size(), 1u));
    CHECK_EQ(narrow(root[0].key).c_str(), "VS_VERSION_INFO");
    // The second word of an entry's header is its value's length; for the root that is the fixed
    // information.
    CHECK_EQ(word_at(resource, 2), static_cast<WORD>(sizeof(VS_FIXEDFILEINFO)));
    std::vector<version_entry> parts;
    // The entries inside the root follow its value. VS_VERSION_INFO is 15 characters, so its NUL
    // ends at 38 and the value starts at 40; 52 bytes of fixed information put the first inner
    // entry at 92.
    REQUIRE(read_entries(resource, root[0].value_at + sizeof(VS_FIXEDFILEINFO), root[0].end, &parts));
    CHECK_EQ(parts.size(), 2u);
    const version_entry* strings = entry_named(parts, L"StringFileInfo");
    const version_entry* variables = entry_named(parts, L"VarFileInfo");
    REQUIRE(strings != nullptr && variables != nullptr);
    std::vector<version_entry> tables;
    // StringFileInfo has no value of its own, so its tables start directly at value_at. The same
    // goes for a table and its strings, and for VarFileInfo.
    REQUIRE(read_entries(resource, strings->value_at, strings->end, &tables));
    REQUIRE(CHECK_EQ(tables.size(), 1u));
    CHECK_EQ(narrow(tables[0].key).c_str(), "040904b0");
    std::vector<version_entry> held;
    REQUIRE(read_entries(resource, tables[0].value_at, tables[0].end, &held));
    std::set<std::string> named;
    for (const field& f : fields) named.insert(f.name);
    for (const version_entry& e : held) {
        const std::string key = narrow(e.key);
        ROW("the resource's string %s", key.c_str());
        CHECK(named.erase(key) == 1);  // one of the list's, and not twice
        for (const field& f : fields)
            if (key == f.name) CHECK_EQ(entry_text(resource, e).c_str(), f.value);
    }
    // Each held name was taken from the list once, so equal counts mean that none of the list's is
    // missing.
    CHECK_EQ(held.size(), std::size(fields));
    std::vector<version_entry> translations;
    REQUIRE(read_entries(resource, variables->value_at, variables->end, &translations));
    REQUIRE(CHECK_EQ(translations.size(), 1u));
    CHECK_EQ(narrow(translations[0].key).c_str(), "Translation");
    // One pair of words, the language and then the code page, which must agree with the string
    // table's name 040904b0.
    CHECK_EQ(translations[0].end - translations[0].value_at, 4u);
    CHECK_EQ(word_at(resource, translations[0].value_at), 0x0409);
    CHECK_EQ(word_at(resource, translations[0].value_at + 2), 0x04B0);
}

// ASLR, never ruled out by stripped relocations, DEP, and on x86-64
// high-entropy ASLR.
void check_hardening(const pe_file& pe) {
    CHECK(pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    CHECK_EQ(pe.characteristics & IMAGE_FILE_RELOCS_STRIPPED, 0);
    CHECK(pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    // Compared as an equality, so on x86 the flag must be absent, not merely unneeded.
    CHECK_EQ((pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA) != 0, x86_64);
}

std::string host_tool_path() { return dist_folder() + (x86_64 ? "\\dozova-host64.exe" : "\\dozova-host.exe"); }

}  // namespace

TEST_CASE("pe: ASLR, DEP, and on x86 no exception handlers of the library's own") {
    pe_file pe = read_pe_file(dll_path());
    REQUIRE(pe.valid);
    check_hardening(pe);
    // x86-64 has no SEH handler table; the flag is x86's.
    CHECK_EQ((pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_NO_SEH) != 0, !x86_64);

    // Moved: a copy of the DLL, whose base the DLL already holds, loads at
    // another and answers. (A DLL of position-independent code, as the
    // MSVC-style x86-64 one is, has no relocations to apply.)
    char folder[MAX_PATH], copy[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // With 0 as its number GetTempFileName creates the file, so the copy below must be allowed to
    // overwrite it.
    GetTempFileNameA(folder, "doz", 0, copy);
    REQUIRE(CopyFileA(dll_path().c_str(), copy, FALSE));
    // The copy has another path, so the loader maps it as a module of its own; loading the first
    // path again would give back the module already loaded.
    HMODULE moved = LoadLibraryA(copy);
    if (CHECK(moved != nullptr)) {
        CHECK(moved != dozova().module);
        dozova_version_fn version =
            reinterpret_cast<dozova_version_fn>(reinterpret_cast<void*>(GetProcAddress(moved, "dozova_version")));
        char text[8] = "";
        if (CHECK(version != nullptr)) CHECK_EQ(version(text, sizeof text), 8);
        CHECK_EQ(static_cast<const char*>(text), DOZOVA_VERSION_TEXT);
        // The module has to go before the file is deleted, as Windows does not delete an image
        // that is still mapped.
        FreeLibrary(moved);
    }
    DeleteFileA(copy);
}

TEST_CASE("host tool: ASLR and DEP, a version block, and a manifest: as invoker, the supported systems, long paths") {
    pe_file pe = read_pe_file(host_tool_path());
    REQUIRE(pe.valid);
    check_hardening(pe);
    // DYNAMIC_BASE has an effect on a program only if it carries the relocations needed to move
    // it.
    CHECK(pe.relocations_size > 0);

    HMODULE data = LoadLibraryExA(host_tool_path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(data != nullptr);
    HRSRC found = FindResourceA(data, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    std::string manifest;
    if (CHECK(found != nullptr)) {
        // The resource is not NUL-terminated, so its size goes along with the pointer.
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(data, found)));
        manifest.assign(bytes, SizeofResource(data, found));
    }
    FreeLibrary(data);
    // The parts are searched for as plain text, so a manifest that says the same with other quotes
    // or spacing would fail here.
    for (const char* part : {"level=\"asInvoker\"", "uiAccess=\"false\"",
                             "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", ">true</longPathAware>"}) {
        ROW("manifest: %s", part);
        CHECK(manifest.find(part) != std::string::npos);
    }

    check_version_block(host_tool_path(), VFT_APP, x86_64 ? "dozova-host64" : "dozova-host",
                        x86_64 ? "dozova-host64.exe" : "dozova-host.exe");
}

TEST_CASE("pe: imports only the six system DLLs, and just the calls the platform layer makes") {
    pe_file pe = read_pe_file(dll_path());
    REQUIRE(pe.valid);
    // What the layer's forwarders call, as platform/calls.list has them.
    std::map<std::string, std::set<std::string>> allowed;
#define ALLOWED_IMPORT(dll, function) allowed[dll].insert(function);
    DOZOVA_PLATFORM_IMPORTS(ALLOWED_IMPORT)
#undef ALLOWED_IMPORT
    std::set<std::string> dlls;
    for (const auto& a : allowed) dlls.insert(a.first);
    // This compares the list itself with the six names, before the DLL's imports are looked at. A
    // seventh DLL in the list fails here even if nothing is imported from it.
    CHECK(dlls == (std::set<std::string>{"USER32.DLL", "KERNEL32.DLL", "COMDLG32.DLL", "SHELL32.DLL", "OLE32.DLL",
                                         "ADVAPI32.DLL"}));
    std::map<std::string, std::set<std::string>> imported;
    for (const pe_import& import : pe.imports) {
        std::string dll = import.dll;
        // Linkers spell DLL names in differing case, and allowed has them in capitals. Function
        // names are compared as they are, since their case counts.
        std::transform(dll.begin(), dll.end(), dll.begin(), ::toupper);
        imported[dll].insert(import.functions.begin(), import.functions.end());
    }
    for (const auto& [dll, functions] : imported) {
        ROW("imports of %s", dll.c_str());
        if (!CHECK(allowed.count(dll))) continue;
        for (const std::string& f : functions) {
            ROW("%s", f.c_str());
            CHECK(allowed[dll].count(f));
        }
    }
    // The release's linker leaves out what nothing calls (/OPT:REF): a call
    // listed and never made has no import there.
    for (const auto& [dll, functions] : allowed) {
        for (const std::string& f : functions) {
            ROW("%s of %s, listed", f.c_str(), dll.c_str());
            // For a DLL that is not imported at all, the lookup makes an empty set, so each of its
            // listed functions is reported as missing.
            CHECK(imported[dll].count(f));
        }
    }
}

TEST_CASE("version: resource 1 in US English, the fixed part and the strings as released, no others") {
    check_version_block(dll_path(), VFT_DLL, x86_64 ? "dozova64" : "dozova", dll_file_name());
}

TEST_CASE("dozova_version: bytes written for each size, nothing past the buffer") {
    struct row {
        int size;
        int result;
        const char* bytes;  // the first max(size, 0) bytes
    };
    // A size of 0 or less writes nothing and answers 5, the length of the text without its NUL. A
    // positive size is answered as it is and filled whole: 3 gives "1." and a NUL, 8 gives the
    // five characters and three NULs.
    const row rows[] = {
        {-1, 5, ""},
        {0, 5, ""},
        {1, 1, "\0"},
        {2, 2, "1\0"},
        {3, 3, "1.\0"},
        {4, 4, "1.0\0"},
        {5, 5, DOZOVA_VERSION_TEXT "\0"},
        {6, 6, DOZOVA_VERSION_TEXT "\0\0"},
        {8, 8, DOZOVA_VERSION_TEXT "\0\0\0\0"},
    };
    for (const row& r : rows) {
        ROW("size %d", r.size);
        char buffer[16];
        // The fill shows which bytes were left alone: after a size of 3, the 13 bytes behind must
        // still hold it.
        memset(buffer, 0xAB, sizeof buffer);
        int result = dozova().dozova_version(buffer, r.size);
        CHECK_EQ(result, r.result);
        // A size of -1 becomes 0 here, as a negative length would turn into a huge one in the
        // string constructors below.
        int written = r.size > 0 ? r.size : 0;
        // The lengths are given because the expected bytes contain NULs, at which a plain C string
        // comparison would stop.
        CHECK_EQ(std::string(buffer, written), std::string(r.bytes, written));
        CHECK_EQ(std::string(buffer + written, 16 - written), std::string(16 - written, '\xAB'));
    }
}

TEST_CASE("dozova_version: a null buffer is never written, whatever the size") {
    // Without a buffer the answer is the text's length even for a size of 100, where a real buffer
    // would have its size answered.
    for (int size : {-5, 0, 1, 5, 100}) CHECK_EQ(dozova().dozova_version(nullptr, size), 5);
}

TEST_CASE("entry: the DLL loads, unloads and loads again, threads come and go") {
    HMODULE again = LoadLibraryA(dll_path().c_str());
    REQUIRE(again != nullptr);
    // Windows tells a loaded DLL's entry point of threads that start and end, unless the DLL has
    // turned that off. The join lets the thread finish before the library is freed.
    run_beside([] {}).join();
    CHECK(FreeLibrary(again));
    HMODULE fresh = LoadLibraryA(dll_path().c_str());
    CHECK(fresh != nullptr);
    if (fresh) FreeLibrary(fresh);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_host); }
