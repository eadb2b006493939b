#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "world/ChipStack.h"
#include "world/HeatMemo.h"
#include "world/HeatView.h"
#include "world/TypeBlocks.h"

class ChunkFile;
class CCharacter;
class CGameObject;

// One stage brought to life: three map layers, the hit table, the wind
// field, the objects its markers place, the player, the camera and the
// per-cell object registry. Exactly one world exists at a time; objects
// reach it through GetWorld().
class CWorld {
public:
    static constexpr int kCellSize = 32;
    static constexpr int kViewWidth = 320;   // pixels of map shown
    static constexpr int kViewHeight = 224;
    static constexpr int kLayerCount = 3;
    static constexpr int kPlayLayer = 1;

    // Builds stage n (0-255) of a loaded collection. live is false for a
    // preview, whose players never move.
    CWorld(const ChunkFile& collection, int stage, bool live);
    ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    void Step();
    void PostStep();
    void Draw(CSurface& target, bool showHits);
    // The heat field of the ice and fire objects, for the pause screen.
    void DrawTemperature(CSurface& target);
    // Forgets a dead player, then deletes every dead object.
    void PurgeDead();

    int GetCollected() const { return collected_; }
    int GetTotal() const { return total_; }
    bool IsCleared() const { return collected_ == total_; }
    void AddCollected() { ++collected_; }
    // The tutorial hands back its own bananas so they never add up to a clear.
    void RemoveCollected() { --collected_; }
    bool IsPlayerMissed() const;
    CCharacter* GetPlayer() const { return player_; }
    const std::string& GetTitle() const { return title_; } // UTF-8
    int GetThemeIndex() const { return themeIndex_; }
    bool IsLive() const { return live_ != 0; }
    int GetStage() const { return stage_; }
    // False when the collection holds no play layer for the stage: the world
    // is then one empty screen.
    bool HasStage() const { return hasStage_; }

    // Layer sizes in cells; 0 for a layer the stage does not have.
    int GetWidth(int layer = kPlayLayer) const;
    int GetHeight(int layer = kPlayLayer) const;

    // The hit bits of a chip: stood on from above, hit from below, walls met
    // moving right (left side) and moving left (right side), spikes.
    enum HitBit : int { kHitGround = 1, kHitCeiling = 2, kHitLeftWall = 4, kHitRightWall = 8, kHitSpikes = 16 };

    // Hit bits of the layer-1 chip; outside the sides everything is solid
    // and nothing is spiked, above and below the edge rows continue.
    bool HitTest(int cx, int cy, int mask) const;
    int GetChip(int layer, int cx, int cy) const;
    // 0 stored; 1 refused (bad layer, outside the layer, or a marker value).
    int SetChip(int layer, int cx, int cy, int chip);
    float GetFriction(int cx, int cy) const;
    float GetWind(int cx, int cy) const;
    // Moves map pixels to screen pixels for parallax factors (fx, fy).
    void ToScreen(int& x, int& y, float fx, float fy) const;

    // The cell registry: one chain of objects per layer-1 cell. Cells are
    // limited to the map.
    void AddToCell(int cx, int cy, CGameObject* object);
    void RemoveFromCell(int cx, int cy, CGameObject* object);
    // Alive objects of one type in the cell rectangle, columns outer, as a
    // null-terminated array that the next query overwrites.
    CGameObject* const* QueryCells(int x0, int y0, int x1, int y1, int type);

    // Heat at a map point: + 1/d^2 for every ice object, - 1/d^2 for every
    // burning fire; the push (dx, dy)/d^3 summed the same way when asked.
    float Temperature(float px, float py, float* forceX = nullptr, float* forceY = nullptr) const;

    void GetCameraTarget(int& tx, int& ty) const { tx = cameraTargetX_; ty = cameraTargetY_; }
    void GetCameraFocus(float& fx, float& fy) const { fx = focusX_; fy = focusY_; }
    // The camera offset of the next Draw.
    void GetCameraOffset(int& camX, int& camY) const { camX = cameraX_; camY = cameraY_; }

private:
    struct Layer {
        std::unique_ptr<uint8_t[]> cells; // null when the stage has no such layer
        int width = 0;
        int height = 0;
        uint8_t At(int cx, int cy) const { return cells[cx + cy * width]; }
        bool Contains(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < width && cy < height; }
    };
    struct VisibleCells {
        int x0, y0, x1, y1;
    };

    static CSurface LoadChipSheet(const ChunkFile& collection, int layer);
    void ReadLayer(const ChunkFile& collection, int stage, int layer);
    void PlaceObjects(std::vector<uint8_t>& windFlags, std::array<int, 16>& theme);
    void BuildWind(std::vector<uint8_t>& windFlags);
    void ChooseTheme(const std::array<int, 16>& theme);

    // Moves the focus and the camera offset that follows from it.
    void SetFocus(float fx, float fy);
    void LayerFactors(int layer, float& fx, float& fy) const;
    VisibleCells Visible(const Layer& layer, float fx, float fy) const;
    void DrawLayer(CSurface& target, int layer);
    void DrawHitOverlay(CSurface& target, const VisibleCells& cells);
    void DrawObjects(CSurface& target);
    void DrawQueried(CSurface& target, int type, int margin);
    void ApplyScreenEffects(CSurface& target, int flags);
    void GatherHeatSources() const;
    void ForeseeHeat();
    // Rows of a column by 64-row words (layers have at most 255 rows).
    static constexpr int kRowWords = 4;
    static constexpr int kTrackedTypes = TypeBlocks::kTypes;
    // The word of column cx holding row cy's bit for an object of the type;
    // null for a type that is not tracked. One type's words of the same rows
    // lie column after column, so a query reads neighbouring words.
    uint64_t* TypeRowWord(int cx, int cy, int type) {
        if (type < 0 || type >= kTrackedTypes) return nullptr;
        const size_t width = static_cast<size_t>(layers_[kPlayLayer].width);
        return &typeRows_[(static_cast<size_t>(type) * kRowWords + static_cast<size_t>(cy >> 6)) * width +
                          static_cast<size_t>(cx)];
    }
    // Appends the alive objects of a tracked type in the cell rectangle;
    // column points at the first column's chains.
    void QueryTrackedRows(int x0, int y0, int x1, int y1, int type, CGameObject* const* column);
    void TakeFromChain(const CGameObject* chain, int type);
    size_t RegistryIndex(int cx, int cy) const {
        return static_cast<size_t>(cy) + static_cast<size_t>(cx) * static_cast<size_t>(layers_[kPlayLayer].height);
    }

    ChipStack chips_[kLayerCount];
    Layer layers_[kLayerCount];
    std::array<uint8_t, 240> hits_{};
    uint8_t stage_ = 0;
    uint8_t live_ = 0;
    int collected_ = 0;
    int total_ = 0;
    std::string title_;
    int themeIndex_ = 0;
    int cameraTargetX_ = 0;
    int cameraTargetY_ = 0;
    float focusX_ = 0.0f;
    float focusY_ = 0.0f;
    int cameraX_ = 0;
    int cameraY_ = 0;
    std::vector<float> wind_;
    // Column by column, the order queries walk it in.
    std::vector<CGameObject*> registry_;
    // Per type below kTrackedTypes, row word and column, the rows whose
    // chains hold an object of that type.
    std::vector<uint64_t> typeRows_;
    TypeBlocks typeBlocks_;
    std::vector<CGameObject*> queryResult_;
    CCharacter* player_ = nullptr;
    CSurface work_;
    // Temperature's heat sources (ice first); read afresh on each call
    // unless Step holds them.
    mutable HeatSources heat_;
    // The next gathering, compared with heat_ bit for bit.
    mutable HeatSources gathered_;
    mutable HeatMemo heatMemo_;
    // Where the characters stand when they feel the heat, and what they feel.
    struct HeatPoints {
        std::vector<float> x, y, heat, pushX, pushY;
    } foreseen_;
    bool heatSourcesHeld_ = false;
    bool hasStage_ = false;
};

// The world being played, or null.
CWorld* GetWorld();
