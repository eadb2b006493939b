#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/KeyInput.h"
#include "common/Settings.h"
#include "tests/world/WorldFixture.h"
#include "world/BalloonHobun.h"
#include "world/Hobun.h"

// Small stages played by the game's own player kinds with scripted keys, and
// settings the players read (HYPER, GRAVITY) that are never written back.
namespace world_test {

class PlayerStage : public WorldFixture {
public:
    PlayerStage() : settings_(std::make_unique<CSettings>()) { settings_->Discard(); }

    CSettings& Settings() { return *settings_; }

    // The player the stage's first 'P' becomes.
    void UseHobun() {
        SetPlayerFactory([](int cx, int cy) -> CCharacter* { return new CHobun(cx, cy); });
    }
    void UseBalloon() {
        SetPlayerFactory([](int cx, int cy) -> CCharacter* { return new CBalloonHobun(cx, cy); });
    }

    CWorld& Play(const std::vector<std::string>& rows) {
        AddStage(rows);
        return Build();
    }

    CHobun& Hobun() { return *static_cast<CHobun*>(World().GetPlayer()); }
    CBalloonHobun& Balloon() { return *static_cast<CBalloonHobun*>(World().GetPlayer()); }

    // One frame with these keys held; pressed are the keys that went down
    // this frame.
    void Frame(std::initializer_list<int> held = {}, std::initializer_list<int> pressed = {}) {
        SetKeys(Bits(pressed), Bits(held));
        WorldFixture::Frame();
    }
    void Frames(int count, std::initializer_list<int> held = {}) {
        for (int i = 0; i < count; ++i) Frame(held);
    }

    static uint8_t Bits(std::initializer_list<int> keys) {
        uint8_t bits = 0;
        for (int key : keys) bits |= static_cast<uint8_t>(1u << (key - 1));
        return bits;
    }

private:
    std::unique_ptr<CSettings> settings_;
};

inline float PosX(const CGameObject& object) {
    float x = 0.0f;
    float y = 0.0f;
    object.GetPos(x, y);
    return x;
}

inline float PosY(const CGameObject& object) {
    float x = 0.0f;
    float y = 0.0f;
    object.GetPos(x, y);
    return y;
}

} // namespace world_test
