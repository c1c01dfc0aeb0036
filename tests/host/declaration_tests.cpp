// The Visual Basic module and the export list against the built DLL: every
// Declare names an export, pushes exactly its argument bytes, and every
// export is declared.
#include <windows.h>

#include <ctype.h>

#include <map>
#include <sstream>
#include <string>

#include "check.h"
#include "library.h"
#include "pe_file.h"

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string text_file(const std::string& path) {
    std::vector<unsigned char> b = read_file_bytes(path);
    return std::string(b.begin(), b.end());
}

struct declaration {
    std::string lib;
    int argument_bytes;
    std::string result;
};

// Bytes one VB parameter pushes: ByVal Double and Currency 8, any other ByVal
// scalar or String 4, anything ByRef (VB's default) a 4-byte address.
int parameter_bytes(const std::string& parameter, bool* understood) {
    std::string p = lower(parameter);
    size_t as = p.rfind(" as ");
    std::string type = as == std::string::npos ? "variant" : p.substr(as + 4);
    while (!type.empty() && isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
    bool by_value = p.find("byval ") != std::string::npos;
    if (!by_value) return 4;
    if (type == "double" || type == "currency") return 8;
    if (type == "long" || type == "string" || type == "integer" || type == "byte" || type == "boolean" ||
        type == "single")
        return 4;
    *understood = false;
    return 0;
}

// "Public Declare Function NAME Lib "DLL" (PARAMETERS) As TYPE", one per line.
std::map<std::string, declaration> declarations(const std::string& module, bool* understood) {
    std::map<std::string, declaration> found;
    std::istringstream lines(module);
    std::string line;
    while (std::getline(lines, line)) {
        std::string l = lower(line);
        size_t declare = l.find("declare function ");
        if (declare == std::string::npos) declare = l.find("declare sub ");
        if (declare == std::string::npos || l.find('\'') < declare) continue;
        size_t name_start = l.find(' ', declare + 8) + 1;
        size_t name_end = l.find(' ', name_start);
        std::string name = line.substr(name_start, name_end - name_start);
        size_t lib_quote = l.find('"', name_end);
        size_t lib_end = l.find('"', lib_quote + 1);
        declaration d{line.substr(lib_quote + 1, lib_end - lib_quote - 1), 0, ""};
        if (l.find(" alias ", lib_end) != std::string::npos) *understood = false;
        size_t open = l.find('(', lib_end);
        size_t close = l.rfind(')');
        std::string parameters = line.substr(open + 1, close - open - 1);
        std::istringstream each(parameters);
        std::string parameter;
        while (std::getline(each, parameter, ','))
            if (parameter.find_first_not_of(" \t\r") != std::string::npos)
                d.argument_bytes += parameter_bytes(parameter, understood);
        size_t as = l.find(" as ", close);
        d.result = as == std::string::npos ? "" : lower(line.substr(as + 4));
        while (!d.result.empty() && isspace(static_cast<unsigned char>(d.result.back()))) d.result.pop_back();
        found[name] = d;
    }
    return found;
}

// The export list the DLL is linked from: "name@bytes @ordinal".
std::map<std::string, int> def_sizes(const std::string& def) {
    std::map<std::string, int> sizes;
    std::istringstream lines(def);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find('@');
        if (at == std::string::npos || line.find("LIBRARY") != std::string::npos) continue;
        size_t start = line.find_first_not_of(" \t");
        sizes[line.substr(start, at - start)] = atoi(line.c_str() + at + 1);
    }
    return sizes;
}

}  // namespace

TEST_CASE("dozova.bas: every export declared once, each with the export's argument bytes") {
    bool understood = true;
    std::map<std::string, declaration> declared = declarations(text_file(dist_folder() + "\\dozova.bas"), &understood);
    CHECK(understood);
    std::map<std::string, int> sizes = def_sizes(text_file(dist_folder() + "\\dozova.def"));
    pe_file pe = read_pe_file(dll_path());
    REQUIRE(pe.valid);
    REQUIRE(CHECK_EQ(pe.exports.size(), 12u));
    CHECK_EQ(declared.size(), pe.exports.size());
    for (const pe_export& e : pe.exports) {
        ROW("export %s", e.name.c_str());
        auto d = declared.find(e.name);
        if (!CHECK(d != declared.end())) continue;
        CHECK_EQ(lower(d->second.lib).c_str(), "dozova.dll");
        CHECK_EQ(d->second.argument_bytes, sizes[e.name]);
        const char* result = e.name == "get_kiv_settings_double" ? "double" : "long";
        CHECK_EQ(d->second.result.c_str(), result);
    }
    for (const auto& d : declared) {
        ROW("declaration of %s", d.first.c_str());
        bool exported = false;
        for (const pe_export& e : pe.exports) exported = exported || e.name == d.first;
        CHECK(exported);
    }
}

TEST_CASE("dozova.def: each size is the one the DLL's code removes") {
    // The link checks the list against the code; this holds the shipped copy
    // to the same numbers a host would declare.
    std::map<std::string, int> sizes = def_sizes(text_file(dist_folder() + "\\dozova.def"));
    std::map<std::string, int> interface_sizes;
    for (const declared_export& e : declared_exports) interface_sizes[e.name] = static_cast<int>(e.argument_bytes);
    CHECK(sizes == interface_sizes);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60); }
