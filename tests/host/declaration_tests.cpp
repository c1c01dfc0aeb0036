// The Visual Basic module as each of its hosts compiles it: VB6 (neither
// VBA7 nor Win64), VBA in 32-bit Office (VBA7) and VBA in 64-bit Office (VBA7
// and Win64). Its Declares of the exports are made from the export list
// (interface.made_files holds them to it); what is held here is how each
// host's Declare passes each C type the list gives, and the rest of the
// module, written by hand, as each host meets it.
#include <windows.h>

#include <ctype.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "interface_types.h"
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

// A Declare line, and one of the library's exports.
bool declares(const std::string& line) { return lower(line).find(" declare ") != std::string::npos; }
bool names_library(const std::string& line) { return lower(line).find(" lib \"dozova") != std::string::npos; }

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

// The names a line gives to parameters, variables, constants, types and
// their fields: those of a Declare's, Function's or Sub's parameter list, of
// a Dim, of a module's variable or constant or Type, and, on the lines of a
// Type (in_type), its field's.
std::vector<std::string> names_given(const std::string& line, bool* in_type) {
    std::vector<std::string> names;
    std::string l = lower(line);
    if (*in_type) {
        if (l == "end type") *in_type = false;
        else names.push_back(first_word(l));
        return names;
    }
    for (const char* word : {"public type ", "private type "}) {
        if (l.compare(0, strlen(word), word) != 0) continue;
        *in_type = true;
        names.push_back(first_word(l.substr(strlen(word))));
        return names;
    }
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

// The record the _ex exports take, as a host of this program's bitness lays
// it out: each field's offset and size, and the whole size.
struct field_layout {
    size_t offset, size;
    bool operator==(const field_layout& o) const { return offset == o.offset && size == o.size; }
};

#define OPTIONS_FIELD(name) {offsetof(dozova_dialog_options, name), sizeof(dozova_dialog_options::name)}
const field_layout c_options_fields[] = {
    OPTIONS_FIELD(size),  OPTIONS_FIELD(several),    OPTIONS_FIELD(title),     OPTIONS_FIELD(ok_label),
    OPTIONS_FIELD(file_name_label), OPTIONS_FIELD(purpose), OPTIONS_FIELD(file_type), OPTIONS_FIELD(chosen_file_type),
};
#undef OPTIONS_FIELD

// The fields of "Public Type NAME" … "End Type" as the host lays them out:
// VB6 and 32-bit VBA put each field on a multiple of its size up to 4, as
// 32-bit C does; 64-bit VBA on a multiple of its size, as x86-64 C does,
// and rounds the whole up to its largest field's.
std::vector<field_layout> vb_type_layout(const std::vector<std::string>& lines, const char* name, bool win64,
                                         size_t* total) {
    std::vector<field_layout> fields;
    bool inside = false;
    size_t at = 0, largest = 1;
    for (const std::string& line : lines) {
        const std::string l = lower(line);
        if (l == "public type " + lower(name)) {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (l == "end type") break;
        const std::string type = trimmed(l.substr(l.rfind(" as ") + 4));
        size_t size = type == "longptr" && win64 ? 8 : 4;
        if (type != "long" && type != "longptr") size = 0;  // a type this record has no place for
        const size_t align = win64 ? size : (size < 4 ? size : 4);
        if (align > 0) at = (at + align - 1) / align * align;
        fields.push_back({at, size});
        at += size;
        if (align > largest) largest = align;
    }
    *total = (at + largest - 1) / largest * largest;
    return fields;
}

// How a host's Declare must pass an argument of the C type: "byval " or
// "byref ", then the VB type (lower case); "" for a type with no rule here.
// A pointer-sized value is a LongPtr in VBA, 8 bytes in 64-bit Office; VB6
// has no LongPtr. A UTF-16 text is StrPtr's address, an ANSI one a String.
std::string vb_parameter(const std::string& c_type, const vb_host& host) {
    const std::string pointer = host.vba7 ? "longptr" : "long";
    if (c_type == "HWND" || c_type == "const WCHAR*" || c_type == "WCHAR*") return "byval " + pointer;
    if (c_type == "const char*" || c_type == "char*") return "byval string";
    if (c_type == "int" || c_type == "unsigned int") return "byval long";
    if (c_type == "double") return "byval double";
    if (c_type == "COLORREF*") return "byref long";
    if (c_type == "dozova_dialog_options*") return "byref dozovadialogoptions";
    return "";
}

// The words of a text, split at spaces.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream each(text);
    for (std::string word; each >> word;) out.push_back(word);
    return out;
}

}  // namespace

TEST_CASE("dozova.bas: each Declare passes each argument as its C type needs, in each host") {
    const std::string module = text_file(dist_folder() + "\\dozova.bas");
    REQUIRE(!module.empty());
    for (const vb_host& host : vb_hosts) {
        ROW("%s", host.name);
        bool understood = true;
        std::vector<std::string> lines = compiled_lines(module, host, &understood);
        REQUIRE(understood);
        size_t checked = 0;
        for (const std::string& line : lines) {
            if (!declares(" " + line) || !names_library(line)) continue;
            const std::string l = lower(line);
            const size_t function = l.find(" function ");
            const size_t open = l.find('('), close = l.rfind(')');
            REQUIRE(CHECK(function != std::string::npos && open != std::string::npos && close > open));
            const std::string name = first_word(line.substr(function + 10));
            ROW("%s", name.c_str());
            const interface_export* e = find_interface_export(name);
            if (!CHECK(e != nullptr)) continue;
            ++checked;
            CHECK_EQ(trimmed(l.substr(close + 1)), e->result == value_kind::floating ? "as double" : "as long");
            std::vector<std::string> parameters;
            std::istringstream each(l.substr(open + 1, close - open - 1));
            for (std::string parameter; std::getline(each, parameter, ',');) parameters.push_back(parameter);
            if (!CHECK_EQ(parameters.size(), e->types.size())) continue;
            for (size_t i = 0; i < parameters.size(); ++i) {
                ROW("argument %u, %s", static_cast<unsigned>(i + 1), e->types[i]);
                // "ByVal name As Type": the passing, the name, "As", the type.
                const std::vector<std::string> w = words(parameters[i]);
                REQUIRE(CHECK_EQ(w.size(), 4u));
                CHECK_EQ(w[2], "as");
                CHECK_EQ(w[0] + " " + w[3], vb_parameter(e->types[i], host));
            }
        }
        CHECK_EQ(checked, std::size(interface_exports));
    }
}

TEST_CASE("dozova.bas: the Type of the _ex exports' record lays out as dozova.h's struct, in each host") {
    const std::string module = text_file(dist_folder() + "\\dozova.bas");
    REQUIRE(!module.empty());
    const std::vector<field_layout> c_fields(std::begin(c_options_fields), std::end(c_options_fields));
    for (const vb_host& host : vb_hosts) {
        // A host of the other bitness is this test's twin's to judge.
        if (host.win64 != x86_64) continue;
        ROW("%s", host.name);
        bool understood = true;
        size_t total = 0;
        const std::vector<field_layout> fields =
            vb_type_layout(compiled_lines(module, host, &understood), "DozovaDialogOptions", host.win64, &total);
        CHECK(understood);
        REQUIRE(CHECK_EQ(fields.size(), c_fields.size()));
        for (size_t i = 0; i < fields.size(); ++i) {
            ROW("field %u", static_cast<unsigned>(i + 1));
            CHECK_EQ(fields[i].offset, c_fields[i].offset);
            CHECK_EQ(fields[i].size, c_fields[i].size);
        }
        CHECK_EQ(total, sizeof(dozova_dialog_options));
    }
}

TEST_CASE("dozova.bas: each host compiles it, with the words it knows and names no other module meets") {
    const std::string module = text_file(dist_folder() + "\\dozova.bas");
    REQUIRE(!module.empty());
    std::set<std::string> first_helpers;
    for (const vb_host& host : vb_hosts) {
        ROW("%s", host.name);
        bool understood = true;
        std::vector<std::string> lines = compiled_lines(module, host, &understood);
        CHECK(understood);
        size_t library_declares = 0;
        for (const std::string& line : lines) {
            if (!declares(" " + line)) continue;
            ROW("declaration: %.60s", line.c_str());
            // 64-bit VBA refuses a Declare without PtrSafe; VB6 does not know the word.
            CHECK_EQ(lower(line).find(" ptrsafe ") != std::string::npos, host.vba7);
            // The module's own calls of the system (LoadLibraryW) are private to
            // it, so that they meet no other module's declaration.
            if (names_library(line)) ++library_declares;
            else CHECK_EQ(lower(line).compare(0, 8, "private "), 0);
            CHECK(lower(line).find(host.win64 ? "lib \"dozova.dll\"" : "lib \"dozova64.dll\"") == std::string::npos);
        }
        CHECK_EQ(library_declares, std::size(declared_exports));
        for (const std::string& name : public_constants(lines)) {
            ROW("constant %s", name.c_str());
            CHECK_EQ(name.compare(0, 7, "DOZOVA_"), 0);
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
        "show", "version", "mode", "kind", "message", "description", "source",
        // Word's global object of its settings, Options.
        "options"};
    for (const vb_host& host : vb_hosts) {
        ROW("%s", host.name);
        bool understood = true;
        std::vector<std::string> lines = compiled_lines(module, host, &understood);
        REQUIRE(understood);
        // Excel lists no public function of a private module as a worksheet function.
        bool private_module = false;
        for (const std::string& line : lines) private_module = private_module || lower(line) == "option private module";
        CHECK(private_module);
        bool in_type = false;
        for (const std::string& line : lines) {
            for (const std::string& name : names_given(line, &in_type)) {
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
            for (const declared_export& e : declared_exports) {
                if (declares(" " + line) || !holds_word(l, e.name)) continue;
                ROW("helper %s calls %s", helper.c_str(), e.name);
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

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
