// A VB module as each of its hosts compiles it: VB6, and VBA in 32-bit and
// 64-bit Office. No system header, so that native tests read it the same way.
#pragma once
#include <ctype.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

inline std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

inline std::string trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The line without a comment: from the first quote mark outside a string on.
inline std::string without_comment(const std::string& line) {
    bool in_string = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') in_string = !in_string;
        else if (line[i] == '\'' && !in_string) return line.substr(0, i);
    }
    return line;
}

struct vb_host {
    const char* name;
    bool vba7;
    bool win64;
};

inline const vb_host vb_hosts[] = {
    {"VB6", false, false},
    {"VBA in 32-bit Office", true, false},
    {"VBA in 64-bit Office", true, true},
};

// The lines a host compiles: the module with its #If directives applied, its
// comments and empty lines left out and its continued lines (" _" at the end)
// joined. Sets *understood to false on
// a directive or condition it cannot read.
inline std::vector<std::string> compiled_lines(const std::string& module, const vb_host& host, bool* understood) {
    struct level {
        bool outer_active;
        bool taken;   // a branch of this #If was already active
        bool active;  // the current branch is
    };
    std::vector<level> levels;
    auto condition = [&](std::string text) {
        text = lower(trimmed(text));
        bool negate = text.compare(0, 4, "not ") == 0;
        if (negate) text = trimmed(text.substr(4));
        bool value;
        if (text == "vba7") value = host.vba7;
        else if (text == "win64") value = host.win64;
        else {
            *understood = false;
            value = false;
        }
        return negate ? !value : value;
    };
    auto active = [&] { return levels.empty() || levels.back().active; };
    std::vector<std::string> lines;
    std::istringstream input(module);
    std::string line, pending;
    while (std::getline(input, line)) {
        std::string t = trimmed(without_comment(line));
        std::string l = lower(t);
        if (l.compare(0, 4, "#if ") == 0 || l.compare(0, 8, "#elseif ") == 0) {
            size_t then = l.rfind(" then");
            if (then == std::string::npos) *understood = false;
            bool is_if = l[1] == 'i';
            std::string expression = t.substr(is_if ? 4 : 8, then - (is_if ? 4 : 8));
            if (is_if) {
                bool outer = active();
                bool value = outer && condition(expression);
                levels.push_back({outer, value, value});
            } else if (levels.empty()) {
                *understood = false;
            } else {
                level& top = levels.back();
                bool value = top.outer_active && !top.taken && condition(expression);
                top.active = value;
                top.taken = top.taken || value;
            }
        } else if (l == "#else") {
            if (levels.empty()) *understood = false;
            else {
                level& top = levels.back();
                top.active = top.outer_active && !top.taken;
                top.taken = true;
            }
        } else if (l == "#end if") {
            if (levels.empty()) *understood = false;
            else levels.pop_back();
        } else if (!t.empty() && t[0] == '#') {
            *understood = false;
        } else if (active() && !t.empty()) {
            pending += t;
            if (t.size() >= 2 && t.compare(t.size() - 2, 2, " _") == 0) {
                pending.resize(pending.size() - 1);
                continue;
            }
            lines.push_back(pending);
            pending.clear();
        }
    }
    if (!levels.empty()) *understood = false;
    return lines;
}

// "Public Function NAME(": the helpers the module offers.
inline std::set<std::string> helpers(const std::vector<std::string>& lines) {
    std::set<std::string> names;
    for (const std::string& line : lines) {
        std::string l = lower(line);
        if (l.compare(0, 16, "public function ") != 0) continue;
        names.insert(line.substr(16, line.find('(') - 16));
    }
    return names;
}
