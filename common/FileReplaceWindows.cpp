/*
 * Does the same replacement on Windows: the wide-character temporary path is written and flushed
 * with FlushFileBuffers, then moved over the target, and any failure deletes the temporary file.
 */
#include "common/FileReplace.h"

#include <windows.h>

#include <algorithm>

#include "data/Utf16.h"

namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a DWORD count, so each call writes at most 2^30 bytes; a 3 GiB string
        // takes three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        // A call that reports success but writes nothing ends the loop as a failure instead of
        // spinning.
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

std::string ReplacementTempName(const std::string& path) {
    return path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
}

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    const std::wstring temp = Utf16Of(ReplacementTempName(path));
    const HANDLE file =
        CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    const bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
    // The close result is checked along with the writes, since a failed close leaves the temporary
    // contents in doubt.
    if (!CloseHandle(file) || !written) {
        DeleteFileW(temp.c_str());
        return 2;
    }
    // Replaces the target in one step; write-through so the new name is on
    // disk before the call returns.
    if (!MoveFileExW(temp.c_str(), Utf16Of(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return 3;
    }
    return 0;
}
