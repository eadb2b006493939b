// Prints each argument after the program's name in brackets, one a line in
// UTF-8, as Windows splits the command line; "--fail" ends with status 1.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

#include "data/Utf16.h"

int main() {
    _setmode(_fileno(stdout), _O_BINARY); // "\n" as it is
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return 2;
    for (int i = 1; i < count; ++i) {
        if (std::wcscmp(arguments[i], L"--fail") == 0)
            return 1;
        std::printf("[%s]\n", Utf8OfUtf16(arguments[i]).c_str());
    }
    LocalFree(arguments);
    return 0;
}
