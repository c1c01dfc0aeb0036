// What holds the files a reader meets to each other where no list makes one
// from another: the platform layer's declarations, forwarders, fake and
// allowed imports, and the VB examples to the module's helpers.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "vb_module.h"

namespace {

std::string read_file(const std::string& relative) {
    std::ifstream in(std::string(DOZOVA_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string without_comments(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/|//[^\n]*)"), " ");
}

}  // namespace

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
