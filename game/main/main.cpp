#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataFile.h"
#include "common/ProgramPlace.h"
#include "data/Paths.h"
#include "game/CommandLine.h"
#include "game/VerifyReplay.h"
#include "game/Usage.h"
#include "game/VideoRender.h"
#include "game/main/GameApp.h"
#include "game/main/ProcessArguments.h"
#include "common/Clock.h"
#include "platform/sdl/FolderPrompt.h"
#include "platform/InstanceGuard.h"
#include "platform/sdl/SdlAudio.h"
#include "sound/AudioPlatform.h"

namespace {

// The game's pictures must be readable from the base folder; otherwise the
// user is asked for the folder the game was installed in.
bool CheckDataFolder() {
    const FolderPromptTexts texts{
        "エラー",
        "必要なファイルが見つかりません。\nほぶんさんをインストールしたフォルダを指定してください。",
        "フォルダの選択",
    };
    for (;;) {
        CDataFile probe;
        if (probe.Read("resource/main.gif") == 0) {
            return true;
        }
        std::string folder;
        if (PromptForFolder(texts, &folder) != FolderChoice::Chosen || folder.empty()) {
            return false;
        }
        if (folder.back() != '/') {
            folder += '/';
        }
        SetBaseFolder(folder);
    }
}

} // namespace

int main(int argc, char** argv) {
    const ProcessArguments arguments = ArgumentsOfThisProcess(argc, argv);
    const std::vector<std::string>& words = arguments.words;
    const std::string_view first = words.empty() ? std::string_view() : std::string_view(words[0]);
    if (first.starts_with("-")) {
        UseStartingConsole();
    }
    if (first == "--help" || first == "-h") {
        std::fputs(kGameUsage, stdout);
        return 0;
    }
    const uint32_t startTime = SystemClock().Milliseconds();
    UseDataFoldersOfThisProgram();
    // The switches' own arguments, after the switch.
    std::vector<const char*> rest;
    for (size_t i = 1; i < words.size(); ++i) {
        rest.push_back(words[i].c_str());
    }
    const int restCount = static_cast<int>(rest.size());
    // Headless: no window, no sound; the replay's name follows the data folders.
    if (first == "--verify-replay") {
        return RunVerifyReplay(restCount, rest.data());
    }
    SetAudioPlatform(&SdlAudioPlatform());
    // Headless too, but it draws the game's pictures from the base folder.
    if (first == "--render-video") {
        return RunRenderVideo(restCount, rest.data());
    }
    if (!CheckDataFolder()) {
        return 0;
    }
    CInstanceGuard guard;
    if (guard.IsOnlyInstance()) {
        CGameApp app(arguments.command, startTime);
        app.Run();
    }
    return 0;
}
