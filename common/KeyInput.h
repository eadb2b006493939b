#pragma once
#include <cstdint>

// The fifteen game actions; the order is also that of the KEY_ settings.
enum KeyId : int {
    KEY_EXIT,
    KEY_PAUSE,
    KEY_UP,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_DOWN,
    KEY_JUMP,
    KEY_ATTACK,
    KEY_SMILE,
    KEY_FPS,
    KEY_BGMNONE,
    KEY_BGMDEF,
    KEY_BGMUSER,
    KEY_CAPTURE,
    KEY_RECORD,
    KEY_COUNT
};

// What the window layer tells about the keyboard, by Windows virtual-key
// code (1-255): true when the key is down now or was pressed since the
// previous query for that code, so a tap between two polls is never lost.
class IKeyboardState {
public:
    virtual ~IKeyboardState() = default;
    virtual bool IsKeyDown(int32_t virtualKey) = 0;
};

// The game keys as seen at the last poll: held (down at the last poll) and
// pressed (down at the last poll, not at the one before).
class CKeyInput {
public:
    static const int32_t kDefaultCodes[KEY_COUNT];

    // Without a keyboard every key reads as up.
    void SetKeyboard(IKeyboardState* keyboard) { keyboard_ = keyboard; }
    // A code of 0 takes the key's default.
    void SetKeys(const int32_t (&codes)[KEY_COUNT]);
    int32_t GetCode(int id) const { return IsValid(id) ? keys_[id].code : 0; }
    void Poll();

    bool IsPressed(int id) const { return IsValid(id) && keys_[id].pressed; }
    bool IsHeld(int id) const { return IsValid(id) && keys_[id].held; }
    bool IsReleased(int id) const { return IsValid(id) && keys_[id].released; }
    // The display name of the key the id is bound to.
    const char* GetKeyName(int id) const;

private:
    struct Key {
        int32_t code = 0;
        bool held = false;
        bool pressed = false;
        bool released = false;
    };

    static bool IsValid(int id) { return id >= 0 && id < KEY_COUNT; }
    bool IsDown(int32_t code) const;

    IKeyboardState* keyboard_ = nullptr;
    Key keys_[KEY_COUNT];
};

// The process-wide key input object.
CKeyInput& GetKeyInput();

inline bool KeyPressed(int id) { return GetKeyInput().IsPressed(id); }
