// The VB examples, which no list makes, held to the module's helpers.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "vb_module.h"

namespace {

// A file that can't be opened fails the test but doesn't stop it: the caller goes on with an empty
// text.
std::string read_file(const std::string& relative) {
    std::ifstream in(std::string(DOZOVA_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects the first capture group of each match, so a pattern passed here needs one; repeated
// names fold into one entry.
std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m) found.insert((*m)[1]);
    return found;
}

}  // namespace

// The VB examples call the module's helpers by the names it gives them, and
// LoadDozova before any other.
TEST(VbExamples, CallOnlyTheModulesHelpersAndLoadTheLibraryFirst) {
    // The union over the hosts: a helper that only one of them compiles still counts as offered.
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
        // Procedures the example defines itself; the loop below skips them, whatever their names
        // begin with.
        const std::set<std::string> own = matches(text, R"((?:^|\n)(?:Public |Private )?(?:Sub|Function) (\w+))");
        // Calls, outside comments and texts.
        text = std::regex_replace(text, std::regex(R"('[^\r\n]*|"[^"\r\n]*")"), " ");
        const std::regex call(R"(\b((?:Load)?Dozova\w*))");
        // npos is the largest size_t, so min keeps the earliest place. An example that calls
        // LoadDozova and no other helper passes, since any place is below npos.
        size_t first_helper = std::string::npos, first_load = std::string::npos;
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            const std::string name = (*m)[1];
            if (own.count(name)) continue;
            EXPECT_EQ(offered.count(name), 1u) << name << " is no helper of dozova.bas";
            // Places are offsets in the text with comments and strings blanked. The order checked
            // is that of the text, not the order in which the procedures run.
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
