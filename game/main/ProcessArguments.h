#pragma once
#include <string>
#include <vector>

#include "game/CommandLine.h"

// What the program was started with, as its system gives it, in UTF-8.
struct ProcessArguments {
    // The arguments after the program's name, for the switches such as
    // --verify-replay.
    std::vector<std::string> words;
    // The game's command (TEST, REPLAY, RECORD): on POSIX read from the
    // arguments a shell split; on Windows from the whole command text, so
    // a name keeps its quotes as the user typed them (ParseWindowsCommandLine).
    CommandLine command;
};

ProcessArguments ArgumentsOfThisProcess(int argc, char** argv);

// The switches that print (--help, --verify-replay, --render-video) write to
// the console the program was started from. A Windows window program has
// none of its own: without redirected output it borrows its parent's.
void UseStartingConsole();
