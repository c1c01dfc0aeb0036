// A reader of a built DLL's file, PE32 or PE32+: headers, exports, imports.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct pe_export {
    std::string name;
    DWORD ordinal;
};

struct pe_import {
    std::string dll;
    std::vector<std::string> functions;
};

struct pe_file {
    bool valid = false;
    WORD machine = 0;
    WORD characteristics = 0;
    WORD optional_magic = 0;
    DWORD time_stamp = 0;
    WORD dll_characteristics = 0;  // IMAGE_DLLCHARACTERISTICS_* bits
    DWORD relocations_size = 0;    // of the base relocation directory
    std::string export_name;
    DWORD ordinal_base = 0;
    DWORD exported_functions = 0;
    std::vector<pe_export> exports;  // in name-table order
    std::vector<pe_import> imports;
};

pe_file read_pe_file(const std::string& path);
std::vector<unsigned char> read_file_bytes(const std::string& path);
