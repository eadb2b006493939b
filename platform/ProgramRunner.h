#pragma once
#include <string>
#include <vector>

enum class RunResult { NotFound, Failed, Succeeded };

// Runs a program found on PATH with a fixed argument list (the first is the
// program's name), never through a shell, waits for it and takes what it
// writes to its standard output (at most 64 KiB of it). Succeeded only when
// it exits with status 0.
RunResult RunProgram(const std::vector<std::string>& arguments, std::string* output);

// True when PATH holds an executable file of that name.
bool IsProgramOnPath(const std::string& name);
