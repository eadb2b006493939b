/*
 * Gathers where the running program sits on Windows: its folder from the module file name, the
 * current folder, the user data folder under Local AppData, and whether the program folder can be
 * written. Every path is turned from UTF-16 into UTF-8 with forward slashes.
 */
#include "common/ProgramPlace.h"

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <system_error>

#include "data/Paths.h"
#include "data/Utf16.h"

namespace {

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // Zero is a failure, and the program folder then falls back to "./".
        if (length == 0)
            return "./";
        // A truncated name comes back with a length equal to the buffer size. A smaller length
        // means the whole path fit; otherwise the buffer doubles and the call repeats, for example
        // from 260 to 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string folder = WithSlashes(Utf8OfUtf16(path));
    ParentFolder(folder);
    return folder;
}

std::string LocalAppDataFolder() {
    wchar_t value[MAX_PATH * 2];
    // Zero means the variable is unset. A result of the buffer size or more is the size that would
    // be needed. Only a value that fit is used; otherwise the shell's local application data
    // folder is asked for.
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", value, MAX_PATH * 2);
    if (length > 0 && length < MAX_PATH * 2)
        return WithSlashes(Utf8OfUtf16(std::wstring_view(value, length)));
    wchar_t known[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, known) == S_OK)
        return WithSlashes(Utf8OfUtf16(known));
    return {};
}

} // namespace

ProgramPlace ProgramPlaceOfThisProcess() {
    ProgramPlace place;
    place.programFolder = AsFolder(ProgramFolder());
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    place.currentFolder = AsFolder(error ? std::string("./") : WithSlashes(Utf8Of(current)));
    place.userDataFolder = AsFolder(LocalAppDataFolder()) + "hobunz/";
    place.programFolderWritable = IsWritableFolder(place.programFolder);
    return place;
}

// The read-only attribute says nothing about the folder's permissions (a
// folder under Program Files is not writable for a user): a file is made
// there and removed at once.
bool IsWritableFolder(const std::string& folder) {
    // The process id in the probe's name keeps two running programs from clashing over one file.
    const std::wstring probe = Utf16Of(AsFolder(folder) + "hobunz-" + std::to_string(GetCurrentProcessId()) + ".tmp");
    // CREATE_NEW fails when a file of that name exists. The delete-on-close flag removes the probe
    // when CloseHandle runs, so a successful test leaves nothing behind.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}
