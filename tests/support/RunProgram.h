#pragma once
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

// Runs a program found on the PATH with arguments (no shell) and waits for
// it; true when it exits with 0. Header-only, so benchmarks can use it too.
inline bool RunProgram(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    extern char** environ;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
