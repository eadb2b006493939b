/*
 * Runs programs on Windows with CreateProcessW and searches PATH with SearchPathW. RunProgram
 * creates an inheritable pipe, makes the read end non-inheritable, and starts the child with the
 * write end as its standard output. It then closes its own write end, reads until the pipe breaks,
 * and waits for the exit code. Handle wrappers close the pipe, process and thread handles on every
 * return.
 */
#include "platform/ProgramRunner.h"

#include <windows.h>

#include "data/Utf16.h"

namespace {

// Dialogs answer with a name or a short choice; anything past this is not one.
constexpr size_t kMaxOutput = 64 * 1024;

// Owns one HANDLE and closes it when destroyed; it cannot be copied.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE value) : value(value) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void Close()
    {
        // Both nullptr and INVALID_HANDLE_VALUE mean no handle; resetting to nullptr makes a
        // second Close do nothing.
        if (value != nullptr && value != INVALID_HANDLE_VALUE)
            CloseHandle(value);
        value = nullptr;
    }

    HANDLE value = nullptr;
};

std::string ReadAll(HANDLE pipe)
{
    std::string text;
    char buffer[4096];
    DWORD count = 0;
    // ReadFile fails once every write end has closed, and that ends the loop.
    while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        // Reading continues past the limit so the child is never blocked on a full pipe.
        if (text.size() < kMaxOutput)
            text.append(buffer, count);
    }
    return text;
}

std::wstring EnvironmentPath()
{
    // With no buffer, the call returns the size needed, terminator included.
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0)
        return {};
    std::wstring path(size, L'\0');
    // The second call returns the length without the terminator, so the resize drops it.
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
    return path;
}

} // namespace

RunResult RunProgram(const std::vector<std::string>& arguments, std::string* output)
{
    if (arguments.empty())
        return RunResult::NotFound;
    // The pipe is created inheritable as a whole; inheritance is then removed from one end.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd;
    Handle writeEnd;
    if (!CreatePipe(&readEnd.value, &writeEnd.value, &inherit, 0))
        return RunResult::Failed;
    // Only the child's end of the pipe is inherited.
    SetHandleInformation(readEnd.value, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // Standard input and error are passed through from this process.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd.value;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // CreateProcessW may write into its command-line buffer, so it gets a writable wide string.
    std::wstring line = Utf16Of(WindowsCommandLine(arguments));
    PROCESS_INFORMATION process{};
    // With no application name, the first token of the command line is the program that is
    // searched for.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process)) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? RunResult::NotFound : RunResult::Failed;
    }
    Handle processHandle(process.hProcess);
    Handle thread(process.hThread);
    writeEnd.Close(); // the pipe ends when the child's copy closes
    *output = ReadAll(readEnd.value);
    if (output->size() >= kMaxOutput)
        output->clear();
    DWORD exitCode = 1;
    const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.hProcess, &exitCode);
    return ended && exitCode == 0 ? RunResult::Succeeded : RunResult::Failed;
}

bool IsProgramOnPath(const std::string& name)
{
    const std::wstring path = EnvironmentPath();
    if (path.empty())
        return false;
    wchar_t found[MAX_PATH];
    // SearchPathW adds ".exe" only to names without an extension; a result too long for the buffer
    // still returns a nonzero size and counts as found.
    return SearchPathW(path.c_str(), Utf16Of(name).c_str(), L".exe", MAX_PATH, found, nullptr) > 0;
}
