// The PDB shipped beside each DLL, read as a debugger reads it for a crash
// dump: dbghelp finds it from the DLL's CodeView record, matches it by GUID
// and age, names the function at an address inside each export and inside a
// function that is no export, and gives that function's source file and line.
#include <windows.h>
#include <dbghelp.h>

#include <stddef.h>
#include <string.h>

#include <string>

#include "check.h"
#include "library.h"
#include "windows_driver.h"

namespace {

// A stdcall function's name as an x86 object names it: _dozova_version@8.
std::string decorated(const char* name, unsigned int argument_bytes) {
#ifdef _WIN64
    (void)argument_bytes;
    return name;
#else
    return "_" + std::string(name) + "@" + std::to_string(argument_bytes);
#endif
}

// A SYMBOL_INFO with room for a name.
struct symbol_record {
    alignas(SYMBOL_INFO) char storage[sizeof(SYMBOL_INFO) + 256] = {};
    SYMBOL_INFO* info() {
        SYMBOL_INFO* symbol = reinterpret_cast<SYMBOL_INFO*>(storage);
        symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
        symbol->MaxNameLen = 255;
        return symbol;
    }
};

}  // namespace

TEST_CASE("symbols: dbghelp matches the PDB to the DLL and names every export at its address, and what only it names") {
    HMODULE dll = LoadLibraryA(dll_path().c_str());
    REQUIRE(dll != nullptr);
    // The DLL names its PDB by file name alone, in a CodeView record, and
    // says its debug information is there, not stripped to a .DBG file.
    const char* image = reinterpret_cast<const char*>(dll);
    const IMAGE_NT_HEADERS* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(dll)->e_lfanew);
    CHECK_EQ(headers->FileHeader.Characteristics & IMAGE_FILE_DEBUG_STRIPPED, 0);
    const IMAGE_DATA_DIRECTORY& debug = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG];
    const IMAGE_DEBUG_DIRECTORY* entry = nullptr;
    for (DWORD at = 0; at + sizeof(IMAGE_DEBUG_DIRECTORY) <= debug.Size; at += sizeof(IMAGE_DEBUG_DIRECTORY)) {
        const IMAGE_DEBUG_DIRECTORY* e = reinterpret_cast<const IMAGE_DEBUG_DIRECTORY*>(image + debug.VirtualAddress + at);
        if (e->Type == IMAGE_DEBUG_TYPE_CODEVIEW) entry = e;
    }
    REQUIRE(entry != nullptr);
    struct codeview_record {
        char signature[4];
        GUID guid;
        DWORD age;
        char pdb_name[1];
    };
    const codeview_record* record = reinterpret_cast<const codeview_record*>(image + entry->AddressOfRawData);
    CHECK_EQ(std::string(record->signature, 4), std::string("RSDS"));
    const std::string pdb_file = std::string(dll_file_name()).replace(strlen(dll_file_name()) - 4, 4, ".pdb");
    CHECK_EQ(std::string(record->pdb_name), pdb_file);
    CHECK_EQ(entry->SizeOfData, static_cast<DWORD>(offsetof(codeview_record, pdb_name) + pdb_file.size() + 1));

    HANDLE process = GetCurrentProcess();
    SymSetOptions(SYMOPT_FAIL_CRITICAL_ERRORS | SYMOPT_LOAD_LINES);
    // Only the folder of the DLL: no symbol server, no other copy.
    REQUIRE(SymInitialize(process, dist_folder().c_str(), FALSE));
    DWORD64 base = SymLoadModuleEx(process, nullptr, dll_path().c_str(), nullptr,
                                   reinterpret_cast<DWORD64>(dll), 0, nullptr, 0);
    REQUIRE(CHECK_EQ(base, reinterpret_cast<DWORD64>(dll)));
    IMAGEHLP_MODULE64 module{};
    module.SizeOfStruct = sizeof module;
    REQUIRE(SymGetModuleInfo64(process, base, &module));
    // The PDB itself, not the export table: dbghelp found it by the DLL's
    // CodeView record and took it, GUID and age matching.
    CHECK_EQ(static_cast<int>(module.SymType), static_cast<int>(SymPdb));
    CHECK_EQ(module.PdbAge, record->age);
    CHECK(memcmp(&module.PdbSig70, &record->guid, sizeof(GUID)) == 0);
    std::string pdb = module.LoadedPdbName;
    CHECK(pdb.size() >= pdb_file.size() && _stricmp(pdb.c_str() + pdb.size() - pdb_file.size(), pdb_file.c_str()) == 0);
    for (const declared_export& e : declared_exports) {
        ROW("%s", e.name);
        DWORD64 entry = reinterpret_cast<DWORD64>(GetProcAddress(dll, e.name));
        symbol_record record_at_entry;
        SYMBOL_INFO* symbol = record_at_entry.info();
        DWORD64 displacement = 1;
        if (CHECK(SymFromAddr(process, entry, &displacement, symbol))) {
            // The PDB's name, or the export table's where dbghelp has both.
            std::string name = symbol->Name;
            CHECK(name == e.name || name == decorated(e.name, e.argument_bytes()));
            CHECK_EQ(displacement, static_cast<DWORD64>(0));
        }
    }
    // A name only the PDB has: the entry point, which is no export.
    symbol_record entry_point;
    SYMBOL_INFO* symbol = entry_point.info();
    if (CHECK(SymFromName(process, decorated("dll_entry", 12).c_str(), symbol)))
        CHECK_EQ(symbol->Address, base + headers->OptionalHeader.AddressOfEntryPoint);

    // A function inside the library, which a crash in it would show: the
    // PDB names it at an address inside it and gives its source line.
    symbol_record helper;
    symbol = helper.info();
    if (CHECK(SymFromName(process, "copy_version_text", symbol))) {
        const DWORD64 start = symbol->Address;
        CHECK(start > base && start < base + headers->OptionalHeader.SizeOfImage);
        for (const declared_export& e : declared_exports)
            CHECK(start != reinterpret_cast<DWORD64>(GetProcAddress(dll, e.name)));
        symbol_record inside;
        SYMBOL_INFO* found = inside.info();
        DWORD64 displacement = 0;
        if (CHECK(SymFromAddr(process, start + 3, &displacement, found))) {
            CHECK_EQ(std::string(found->Name), std::string("copy_version_text"));
            CHECK_EQ(displacement, static_cast<DWORD64>(3));
        }
        IMAGEHLP_LINE64 line{};
        line.SizeOfStruct = sizeof line;
        DWORD column = 0;
        if (CHECK(SymGetLineFromAddr64(process, start, &column, &line))) {
            const std::string file = line.FileName;
            const std::string source = "\\exports\\version_text.cpp";
            CHECK(file.size() > source.size() && file.compare(file.size() - source.size(), source.size(), source) == 0);
            CHECK_EQ(static_cast<int>(line.LineNumber), COPY_VERSION_TEXT_LINE);
        }
    }
    SymCleanup(process);
    FreeLibrary(dll);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
