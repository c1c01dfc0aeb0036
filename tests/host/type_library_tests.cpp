// The shipped type library (dozova.tlb, dozova64.tlb) as a VB host reads it:
// loaded from its file, its module's functions held to the interface's
// table, and the exports that open no dialog called from their FUNCDESC
// alone, as a host bound through the library calls them, for the same
// answers as the export's direct call.
#include <windows.h>
#include <commdlg.h>
#include <oleauto.h>

#include <stddef.h>

#include <string>
#include <vector>

#include "check.h"
#include "interface_types.h"
#include "library.h"

namespace {

// Fixed from one release to the next, so that a project's reference finds
// the newer file.
const GUID library_id = {0x8eeb7553, 0xa4a3, 0x458f, {0x82, 0x84, 0xb6, 0x53, 0xbe, 0x85, 0xb4, 0xca}};

// The file is chosen by the bitness of this process, because the checks below compare the library
// with this build's own pointer types, record size and field offsets.
std::wstring type_library_path() { return dist_folder_w() + (x86_64 ? L"\\dozova64.tlb" : L"\\dozova.tlb"); }

// Gives UTF-8 for messages and for comparing ASCII names. Null gives an empty string, and a text
// whose UTF-8 form with its NUL passes 1024 bytes makes the conversion return 0 and comes back as
// "?".
std::string narrow(const wchar_t* text) {
    if (text == nullptr) return "";
    char buffer[1024];
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    return length > 0 ? buffer : "?";
}

// Each releases what it holds when it goes.
struct bstr {
    BSTR text = nullptr;
    // SysFreeString accepts null, so one that was never filled needs no test. Do not copy a bstr:
    // both copies would free the same string.
    ~bstr() { SysFreeString(text); }
};
template <typename T>
struct com {
    // Public so that its address can be handed to a call that returns an interface. Such a call
    // overwrites the pointer without releasing an earlier one, so fill it once.
    T* object = nullptr;
    ~com() {
        if (object) object->Release();
    }
    T* operator->() const { return object; }
};
struct function_description {
    // Borrowed, not counted: the object it points to must outlive this one. The tests declare the
    // owner first, and locals are destroyed in reverse order.
    ITypeInfo* info;
    FUNCDESC* description = nullptr;
    ~function_description() {
        if (description) info->ReleaseFuncDesc(description);
    }
};
struct type_attributes {
    ITypeInfo* info;
    TYPEATTR* attributes = nullptr;
    ~type_attributes() {
        if (attributes) info->ReleaseTypeAttr(attributes);
    }
};

// The library and its one module, loaded as a host's reference loads them.
struct loaded_library {
    com<ITypeLib> library;
    com<ITypeInfo> module;
};

// Fills loaded by walking all type infos and keeping the one of kind module. The walk goes on
// after a match, so that a second module is counted and fails the final check.
void load(loaded_library& loaded) {
    // REGKIND_NONE loads the file without registering it, so the run leaves no type library entry
    // in the registry and does not depend on one.
    REQUIRE(SUCCEEDED(LoadTypeLibEx(type_library_path().c_str(), REGKIND_NONE, &loaded.library.object)));
    int modules = 0;
    for (UINT i = 0; i < loaded.library->GetTypeInfoCount(); ++i) {
        TYPEKIND kind;
        REQUIRE(SUCCEEDED(loaded.library->GetTypeInfoType(i, &kind)));
        if (kind != TKIND_MODULE) continue;
        ++modules;
        REQUIRE(SUCCEEDED(loaded.library->GetTypeInfo(i, &loaded.module.object)));
    }
    REQUIRE(modules == 1);
}

// What the interface's table gives each C type in the type library.
struct parameter_type {
    VARTYPE type;
    VARTYPE pointee;  // for VT_PTR
    USHORT flags;
};

// Matches the exact C spelling held in the interface's table. A spelling not listed ends at
// VT_ILLEGAL, which fails the comparison, so a new C type in the interface needs a line here.
// Writable texts are marked both in and out, since the host passes the buffer in and reads it
// afterwards.
parameter_type expected_parameter(const char* c_type) {
    const USHORT in = PARAMFLAG_FIN, in_out = PARAMFLAG_FIN | PARAMFLAG_FOUT;
    const std::string type = c_type;
    if (type == "const char*") return {VT_LPSTR, VT_EMPTY, in};
    if (type == "char*") return {VT_LPSTR, VT_EMPTY, in_out};
    if (type == "const WCHAR*") return {VT_LPWSTR, VT_EMPTY, in};
    if (type == "WCHAR*") return {VT_LPWSTR, VT_EMPTY, in_out};
    // A handle is as wide as a pointer, so its type follows the bitness: 8 bytes in the 64-bit
    // library, 4 in the other.
    if (type == "HWND") return {x86_64 ? VARTYPE(VT_I8) : VARTYPE(VT_I4), VT_EMPTY, in};
    if (type == "COLORREF*") return {VT_PTR, VT_I4, in_out};
    if (type == "dozova_dialog_options*") return {VT_PTR, VT_USERDEFINED, in_out};
    if (type == "int" || type == "unsigned int") return {VT_I4, VT_EMPTY, in};
    if (type == "double") return {VT_R8, VT_EMPTY, in};
    return {VT_ILLEGAL, VT_ILLEGAL, 0};
}

// The export a function of the module names, found as a host finds it:
// the library by the file name the entry gives, the export by its name or
// ordinal. Null when it names none.
FARPROC entry_of(ITypeInfo* module, MEMBERID member, std::string& dll) {
    bstr dll_name, entry_name;
    WORD ordinal = 0;
    if (FAILED(module->GetDllEntry(member, INVOKE_FUNC, &dll_name.text, &entry_name.text, &ordinal))) return nullptr;
    dll = narrow(dll_name.text);
    // Finds only a DLL already loaded in this process and loads nothing, so a wrong file name in
    // the entry gives null instead of bringing in some other file.
    HMODULE loaded = GetModuleHandleW(dll_name.text);
    if (loaded == nullptr) return nullptr;
    // A null entry name means the entry is given by ordinal. GetProcAddress takes names only as
    // char text, hence the conversion, and takes an ordinal in the low word of the pointer.
    if (entry_name.text != nullptr) return GetProcAddress(loaded, narrow(entry_name.text).c_str());
    return GetProcAddress(loaded, MAKEINTRESOURCEA(ordinal));
}

}  // namespace

TEST_CASE("type library: its file loads with the fixed LIBID and version, for this bitness") {
    loaded_library loaded;
    load(loaded);
    TLIBATTR* attributes = nullptr;
    REQUIRE(SUCCEEDED(loaded.library->GetLibAttr(&attributes)));
    CHECK(IsEqualGUID(attributes->guid, library_id));
    CHECK_EQ(attributes->wMajorVerNum, 1);
    CHECK_EQ(attributes->wMinorVerNum, 0);
    // The library's syskind says which system it was built for. The 32-bit and 64-bit files share
    // one LIBID and version, so this is the check here that tells them apart.
    CHECK_EQ(int(attributes->syskind), int(x86_64 ? SYS_WIN64 : SYS_WIN32));
    loaded.library->ReleaseTLibAttr(attributes);
}

TEST_CASE("type library: each export has one function, naming its DLL and export, stdcall, its parameters and help") {
    loaded_library loaded;
    load(loaded);
    type_attributes module{loaded.module.object};
    REQUIRE(SUCCEEDED(loaded.module->GetTypeAttr(&module.attributes)));
    // One counter for each export, in the order of interface_exports. The loop over the module's
    // functions raises them and the last loop reads them.
    std::vector<int> functions_of(DOZOVA_EXPORT_COUNT, 0);
    for (int f = 0; f < module.attributes->cFuncs; ++f) {
        function_description function{loaded.module.object};
        REQUIRE(SUCCEEDED(loaded.module->GetFuncDesc(f, &function.description)));
        const FUNCDESC& d = *function.description;
        bstr name, help;
        REQUIRE(SUCCEEDED(loaded.module->GetDocumentation(d.memid, &name.text, &help.text, nullptr, nullptr)));
        ROW("function %s", narrow(name.text).c_str());
        const interface_export* e = find_interface_export(narrow(name.text));
        // CHECK gives back its condition after noting a failure, so a function the interface does
        // not know is reported and skipped before e is used.
        if (!CHECK(e != nullptr)) continue;
        // The subtraction gives the export's index, which holds because the pointer found lies in
        // the interface_exports array.
        ++functions_of[e - interface_exports];

        std::string dll;
        const FARPROC entry = entry_of(loaded.module.object, d.memid, dll);
        CHECK_EQ(dll, std::string(dll_file_name()));
        CHECK(entry != nullptr);
        // A non-null address is not enough: an entry naming a different export would also resolve.
        // Comparing with the address looked up by the function's own name catches that mix-up.
        CHECK(entry == GetProcAddress(dozova().module, e->name));
        CHECK(help.text != nullptr && SysStringLen(help.text) > 0);

        CHECK_EQ(int(d.funckind), int(FUNC_STATIC));
        CHECK_EQ(int(d.invkind), int(INVOKE_FUNC));
        CHECK_EQ(int(d.callconv), int(CC_STDCALL));
        CHECK_EQ(d.elemdescFunc.tdesc.vt, e->result == value_kind::floating ? VARTYPE(VT_R8) : VARTYPE(VT_I4));
        // The loop below indexes e->types by the FUNCDESC's parameter count, so the two counts
        // must agree before it starts.
        if (!CHECK_EQ(size_t(d.cParams), e->types.size())) continue;
        CHECK_EQ(d.cParamsOpt, 0);
        for (int p = 0; p < d.cParams; ++p) {
            ROW("parameter %d, %s", p + 1, e->types[p]);
            const parameter_type expected = expected_parameter(e->types[p]);
            const ELEMDESC& given = d.lprgelemdescParam[p];
            CHECK_EQ(given.tdesc.vt, expected.type);
            // lptdesc shares a union with other members and is a valid pointer only when the type
            // is VT_PTR. When just one side is a pointer, the check of vt above has already
            // failed.
            if (given.tdesc.vt == VT_PTR && expected.type == VT_PTR) CHECK_EQ(given.tdesc.lptdesc->vt, expected.pointee);
            CHECK_EQ(given.paramdesc.wParamFlags, expected.flags);
        }
    }
    // The loop above sees only functions that exist. This one finds an export without a function,
    // with count 0, and one described twice, with count 2.
    for (int i = 0; i < DOZOVA_EXPORT_COUNT; ++i) {
        ROW("export %s", interface_exports[i].name);
        CHECK_EQ(functions_of[i], 1);
    }
}

TEST_CASE("type library: the record is dozova.h's, and the constants are the system's bits and the sort orders") {
    loaded_library loaded;
    load(loaded);
    com<ITypeInfo> record;
    MEMBERID found = 0;
    // In and out: going in, the most matches FindName may write, here one for the single record
    // and member slots; coming out, how many it wrote.
    USHORT count = 1;
    // An array and not a literal, because FindName takes a writable name.
    wchar_t record_name[] = L"DozovaDialogOptions";
    REQUIRE(SUCCEEDED(loaded.library->FindName(record_name, 0, &record.object, &found, &count)) && count == 1);
    type_attributes attributes{record.object};
    REQUIRE(SUCCEEDED(record->GetTypeAttr(&attributes.attributes)));
    CHECK_EQ(int(attributes.attributes->typekind), int(TKIND_RECORD));
    CHECK_EQ(size_t(attributes.attributes->cbSizeInstance), sizeof(dozova_dialog_options));
    // In the order of the record's fields, since the loop compares by index. A field added to the
    // structure needs its offset here too, or the count check below fails.
    const size_t offsets[] = {offsetof(dozova_dialog_options, size), offsetof(dozova_dialog_options, several),
        offsetof(dozova_dialog_options, title), offsetof(dozova_dialog_options, ok_label),
        offsetof(dozova_dialog_options, file_name_label), offsetof(dozova_dialog_options, purpose),
        offsetof(dozova_dialog_options, file_type), offsetof(dozova_dialog_options, chosen_file_type)};
    // Besides checking the number of fields, this keeps offsets[v] within the array.
    REQUIRE(attributes.attributes->cVars == sizeof offsets / sizeof offsets[0]);
    for (int v = 0; v < attributes.attributes->cVars; ++v) {
        ROW("field %d", v + 1);
        VARDESC* field = nullptr;
        REQUIRE(SUCCEEDED(record->GetVarDesc(v, &field)));
        // oInst is the field's byte offset within the record. A different packing or pointer width
        // moves the fields after it, even where the total size happens to agree.
        CHECK_EQ(size_t(field->oInst), offsets[v]);
        record->ReleaseVarDesc(field);
    }

    struct constant {
        const char* name;
        long value;
    };
    // The expected values come from the system's headers, so the numbers written in the library
    // are held to them. For DOZOVA_OPEN_FLAGS that is 0x1000 | 0x4 | 0x8 = 0x100C, and for
    // DOZOVA_SAVE_FLAGS 0x2 | 0x800 | 0x4 | 0x8 = 0x80E.
    const constant constants[] = {
        {"DOZOVA_OFN_READONLY", OFN_READONLY},
        {"DOZOVA_OFN_OVERWRITEPROMPT", OFN_OVERWRITEPROMPT},
        {"DOZOVA_OFN_HIDEREADONLY", OFN_HIDEREADONLY},
        {"DOZOVA_OFN_NOCHANGEDIR", OFN_NOCHANGEDIR},
        {"DOZOVA_OFN_ALLOWMULTISELECT", OFN_ALLOWMULTISELECT},
        {"DOZOVA_OFN_PATHMUSTEXIST", OFN_PATHMUSTEXIST},
        {"DOZOVA_OFN_FILEMUSTEXIST", OFN_FILEMUSTEXIST},
        {"DOZOVA_OFN_EXPLORER", OFN_EXPLORER},
        {"DOZOVA_OPEN_FLAGS", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR},
        {"DOZOVA_SAVE_FLAGS", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR},
        {"DOZOVA_CC_FULLOPEN", CC_FULLOPEN},
        {"DOZOVA_CC_PREVENTFULLOPEN", CC_PREVENTFULLOPEN},
        {"DOZOVA_CC_SOLIDCOLOR", CC_SOLIDCOLOR},
        {"DOZOVA_CC_ANYCOLOR", CC_ANYCOLOR},
        {"DOZOVA_SORT_ASCENDING", 0},
        {"DOZOVA_SORT_DESCENDING", 1},
        {"DOZOVA_SORT_NONE", 2},
    };
    for (const constant& c : constants) {
        ROW("%s", c.name);
        wchar_t name[64];
        MultiByteToWideChar(CP_ACP, 0, c.name, -1, name, 64);
        com<ITypeInfo> holder;
        MEMBERID member = 0;
        // Set anew for each constant, because FindName overwrites it with the number found.
        USHORT matches = 1;
        if (!CHECK(SUCCEEDED(loaded.library->FindName(name, 0, &holder.object, &member, &matches)) && matches == 1))
            continue;
        UINT index = 0;
        ITypeInfo2* info2 = nullptr;
        // FindName gives a member id, but GetVarDesc wants an index. ITypeInfo2 translates the one
        // into the other.
        REQUIRE(SUCCEEDED(holder->QueryInterface(IID_ITypeInfo2, reinterpret_cast<void**>(&info2))));
        HRESULT known = info2->GetVarIndexOfMemId(member, &index);
        // Released before the result is required, so that a failure does not leave the reference
        // held.
        info2->Release();
        REQUIRE(SUCCEEDED(known));
        VARDESC* variable = nullptr;
        REQUIRE(SUCCEEDED(holder->GetVarDesc(index, &variable)));
        CHECK_EQ(int(variable->varkind), int(VAR_CONST));
        // lpvarValue shares a union with oInst and is a pointer only for VAR_CONST, so it is not
        // followed for another kind.
        if (variable->varkind == VAR_CONST) CHECK_EQ(long(V_I4(variable->lpvarValue)), c.value);
        holder->ReleaseVarDesc(variable);
    }
}

namespace {

// One argument of a call: a text (ANSI or UTF-16) in a buffer of room
// characters, guard characters after its NUL, or a number.
struct argument {
    enum { text, wide_text, integer, real } kind;
    std::string narrow_value;
    std::wstring wide_value;
    long long number;
    double real_value;
    // The buffer's least size in characters, counting the NUL. 0 asks for just the text and its
    // NUL.
    size_t room;
};
argument text(const char* value, size_t room = 0) { return {argument::text, value, L"", 0, 0, room}; }
argument wide(const wchar_t* value, size_t room = 0) { return {argument::wide_text, "", value, 0, 0, room}; }
argument number(long long value) { return {argument::integer, "", L"", value, 0, 0}; }
argument real(double value) { return {argument::real, "", L"", 0, value, 0}; }

// The arguments of one call, each text in a buffer of its own.
struct call_arguments {
    std::vector<argument> given;
    std::vector<std::vector<char>> texts;
    std::vector<std::vector<wchar_t>> wide_texts;

    // Each argument gets an entry in both lists, even a number, so that one index serves given,
    // texts and wide_texts alike. text("", 8) becomes a NUL and seven 'G', and its unused wide
    // entry a single NUL.
    explicit call_arguments(const std::vector<argument>& arguments) : given(arguments) {
        for (const argument& a : given) {
            std::vector<char> t(a.narrow_value.begin(), a.narrow_value.end());
            std::vector<wchar_t> w(a.wide_value.begin(), a.wide_value.end());
            t.push_back('\0');
            w.push_back(L'\0');
            // Room only enlarges and never cuts a text. The fill is the same in every set built
            // from a row, so two sets start out equal and a later difference comes from the calls.
            if (t.size() < a.room) t.resize(a.room, 'G');
            if (w.size() < a.room) w.resize(a.room, L'G');
            texts.push_back(t);
            wide_texts.push_back(w);
        }
    }
    // The pointers stay valid because nothing resizes the lists after the constructor.
    char* c(int i) { return texts[i].data(); }
    wchar_t* w(int i) { return wide_texts[i].data(); }
    int i(int i) const { return int(given[i].number); }
    double d(int i) const { return given[i].real_value; }
};

using direct_call = double (*)(call_arguments&);

// Answers are kept as double for every export, which holds each 32-bit integer exactly, so one
// type serves both kinds of result. The direct member is a plain function pointer, so the lambdas
// given for it must capture nothing.
struct call_row {
    const char* export_name;
    std::vector<argument> arguments;
    direct_call direct;
    double expected;
};

const wchar_t unicode_folder[] = L"C:\\TypeLib\\\u65e5\u672c\u8a9e_\u03a9";
// Lies in unicode_folder, so the folder must be created first.
const wchar_t unicode_file[] = L"C:\\TypeLib\\\u65e5\u672c\u8a9e_\u03a9\\\u0100bc_\U0001F600.txt";
const wchar_t unicode_setting[] = L"TypeLib \u5e45_\u03a9_\U0001F600";

// The order of rows matters: each put of a setting stands before the get that reads it. The get
// passes another default, so 1.5 can only be the stored value, since the default would give 2.5.
// The name never written must give its default, -7.25.
std::vector<call_row> call_rows() {
    return {
        {"dozova_version", {text("", 8), number(8)}, [](call_arguments& a) { return double(dozova().dozova_version(a.c(0), a.i(1))); }, 8},
        {"dozova_version", {text("", 8), number(3)}, [](call_arguments& a) { return double(dozova().dozova_version(a.c(0), a.i(1))); }, 3},
        {"dozova_version", {text("", 8), number(0)}, [](call_arguments& a) { return double(dozova().dozova_version(a.c(0), a.i(1))); }, 5},
        {"decimal_pt", {text("", 4), number(4)}, [](call_arguments& a) { return double(dozova().decimal_pt(a.c(0), a.i(1))); }, 2},
        {"decimal_pt", {text("", 4), number(0)}, [](call_arguments& a) { return double(dozova().decimal_pt(a.c(0), a.i(1))); }, 2},
        {"decimal_pt_w", {wide(L"", 4), number(4)}, [](call_arguments& a) { return double(dozova().decimal_pt_w(a.w(0), a.i(1))); }, 2},
        {"is_a_directory", {text("C:\\windows\\")}, [](call_arguments& a) { return double(dozova().is_a_directory(a.c(0))); }, 1},
        {"is_a_directory", {text("C:\\windows\\win.ini")}, [](call_arguments& a) { return double(dozova().is_a_directory(a.c(0))); }, 0},
        {"is_a_file", {text("C:\\windows\\win.ini")}, [](call_arguments& a) { return double(dozova().is_a_file(a.c(0))); }, 1},
        {"is_a_file", {text("C:\\windows")}, [](call_arguments& a) { return double(dozova().is_a_file(a.c(0))); }, 0},
        {"is_a_directory_w", {wide(unicode_folder)}, [](call_arguments& a) { return double(dozova().is_a_directory_w(a.w(0))); }, 1},
        {"is_a_directory_w", {wide(unicode_file)}, [](call_arguments& a) { return double(dozova().is_a_directory_w(a.w(0))); }, 0},
        {"is_a_file_w", {wide(unicode_file)}, [](call_arguments& a) { return double(dozova().is_a_file_w(a.w(0))); }, 1},
        {"is_a_file_w", {wide(unicode_folder)}, [](call_arguments& a) { return double(dozova().is_a_file_w(a.w(0))); }, 0},
        {"is_uppercase", {number('Q')}, [](call_arguments& a) { return double(dozova().is_uppercase(a.i(0))); }, 1},
        {"is_uppercase", {number(0xC9)}, [](call_arguments& a) { return double(dozova().is_uppercase(a.i(0))); }, 0},
        {"is_lowercase", {number('q')}, [](call_arguments& a) { return double(dozova().is_lowercase(a.i(0))); }, 1},
        {"is_lowercase", {number(256 + 'q')}, [](call_arguments& a) { return double(dozova().is_lowercase(a.i(0))); }, 0},
        {"is_mixed_case", {number('a'), number('B')}, [](call_arguments& a) { return double(dozova().is_mixed_case(a.i(0), a.i(1))); }, 1},
        {"is_mixed_case", {number('B'), number('C')}, [](call_arguments& a) { return double(dozova().is_mixed_case(a.i(0), a.i(1))); }, 0},
        {"put_kiv_settings_double", {text("TypeLib ratio"), real(1.5)},
         [](call_arguments& a) { return double(dozova().put_kiv_settings_double(a.c(0), a.d(1))); }, -1},
        {"get_kiv_settings_double", {text("TypeLib ratio"), real(2.5)},
         [](call_arguments& a) { return dozova().get_kiv_settings_double(a.c(0), a.d(1)); }, 1.5},
        {"get_kiv_settings_double", {text("TypeLib never written"), real(-7.25)},
         [](call_arguments& a) { return dozova().get_kiv_settings_double(a.c(0), a.d(1)); }, -7.25},
        {"put_kiv_settings_double_w", {wide(unicode_setting), real(-0.125)},
         [](call_arguments& a) { return double(dozova().put_kiv_settings_double_w(a.w(0), a.d(1))); }, -1},
        {"get_kiv_settings_double_w", {wide(unicode_setting), real(9.0)},
         [](call_arguments& a) { return dozova().get_kiv_settings_double_w(a.w(0), a.d(1)); }, -0.125},
    };
}

// Calls the function as a host bound through the type library does (VB
// with a String, a Long or a Double in hand): the export its entry names,
// each value passed as its FUNCDESC types it, a number converted to that
// type, a text as ANSI for an LPSTR and as UTF-16 for an LPWSTR. A text of
// the other width is passed as a converted copy, which the comparison of
// the buffers does not see.
bool call_through_type_library(ITypeInfo* module, const FUNCDESC& d, call_arguments& a, double& result) {
    std::string dll;
    const FARPROC entry = entry_of(module, d.memid, dll);
    if (!CHECK(entry != nullptr) || !CHECK_EQ(size_t(d.cParams), a.given.size())) return false;
    // Sized once and never grown, because pointers keeps the addresses of its elements. The
    // converted copies below are sized up front for the same reason and must live until the call
    // is made.
    std::vector<VARIANTARG> values(d.cParams);
    std::vector<VARIANTARG*> pointers;
    std::vector<VARTYPE> types;
    std::vector<std::vector<char>> converted_texts(d.cParams);
    std::vector<std::vector<wchar_t>> converted_wide_texts(d.cParams);
    for (int p = 0; p < d.cParams; ++p) {
        ROW("parameter %d", p + 1);
        const VARTYPE type = d.lprgelemdescParam[p].tdesc.vt;
        const argument& given = a.given[p];
        VARIANTARG& v = values[p];
        VariantInit(&v);
        const bool is_text = given.kind == argument::text || given.kind == argument::wide_text;
        if (type == VT_LPSTR && is_text) {
            if (given.kind == argument::text) {
                V_BYREF(&v) = a.c(p);
            } else {
                std::vector<char>& copy = converted_texts[p];
                // Four bytes for each UTF-16 unit is ample for the code page. The source length
                // covers the NUL and any guards, so the copy is terminated by the converted NUL.
                copy.resize(a.wide_texts[p].size() * 4 + 1);
                WideCharToMultiByte(CP_ACP, 0, a.w(p), int(a.wide_texts[p].size()), copy.data(), int(copy.size()),
                                    nullptr, nullptr);
                V_BYREF(&v) = copy.data();
            }
        } else if (type == VT_LPWSTR && is_text) {
            if (given.kind == argument::wide_text) {
                V_BYREF(&v) = a.w(p);
            } else {
                std::vector<wchar_t>& copy = converted_wide_texts[p];
                copy.resize(a.texts[p].size() + 1);
                MultiByteToWideChar(CP_ACP, 0, a.c(p), int(a.texts[p].size()), copy.data(), int(copy.size()));
                V_BYREF(&v) = copy.data();
            }
        } else if (!is_text && (type == VT_I4 || type == VT_I8 || type == VT_R8)) {
            if (given.kind == argument::integer) {
                // Starts as VB's Long or Double and is converted in place to the declared type. A
                // wrong type in the library thus reaches the export as a wrong value: a Double of
                // 1.5 declared VT_I4 would arrive as 2.
                V_VT(&v) = VT_I4;
                V_I4(&v) = a.i(p);
            } else {
                V_VT(&v) = VT_R8;
                V_R8(&v) = a.d(p);
            }
            if (!CHECK(SUCCEEDED(VariantChangeType(&v, &v, 0, type)))) return false;
        } else {
            check::note_failure(__FILE__, __LINE__, "the FUNCDESC types this parameter as no host passes the value");
            return false;
        }
        // Set last, for the texts, which so far have only a pointer. VariantClear is not called on
        // these values: the pointers are borrowed from the buffers.
        V_VT(&v) = type;
        pointers.push_back(&v);
        types.push_back(type);
    }
    VARIANT answer;
    VariantInit(&answer);
    // With a null object, DispCallFunc takes its second argument as the function's address and not
    // as an offset in a vtable. Calling convention, result type and parameter types all come from
    // the FUNCDESC, so a mistake there changes the call.
    if (!CHECK(SUCCEEDED(DispCallFunc(nullptr, reinterpret_cast<ULONG_PTR>(entry), d.callconv, d.elemdescFunc.tdesc.vt,
                                      d.cParams, types.data(), pointers.data(), &answer))))
        return false;
    if (V_VT(&answer) == VT_R8)
        result = V_R8(&answer);
    else if (CHECK_EQ(int(V_VT(&answer)), int(VT_I4)))
        result = V_I4(&answer);
    return true;
}

}  // namespace

TEST_CASE("type library: calls made from the FUNCDESC alone give the direct calls' answers") {
    // The results are not tested: a folder left from an earlier run makes the call fail
    // harmlessly, and the rows for the file and folder fail if either is absent.
    CreateDirectoryW(L"C:\\TypeLib", nullptr);
    CreateDirectoryW(unicode_folder, nullptr);
    CloseHandle(CreateFileW(unicode_file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    loaded_library loaded;
    load(loaded);
    // Names the code page cannot hold: only their UTF-16 form reaches the export.
    BOOL lost = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a look-alike letter, such as A for U+0100, could stand in
    // without setting lost. No output buffer is given, since only the flag matters.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, unicode_file, -1, nullptr, 0, nullptr, &lost);
    REQUIRE(lost);
    for (const call_row& row : call_rows()) {
        const argument& first = row.arguments[0];
        const std::string shown = first.kind == argument::wide_text ? narrow(first.wide_value.c_str())
                                  : first.kind == argument::text    ? first.narrow_value
                                  : first.kind == argument::integer ? std::to_string(first.number)
                                                                    : std::to_string(first.real_value);
        ROW("%s(%s, ...)", row.export_name, shown.c_str());
        wchar_t name[64];
        MultiByteToWideChar(CP_ACP, 0, row.export_name, -1, name, 64);
        LPOLESTR names[] = {name};
        MEMBERID member = 0;
        REQUIRE(SUCCEEDED(loaded.module->GetIDsOfNames(names, 1, &member)));
        UINT index = 0;
        ITypeInfo2* info2 = nullptr;
        REQUIRE(SUCCEEDED(loaded.module->QueryInterface(IID_ITypeInfo2, reinterpret_cast<void**>(&info2))));
        // GetFuncDesc wants an index, not the member id found by name, so the id is translated
        // first.
        HRESULT known = info2->GetFuncIndexOfMemId(member, INVOKE_FUNC, &index);
        info2->Release();
        REQUIRE(SUCCEEDED(known));
        function_description function{loaded.module.object};
        REQUIRE(SUCCEEDED(loaded.module->GetFuncDesc(index, &function.description)));

        // Two separate sets from the same row, so that what the direct call writes cannot pass for
        // the work of the bound one.
        call_arguments direct(row.arguments), bound(row.arguments);
        // The direct call is held to the row's fixed answer and the bound call to the direct one.
        // A put row therefore stores its value twice, which leaves the same setting for the get
        // after it.
        const double direct_answer = row.direct(direct);
        CHECK_EQ(direct_answer, row.expected);
        double bound_answer = 0;
        if (!call_through_type_library(loaded.module.object, *function.description, bound, bound_answer)) continue;
        CHECK_EQ(bound_answer, direct_answer);
        // Compares whole buffers, including what follows the NUL, so a size argument passed
        // wrongly shows up even when the returned numbers agree.
        for (size_t i = 0; i < row.arguments.size(); ++i) {
            ROW("argument %zu's buffer afterwards", i + 1);
            CHECK(bound.texts[i] == direct.texts[i]);
            CHECK(bound.wide_texts[i] == direct.wide_texts[i]);
        }
    }
    HKEY settings;
    // Removes the rows' settings, so that a later run does not find them already stored. Deleting
    // a value that is absent only returns an error, which is ignored.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\VB and VBA Program Settings\\kiv\\Settings", 0, KEY_SET_VALUE,
                      &settings) == ERROR_SUCCESS) {
        RegDeleteValueW(settings, L"TypeLib ratio");
        RegDeleteValueW(settings, L"TypeLib never written");
        RegDeleteValueW(settings, unicode_setting);
        RegCloseKey(settings);
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_host); }
