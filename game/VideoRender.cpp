/*
 * Renders a replay into a video file with no visible window and no frame timer.
 * ParseRenderVideoArguments fills a request from the command line. RenderVideo checks that the
 * container can hold the codec and that the replay loads, then runs a game in RECORD mode on
 * CHeadlessWindow while the game's recorder writes frames. RunScene steps the game until its
 * recorder goes away or stops recording. The frame count written is then compared with
 * VideoFramesFor, so a replay that stops early is reported as unplayable instead of rendered.
 */
#include "game/VideoRender.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "data/DataFolders.h"
#include "data/Paths.h"
#include "common/GameFlags.h"
#include "game/CommandLine.h"
#include "game/GameMain.h"
#include "game/PresentHook.h"
#include "common/Random.h"
#include "game/ReplayRecorder.h"
#include "game/Usage.h"
#include "platform/video/AviRecorder.h"
#include "platform/video/VideoContainer.h"
#include "common/Clock.h"

namespace {

// The replay scene's title shows for 40 frames before the playback and its
// result for 79 after.
constexpr int32_t kTitleFrames = 40;
constexpr int32_t kResultFrames = 79;
// Replays carry no generator state: a fixed seed renders the same video
// every time.
constexpr uint32_t kRenderSeed = 4357;

// Every key reads as up, so the keyboard never adds input of its own during playback.
class CNoKeys : public IKeyboardState {
public:
    bool IsKeyDown(int32_t) override { return false; }
};

// A window nobody sees, always in front, whose frames go nowhere but into
// the video.
class CHeadlessWindow : public IGameWindow {
public:
    IKeyboardState& GetKeyboard() override { return keys_; }
    bool PumpMessages() override { return true; }
    bool IsActive() override { return true; }
    // Full screen and depth are ignored; only a back buffer of the asked size is made, and its
    // creation result is returned.
    int SetDisplay(bool, int width, int height, int) override { return backBuffer_.CreateSurface(width, height); }
    CSurface& GetBackBuffer() override { return backBuffer_; }
    // Nothing is shown on screen; the present hooks are the only code that sees a finished frame,
    // and only when runHooks is set.
    void Present(bool runHooks) override {
        if (runHooks) {
            CPresentHook::RunAll(backBuffer_);
        }
    }

private:
    CNoKeys keys_;
    CSurface backBuffer_;
};

// Every failure reports 0 frames, whatever was written before it.
VideoRenderResult Failure(int code, std::string message) { return {code, 0, std::move(message)}; }

// The frames the replay holds; nothing when it cannot be played.
std::optional<int32_t> ReplayFrames(const std::string& replay) {
    // A separate recorder loads the replay only to learn its frame count; the game itself is
    // handed the file by name later.
    CReplayRecorder probe;
    if (probe.Load(replay) != CReplayRecorder::kLoaded) {
        return std::nullopt;
    }
    return probe.GetFrameCount();
}

// Runs frames until the replay scene ends the video; the frames written, or
// the recorder's error.
VideoRenderResult RunScene(CGameMain& game) {
    VideoRenderResult result;
    for (;;) {
        // Step comes before the check: after the step that ends the scene, the recorder is gone
        // and the count kept from the previous pass is returned as the result.
        game.Step();
        const CAviRecorder* recorder = game.GetVideoRecorder();
        if (recorder == nullptr) {
            return result;
        }
        // A recorder that still exists but no longer records means a write failed; its error text
        // becomes the message and the frames counted so far are dropped.
        if (!recorder->IsRecording()) {
            return Failure(kVideoUnwritable, recorder->ErrorText());
        }
        result.frames = recorder->GetFrameCount();
    }
}

bool ParseLoops(std::string_view text, int32_t& loops) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), loops);
    // The whole text must be a number from 1 to kMaxVideoLoops: "3x", "0" and "1001" all fail.
    return error == std::errc() && end == text.data() + text.size() && loops >= 1 && loops <= kMaxVideoLoops;
}

} // namespace

bool ParseRenderVideoArguments(int argc, const char* const* argv, VideoRenderRequest& request) {
    std::vector<std::string_view> names;
    std::optional<VideoCodec> codec;
    // An option given as the last argument has no value, so it falls through to the "--" check and
    // fails the parse.
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--codec" && hasValue) {
            codec = CodecNamed(argv[++i]);
            if (!codec) return false;
        } else if (argument == "--loops" && hasValue) {
            if (!ParseLoops(argv[++i], request.loops)) return false;
        } else if (argument == "--settings" && hasValue) {
            request.settings = argv[++i];
        } else if (argument.starts_with("--")) {
            return false;
        } else {
            names.push_back(argument);
        }
    }
    // Options may come anywhere; of the plain names, the first is the replay and the second the
    // video.
    if (names.size() != 2) return false;
    request.replay = FindCommandFile(std::string(names[0]), "");
    request.video = names[1];
    // A missing --codec falls back to the default codec of the container chosen by the video name;
    // either way the compression is that codec's default.
    request.compression = DefaultCompression(codec.value_or(DefaultCodecFor(ContainerOf(request.video))));
    return true;
}

namespace {

// A settings file named on the command line is the file typed, read whole
// from the current folder, not a name looked up in the game's folders.
std::optional<std::string> SettingsFileAsTyped(const std::string& name) {
    std::error_code error;
    // The name is taken relative to the current folder; any filesystem error, or a path that is
    // not a regular file (a folder, say), gives nothing.
    const std::filesystem::path path = std::filesystem::absolute(PathOf(name), error);
    if (error || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return Utf8Of(path);
}

} // namespace

int32_t VideoFramesFor(int32_t replayFrames, int32_t loops) {
    // For example, a replay of 1000 frames played twice gives 2 × (40 + 1000 + 79) = 2238 frames.
    return loops * (kTitleFrames + replayFrames + kResultFrames);
}

VideoRenderResult RenderVideo(const VideoRenderRequest& request) {
    const VideoContainer container = ContainerOf(request.video);
    // Checked before any game object exists, so a bad pairing creates no file.
    if (!ContainerHolds(container, request.compression.codec)) {
        return Failure(kBadCommand, request.video + ": " + UnheldCodecMessage(container, request.compression.codec));
    }
    std::string settingsFile = CSettings::kDefaultFileName;
    if (!request.settings.empty()) {
        const std::optional<std::string> typed = SettingsFileAsTyped(request.settings);
        if (!typed) {
            return Failure(kBadCommand, request.settings + ": no such settings file");
        }
        settingsFile = *typed;
    }
    CHeadlessWindow window;
    CGameMain game(window, SystemClock(), settingsFile);
    CSettings& settings = game.GetSettings();
    settings.Discard();
    // No music device is opened for a video without sound.
    settings.BGM = 0;
    // An unloadable replay returns before SetVideoTarget, so no video file is started for it.
    const std::optional<int32_t> replayFrames = ReplayFrames(request.replay);
    if (!replayFrames) {
        return Failure(kReplayUnplayable, request.replay + ": not a replay file, or it cannot be read");
    }
    game.SetVideoTarget(request.video, request.compression);
    game.Start("RECORD");
    game.SetFileName(request.replay);
    // The loop count reaches the scene through the global flags, not through the request.
    g_gameFlags.videoRecording = request.loops;
    // Seeded just before the run, so identical requests produce identical frames.
    SeedRandom(kRenderSeed);
    VideoRenderResult result = RunScene(game);
    game.Finish();
    // Too few frames means the playback ended early; for example, a 500-frame replay with one loop
    // must give 619 frames.
    if (result.code == kRendered && result.frames != VideoFramesFor(*replayFrames, request.loops)) {
        return Failure(kReplayUnplayable, request.replay + ": the replay could not be played to its end");
    }
    return result;
}

int RunRenderVideo(int argc, const char* const* argv) {
    VideoRenderRequest request;
    if (!ParseRenderVideoArguments(argc, argv, request)) {
        std::fputs(kRenderVideoUsage, stderr);
        return kBadCommand;
    }
    // The pictures are checked before anything is built; without them the exit status is 2.
    if (FindDataFile("resource/main.gif").empty()) {
        std::fprintf(stderr, "hobunz: the game's pictures (resource/) are not in %s; start it in the game folder\n",
                     GetBaseFolder().c_str());
        return kReplayUnplayable;
    }
    const VideoRenderResult result = RenderVideo(request);
    if (result.code != kRendered) {
        std::fprintf(stderr, "hobunz: %s\n", result.message.c_str());
        return result.code;
    }
    std::printf("%s: %d frames of 320x240 at 40 frames per second\n", request.video.c_str(), result.frames);
    return kRendered;
}
