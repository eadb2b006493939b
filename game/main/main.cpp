#include <cstdio>
#include <string>
#include <string_view>

#include "data/DataFile.h"
#include "common/ProgramPlace.h"
#include "data/Paths.h"
#include "game/CommandLine.h"
#include "game/VerifyReplay.h"
#include "game/Usage.h"
#include "game/VideoRender.h"
#include "game/main/GameApp.h"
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
    if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kGameUsage, stdout);
        return 0;
    }
    const uint32_t startTime = SystemClock().Milliseconds();
    UseDataFoldersOfThisProgram();
    // Headless: no window, no sound; the replay's name follows the data folders.
    if (argc >= 2 && std::string_view(argv[1]) == "--verify-replay") {
        return RunVerifyReplay(argc - 2, argv + 2);
    }
    SetAudioPlatform(&SdlAudioPlatform());
    // Headless too, but it draws the game's pictures from the base folder.
    if (argc >= 2 && std::string_view(argv[1]) == "--render-video") {
        return RunRenderVideo(argc - 2, argv + 2);
    }
    if (!CheckDataFolder()) {
        return 0;
    }
    CInstanceGuard guard;
    if (guard.IsOnlyInstance()) {
        CGameApp app(ParseArguments(argc - 1, argv + 1), startTime);
        app.Run();
    }
    return 0;
}
