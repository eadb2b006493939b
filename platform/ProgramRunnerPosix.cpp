/*
 * Runs programs on POSIX with posix_spawnp and searches PATH by hand. RunProgram makes a
 * close-on-exec pipe, spawns the child with the pipe's write end as its standard output, closes
 * the parent's copy of that end, reads to end of file and then reaps the child. If the parent kept
 * the write end open, the read would never see end of file. Output at or past the limit is
 * discarded.
 */
#include "platform/ProgramRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

// Handed to the child, so it inherits this process's environment.
extern char** environ;

namespace {

// Dialogs answer with a name or a short choice; anything past this is not one.
constexpr size_t kMaxOutput = 64 * 1024;

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried, not taken as the end.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        // Reading continues past the limit so that the pipe is drained and the child never blocks
        // on a full pipe; the text can end up to one buffer over kMaxOutput.
        if (text.size() < kMaxOutput)
            text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

bool WaitForSuccess(pid_t child)
{
    int status = 0;
    // Retries on EINTR; any other failure counts as unsuccessful.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

RunResult RunProgram(const std::vector<std::string>& arguments, std::string* output)
{
    if (arguments.empty())
        return RunResult::NotFound;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2];
    // The flag closes both original ends at exec; adddup2 gives the child a standard output
    // without it.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return RunResult::Failed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    // posix_spawnp searches PATH for argv[0] and returns an error number instead of setting errno.
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closed before reading, so end of file arrives when the child's copy closes.
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        return error == ENOENT ? RunResult::NotFound : RunResult::Failed;
    }
    *output = ReadAll(pipeEnds[0]);
    close(pipeEnds[0]);
    // Output of 64 KiB or more comes back empty; the result still depends on the exit status.
    if (output->size() >= kMaxOutput)
        output->clear();
    return WaitForSuccess(child) ? RunResult::Succeeded : RunResult::Failed;
}

bool IsProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry is the current directory.
        const std::string file = (folder.empty() ? std::string(".") : std::string(folder)) + '/' + name;
        // Needs execute permission only.
        if (access(file.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
