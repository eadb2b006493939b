/*
 * Puts the game's back buffer on the SDL window. A CDIBDraw registers itself as the calling
 * thread's display and hooks its application's window; SetDisplay and ChangeDisplay make the
 * renderer, a streaming texture the size of the frame and the window's size and mode, and Present
 * runs the before, overlay and after hooks in that order, then, when the frame is marked dirty,
 * uploads it into the texture and draws it letterboxed. The renderer is tied to the SDL window it
 * was made for and is dropped when that window changes.
 */
#include "platform/sdl/DibDraw.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/AppManager.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/DesktopSession.h"

namespace {

// The back buffer's words are 0xAARRGGBB, the window's own layout when it
// is XRGB8888: a texture in that format is copied by SDL without converting.
uint32_t FrameFormat(SDL_Renderer* renderer, SDL_Window* window)
{
    // Example: an RGB888 window whose renderer accepts RGB888 textures gets RGB888; any other
    // window format, or a renderer that does not list it, gets ARGB8888.
    const uint32_t native = SDL_GetWindowPixelFormat(window);
    SDL_RendererInfo info{};
    if (native == SDL_PIXELFORMAT_RGB888 && SDL_GetRendererInfo(renderer, &info) == 0)
        for (uint32_t i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == native)
                return native;
    return SDL_PIXELFORMAT_ARGB8888;
}

} // namespace

CDisplayHook::CDisplayHook(Stage stage)
    : stage_(stage)
    , presenter_(CAppManager::GetMyDisplay())
{
    if (presenter_)
        presenter_->AddHook(this);
}

CDisplayHook::~CDisplayHook()
{
    if (presenter_)
        presenter_->RemoveHook(this);
}

CDIBDraw::CDIBDraw()
    : window_(CAppManager::GetMyWindowHandle())
{
    CAppManager::SetDisplay(this);
    if (window_)
        window_->AddHook(this);
}

CDIBDraw::~CDIBDraw()
{
    // Unhooked from the window first, so no Expose or Resized event reaches the presenter while it
    // is torn down.
    if (window_)
        window_->RemoveHook(this);
    CAppManager::ClearDisplay(this);
    // Hooks may outlive the presenter; they must not reach back into it.
    for (auto& list : hooks_)
        for (CDisplayHook* hook : list)
            hook->presenter_ = nullptr;
    DropRenderer();
}

int CDIBDraw::SetDisplay(bool fullScreen, int width, int height, int depth)
{
    // Example: SetDisplay(false, 0, 0, 0) on a new presenter keeps 640 x 480 and sets depth 16.
    // The old values are put back only on result 2; on 0 they are the mode actually set.
    const int oldWidth = width_, oldHeight = height_, oldDepth = depth_;
    if (width != 0)
        width_ = width;
    if (height != 0)
        height_ = height;
    depth_ = depth != 0 ? depth : 16;
    const int result = ChangeDisplay(fullScreen);
    if (result == 2) {
        // The old display stays, and with it the size a later call keeps.
        width_ = oldWidth;
        height_ = oldHeight;
        depth_ = oldDepth;
    }
    return result;
}

int CDIBDraw::ChangeDisplay(bool fullScreen)
{
    if (!EnsureRenderer())
        return 1;
    // changing_ means no mode has been set yet; each TestDisplayMode that succeeds clears it, so
    // the windowed try after a successful full-screen one returns at once.
    dirty_ = true;
    changing_ = true;
    if (fullScreen)
        TestDisplayMode(width_, height_, true, depth_);
    TestDisplayMode(width_, height_, false, depth_); // the fallback
    if (changing_)
        return 2;
    // fullScreen_ is the mode actually set, which is windowed when only the fallback worked.
    window_->SetClientSize(width_, height_);
    SetGlobalFullScreen(fullScreen_);
    window_->ChangeScreen();
    return 0;
}

void CDIBDraw::TestDisplayMode(int width, int height, bool fullScreen, int depth)
{
    // Skips once an earlier try succeeded, and for sizes below 1.
    if (!changing_ || width < 1 || height < 1)
        return;
    int oldWidth = 0, oldHeight = 0;
    backBuffer_.GetSize(&oldWidth, &oldHeight);
    // The frame and texture are rebuilt only when the size changes; a mode switch at the same size
    // keeps the current frame and its pixels.
    const bool resize = oldWidth != width || oldHeight != height;

    // The new frame is made first and kept only when the window follows.
    CSurface frame;
    SDL_Texture* texture = nullptr;
    if (resize) {
        if (frame.CreateSurface(width, height) != 0)
            return;
        texture = SDL_CreateTexture(renderer_, FrameFormat(renderer_, window_->GetHWnd()),
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture)
            return;
        // The top byte is no alpha in ordinary frames; nearest neighbour keeps pixels sharp.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }

    SetGlobalFullScreen(fullScreen);
    window_->SetClientSize(width, height);
    // On failure the new texture is destroyed and the local frame is discarded, leaving
    // backBuffer_ and texture_ as they were.
    if (window_->ChangeScreen() != 0) {
        if (texture)
            SDL_DestroyTexture(texture);
        return;
    }
    if (resize) {
        backBuffer_ = frame;
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = texture;
        textureWidth_ = width;
        textureHeight_ = height;
    }
    // Only a successful try records the mode, depth and size; these are the values SetDisplay
    // restores after a later result 2.
    fullScreen_ = fullScreen;
    changing_ = false;
    depth_ = depth;
    width_ = width;
    height_ = height;
}

CSurface& CDIBDraw::GetBackBuffer()
{
    // Any caller taking the frame counts as drawing into it.
    dirty_ = true;
    return backBuffer_;
}

void CDIBDraw::Present(const HzRect* rect, bool runHooks)
{
    // No frame yet, as before a display or after Release: no hooks run and nothing is shown.
    if (!backBuffer_.Pixels())
        return;
    if (runHooks) {
        // By index: a hook may remove itself or others while drawing.
        auto& before = hooks_[CDisplayHook::kBefore];
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i]->IsVisible())
                static_cast<CBeforePresentHook*>(before[i])->OnDraw(*this);
        auto& overlays = hooks_[CDisplayHook::kOverlay];
        if (!overlays.empty()) {
            for (size_t i = 0; i < overlays.size(); ++i)
                if (overlays[i]->IsVisible())
                    static_cast<COverlayHook*>(overlays[i])->OnDraw(backBuffer_);
            // Overlays write into backBuffer_ directly, which marks nothing, so this stage marks
            // the frame whenever any overlay is listed, drawn or not.
            dirty_ = true;
        }
        auto& after = hooks_[CDisplayHook::kAfter];
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i]->IsVisible())
                static_cast<CAfterPresentHook*>(after[i])->OnDraw(*this);
    }
    // dirty_ is cleared even when CopyToWindow showed nothing, as while minimised; an Expose or
    // Resized event marks it again and redraws.
    if (dirty_) {
        CopyToWindow(rect);
        dirty_ = false;
    }
}

void CDIBDraw::SetPictureUnit(int width, int height)
{
    pictureUnit_ = {width, height};
}

LetterboxRect CDIBDraw::GetPictureRect() const
{
    // Without a live renderer the output size stays 0 x 0.
    int outputWidth = 0, outputHeight = 0;
    if (RendererIsLive())
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // A frame that is a whole multiple of the unit is placed by units; the
    // nearest-neighbour copy then keeps every picture pixel square.
    const bool byUnit = pictureUnit_.width > 0 && pictureUnit_.height > 0 && textureWidth_ > 0 &&
                        textureWidth_ % pictureUnit_.width == 0 && textureHeight_ % pictureUnit_.height == 0 &&
                        textureWidth_ / pictureUnit_.width == textureHeight_ / pictureUnit_.height;
    // Example: unit 320 x 240 with a 640 x 480 texture passes (640 / 320 = 480 / 240 = 2) and is
    // placed by units; a 640 x 360 texture fails, since 360 is no multiple of 240, and is placed
    // by its own size.
    if (byUnit)
        return ComputeLetterbox(outputWidth, outputHeight, pictureUnit_.width, pictureUnit_.height);
    return ComputeLetterbox(outputWidth, outputHeight, textureWidth_, textureHeight_);
}

void CDIBDraw::CopyToWindow(const HzRect* rect)
{
    if (!RendererIsLive() || !texture_ || window_->IsMinimized() || !backBuffer_.Pixels())
        return;
    // The back buffer can be resized behind our back (Load, Release):
    // never copy past the texture or the buffer.
    int width = 0, height = 0;
    backBuffer_.GetSize(&width, &height);
    width = std::min(width, textureWidth_);
    height = std::min(height, textureHeight_);
    SDL_Rect part = {0, 0, width, height};
    // The rectangle is clipped to the frame; with a 640 x 480 frame, {-10, 5, 700, 100} becomes x
    // 0, y 5, 640 wide and 95 high, and one lying wholly outside becomes empty.
    if (rect) {
        const int left = std::max(rect->left, 0), top = std::max(rect->top, 0);
        const int right = std::min(rect->right, width), bottom = std::min(rect->bottom, height);
        part = {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    }
    // An empty part skips the upload, but the whole texture is still drawn and presented again.
    if (part.w > 0 && part.h > 0) {
        // Points at the part's first pixel: row part.y, then 4 bytes a pixel across, with the back
        // buffer's pitch between rows.
        const auto* pixels = reinterpret_cast<const uint8_t*>(backBuffer_.Row(part.y)) + part.x * 4;
        SDL_UpdateTexture(texture_, &part, pixels, backBuffer_.Pitch());
    }
    const LetterboxRect box = GetPictureRect();
    const SDL_Rect target = {box.x, box.y, box.width, box.height};
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // Black bars only where the picture leaves room; a full cover needs no clear.
    if (box.x > 0 || box.y > 0 || box.width < outputWidth || box.height < outputHeight) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    // Counts presents, including those where no part was uploaded.
    ++copyCount_;
}

int32_t CDIBDraw::WndProc(CWindow&, const WindowEvent& event)
{
    // Redraws the last frame at once on these events; returning 0 leaves the event unhandled,
    // unlike CApplication's Close handling, which returns 1.
    if (event.type == WindowEventType::Expose || event.type == WindowEventType::Resized) {
        dirty_ = true;
        CopyToWindow(nullptr);
    }
    return 0;
}

bool CDIBDraw::EnsureRenderer()
{
    // A renderer made for an SDL window that has since been replaced is not live; DropRenderer
    // then only forgets its pointers.
    if (RendererIsLive())
        return true;
    DropRenderer();
    if (!window_ || !window_->GetHWnd())
        return false;
    // No vsync: the frame timer sets the tempo, up to 1000 frames a second.
    renderer_ = SDL_CreateRenderer(window_->GetHWnd(), -1, 0);
    if (!renderer_)
        return false;
    // A renderer of another kind than the window was made for recreates
    // the window, owner hint included.
    ClearTransientOwner(window_->GetHWnd());
    rendererWindow_ = window_->GetHWnd();
    backBuffer_.Release(); // its texture went with the old renderer
    return true;
}

uint32_t CDIBDraw::GetFrameFormat() const
{
    uint32_t format = 0;
    if (texture_)
        SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
    return format;
}

bool CDIBDraw::RendererIsLive() const
{
    // Comparing handles detects a window recreated since the renderer was made, not only a missing
    // one.
    return renderer_ && window_ && window_->GetHWnd() == rendererWindow_;
}

void CDIBDraw::DropRenderer()
{
    // A destroyed window took its renderer and textures with it.
    if (RendererIsLive()) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }
    // With the texture size at zero, GetPictureRect places the frame as 0 x 0 until a new texture
    // is made.
    texture_ = nullptr;
    textureWidth_ = 0;
    textureHeight_ = 0;
    renderer_ = nullptr;
    rendererWindow_ = nullptr;
}

void CDIBDraw::AddHook(CDisplayHook* hook)
{
    // Joins the end of its stage's list with no check for duplicates; RemoveHook takes out every
    // copy.
    hooks_[hook->stage_].push_back(hook);
}

void CDIBDraw::RemoveHook(CDisplayHook* hook)
{
    std::erase(hooks_[hook->stage_], hook);
}

int CDIBDraw::Blit(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    // These forwarders leave dirty_ alone: what they draw reaches the window at Present only once
    // GetBackBuffer, an overlay or a window event has marked the frame.
    return backBuffer_.Blit(src, x, y, srcRect, dstSize, clip);
}

int CDIBDraw::BlitOpaque(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                         const HzRect* clip)
{
    return backBuffer_.BlitOpaque(src, x, y, srcRect, dstSize, clip);
}

int CDIBDraw::BlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect, const HzSize* dstSize,
                        const HzRect* clip)
{
    return backBuffer_.BlendBlit(src, x, y, alpha, srcRect, dstSize, clip);
}

int CDIBDraw::BlitMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                      const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    return backBuffer_.BlitMix(src, x, y, dstFactor, srcFactor, srcRect, dstSize, clip);
}

int CDIBDraw::BlendBlitOpaque(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect,
                              const HzSize* dstSize, const HzRect* clip)
{
    return backBuffer_.BlendBlitOpaque(src, x, y, alpha, srcRect, dstSize, clip);
}

int CDIBDraw::BlitMixOpaque(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                            const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    return backBuffer_.BlitMixOpaque(src, x, y, dstFactor, srcFactor, srcRect, dstSize, clip);
}

int CDIBDraw::AlphaBlendBlit(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect,
                             const HzSize* dstSize, const HzRect* clip)
{
    return backBuffer_.AlphaBlendBlit(src, x, y, alpha, srcRect, dstSize, clip);
}

int CDIBDraw::BlitAlphaMix(const CSurface* src, int x, int y, uint32_t dstFactor, uint32_t srcFactor,
                           const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    return backBuffer_.BlitAlphaMix(src, x, y, dstFactor, srcFactor, srcRect, dstSize, clip);
}

int CDIBDraw::BlitAlpha(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize,
                        const HzRect* clip)
{
    return backBuffer_.BlitAlpha(src, x, y, srcRect, dstSize, clip);
}

int CDIBDraw::AlphaFade(const CSurface* src, int x, int y, int alpha)
{
    return backBuffer_.AlphaFade(src, x, y, alpha);
}

int CDIBDraw::Mosaic(int blockSize, const HzRect* rect)
{
    return backBuffer_.Mosaic(blockSize, rect);
}

int CDIBDraw::Negate(const HzRect* rect)
{
    return backBuffer_.Negate(rect);
}

void CDIBDraw::GetSize(int* width, int* height) const
{
    backBuffer_.GetSize(width, height);
}

bool CDIBDraw::IsLoaded() const
{
    return backBuffer_.IsLoaded();
}

int CDIBDraw::Clear(const HzRect* rect)
{
    return backBuffer_.Clear(rect);
}

int CDIBDraw::BlendDraw(const CSurface* src, int x, int y, int alpha, const HzRect* srcRect, const HzSize* dstSize,
                        const HzRect* clip)
{
    return backBuffer_.BlendDraw(src, x, y, alpha, srcRect, dstSize, clip);
}

int CDIBDraw::Draw(const CSurface* src, int x, int y, const HzRect* srcRect, const HzSize* dstSize, const HzRect* clip)
{
    return backBuffer_.Draw(src, x, y, srcRect, dstSize, clip);
}

int CDIBDraw::DrawAnchored(const CSurface* src, int x, int y, int anchor, int alpha)
{
    return backBuffer_.DrawAnchored(src, x, y, anchor, alpha);
}

int CDIBDraw::Load(const std::string& name)
{
    return backBuffer_.Load(name);
}

int CDIBDraw::Save(const std::string& name, const std::string& second)
{
    return backBuffer_.Save(name, second);
}

int CDIBDraw::Release()
{
    return backBuffer_.Release();
}

int CDIBDraw::SetColorKey(int r, int g, int b)
{
    return backBuffer_.SetColorKey(r, g, b);
}

int CDIBDraw::SetColorKeyFromPixel(int x, int y)
{
    return backBuffer_.SetColorKeyFromPixel(x, y);
}

int CDIBDraw::GetPixelAlpha(int x, int y) const
{
    int width = 0, height = 0;
    backBuffer_.GetSize(&width, &height);
    // The pixel's contents play no part; only the frame's bounds decide.
    return x >= 0 && y >= 0 && x < width && y < height ? 255 : 0;
}
