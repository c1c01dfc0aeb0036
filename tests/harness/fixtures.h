// Folders and files a test makes in its prefix, for the dialogs and probes
// to find there.
#pragma once
#include <string>
#include <vector>

// The folder, and in it an empty file of each name.
void make_files(const std::wstring& folder, const std::vector<std::wstring>& names = {});

// Each folder on the way to path, made through its \\?\ form: past 260 units too.
void make_folders(const std::wstring& path);
