// The Visual Basic module and the export lists against the built DLLs. The
// module is read as each host compiles it: VB6 (neither VBA7 nor Win64), VBA
// in 32-bit Office (VBA7) and VBA in 64-bit Office (VBA7 and Win64). In each,
// every Declare names an export of the library that host loads, with the
// export's number of arguments and each argument the size it has there, and
// every export is declared once.
#include <windows.h>

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "library.h"
#include "pe_file.h"
#include "vb_module.h"
#include "windows_driver.h"

namespace {

std::string text_file(const std::string& path) {
    std::vector<unsigned char> b = read_file_bytes(path);
    return std::string(b.begin(), b.end());
}

// The names of the "Public Const NAME As ..." lines.
std::vector<std::string> public_constants(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines)
        if (lower(line).compare(0, 13, "public const ") == 0)
            names.push_back(line.substr(13, line.find(' ', 13) - 13));
    return names;
}

const declared_export* interface_of(const std::string& name) {
    for (const declared_export& e : declared_exports)
        if (name == e.name) return &e;
    return nullptr;
}

// The export list as shipped: "name[@bytes] @ordinal" under LIBRARY "NAME".
struct export_list {
    std::string library;
    std::map<std::string, std::pair<int, int>> entries;  // name: bytes (-1 without), ordinal
};

export_list read_export_list(const std::string& text) {
    export_list list;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string t = trimmed(line);
        if (t.compare(0, 8, "LIBRARY ") == 0) {
            list.library = trimmed(t.substr(8));
            continue;
        }
        size_t ordinal = t.find(" @");
        if (ordinal == std::string::npos) continue;
        std::string name = t.substr(0, ordinal);
        int bytes = -1;
        size_t at = name.find('@');
        if (at != std::string::npos) {
            bytes = atoi(name.c_str() + at + 1);
            name.resize(at);
        }
        list.entries[name] = {bytes, atoi(t.c_str() + ordinal + 2)};
    }
    return list;
}

bool is_name_character(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the line (lower case) holds the word, not as part of a longer name.
bool holds_word(const std::string& line, const std::string& word) {
    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        bool starts = at == 0 || !is_name_character(line[at - 1]);
        size_t end = at + word.size();
        if (starts && (end == line.size() || !is_name_character(line[end]))) return true;
    }
    return false;
}

std::string first_word(const std::string& text) {
    std::string t = trimmed(text);
    size_t end = 0;
    while (end < t.size() && is_name_character(t[end])) ++end;
    return t.substr(0, end);
}

// The names a line gives to parameters, variables and constants: those of a
// Declare's, Function's or Sub's parameter list, of a Dim, and of a module's
// variable or constant.
std::vector<std::string> names_given(const std::string& line) {
    std::vector<std::string> names;
    std::string l = lower(line);
    bool has_parameters = l.find("function ") != std::string::npos || l.find("sub ") != std::string::npos;
    if (has_parameters && l.compare(0, 4, "end ") != 0 && l.compare(0, 5, "exit ") != 0) {
        size_t open = l.find('(');
        size_t close = l.find(')', open);
        // The list ends at the parenthesis that closes it: "As String()" follows it.
        for (int depth = 0, i = static_cast<int>(open); open != std::string::npos && i < static_cast<int>(l.size());
             ++i) {
            if (l[i] == '(') ++depth;
            if (l[i] == ')' && --depth == 0) {
                close = static_cast<size_t>(i);
                break;
            }
        }
        if (open != std::string::npos && close != std::string::npos) {
            std::istringstream each(l.substr(open + 1, close - open - 1));
            std::string parameter;
            while (std::getline(each, parameter, ',')) {
                std::string p = trimmed(parameter);
                for (const char* word : {"optional ", "byval ", "byref "})
                    if (p.compare(0, strlen(word), word) == 0) p = trimmed(p.substr(strlen(word)));
                if (!p.empty()) names.push_back(first_word(p));
            }
        }
        return names;
    }
    std::string rest;
    if (l.compare(0, 4, "dim ") == 0) rest = l.substr(4);
    for (const char* word : {"public const ", "private const ", "private ", "public "})
        if (rest.empty() && l.compare(0, strlen(word), word) == 0 && l.find("declare ") == std::string::npos)
            rest = l.substr(strlen(word));
    if (rest.empty()) return names;
    std::istringstream each(rest);
    std::string variable;
    while (std::getline(each, variable, ',')) names.push_back(first_word(variable));
    return names;
}

// The module's Long constants whose values it spells out: "&H8", "4096", or
// earlier constants joined by "Or".
std::map<std::string, long> long_constants(const std::vector<std::string>& lines) {
    std::map<std::string, long> values;
    for (const std::string& line : lines) {
        std::string l = lower(line);
        size_t at = l.find("const ");
        size_t equals = l.find(" = ");
        if (at == std::string::npos || equals == std::string::npos || l.find(" as long ") == std::string::npos)
            continue;
        long value = 0;
        bool known = true;
        std::string expression = l.substr(equals + 3) + " or ";
        for (size_t start = 0, end; (end = expression.find(" or ", start)) != std::string::npos; start = end + 4) {
            std::string term = trimmed(expression.substr(start, end - start));
            if (term.compare(0, 2, "&h") == 0) value |= strtol(term.c_str() + 2, nullptr, 16);
            else if (!term.empty() && isdigit(static_cast<unsigned char>(term[0]))) value |= atol(term.c_str());
            else if (values.count(term)) value |= values[term];
            else known = false;
        }
        if (known) values[first_word(l.substr(at + 6))] = value;
    }
    return values;
}

// The default of a helper's Optional parameter, lower case.
std::string parameter_default(const std::vector<std::string>& lines, const std::string& helper,
                              const std::string& parameter) {
    for (const std::string& line : lines) {
        std::string l = lower(line);
        if (l.compare(0, 16 + helper.size(), "public function " + lower(helper)) != 0) continue;
        size_t at = l.find("byval " + lower(parameter) + " as long = ");
        if (at == std::string::npos) return "";
        return first_word(l.substr(l.find(" = ", at) + 3));
    }
    return "";
}

}  // namespace

TEST_CASE("dozova.bas: each host compiles a declaration of every export of its library") {
    const std::string module = text_file(dist_folder() + "\\dozova.bas");
    REQUIRE(!module.empty());
    std::set<std::string> first_helpers;
    for (const vb_host& host : vb_hosts) {
        ROW("%s", host.name);
        const char* library_file = host.win64 ? "dozova64.dll" : "dozova.dll";
        pe_file pe = read_pe_file(dist_folder() + "\\" + library_file);
        REQUIRE(pe.valid);
        REQUIRE(CHECK_EQ(pe.exports.size(), std::size(declared_exports)));

        bool understood = true;
        int repeated = 0;
        std::vector<std::string> lines = compiled_lines(module, host, &understood);
        std::map<std::string, declaration> all_declared = declarations(lines, host.win64, &understood, &repeated);
        CHECK(understood);
        CHECK_EQ(repeated, 0);
        // The library's own declarations; any other (LoadLibraryA) is private
        // to the module, so that it meets no other module's declaration.
        std::map<std::string, declaration> declared;
        for (const auto& d : all_declared) {
            ROW("declaration of %s", d.first.c_str());
            // 64-bit VBA refuses a Declare without PtrSafe; VB6 does not know the word.
            CHECK_EQ(d.second.ptr_safe, host.vba7);
            if (lower(d.second.lib).compare(0, 6, "dozova") == 0) declared.insert(d);
            else CHECK(!d.second.is_public);
        }
        CHECK_EQ(declared.size(), pe.exports.size());
        for (const std::string& name : public_constants(lines)) {
            ROW("constant %s", name.c_str());
            CHECK_EQ(name.compare(0, 7, "DOZOVA_"), 0);
        }
        for (const pe_export& e : pe.exports) {
            ROW("export %s", e.name.c_str());
            auto d = declared.find(e.name);
            const declared_export* interface = interface_of(e.name);
            if (!CHECK(d != declared.end()) || !CHECK(interface != nullptr)) continue;
            CHECK_EQ(lower(d->second.lib).c_str(), library_file);
            if (!CHECK_EQ(d->second.parameters.size(), interface->arguments.size())) continue;
            for (size_t i = 0; i < interface->arguments.size(); ++i) {
                ROW("argument %u", static_cast<unsigned>(i + 1));
                const vb_value& v = d->second.parameters[i];
                CHECK_EQ(v.size, value_size(interface->arguments[i], host.win64));
                CHECK_EQ(v.kind == value_kind::floating, interface->arguments[i] == value_kind::floating);
                // A UTF-16 text is passed as StrPtr(s), never as an ANSI copy.
                if (e.name.size() > 2 && e.name.compare(e.name.size() - 2, 2, "_w") == 0) CHECK(!v.ansi_copy);
            }
            CHECK_EQ(d->second.result, std::string(interface->result == value_kind::floating ? "double" : "long"));
        }
        for (const auto& d : declared) {
            ROW("declaration of %s", d.first.c_str());
            bool exported = false;
            for (const pe_export& e : pe.exports) exported = exported || e.name == d.first;
            CHECK(exported);
        }
        if (!host.vba7) {
            // Words VB6 does not know, in what it compiles.
            for (const std::string& line : lines) {
                ROW("VB6 line: %.60s", line.c_str());
                std::string l = lower(line);
                CHECK(l.find("longptr") == std::string::npos && l.find("ptrsafe") == std::string::npos);
            }
        }
        // The same helpers, whichever host compiles the module.
        std::set<std::string> offered = helpers(lines);
        CHECK(!offered.empty());
        if (first_helpers.empty()) first_helpers = offered;
        CHECK(offered == first_helpers);
    }
}

TEST_CASE("dozova.bas: imported into a project, it springs no trap there") {
    const std::string module = text_file(dist_folder() + "\\dozova.bas");
    REQUIRE(!module.empty());
    // Names of common properties and functions: a parameter or variable of
    // the module so named makes the editor re-case .Path, .Value, .Names ...
    // throughout the project, and hides Filter(), Second(), Format() ...
    const std::set<std::string> common_names = {
        "path", "value", "name", "names", "count", "text", "caption", "filter", "second", "color", "number",
        "item", "index", "key", "left", "right", "format", "type", "size", "title", "date", "time", "year",
        "month", "day", "hour", "minute", "result", "file", "files", "folders", "range", "cells", "parent",
        // The common dialog control's, the list box's and Scripting's, which a VB6 or VBA project meets.
        "flags", "initialdir", "multiselect", "folder", "filename", "defaultext", "filterindex", "cancelerror",
        "list", "listcount", "listindex", "selected", "drive", "application", "workbook", "sheet", "selection",
        "hwnd", "tag", "visible", "enabled", "font", "width", "height", "top", "bottom", "style", "action",
        "show", "version", "mode", "kind", "message", "description", "source"};
    for (const vb_host& host : vb_hosts) {
        ROW("%s", host.name);
        bool understood = true;
        int repeated = 0;
        std::vector<std::string> lines = compiled_lines(module, host, &understood);
        std::map<std::string, declaration> declared = declarations(lines, host.win64, &understood, &repeated);
        REQUIRE(understood);
        // Excel lists no public function of a private module as a worksheet function.
        bool private_module = false;
        for (const std::string& line : lines) private_module = private_module || lower(line) == "option private module";
        CHECK(private_module);
        for (const std::string& line : lines) {
            for (const std::string& name : names_given(line)) {
                ROW("%s, in: %.70s", name.c_str(), line.c_str());
                CHECK(!name.empty());
                CHECK(common_names.count(lower(name)) == 0);
            }
        }
        // Helpers carry the library's name, so that no other module's
        // OpenFiles makes either ambiguous, and each first makes sure the
        // library is there: a missing one is one clear error, not error 53.
        std::string helper;
        bool required = false;
        for (const std::string& line : lines) {
            std::string l = lower(line);
            if (l.compare(0, 16, "public function ") == 0 || l.compare(0, 11, "public sub ") == 0) {
                helper = first_word(line.substr(line.find(' ', 7) + 1));
                required = false;
                ROW("helper %s", helper.c_str());
                CHECK(helper.compare(0, 6, "Dozova") == 0 || helper == "LoadDozova");
                continue;
            }
            if (l == "end function" || l == "end sub") helper.clear();
            if (helper.empty() || helper == "LoadDozova") continue;
            if (l == "requiredozova") required = true;
            for (const auto& d : declared) {
                if (lower(d.second.lib).compare(0, 6, "dozova") != 0 || !holds_word(l, lower(d.first))) continue;
                ROW("helper %s calls %s", helper.c_str(), d.first.c_str());
                CHECK(required);
            }
        }
        // The open and save helpers keep the host's current folder by default.
        std::map<std::string, long> constants = long_constants(lines);
        const long no_change_dir = 0x8;
        REQUIRE(constants.count("dozova_ofn_nochangedir"));
        CHECK_EQ(constants["dozova_ofn_nochangedir"], no_change_dir);
        for (const char* helper_name : {"DozovaOpenFiles", "DozovaSaveFile"}) {
            ROW("%s", helper_name);
            std::string flags = parameter_default(lines, helper_name, "dialogflags");
            REQUIRE(constants.count(flags));
            CHECK_EQ(constants[flags] & no_change_dir, no_change_dir);
        }
    }
}

TEST_CASE("dozova.bas: CRLF line ends, as the VB6 IDE and VBA's Import File expect") {
    const std::string module = text_file(dist_folder() + "\\dozova.bas");
    REQUIRE(!module.empty());
    size_t line = 1, bare = 0, first_bare = 0;
    for (size_t i = 0; i < module.size(); ++i) {
        if (module[i] != '\n') continue;
        if (i == 0 || module[i - 1] != '\r') {
            ++bare;
            if (first_bare == 0) first_bare = line;
        }
        ++line;
    }
    ROW("first bare line feed on line %u", static_cast<unsigned>(first_bare));
    CHECK_EQ(bare, 0u);
    CHECK_EQ(module.substr(module.size() - 2), std::string("\r\n"));
}

TEST_CASE("export lists: each names every export at its ordinal, with its x86 argument bytes where x86 has them") {
    struct shipped {
        const char* file;
        const char* library;
        bool with_bytes;
    };
    const shipped lists[] = {{"dozova.def", "\"DOZOVA.dll\"", true}, {"dozova64.def", "\"DOZOVA64.dll\"", false}};
    for (const shipped& s : lists) {
        ROW("%s", s.file);
        export_list list = read_export_list(text_file(dist_folder() + "\\" + s.file));
        CHECK_EQ(list.library, std::string(s.library));
        CHECK_EQ(list.entries.size(), std::size(declared_exports));
        for (size_t i = 0; i < std::size(declared_exports); ++i) {
            const declared_export& e = declared_exports[i];
            ROW("%s", e.name);
            auto entry = list.entries.find(e.name);
            if (!CHECK(entry != list.entries.end())) continue;
            CHECK_EQ(entry->second.first, s.with_bytes ? static_cast<int>(e.argument_bytes()) : -1);
            CHECK_EQ(entry->second.second, static_cast<int>(i + 1));
        }
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
