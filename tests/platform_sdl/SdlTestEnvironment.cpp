#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// No display and no sound card: SDL's dummy drivers, chosen before any
// test touches SDL. A display of the surrounding session would also let
// message boxes block the run, so it is hidden from SDL.
const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    return true;
}();

class SdlEnvironment : public ::testing::Environment {
public:
    void TearDown() override { SDL_Quit(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

} // namespace
