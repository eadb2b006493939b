#pragma once
#include <string>
#include <vector>

enum class RunResult { NotFound, Failed, Succeeded };

// Runs a program found on PATH with a fixed argument list (the first is the
// program's name), never through a shell, waits for it and takes what it
// writes to its standard output (at most 64 KiB of it). Succeeded only when
// it exits with status 0.
RunResult RunProgram(const std::vector<std::string>& arguments, std::string* output);

// True when PATH holds an executable file of that name (on Windows also
// with ".exe" added).
bool IsProgramOnPath(const std::string& name);

// The command line Windows hands a program, for which its C run time and
// CommandLineToArgvW give back exactly these arguments: each quoted when it
// is empty or holds a blank or a quote, a quote inside escaped with '', and
// the backslashes before a quote, or at the end of a quoted argument,
// doubled. The first (the program) is only quoted.
std::string WindowsCommandLine(const std::vector<std::string>& arguments);
