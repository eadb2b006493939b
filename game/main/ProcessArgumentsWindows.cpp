/*
 * Builds the arguments from the wide command line, so names keep characters the code page lacks,
 * and attaches to the parent's console when the output is not redirected.
 */
#include "game/main/ProcessArguments.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "data/Utf16.h"

namespace {

// The C run time's argv would be in the system code page, which may not
// hold every character of a name.
std::vector<std::string> WordsAfterProgramName(const wchar_t* commandLine) {
    std::vector<std::string> words;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(commandLine, &count);
    if (split == nullptr)
        return words;
    // Starts at 1 to skip the program name; a failed split gives an empty list.
    for (int i = 1; i < count; ++i)
        words.push_back(Utf8OfUtf16(split[i]));
    LocalFree(split);
    return words;
}

} // namespace

ProcessArguments ArgumentsOfThisProcess(int, char**) {
    const wchar_t* commandLine = GetCommandLineW();
    ProcessArguments arguments;
    arguments.words = WordsAfterProgramName(commandLine);
    arguments.command =
        ParseWindowsCommandLine(std::string(CommandTextAfterProgramName(Utf8OfUtf16(commandLine))), arguments.words);
    return arguments;
}

void UseStartingConsole() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    // A valid standard output, such as a redirected one, is kept; if there is none and attaching
    // to a parent console fails, output stays where it was.
    if ((output != nullptr && output != INVALID_HANDLE_VALUE) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // stdout and stderr are both reopened onto the console that was just attached.
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}
