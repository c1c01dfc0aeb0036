// The files a host reads the interface from, held against the export list
// (exports/exports.list): the C header, the VB module in each of its three
// configurations and the guide's reference. Each export missing from one,
// one too many, or one whose argument bytes differ fails, naming it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export_table.h"
#include "value_kinds.h"
#include "vb_module.h"

namespace {

using kind = value_kind;

struct entry {
    int ordinal;
    std::string twin;  // "" for none
    kind result;
    std::vector<kind> arguments;
};

std::string read_file(const std::string& relative) {
    std::ifstream in(std::string(DOZOVA_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The list as the build reads it, in the table it makes for the tests.
std::map<std::string, entry> export_list() {
    const kind pointer = kind::pointer, integer = kind::integer, floating = kind::floating;
    std::map<std::string, entry> list;
#define DOZOVA_LIST_ENTRY(ordinal, name, twin, result, ...) list[#name] = {ordinal, twin, result, {__VA_ARGS__}};
    DOZOVA_EXPORTS(DOZOVA_LIST_ENTRY)
#undef DOZOVA_LIST_ENTRY
    return list;
}

int bytes_of(const std::vector<kind>& arguments, bool win64) {
    int bytes = 0;
    for (kind k : arguments) bytes += static_cast<int>(value_size(k, win64));
    return bytes;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(trimmed(part));
    return parts;
}

// A C type as the x86 stack has it: a pointer or handle, a double, or an integer.
kind c_kind(const std::string& type) {
    if (type.find('*') != std::string::npos || type.find("HWND") != std::string::npos) return kind::pointer;
    if (type.find("double") != std::string::npos) return kind::floating;
    return kind::integer;
}

std::vector<kind> c_arguments(const std::string& parameters) {
    std::vector<kind> kinds;
    if (trimmed(parameters) == "void") return kinds;
    for (const std::string& p : split(parameters, ',')) kinds.push_back(c_kind(p));
    return kinds;
}

std::string without_comments(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/|//[^\n]*)"), " ");
}

// The declarations and pointer types a header or a C prototype list gives:
// name, result and arguments.
struct declared {
    kind result;
    std::vector<kind> arguments;
};

std::map<std::string, declared> c_declarations(const std::string& text, const std::regex& pattern) {
    std::map<std::string, declared> found;
    for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) {
        EXPECT_EQ(found.count((*m)[2]), 0u) << (*m)[2] << " declared twice";
        found[(*m)[2]] = {c_kind((*m)[1]), c_arguments((*m)[3])};
    }
    return found;
}

// Holds what a file declares against the list, by name and by the bytes of
// each argument on the given platform.
void expect_same_as_list(const std::map<std::string, entry>& list, const std::map<std::string, declared>& found,
                         const std::string& where, bool win64) {
    for (const auto& [name, e] : list) {
        auto d = found.find(name);
        if (d == found.end()) {
            ADD_FAILURE() << name << " is missing from " << where;
            continue;
        }
        EXPECT_EQ(d->second.result, e.result) << name << "'s result in " << where;
        EXPECT_EQ(bytes_of(d->second.arguments, win64), bytes_of(e.arguments, win64))
            << name << "'s argument bytes in " << where;
        EXPECT_EQ(d->second.arguments.size(), e.arguments.size()) << name << "'s arguments in " << where;
        for (size_t i = 0; i < std::min(d->second.arguments.size(), e.arguments.size()); ++i)
            EXPECT_EQ(value_size(d->second.arguments[i], win64), value_size(e.arguments[i], win64))
                << name << "'s argument " << i + 1 << " in " << where;
    }
    for (const auto& [name, d] : found)
        if (list.count(name) == 0) ADD_FAILURE() << where << " declares " << name << ", which the list has not";
}

// The VB module's Declares of the library as a host compiles them, and the
// library file they name.
std::map<std::string, declared> vb_declarations(const std::string& module, const vb_host& host,
                                                std::string* library) {
    bool understood = true;
    int repeated = 0;
    std::map<std::string, declared> found;
    for (const auto& [name, d] : declarations(compiled_lines(module, host, &understood), host.win64, &understood,
                                              &repeated)) {
        if (lower(d.lib).compare(0, 6, "dozova") != 0) continue;
        *library = lower(d.lib);
        declared own{d.result == "double" ? kind::floating : kind::integer, {}};
        for (const vb_value& v : d.parameters) own.arguments.push_back(v.kind);
        found[name] = own;
    }
    EXPECT_TRUE(understood) << host.name;
    EXPECT_EQ(repeated, 0) << host.name;
    return found;
}

}  // namespace

TEST(Interface, TheListIsInOrderWithTwinsThatNameEachOther) {
    const auto list = export_list();
    std::set<int> ordinals;
    for (const auto& [name, e] : list) {
        ordinals.insert(e.ordinal);
        if (e.twin.empty()) continue;
        ASSERT_EQ(list.count(e.twin), 1u) << name << "'s twin " << e.twin;
        EXPECT_EQ(list.at(e.twin).twin, name);
        EXPECT_EQ(bytes_of(list.at(e.twin).arguments, false), bytes_of(e.arguments, false)) << name;
    }
    EXPECT_EQ(ordinals.size(), list.size());
    EXPECT_EQ(*ordinals.begin(), 1);
    EXPECT_EQ(*ordinals.rbegin(), static_cast<int>(list.size()));
}

TEST(Interface, TheHeaderDeclaresEachExportAndItsPointerType) {
    const auto list = export_list();
    const std::string header = without_comments(read_file("exports/dozova.h"));
    expect_same_as_list(
        list, c_declarations(header, std::regex(R"(DOZOVA_API\s+(\w+)\s+DOZOVA_CALL\s+(\w+)\s*\(([^)]*)\)\s*;)")),
        "dozova.h's declarations", false);
    expect_same_as_list(
        list,
        c_declarations(header, std::regex(R"(typedef\s+(\w+)\s*\(\s*DOZOVA_CALL\s*\*\s*(\w+)_fn\s*\)\s*\(([^)]*)\))")),
        "dozova.h's _fn types", false);
}

TEST(Interface, TheVbModuleDeclaresEachExportInEachConfiguration) {
    const auto list = export_list();
    const std::string module = read_file("host/dozova.bas");
    for (const vb_host& host : vb_hosts) {
        std::string library;
        expect_same_as_list(list, vb_declarations(module, host, &library),
                            std::string("dozova.bas (") + host.name + ")", host.win64);
        EXPECT_EQ(library, host.win64 ? "dozova64.dll" : "dozova.dll") << host.name;
    }
}

// The reference's table gives a prototype and its argument bytes for each
// export but the UTF-16 companions of the twelve, which the prose after it
// names with their bytes.
TEST(Interface, TheReferenceGivesEachExportWithItsArgumentBytes) {
    const auto list = export_list();
    const std::string guide = read_file("docs/dozova.md");
    const size_t start = guide.find("\n## Reference");
    ASSERT_NE(start, std::string::npos);
    const std::string reference = guide.substr(start, guide.find("\n### ", start) - start);
    std::map<std::string, declared> found;
    std::map<std::string, int> stated;
    const std::regex row_without_result(R"(\| `(\w+)\(([^)]*)\)` \| (\d+) \|)");
    for (std::sregex_iterator m(reference.begin(), reference.end(), row_without_result), end; m != end; ++m) {
        EXPECT_EQ(found.count((*m)[1]), 0u) << (*m)[1] << " twice in the reference";
        found[(*m)[1]] = {list.count((*m)[1]) ? list.at((*m)[1]).result : kind::integer, c_arguments((*m)[2])};
        stated[(*m)[1]] = std::stoi((*m)[3]);
    }
    const std::regex companion(R"(`(\w+_w)`\s+\((\d+)[ ,)])");
    for (std::sregex_iterator m(reference.begin(), reference.end(), companion), end; m != end; ++m) {
        if (found.count((*m)[1])) continue;
        const std::string twin = list.count((*m)[1]) ? list.at((*m)[1]).twin : "";
        found[(*m)[1]] = found.count(twin) ? found[twin] : declared{kind::integer, {}};
        stated[(*m)[1]] = std::stoi((*m)[2]);
    }
    expect_same_as_list(list, found, "the guide's reference", false);
    for (const auto& [name, bytes] : stated) {
        if (list.count(name) == 0) continue;
        EXPECT_EQ(bytes, bytes_of(list.at(name).arguments, false)) << name << " in the guide";
    }
}

namespace {

std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m) found.insert((*m)[1]);
    return found;
}

// The functions a file declares or defines at its left margin, as the
// platform layer's files are written: a type, then the name and "(".
std::set<std::string> functions_at_margin(const std::string& text) {
    return matches(without_comments(text), R"((?:^|\n)[A-Za-z_]\w*\*?\s+\**(\w+)\()");
}

void expect_same_names(const std::set<std::string>& expected, const std::set<std::string>& found,
                       const std::string& where) {
    for (const std::string& name : expected)
        if (found.count(name) == 0) ADD_FAILURE() << name << " is missing from " << where;
    for (const std::string& name : found)
        if (expected.count(name) == 0) ADD_FAILURE() << where << " has " << name << ", which platform/ has not";
}

}  // namespace

// platform/platform.h and heap.h name the library's system calls: the
// forwarders define each, the fake stands in for each, and the frame test's
// list of allowed imports is what the forwarders call.
TEST(PlatformCalls, TheForwardersTheFakeAndTheAllowedImportsFollowTheDeclarations) {
    std::set<std::string> declared = functions_at_margin(read_file("platform/platform.h"));
    for (const std::string& name : functions_at_margin(read_file("platform/heap.h"))) declared.insert(name);
    ASSERT_GT(declared.size(), 40u);
    const std::string forwarders = read_file("platform/platform_win32.cpp");
    expect_same_names(declared, functions_at_margin(forwarders), "platform_win32.cpp's forwarders");
    const std::string fake = read_file("tests/fake/fake_platform.h");
    const size_t list = fake.find("#define FAKE_PLATFORM_CALLS");
    ASSERT_NE(list, std::string::npos);
    expect_same_names(declared, matches(fake.substr(list, fake.find("\n\n", list) - list), R"(X\((\w+),)"),
                      "the fake's FAKE_PLATFORM_CALLS");

    const std::set<std::string> called = matches(forwarders, R"([^\w>]::(\w+)(?=\())");
    const std::string frame = read_file("tests/host/frame_tests.cpp");
    const size_t allowed = frame.find("allowed = {");
    ASSERT_NE(allowed, std::string::npos);
    std::set<std::string> imports =
        matches(frame.substr(allowed, frame.find("};", allowed) - allowed), R"re("(\w+)")re");
    std::set<std::string> system_dlls;
    for (const std::string& name : matches(frame.substr(allowed, frame.find("};", allowed) - allowed),
                                           R"re("(\w+)\.DLL")re"))
        system_dlls.insert(name);
    EXPECT_EQ(system_dlls, (std::set<std::string>{"USER32", "KERNEL32", "COMDLG32", "SHELL32", "OLE32", "ADVAPI32"}));
    for (const std::string& name : called)
        if (imports.count(name) == 0) ADD_FAILURE() << "the forwarders call " << name << ", which the frame test does not allow";
    for (const std::string& name : imports)
        if (called.count(name) == 0) ADD_FAILURE() << "the frame test allows " << name << ", which no forwarder calls";
}

// The VB examples call the module's helpers by the names it gives them, and
// LoadDozova before any other.
TEST(VbExamples, CallOnlyTheModulesHelpersAndLoadTheLibraryFirst) {
    std::set<std::string> offered;
    for (const vb_host& host : vb_hosts) {
        bool understood = true;
        for (const std::string& name : helpers(compiled_lines(read_file("host/dozova.bas"), host, &understood)))
            offered.insert(name);
        EXPECT_TRUE(understood) << host.name;
    }
    ASSERT_GT(offered.size(), 10u);
    for (const char* example : {"examples/vba/DozovaDemo.bas", "examples/vb6/Main.frm"}) {
        SCOPED_TRACE(example);
        std::string text = read_file(example);
        const std::set<std::string> own = matches(text, R"((?:^|\n)(?:Public |Private )?(?:Sub|Function) (\w+))");
        // Calls, outside comments and texts.
        text = std::regex_replace(text, std::regex(R"('[^\r\n]*|"[^"\r\n]*")"), " ");
        const std::regex call(R"(\b((?:Load)?Dozova\w*))");
        size_t first_helper = std::string::npos, first_load = std::string::npos;
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            const std::string name = (*m)[1];
            if (own.count(name)) continue;
            EXPECT_EQ(offered.count(name), 1u) << name << " is no helper of dozova.bas";
            const size_t at = static_cast<size_t>(m->position());
            if (name == "LoadDozova") first_load = std::min(first_load, at);
            else first_helper = std::min(first_helper, at);
        }
        EXPECT_NE(first_load, std::string::npos) << "no LoadDozova";
        EXPECT_LT(first_load, first_helper) << "a helper before LoadDozova";
    }
    const std::string project = read_file("examples/vb6/DozovaDemo.vbp");
    EXPECT_NE(project.find("Module=dozova; ..\\..\\vb\\dozova.bas"), std::string::npos);
    EXPECT_NE(project.find("Form=Main.frm"), std::string::npos);
}
