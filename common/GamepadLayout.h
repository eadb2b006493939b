#pragma once
#include <functional>
#include <string>
#include <vector>

class CSettings;

// The pad buttons a game action can be put on, in the game's own terms so
// that the layout can be read and shown without the pad library.
enum PadButton : int {
    PAD_NONE = -1,
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_BACK,
    PAD_START,
    PAD_LB,
    PAD_RB,
    PAD_LSTICK,
    PAD_RSTICK,
    PAD_BUTTON_COUNT
};

// Which pad button gives each button action. The directions always come
// from the d-pad and the left stick. KEY_EXIT counts only while KEY_PAUSE's
// button is held too, so a stray press never ends the game.
//
// Read from settings lines of our own ("PADJUMP A"); a missing line or an
// unknown button name keeps that action's default; "NONE" takes the action
// off the pad.
class CGamepadLayout {
public:
    struct Assignable {
        int keyId;
        const char* settingKey;
        PadButton defaultButton;
    };
    static const Assignable kAssignable[5];

    CGamepadLayout();
    // Starts from the defaults.
    void Read(const CSettings& settings);
    // The same from any source of settings values by key.
    void Read(const std::function<std::string(const std::string& key)>& valueOf);
    // The lines that give this layout, for a settings writer.
    void Write(CSettings& settings) const;

    // PAD_NONE for the directions and for actions the pad does not give.
    PadButton GetButton(int keyId) const;
    void SetButton(int keyId, PadButton button);

    static const char* ButtonName(PadButton button);
    // Any letter case; PAD_NONE for a name that is no button.
    static PadButton ParseButton(const std::string& name);

private:
    void KeepExitApartFromPause();

    PadButton buttons_[5];
};

// The layout in a few lines for a player to read (how to move, then
// "A:ジャンプ　B:攻撃" …);
// "にっこり" only when `smile` (once the player has earned it).
std::vector<std::string> DescribeGamepadLayout(const CGamepadLayout& layout, bool smile);

// The process-wide layout the pads are read by; set from the settings.
CGamepadLayout& GetGamepadLayout();
