/*
 * Plays a replay file without a window and reports how it ended as one line of JSON. VerifyReplay
 * switches to the replay input source and a fixed seed, loads the replay into a CReplayRecorder
 * and steps it to its end or to a frame limit. Judge then copies the stage, counts, result and the
 * player's position and state into a ReplayVerdict. RunVerifyReplay turns the load result into
 * output and an exit status.
 */
#include "game/VerifyReplay.h"

#include <cmath>
#include <cstdio>

#include "common/InputSource.h"
#include "game/CommandLine.h"
#include "common/Random.h"
#include "game/ReplayRecorder.h"
#include "common/Settings.h"
#include "world/BalloonHobun.h"
#include "world/Hobun.h"
#include "world/World.h"

namespace {

// Replays without their attempt's seed carry no generator state; a fixed
// seed makes every check of the same file give the same answer.
constexpr uint32_t kVerifySeed = 4357;

// Only the two known character types report a state; any other gives -1.
int PlayerState(const CCharacter* player) {
    if (const auto* hobun = dynamic_cast<const CHobun*>(player)) return hobun->GetState();
    if (const auto* balloon = dynamic_cast<const CBalloonHobun*>(player)) return balloon->GetState();
    return -1;
}

void Judge(const CWorld& world, ReplayVerdict& verdict) {
    verdict.stage = world.GetStage();
    verdict.collected = world.GetCollected();
    verdict.total = world.GetTotal();
    // With neither a clear nor a miss, result keeps the value from the reset in VerifyReplay.
    if (world.IsCleared()) {
        verdict.result = "clear";
    } else if (world.IsPlayerMissed()) {
        verdict.result = "miss";
    }
    // Position and state are filled only when the world still has a player.
    if (const CCharacter* player = world.GetPlayer()) {
        player->GetPos(verdict.x, verdict.y);
        verdict.state = PlayerState(player);
    }
}

// JSON has no infinities or NaN.
std::string JsonNumber(float value) {
    // Example: 1.5 prints as 1.50, and an infinite or NaN coordinate prints as null.
    if (!std::isfinite(value)) return "null";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

} // namespace

std::string ReplayVerdict::ToJson() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"stage\": %d, \"frames\": %d, \"collected\": %d, \"total\": %d, \"result\": \"%s\", "
                  "\"x\": %s, \"y\": %s, \"state\": %d}",
                  stage, frames, collected, total, result, JsonNumber(x).c_str(), JsonNumber(y).c_str(), state);
    return line;
}

int VerifyReplay(const std::string& fileName, ReplayVerdict& verdict, int32_t frameLimit) {
    verdict = ReplayVerdict{};
    CInputSource& previous = GetInputSource();
    SetInputSource(&GetReplayInputSource());
    // The seed is set before loading, so anything drawn from the generator during the load sees
    // the same state on every run.
    SeedRandom(kVerifySeed);
    CReplayRecorder recorder;
    const int result = recorder.Load(fileName);
    if (result == CReplayRecorder::kLoaded) {
        while ((frameLimit <= 0 || verdict.frames < frameLimit) && !recorder.Step()) ++verdict.frames;
        Judge(*recorder.GetWorld(), verdict);
    }
    // The caller's input source comes back whether or not the load succeeded.
    SetInputSource(&previous);
    return result;
}

int RunVerifyReplay(int argc, const char* const* argv) {
    // argv here starts at the file name, so exactly one argument is allowed; anything else exits
    // with 1.
    if (argc != 1) {
        std::fprintf(stderr, "usage: hobunz --verify-replay FILE\n");
        return 1;
    }
    // The user's settings file stays untouched: defaults, never written.
    CSettings settings("");
    ReplayVerdict verdict;
    switch (VerifyReplay(FindCommandFile(argv[0], ""), verdict)) {
    case CReplayRecorder::kLoaded:
        std::printf("%s\n", verdict.ToJson().c_str());
        return 0;
    // A replay without a stage and an unreadable file both exit with 2, each with its own message.
    case CReplayRecorder::kNoStage:
        std::fprintf(stderr, "%s: the replay holds no stage\n", argv[0]);
        return 2;
    default:
        std::fprintf(stderr, "%s: not a replay file, or it cannot be read\n", argv[0]);
        return 2;
    }
}
