#pragma once
#include <cstdint>
#include <vector>

#include "platform/ISurface.h"
#include "platform/Surface.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/WindowEvent.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
class CDIBDraw;

// Something drawn at present time. A hook joins the end of its list on the
// calling thread's presenter when it is constructed (nothing when there is
// none) and leaves it when destroyed.
class CDisplayHook {
public:
    enum Stage { kBefore, kOverlay, kAfter, kStageCount };

    virtual ~CDisplayHook();
    CDisplayHook(const CDisplayHook&) = delete;
    CDisplayHook& operator=(const CDisplayHook&) = delete;

    void SetPosition(int x, int y) { x_ = x; y_ = y; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }

protected:
    explicit CDisplayHook(Stage stage);

private:
    friend class CDIBDraw;
    Stage stage_;
    CDIBDraw* presenter_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    bool visible_ = true;
};

// Draws through the presenter before the overlays (the text menus).
class CBeforePresentHook : public CDisplayHook {
public:
    CBeforePresentHook() : CDisplayHook(kBefore) {}
    virtual void OnDraw(ISurface& presenter) = 0;
};

// Draws straight into the finished frame (the frame-rate display).
class COverlayHook : public CDisplayHook {
public:
    COverlayHook() : CDisplayHook(kOverlay) {}
    virtual void OnDraw(CSurface& frame) = 0;
};

class CAfterPresentHook : public CDisplayHook {
public:
    CAfterPresentHook() : CDisplayHook(kAfter) {}
    virtual void OnDraw(ISurface& presenter) = 0;
};

class CWindow;

// The presenter: owns the back buffer the game draws into and puts it on
// the window once per frame, scaled by whole factors with black bars in full
// screen. Drawing operations on the presenter go to the back buffer.
class CDIBDraw : public ISurface, public CWindowHook {
public:
    // Presents on the window of the calling thread's application, and is
    // that thread's display while it lives.
    CDIBDraw();
    ~CDIBDraw() override;
    CDIBDraw(const CDIBDraw&) = delete;
    CDIBDraw& operator=(const CDIBDraw&) = delete;

    // Width and height are kept when 0, depth 0 means 16; then ChangeDisplay.
    int SetDisplay(bool fullScreen, int width, int height, int depth);
    // 0; 1 when there is no window to present on; 2 when neither the asked
    // mode nor a window of that size could be set (the old frame stays).
    int ChangeDisplay(bool fullScreen);
    // The frame the game draws; marks it for the next Present.
    CSurface& GetBackBuffer();
    // Runs the hooks when asked, then puts the frame (or only the given part
    // of it) on the window if it changed. Nothing is shown while minimised.
    void Present(const HzRect* rect = nullptr, bool runHooks = true);
    bool IsFullScreen() const { return fullScreen_; }
    // The picture the back buffer enlarges by a whole factor (the game's
    // 320 x 240 under a zoomed back buffer): the window shows the frame at
    // the largest whole multiple of it that fits. By default the back
    // buffer's own size.
    void SetPictureUnit(int width, int height);
    // Where the frame lands on the window now; its scale counts picture units.
    LetterboxRect GetPictureRect() const;
    // How many frames reached the window.
    uint64_t GetCopyCount() const { return copyCount_; }
    // The SDL pixel format the frame is handed over in (0 before a display).
    uint32_t GetFrameFormat() const;

    int32_t WndProc(CWindow& window, const WindowEvent& event) override;

    int Blit(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
             const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitOpaque(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                   const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                  const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                const HzRect* clip = nullptr) override;
    int BlendBlitOpaque(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                        const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitMixOpaque(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                      const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                      const HzRect* clip = nullptr) override;
    int AlphaBlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                       const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int BlitAlphaMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                     const HzRect* srcRect = nullptr, const HzSize* dstSize = nullptr,
                     const HzRect* clip = nullptr) override;
    int BlitAlpha(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
                  const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int AlphaFade(const CSurface* src, int x, int y, int alpha) override;
    int Mosaic(int blockSize, const HzRect* rect = nullptr) override;
    int Negate(const HzRect* rect = nullptr) override;
    void GetSize(int* width, int* height) const override;
    bool IsLoaded() const override;
    bool IsAlpha() const override { return false; }
    int Clear(const HzRect* rect = nullptr) override;
    int BlendDraw(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect = nullptr,
                  const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int Draw(const CSurface* src, int x, int y, const HzRect* srcRect = nullptr,
             const HzSize* dstSize = nullptr, const HzRect* clip = nullptr) override;
    int DrawAnchored(const CSurface* src, int x, int y, int anchor, int alpha) override;
    int Load(const std::string& name) override;
    int Save(const std::string& name, const std::string& second) override;
    int Release() override;
    int SetColorKey(int r, int g, int b) override;
    int SetColorKeyFromPixel(int x, int y) override;
    // The presenter's size is set by SetDisplay alone.
    int CreateSurface(int, int) override { return 1; }
    // 255 inside the frame, 0 outside.
    int GetPixelAlpha(int x, int y) const override;

private:
    friend class CDisplayHook;

    bool EnsureRenderer();
    bool RendererIsLive() const;
    void DropRenderer();
    void TestDisplayMode(int width, int height, bool fullScreen, int depth);
    void CopyToWindow(const HzRect* rect);
    void AddHook(CDisplayHook* hook);
    void RemoveHook(CDisplayHook* hook);

    CWindow* window_;
    CSurface backBuffer_;
    int width_ = 640;
    int height_ = 480;
    int depth_ = 16;
    bool fullScreen_ = false;
    bool changing_ = false;
    bool dirty_ = false;
    std::vector<CDisplayHook*> hooks_[CDisplayHook::kStageCount];

    SDL_Window* rendererWindow_ = nullptr; // the window the renderer was made for
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    HzSize pictureUnit_{0, 0};
    uint64_t copyCount_ = 0;
};
