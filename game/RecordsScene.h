#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/NaviBar.h"
#include "game/Scene.h"
#include "platform/TextPlane.h"

class CSettings;

// "-" for no time, else hours, minutes and seconds, each only when nonzero.
std::string FormatDuration(int32_t seconds);

// The lifetime records and the unlocked secrets over the demo play; the bar
// explains the line under the cursor.
class CRecordsScene : public CScene {
public:
    static constexpr int kVisibleLines = 6;
    static constexpr int kLinePitch = 24;

    struct Line {
        std::string text;
        std::string explanation;
    };

    explicit CRecordsScene(const CSettings& settings);

    void OnInit() override;
    void OnFrame(CSurface& target) override;

    // The records lines in order, then one per unlocked secret.
    static std::vector<Line> BuildLines(const CSettings& settings);

    const std::vector<Line>& GetLines() const { return lines_; }
    int GetCursor() const { return cursor_; }
    int GetTop() const { return top_; }
    int GetFace() const { return face_; }
    const std::string& GetListText() const { return listText_; }
    const std::string& GetExplanation() const { return lines_[cursor_].explanation; }

private:
    void UpdateList();

    const CSettings& settings_;
    std::vector<Line> lines_;
    int cursor_ = 0;
    int top_ = 0;
    int face_ = 0;
    CTextPlane title_;
    CTextPlane list_;
    std::string listText_;
    CNaviLabel explanation_;
};
