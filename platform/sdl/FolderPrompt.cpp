#include "platform/sdl/FolderPrompt.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace {

// A folder path is short; anything past this is not a path.
constexpr size_t kMaxOutput = 64 * 1024;

enum class RunResult { NotFound, Failed, Succeeded };

bool AskOkCancel(const FolderPromptTexts& texts)
{
    enum { kCancel = 0, kOk = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOk, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "キャンセル"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_ERROR, nullptr, texts.caption.c_str(), texts.message.c_str(),
                                    SDL_arraysize(buttons), buttons, nullptr};
    int pressed = kCancel;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == kOk;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        if (text.size() < kMaxOutput)
            text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

bool WaitForSuccess(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs a program found on PATH with a fixed argument list, no shell, and
// takes what it writes to its standard output.
RunResult RunAndRead(const std::vector<std::string>& arguments, std::string* output)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return RunResult::Failed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        return error == ENOENT ? RunResult::NotFound : RunResult::Failed;
    }
    *output = ReadAll(pipeEnds[0]);
    close(pipeEnds[0]);
    return WaitForSuccess(child) ? RunResult::Succeeded : RunResult::Failed;
}

} // namespace

FolderChoice ChooseFolder(const std::string& title, std::string* folder)
{
    const std::vector<std::vector<std::string>> choosers = {
        {"zenity", "--file-selection", "--directory", "--title=" + title},
        {"kdialog", "--title", title, "--getexistingdirectory", "."},
    };
    for (const auto& chooser : choosers) {
        std::string output;
        const RunResult result = RunAndRead(chooser, &output);
        if (result == RunResult::NotFound)
            continue;
        if (result == RunResult::Failed)
            return FolderChoice::Cancelled;
        if (!output.empty() && output.back() == '\n')
            output.pop_back();
        if (output.empty() || output.size() >= kMaxOutput || output.find('\n') != std::string::npos)
            return FolderChoice::Cancelled;
        *folder = output;
        return FolderChoice::Chosen;
    }
    return FolderChoice::Cancelled;
}

FolderChoice PromptForFolder(const FolderPromptTexts& texts, std::string* folder)
{
    if (!AskOkCancel(texts))
        return FolderChoice::Cancelled;
    return ChooseFolder(texts.chooserTitle, folder);
}
