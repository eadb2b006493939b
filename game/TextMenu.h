#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/PresentHook.h"
#include "platform/TextPlane.h"

// A vertical text menu drawn over the frame just before it is presented. It
// moves its own cursor with KEY_UP and KEY_DOWN (wrapping at both ends); the
// scene reads the choice when it sees KEY_PAUSE.
class CTextMenu : public CPresentHook {
public:
    static constexpr int kLineHeight = 32;

    CTextMenu();

    void AddItem(std::string_view text, int32_t id);
    void Clear();
    // An index past the end selects the last item.
    void SetCursor(int index);
    int GetCursor() const { return cursor_; }
    int32_t GetSelected() const { return ids_[cursor_]; }
    void GetSize(int* width, int* height) const;
    int GetCursorOffset() const { return cursorOffset_; }

    void OnDraw(CSurface& backBuffer) override;

private:
    void MoveCursor();
    void Render();

    std::string text_;
    CTextPlane plane_;
    std::vector<int32_t> ids_;
    int cursor_ = 0;
    int previousCursor_ = 0;
    int cursorOffset_ = 0;
};
