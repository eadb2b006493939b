#pragma once
#include "platform/Font.h"

#include <cstdint>
#include <string>
#include <string_view>

class CSurface;

// A font description plus a text (UTF-8, lines split at '\n') that measures
// itself and draws itself, optionally over a drop shadow. Colours are
// 0x00RRGGBB like every surface colour; kNoColor switches a layer off.
class CTextFormat {
public:
    static constexpr uint32_t kNoColor = 0xFFFFFFFF;

    // Quality kinds; only kNonAntialiased changes how glyphs look here.
    enum Quality { kDefault = 0, kDraft = 1, kProof = 2, kAntialiased = 3, kNonAntialiased = 4 };

    void SetText(std::string_view text) { text_ = text; }
    void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetTextInt(int value);
    void SetFace(std::string_view name);
    void SetFaceIndex(int index);
    void SetHeight(int height);  // also the line step
    void SetLineStep(int step) { lineStep_ = step; }
    void SetColor(uint32_t color) { color_ = color; }
    void SetShadowColor(uint32_t color) { shadowColor_ = color; }
    void SetBackColor(uint32_t color) { backColor_ = color; }
    void SetWeight(int weight) { weight_ = weight; }
    void SetItalic(bool on) { italic_ = on; }
    void SetUnderline(bool on) { underline_ = on; }
    void SetStrikeOut(bool on) { strikeOut_ = on; }
    void SetShadowOffset(int x, int y);
    void SetQuality(int kind) { quality_ = kind; }

    const std::string& GetText() const { return text_; }
    const std::string& GetFace() const { return face_; }
    int GetHeight() const { return height_; }
    int GetLineStep() const { return lineStep_; }

    // 0 with the size of the text including its +3 margins; 1 with (0, 0)
    // for an empty text or when no font can be had.
    int GetSize(int* width, int* height) const;
    // Draws nothing when no font can be had.
    void Draw(const PixelCanvas& canvas, int x, int y) const;
    void Draw(CSurface& target, int x, int y) const;

private:
    CFont* Font() const;
    void DrawLines(CFont& font, const PixelCanvas& canvas, int x, int y, uint32_t color,
                   const uint32_t* background) const;

    std::string text_;
    int quality_ = kProof;
    uint32_t color_ = 0xFFFFFF;
    uint32_t shadowColor_ = 0x808080;
    uint32_t backColor_ = kNoColor;
    int height_ = 16;
    std::string face_ = "ＭＳ ゴシック";
    int lineStep_ = 20;
    int weight_ = 300;
    bool italic_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
    int shadowX_ = 2;
    int shadowY_ = 2;
};
