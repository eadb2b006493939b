#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/TextPlane.h"

class CSurface;

// A form drawn by the game and driven by the keyboard: a top row with a
// section list and a button, and a scrolled panel of headings, drop-down
// style choices and check boxes below it. KEY_UP and KEY_DOWN move the focus
// over the fields, KEY_LEFT and KEY_RIGHT change the focused one.
class CSettingsForm {
public:
    enum Kind { kHeading, kSection, kButton, kChoice, kCheck, kNote };
    enum Action { kNone, kPressed };

    static constexpr int kRowHeight = 24; // the top row and every choice
    static constexpr int kLineHeight = 20; // headings and check boxes
    static constexpr int kScreenWidth = 320;
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kSectionWidth = 260;

    struct Field {
        Kind kind = kHeading;
        int id = 0;
        std::string text;                 // heading, button or check box
        std::vector<std::string> options; // choices and the section list
        std::vector<int32_t> data;        // what each option stands for
        // -1: the value given at creation is none of the options; it stays
        // until the user picks one.
        int selected = -1;
        std::string unlisted;             // shown while selected is -1
        bool checked = false;
        int y = 0;                        // inside the panel
        int height = 0;
        std::unique_ptr<CTextPlane> plane;
    };

    CSettingsForm(int top, int bottom);

    // Panel fields in order from the top; headings also become items of
    // the section list, which jumps the panel to them.
    void AddHeading(const std::string& text);
    void AddChoice(int id, std::vector<std::string> options, std::vector<int32_t> data, int32_t current,
                   const std::string& unlisted);
    void AddCheck(int id, const std::string& text, bool checked);
    // A line of small text under the field before it; never focused.
    void AddNote(const std::string& text);
    void SetButton(int id, const std::string& text);

    // One frame of keys; kPressed when KEY_PAUSE was pressed on the button.
    Action HandleKeys(bool up, bool down, bool left, bool right, bool pause);
    void Draw(CSurface& target);

    const Field* Find(int id) const;
    // The data of the chosen option, or fallback while none is chosen.
    int32_t ChoiceData(int id, int32_t fallback) const;
    bool IsChecked(int id) const;
    std::vector<std::string> FieldTexts() const;
    int GetFocusId() const;
    int GetScroll() const { return scroll_; }
    int GetContentHeight() const { return contentHeight_; }
    int GetViewHeight() const { return bottom_ - top_ - kRowHeight; }

private:
    Field& Append(Kind kind, int id, int height);
    static std::string TextOf(const Field& field);
    void Render(Field& field);
    void Change(Field& field, int step);
    void ScrollTo(int y);
    void KeepFocusVisible();
    void MoveFocus(int step);
    bool IsFocusable(const Field& field) const { return field.kind != kHeading && field.kind != kNote; }
    void DrawField(CSurface& target, const Field& field, int x, int y, const HzRect& clip) const;

    int top_;
    int bottom_;
    Field section_;
    Field button_;
    std::deque<Field> panel_; // stays in place as it grows
    // Focus order: the section list, the button, then the panel fields.
    std::vector<Field*> focusOrder_;
    size_t focus_ = 0;
    int scroll_ = 0;
    int contentHeight_ = 0;
};
