#pragma once
#include "platform/MarkupParser.h"
#include "platform/Surface.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CFont;

// A message in the small tag language, laid out at a fixed width and drawn
// into this surface (black is the colour key), to be drawn whole or revealed
// one character at a time.
class CMarkupPlane : public CSurface {
public:
    // Finds the picture an <img src=n> names; nullptr when there is none.
    using ImageLookup = std::function<const CSurface*(int number)>;
    static void SetImageLookup(ImageLookup lookup);

    CMarkupPlane();

    void SetText(std::string_view text);
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetFontSize(int height);
    void SetWidth(int width);
    void Render();
    void DrawRevealed(ISurface& target, int x, int y, int count);

    const std::string& GetText() const { return source_; }
    const MarkupDocument& Document() const { return doc_; }
    // The part of the plane that shows character index (0-based) and all before it on its line.
    const HzRect& RevealRect(int index) const { return reveal_[index]; }
    int FontHeight(int size) const;

    // No message plane grows taller than this or holds a larger picture.
    static constexpr int kMaxExtent = 4096;

private:
    struct Line {
        int left = 0;
        int top = 0;
        int used = 0;
        int height = 0;
    };
    // One piece of a run placed on a line: a text piece, an image or a break.
    struct Item {
        size_t run = 0;
        int line = 0;
        int x = 0;
        int width = 0;
        int height = 0;
        size_t textBegin = 0;  // byte range of a text piece in its run
        size_t textLength = 0;
        HzRect clip{0, 0, 0, 0};
        const CSurface* image = nullptr;
        int firstChar = 0;
    };

    CFont* RunFont(const MarkupRun& run) const;
    void Layout();
    void LayoutText(size_t runIndex, int& charIndex);
    void LayoutImage(size_t runIndex, int charIndex);
    void AddItem(Item item);
    void NewLine();
    void FinishLine(Line& line) const;
    void DrawItems();
    int ItemY(const Item& item) const;

    std::string source_;
    MarkupDocument doc_;
    int baseHeight_ = 16;
    int width_ = 320;
    bool dirty_ = true;
    std::vector<HzRect> reveal_;
    std::vector<Line> lines_;
    std::vector<Item> items_;
};
