/*
 * On POSIX the words are argv without the program name (an empty list when argc is 0), and no
 * console needs attaching.
 */
#include "game/main/ProcessArguments.h"

#include <algorithm>

ProcessArguments ArgumentsOfThisProcess(int argc, char** argv) {
    ProcessArguments arguments;
    arguments.words.assign(argv + std::min(argc, 1), argv + argc);
    arguments.command = ParseArguments(argc - 1, argv + 1);
    return arguments;
}

void UseStartingConsole() {}
