// Each export's arguments by the C types the export list gives them, for the
// tests that hold a declaration made from the list to what each type needs.
#pragma once
#include <string>
#include <vector>

#include "export_table.h"
#include "value_kinds.h"

struct interface_export {
    const char* name;
    std::vector<const char*> types;  // as the list writes them: "const WCHAR*"
    value_kind result;
};

#define DOZOVA_TYPE_TEXT(type, name) #type,
#define DOZOVA_INTERFACE_EXPORT(ordinal, name, twin, result, ...) \
    {#name, {DOZOVA_ARGUMENTS_##name(DOZOVA_TYPE_TEXT)}, value_kind::result},
inline const interface_export interface_exports[] = {DOZOVA_EXPORTS(DOZOVA_INTERFACE_EXPORT)};
#undef DOZOVA_INTERFACE_EXPORT
#undef DOZOVA_TYPE_TEXT

// The export of that name; null for none.
inline const interface_export* find_interface_export(const std::string& name) {
    for (const interface_export& e : interface_exports)
        if (name == e.name) return &e;
    return nullptr;
}
