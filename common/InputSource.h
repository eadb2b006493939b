#pragma once
#include <cstdint>

class CKeyInput;

// What the player character reads its keys through: the live keyboard, or a
// replay feeding back recorded key bits.
class CInputSource {
public:
    virtual ~CInputSource() = default;
    virtual bool IsPressed(int id) const = 0;
    virtual bool IsHeld(int id) const = 0;
};

class CLiveInputSource final : public CInputSource {
public:
    explicit CLiveInputSource(const CKeyInput& keys) : keys_(keys) {}
    bool IsPressed(int id) const override;
    bool IsHeld(int id) const override;

private:
    const CKeyInput& keys_;
};

// One frame of recorded keys: bit id - 1 of each byte for the ids 1-8.
class CReplayInputSource final : public CInputSource {
public:
    void SetFrame(uint8_t pressedBits, uint8_t heldBits);
    bool IsPressed(int id) const override { return Bit(pressedBits_, id); }
    bool IsHeld(int id) const override { return Bit(heldBits_, id); }

private:
    static bool Bit(uint8_t bits, int id) { return id >= 1 && id <= 8 && ((bits >> (id - 1)) & 1u) != 0; }

    uint8_t pressedBits_ = 0;
    uint8_t heldBits_ = 0;
};

// The two process-wide sources and the current one (the live source until
// someone chooses; null selects the live source too).
CLiveInputSource& GetLiveInputSource();
CReplayInputSource& GetReplayInputSource();
void SetInputSource(CInputSource* source);
CInputSource& GetInputSource();
