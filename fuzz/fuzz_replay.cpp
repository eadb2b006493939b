// Loads a replay file from fuzzed bytes and verifies it for a bounded number
// of frames: container, key stream, stage chunks and the world built from
// them. The user's GRAVITY and HYPER must come back afterwards.
#include <cstdint>
#include <cstdlib>

#include "data/DataFile.h"
#include "common/Settings.h"
#include "game/VerifyReplay.h"

namespace {

constexpr size_t kMaxInput = 16384;
constexpr int32_t kFrameLimit = 600;
constexpr int32_t kUserGravity = 2;
constexpr int32_t kUserHyper = 5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    static CSettings settings("");
    settings.GRAVITY = kUserGravity;
    settings.HYPER = kUserHyper;
    const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
    ReplayVerdict verdict;
    const int result = VerifyReplay(name, verdict, kFrameLimit);
    UnregisterMemoryBlock(data);
    if (settings.GRAVITY != kUserGravity || settings.HYPER != kUserHyper) std::abort();
    if (result == 0 && (verdict.frames > kFrameLimit || verdict.collected > verdict.total)) std::abort();
    return 0;
}
