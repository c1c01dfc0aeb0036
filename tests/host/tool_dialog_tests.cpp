// dozova-host's dialog commands as a person at the command line meets them:
// the tool runs as a program of its own, its dialogs and error boxes are
// driven from here, and what it prints and its exit status are checked. A
// dialog export returns 0 for a cancel and after a failure alike; the tool
// tells them apart.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "check.h"
#include "dialog_person.h"
#include "library.h"
#include "pe_file.h"

namespace {

// The tool, and the title it gives error boxes by default: its own name.
#ifdef _WIN64
const char* const tool_file = "dozova-host64.exe";
const wchar_t* const tool_title = L"dozova-host64";
#else
const char* const tool_file = "dozova-host.exe";
const wchar_t* const tool_title = L"dozova-host";
#endif
struct tool_run {
    bool started = false;
    bool person_done = false;  // the person did all it meant to
    DWORD status = 0xFFFFFFFF;
    std::string out, err;
};

std::string file_text(const std::wstring& path) {
    std::vector<unsigned char> b = read_file_bytes(std::string(path.begin(), path.end()));
    std::string text(b.begin(), b.end());
    std::string without_cr;
    for (char c : text)
        if (c != '\r') without_cr += c;
    return without_cr;
}

HANDLE inheritable_file(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

// Runs the tool with the arguments while person drives its windows.
tool_run run_tool(const std::wstring& arguments, const std::function<bool()>& person) {
    tool_run run;
    std::wstring command =
        L"\"" + dist_folder_w() + L"\\" + std::wstring(tool_file, tool_file + strlen(tool_file)) + L"\" " + arguments;
    const std::wstring out_path = L"C:\\tool-dialogs-out.txt", err_path = L"C:\\tool-dialogs-err.txt";
    HANDLE out = inheritable_file(out_path), err = inheritable_file(err_path);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    run.started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                 &process) != 0;
    CloseHandle(out);
    CloseHandle(err);
    if (!run.started) return run;
    drive_windows_of(process.dwProcessId);
    run.person_done = person();
    // A person who gave up closes what is left open.
    deadline limit(30000);
    while (WaitForSingleObject(process.hProcess, 200) == WAIT_TIMEOUT) {
        if (limit.passed()) {
            run.person_done = false;
            cancel_every_dialog();
        }
    }
    drive_windows_of(0);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    run.out = file_text(out_path);
    run.err = file_text(err_path);
    return run;
}

void make_files() {
    CreateDirectoryW(L"C:\\tool-dialogs", nullptr);
    CreateDirectoryW(L"C:\\tool-dialogs\\sub", nullptr);
    CloseHandle(CreateFileW(L"C:\\tool-dialogs\\notes.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

// What the person does in the dialog: in the file dialog titled dialog_title,
// or in the picker (so titled, or any when that is null), typed and OK, or
// Cancel when typed is null; and the error box titled box_title it then
// expects, if any.
struct tool_visit {
    const wchar_t* dialog_title;
    const wchar_t* typed;
    const wchar_t* box_title;
    bool picker = false;
};

bool visit_tool_dialog(const tool_visit& v) {
    dialog_visit visit;
    visit.kind = v.picker || !v.dialog_title ? dialog_kind::picker : dialog_kind::file;
    visit.title = v.dialog_title;
    // The tool starts and loads the library first.
    visit.wait_ms = 20000;
    visit.typed = v.typed ? v.typed : L"";
    visit.cancel = v.typed == nullptr;
    visit.expect_box = v.box_title != nullptr;
    return visit_dialog(visit, v.box_title, nullptr);
}

}  // namespace

TEST_CASE("dozova-host: a dialog's failure is reported as one, a cancel as a cancel, a choice printed") {
    make_files();
    struct row {
        const wchar_t* arguments;
        tool_visit person;
        DWORD status;
        const char* out;  // the whole output
        const char* err;  // what the error output holds
    };
    const row rows[] = {
        {L"open --dir C:\\tool-dialogs", {L"Open", L"notes.txt", nullptr}, 0, "C:\\tool-dialogs\\notes.txt\n", ""},
        {L"open --dir C:\\tool-dialogs", {L"Open", nullptr, nullptr}, 1, "", "no file chosen"},
        // 12291: the chosen path does not fit the buffer.
        {L"open --size 8 --dir C:\\tool-dialogs", {L"Open", L"notes.txt", tool_title}, 4, "",
         "the call failed; its error box said: CommDlgExtendedError() returned err code 12291"},
        {L"--wide open --size 8 --dir C:\\tool-dialogs", {L"Open", L"notes.txt", tool_title}, 4, "",
         "the call failed; its error box said: CommDlgExtendedError() returned err code 12291"},
        {L"save --size 8 --dir C:\\tool-dialogs", {L"Save As", L"new.txt", tool_title}, 4, "",
         "the call failed; its error box said: CommDlgExtendedError() returned err code 12291"},
        // Error boxes are titled with the caption; a dialog of that title is no error box.
        {L"open --caption Open --dir C:\\tool-dialogs", {L"Open", nullptr, nullptr}, 1, "", "no file chosen"},
        {L"--wide pick --size 8 --dir C:\\tool-dialogs", {nullptr, L"sub", tool_title}, 4, "",
         "the call failed; its error box said: "},
        {L"pick --dir \"C:\\tool-dialogs\\\"", {nullptr, L"sub", nullptr}, 0, "C:\\tool-dialogs\\sub\n", ""},
        {L"pick --dir C:\\tool-dialogs", {nullptr, nullptr, nullptr}, 1, "", "no folder"},
        // The tuned dialogs: each waited for by the title asked.
        {L"open --dir C:\\tool-dialogs --title \"Choose the notes\" --type 2 --show-type",
         {L"Choose the notes", L"notes.txt", nullptr}, 0, "C:\\tool-dialogs\\notes.txt\ntype 2\n", ""},
        {L"--wide save --dir C:\\tool-dialogs --title \"Save the notes\" --purpose notes --type 1 --show-type",
         {L"Save the notes", L"new.txt", nullptr}, 0, "C:\\tool-dialogs\\new.txt\ntype 1\n", ""},
        {L"pick --dir C:\\tool-dialogs --several --title \"Choose the folders\" --ok-label Back",
         {L"Choose the folders", L"sub", nullptr, true}, 0, "C:\\tool-dialogs\\sub\n", ""},
    };
    for (const row& r : rows) {
        ROW("dozova-host %ls", r.arguments);
        tool_run run = run_tool(r.arguments, [&] { return visit_tool_dialog(r.person); });
        REQUIRE(run.started);
        ROW("error output: %s", run.err.c_str());
        CHECK(run.person_done);
        CHECK_EQ(run.status, r.status);
        CHECK_EQ(run.out, std::string(r.out));
        CHECK(run.err.find(r.err) != std::string::npos);
        // Never both: a failure is not also called a cancel.
        CHECK(run.err.find("failed") == std::string::npos || run.err.find("no f") == std::string::npos);
    }
}

TEST_CASE("dozova-host pick --several: folders on two drives print an empty line, then each full path") {
    make_files();
    // Wine's picker gives its desktop for the second folder (see the Wine
    // notes), on C: as the one typed: either way two drives, C: then Z:.
    const std::wstring typed = L"\"Z:\\tmp\" \"C:\\tool-dialogs\\sub\"";
    tool_run run = run_tool(L"pick --several --dir C:\\tool-dialogs",
                            [&] { return visit_tool_dialog({nullptr, typed.c_str(), nullptr, true}); });
    REQUIRE(run.started);
    ROW("output: %s", run.out.c_str());
    CHECK(run.person_done);
    CHECK_EQ(run.status, 0u);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(run.out.substr(at, end - at));
    REQUIRE(CHECK_EQ(lines.size(), 3u));
    CHECK_EQ(lines[0], std::string());
    CHECK_EQ(lines[1].substr(0, 3), std::string("C:\\"));
    CHECK_EQ(lines[2], std::string("Z:\\tmp"));
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 240, prepare_window); }
