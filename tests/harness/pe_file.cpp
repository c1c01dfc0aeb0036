/*
 * Reads a whole PE file into memory and picks out its header fields, exports and imports without
 * loading it as a module. read_pe_file checks the signatures and chooses the 32-bit or 64-bit
 * layout by the optional header's magic; read_image then follows the directories, turning each RVA
 * into a file offset through the section table. The valid flag is set last, so a result without it
 * may be partly filled.
 */
#include "pe_file.h"

#include <stdio.h>
#include <string.h>

std::vector<unsigned char> read_file_bytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f) return bytes;
    unsigned char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    return bytes;
}

namespace {

// Holds only a reference and a pointer into the file's bytes, so it must not outlive them.
struct image {
    const std::vector<unsigned char>& bytes;
    const IMAGE_SECTION_HEADER* sections;
    int section_count;

    // The file offset of an RVA, or 0 when no section holds it.
    size_t offset(DWORD rva) const {
        for (int i = 0; i < section_count; ++i) {
            const IMAGE_SECTION_HEADER& s = sections[i];
            DWORD size = s.Misc.VirtualSize > s.SizeOfRawData ? s.Misc.VirtualSize : s.SizeOfRawData;
            // For a section at RVA 0x1000 with its raw data at 0x400, RVA 0x1010 gives offset
            // 0x410.
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size)
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return 0;
    }
    template <typename T>
    const T* at(DWORD rva) const {
        size_t o = offset(rva);
        // Null when no section holds the RVA or the object would run past the end of the file;
        // callers use that to stop.
        return o && o + sizeof(T) <= bytes.size() ? reinterpret_cast<const T*>(&bytes[o]) : nullptr;
    }
    std::string text(DWORD rva) const {
        size_t o = offset(rva);
        std::string s;
        while (o && o < bytes.size() && bytes[o]) s += static_cast<char>(bytes[o++]);
        return s;
    }
};

}  // namespace

namespace {

// The headers' fields as either form of the file has them: PE32 (x86) or
// PE32+ (x86-64), whose optional header and import thunks differ.
template <typename nt_headers, typename thunk_word>
void read_image(const std::vector<unsigned char>& bytes, const nt_headers* nt, thunk_word ordinal_flag,
                pe_file& pe) {
    image img{bytes, IMAGE_FIRST_SECTION(nt), nt->FileHeader.NumberOfSections};
    pe.dll_characteristics = nt->OptionalHeader.DllCharacteristics;
    pe.relocations_size = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size;

    const IMAGE_DATA_DIRECTORY& exports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (const IMAGE_EXPORT_DIRECTORY* e = img.at<IMAGE_EXPORT_DIRECTORY>(exports.VirtualAddress)) {
        pe.export_name = img.text(e->Name);
        pe.ordinal_base = e->Base;
        pe.exported_functions = e->NumberOfFunctions;
        for (DWORD i = 0; i < e->NumberOfNames; ++i) {
            // Two parallel tables: 4-byte name RVAs and 2-byte indexes. An index counts from 0, so
            // index 4 with base 1 is ordinal 5.
            const DWORD* name = img.at<DWORD>(e->AddressOfNames + 4 * i);
            const WORD* index = img.at<WORD>(e->AddressOfNameOrdinals + 2 * i);
            if (!name || !index) return;
            pe.exports.push_back({img.text(*name), *index + e->Base});
        }
    }

    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (DWORD rva = imports.VirtualAddress;; rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const IMAGE_IMPORT_DESCRIPTOR* d = img.at<IMAGE_IMPORT_DESCRIPTOR>(rva);
        // The descriptors carry no count; an entry without a name ends them.
        if (!d || d->Name == 0) break;
        pe_import import{img.text(d->Name), {}};
        // The original thunks keep the names even where the FirstThunk table was bound to
        // addresses; that table serves when they are absent.
        DWORD thunks = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
        for (DWORD t = thunks;; t += sizeof(thunk_word)) {
            const thunk_word* thunk = img.at<thunk_word>(t);
            if (!thunk || *thunk == 0) break;
            // The top bit marks an import by number, which has no name to read. Otherwise the word
            // is the RVA of a 2-byte hint followed by the name, hence the + 2.
            if (*thunk & ordinal_flag) import.functions.push_back("#ordinal");
            else import.functions.push_back(img.text(static_cast<DWORD>(*thunk) + 2));
        }
        pe.imports.push_back(import);
    }
    pe.valid = true;
}

}  // namespace

pe_file read_pe_file(const std::string& path) {
    pe_file pe;
    std::vector<unsigned char> bytes = read_file_bytes(path);
    if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return pe;
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE ||
        static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64) > bytes.size())
        return pe;
    // The signature, the file header and the magic lie at the same offsets in both forms, so the
    // 32-bit view serves until the magic is known.
    const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(&bytes[dos->e_lfanew]);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return pe;
    pe.machine = nt->FileHeader.Machine;
    pe.characteristics = nt->FileHeader.Characteristics;
    pe.time_stamp = nt->FileHeader.TimeDateStamp;
    pe.optional_magic = nt->OptionalHeader.Magic;
    if (pe.optional_magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        read_image(bytes, nt, static_cast<DWORD>(IMAGE_ORDINAL_FLAG32), pe);
    else if (pe.optional_magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        read_image(bytes, reinterpret_cast<const IMAGE_NT_HEADERS64*>(nt), static_cast<ULONGLONG>(IMAGE_ORDINAL_FLAG64), pe);
    return pe;
}
