#include "world/World.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "data/DataFile.h"
#include "data/StageCollection.h"
#include "data/TextCodec.h"
#include "common/GameFlags.h"
#include "common/Random.h"
#include "platform/PhasedDraw.h"
#include "world/Character.h"
#include "world/ClassList.h"
#include "world/GameObject.h"
#include "world/IceFireObject.h"
#include "world/MarkerTable.h"
#include "world/SpriteSheets.h"
#include "world/WorldMath.h"

namespace {

CWorld* g_world = nullptr;

constexpr float kFriction[8] = {0.10f, 0.00f, 0.02f, 0.05f, 0.07f, 0.15f, 0.20f, 1.00f};

// The play layer a stage without a usable one gets: one empty screen.
constexpr int kMinPlayWidth = 10;
constexpr int kMinPlayHeight = 7;

constexpr uint8_t kWindBlowsLeft = 1;
constexpr uint8_t kWindBlowsRight = 2;
constexpr uint8_t kWindLeftWall = 4;
constexpr uint8_t kWindRightWall = 8;
constexpr uint8_t kWindScanned = 16;

// Draw-method bits.
constexpr int kEffectMirror = 1;
constexpr int kEffectFlip = 2;
constexpr int kEffectNegative = 4;

// Parallax factor of a layer against the play layer along one axis.
float Factor(int size, int playSize, int screenCells) {
    if (playSize <= screenCells) return 1.0f;
    return static_cast<float>(size - screenCells) / static_cast<float>(playSize - screenCells);
}

} // namespace

CWorld* GetWorld() { return g_world; }

CWorld::CWorld(const ChunkFile& collection, int stage, bool live) {
    g_world = this;
    stage_ = static_cast<uint8_t>(stage);
    live_ = live ? 1 : 0;
    const StageCollection view(collection);
    title_ = view.StageTitleUtf8(stage_);
    for (int layer = 0; layer < kLayerCount; ++layer) chips_[layer].Build(LoadChipSheet(collection, layer), kCellSize);
    const HitTable hits = view.Hits();
    std::copy(hits.begin(), hits.end(), hits_.begin());

    std::array<int, 16> theme{};
    ReadLayer(collection, stage_, 0);
    ReadLayer(collection, stage_, kPlayLayer);
    const Layer& play = layers_[kPlayLayer];
    wind_.assign(static_cast<size_t>(play.width * play.height), 0.0f);
    registry_.assign(wind_.size(), nullptr);
    typeRows_.assign(static_cast<size_t>(play.width) * kTrackedTypes * kRowWords, 0);
    std::vector<uint8_t> windFlags(wind_.size(), 0);
    PlaceObjects(windFlags, theme);
    BuildWind(windFlags);
    AllObjects().UpdateCellPass();
    ReadLayer(collection, stage_, 2);

    ChooseTheme(theme);
    float fx = 0.0f, fy = 0.0f;
    if (player_ != nullptr) player_->GetPos(fx, fy);
    SetFocus(fx, fy);
}

CWorld::~CWorld() {
    AllObjects().KillAll();
    PurgeDead();
    if (g_world == this) g_world = nullptr;
}

CSurface CWorld::LoadChipSheet(const ChunkFile& collection, int layer) {
    CSurface sheet;
    const ChipImageSource source = StageCollection(collection).ChipImage(layer);
    if (source.data != nullptr) {
        const std::string name = RegisterMemoryBlock(source.data, source.size);
        const int result = sheet.Load(name);
        UnregisterMemoryBlock(source.data);
        if (result == 0) return sheet;
    }
    if (!source.fileName.empty()) {
        for (const std::string& name : StoredNameForms(source.fileName)) {
            if (sheet.Load(name) == 0) return sheet;
        }
    }
    if (sheet.Load("resource/Cave.bmp") != 0) sheet.Release();
    return sheet;
}

// Cells a short chunk does not hold read as 0. A play layer that is missing
// or has no rows or columns becomes one empty screen, so every world has a
// play layer to register objects in; a back or front layer without cells
// is left out.
void CWorld::ReadLayer(const ChunkFile& collection, int stage, int index) {
    const MapLayer stored = StageCollection(collection).Layer(stage, index);
    Layer& layer = layers_[index];
    const bool usable = stored.present && stored.width > 0 && stored.height > 0;
    if (index == kPlayLayer) hasStage_ = usable;
    if (!usable && index != kPlayLayer) return;
    layer.width = usable ? stored.width : kMinPlayWidth;
    layer.height = usable ? stored.height : kMinPlayHeight;
    layer.cells = std::make_unique<uint8_t[]>(static_cast<size_t>(layer.width * layer.height));
    for (int cy = 0; cy < layer.height; ++cy)
        for (int cx = 0; cx < layer.width; ++cx) layer.cells[cx + cy * layer.width] = usable ? stored.Cell(cx, cy) : 0;
}

// Rows from the top, each left to right: markers become objects and count
// toward the theme; the wind flags note walls, stoppers and sources.
void CWorld::PlaceObjects(std::vector<uint8_t>& windFlags, std::array<int, 16>& theme) {
    Layer& play = layers_[kPlayLayer];
    bool playerStartSeen = false;
    for (int cy = 0; cy < play.height; ++cy) {
        for (int cx = 0; cx < play.width; ++cx) {
            uint8_t& cell = play.cells[cx + cy * play.width];
            uint8_t& flags = windFlags[cx + cy * play.width];
            if (cell < kFirstMarker) {
                flags = (HitTest(cx, cy, 4) ? kWindLeftWall : 0) | (HitTest(cx, cy, 8) ? kWindRightWall : 0);
                continue;
            }
            const int marker = cell;
            const MarkerEntry& entry = GetMarkerEntry(marker);
            if (entry.themeSlot >= 0) theme[entry.themeSlot] += entry.themeWeight;
            if (marker == kMarkerPlayerStart) {
                if (!playerStartSeen) player_ = CreatePlayer(cx, cy);
                playerStartSeen = true;
            } else {
                if (marker == kMarkerBanana) ++total_;
                if (entry.create != nullptr) entry.create(cx, cy);
            }
            if (marker == kMarkerWindStopper) flags = kWindLeftWall | kWindRightWall;
            if (marker == kMarkerWindLeft) flags = kWindBlowsLeft;
            if (marker == kMarkerWindRight) flags = kWindBlowsRight;
            cell = 0;
        }
    }
}

// Each strip runs right from its first unscanned cell up to a left wall
// (outside the strip) or a right wall (its last cell, not counted in its
// length); its value is right sources minus left sources.
void CWorld::BuildWind(std::vector<uint8_t>& windFlags) {
    const Layer& play = layers_[kPlayLayer];
    float v = 0.0f;
    for (int cy = 0; cy < play.height; ++cy) {
        for (int cx = 0; cx < play.width; ++cx) {
            const int index = cx + cy * play.width;
            if ((windFlags[index] & kWindScanned) == 0) {
                v = 0.0f;
                int length = 0;
                for (int sx = cx; sx < play.width; ++sx) {
                    uint8_t& flags = windFlags[sx + cy * play.width];
                    if (flags & kWindLeftWall) break;
                    if (flags & kWindBlowsLeft) v -= 1.0f;
                    if (flags & kWindBlowsRight) v += 1.0f;
                    flags |= kWindScanned;
                    if (flags & kWindRightWall) break;
                    ++length;
                }
                if (v >= -0.01f && v <= 0.01f) v = 0.0f;
                else CreateWind(cx, cy, length, v);
            }
            wind_[index] = v;
        }
    }
}

void CWorld::ChooseTheme(const std::array<int, 16>& theme) {
    themeIndex_ = static_cast<int>(std::max_element(theme.begin(), theme.end()) - theme.begin());
}

void CWorld::Step() {
    if (player_ != nullptr && player_->IsAlive()) player_->Move();
    for (int c : {kClassEelPitcher, kClassGearSpring, kClassMrFrame, kClassNeedle, kClassIceBreath, kClassFire})
        ClassList(c).MovePass();
    AllObjects().UpdateCellPass();
    // From the fires' Move to their own Interact nothing makes, moves,
    // removes, lights or puts out ice or fire, so the characters between
    // share one list of heat sources.
    GatherHeatSources();
    heatSourcesHeld_ = true;
    ForeseeHeat();
    if (player_ != nullptr && player_->IsAlive()) player_->Interact();
    for (int c : {kClassBanana, kClassEelPitcher, kClassGearSpring, kClassMrFrame, kClassNeedle, kClassIceBreath})
        ClassList(c).InteractPass();
    heatSourcesHeld_ = false;
    ClassList(kClassFire).InteractPass();
}

void CWorld::PostStep() {
    if (player_ != nullptr && player_->IsAlive()) player_->Animate();
    for (int c : {kClassEelPitcher, kClassGearSpring, kClassMrFrame, kClassNeedle, kClassIceBreath, kClassIce,
                  kClassFire, kClassStarBurst, kClassWind})
        ClassList(c).AnimatePass();
    if (player_ != nullptr) player_->GetCameraTarget(cameraTargetX_, cameraTargetY_);
    SetFocus((static_cast<float>(cameraTargetX_) + focusX_) / 2.0f, (static_cast<float>(cameraTargetY_) + focusY_) / 2.0f);
}

void CWorld::PurgeDead() {
    if (player_ != nullptr && !player_->IsAlive()) player_ = nullptr;
    PurgeDeadObjects();
}

bool CWorld::IsPlayerMissed() const { return player_ != nullptr && player_->IsMissed(); }

int CWorld::GetWidth(int layer) const { return layer >= 0 && layer < kLayerCount ? layers_[layer].width : 0; }

int CWorld::GetHeight(int layer) const { return layer >= 0 && layer < kLayerCount ? layers_[layer].height : 0; }

bool CWorld::HitTest(int cx, int cy, int mask) const {
    const Layer& play = layers_[kPlayLayer];
    if (cx < 0 || cx >= play.width) return (mask & 15) != 0;
    cy = std::clamp(cy, 0, play.height - 1);
    const uint8_t chip = play.At(cx, cy);
    // Markers still waiting in the cells while objects are placed have no hits.
    const uint8_t bits = chip < kFirstMarker ? hits_[chip] : 0;
    return (bits & mask) != 0;
}

int CWorld::GetChip(int layer, int cx, int cy) const {
    if (layer < 0 || layer >= kLayerCount || !layers_[layer].Contains(cx, cy)) return 0;
    return layers_[layer].At(cx, cy);
}

int CWorld::SetChip(int layer, int cx, int cy, int chip) {
    if (layer < 0 || layer >= kLayerCount || !layers_[layer].Contains(cx, cy)) return 1;
    if (chip < 0 || chip >= kFirstMarker) return 1;
    layers_[layer].cells[cx + cy * layers_[layer].width] = static_cast<uint8_t>(chip);
    return 0;
}

float CWorld::GetFriction(int cx, int cy) const {
    const Layer& play = layers_[kPlayLayer];
    if (!play.Contains(cx, cy)) return 0.0f;
    const uint8_t chip = play.At(cx, cy);
    return kFriction[(chip < kFirstMarker ? hits_[chip] : 0) >> 5];
}

float CWorld::GetWind(int cx, int cy) const {
    const Layer& play = layers_[kPlayLayer];
    if (wind_.empty() || !play.Contains(cx, cy)) return 0.0f;
    return wind_[cx + cy * play.width];
}

// Every object's draw reads the offset, so it is worked out once a move.
void CWorld::SetFocus(float fx, float fy) {
    focusX_ = fx;
    focusY_ = fy;
    const Layer& play = layers_[kPlayLayer];
    cameraX_ = std::max(0, std::min(TruncToInt(focusX_ - 160.0f), play.width * kCellSize - kViewWidth));
    cameraY_ = std::max(0, std::min(TruncToInt(focusY_ - 112.0f - 2.0f), play.height * kCellSize - kViewHeight));
}

void CWorld::ToScreen(int& sx, int& sy, float factorX, float factorY) const {
    sx -= TruncToInt(static_cast<float>(cameraX_) * factorX);
    sy -= TruncToInt(static_cast<float>(cameraY_) * factorY);
}

void CWorld::AddToCell(int cx, int cy, CGameObject* object) {
    if (object == nullptr || registry_.empty()) return;
    const Layer& play = layers_[kPlayLayer];
    cx = std::clamp(cx, 0, play.width - 1);
    cy = std::clamp(cy, 0, play.height - 1);
    CGameObject** link = &registry_[RegistryIndex(cx, cy)];
    for (; *link != nullptr; link = &(*link)->nextInCell_)
        if (*link == object) return;
    *link = object;
    if (uint64_t* rows = TypeRowWord(cx, cy, object->type_)) {
        const uint64_t bit = uint64_t{1} << (cy & 63);
        if ((*rows & bit) == 0) typeBlocks_.CellGained(cx, cy, object->type_);
        *rows |= bit;
    }
}

void CWorld::RemoveFromCell(int cx, int cy, CGameObject* object) {
    if (object == nullptr || registry_.empty()) return;
    const Layer& play = layers_[kPlayLayer];
    cx = std::clamp(cx, 0, play.width - 1);
    cy = std::clamp(cy, 0, play.height - 1);
    CGameObject*& head = registry_[RegistryIndex(cx, cy)];
    if (head == object) head = object->nextInCell_;
    bool typeStays = false;
    for (CGameObject* o = head; o != nullptr; o = o->nextInCell_) {
        if (o->nextInCell_ == object) o->nextInCell_ = object->nextInCell_;
        if (o != object && o->type_ == object->type_) typeStays = true;
    }
    object->nextInCell_ = nullptr;
    const uint64_t bit = uint64_t{1} << (cy & 63);
    if (uint64_t* rows = TypeRowWord(cx, cy, object->type_); rows != nullptr && !typeStays && (*rows & bit) != 0) {
        *rows &= ~bit;
        typeBlocks_.CellLost(cx, cy, object->type_);
    }
}

// Defined before the queries so that they take it inline.
inline void CWorld::TakeFromChain(const CGameObject* chain, int type) {
    for (const CGameObject* o = chain; o != nullptr; o = o->nextInCell_)
        if (o->type_ == type && o->IsAlive()) queryResult_.push_back(const_cast<CGameObject*>(o));
}

// Rows that hold no object of a tracked type are skipped without reading
// their chains; the order is the same as a walk of every cell.
CGameObject* const* CWorld::QueryCells(int x0, int y0, int x1, int y1, int type) {
    const Layer& play = layers_[kPlayLayer];
    x1 = std::min(x1, play.width - 1);
    y1 = std::min(y1, play.height - 1);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    queryResult_.clear();
    if (x0 <= x1 && y0 <= y1) {
        const size_t height = static_cast<size_t>(play.height);
        CGameObject* const* column = &registry_[RegistryIndex(x0, 0)];
        if (type >= 0 && type < kTrackedTypes) {
            if (typeBlocks_.MayHold(x0, y0, x1, y1, type)) QueryTrackedRows(x0, y0, x1, y1, type, column);
        } else {
            for (int cx = x0; cx <= x1; ++cx, column += height)
                for (int cy = y0; cy <= y1; ++cy) TakeFromChain(column[cy], type);
        }
    }
    queryResult_.push_back(nullptr);
    return queryResult_.data();
}

// Most queries span a few rows inside one 64-row word: that case reads one
// masked word a column.
void CWorld::QueryTrackedRows(int x0, int y0, int x1, int y1, int type, CGameObject* const* column) {
    const size_t height = static_cast<size_t>(layers_[kPlayLayer].height);
    const size_t width = static_cast<size_t>(layers_[kPlayLayer].width);
    const int columns = x1 - x0 + 1;
    const int firstWord = y0 >> 6, lastWord = y1 >> 6;
    const uint64_t firstMask = ~uint64_t{0} << (y0 & 63);
    const uint64_t lastMask = ~uint64_t{0} >> (63 - (y1 & 63));
    const uint64_t* words = TypeRowWord(x0, y0, type);
    if (firstWord == lastWord) {
        const uint64_t mask = firstMask & lastMask;
        CGameObject* const* cells = column + firstWord * 64;
        for (int c = 0; c < columns; ++c, cells += height)
            for (uint64_t bits = words[c] & mask; bits != 0; bits &= bits - 1)
                TakeFromChain(cells[std::countr_zero(bits)], type);
        return;
    }
    for (int c = 0; c < columns; ++c, column += height)
        for (int word = firstWord; word <= lastWord; ++word) {
            uint64_t bits = words[static_cast<size_t>(word - firstWord) * width + static_cast<size_t>(c)];
            if (word == firstWord) bits &= firstMask;
            if (word == lastWord) bits &= lastMask;
            for (; bits != 0; bits &= bits - 1) TakeFromChain(column[word * 64 + std::countr_zero(bits)], type);
        }
}

// The terms are worked out a block of sources at a time, so that the
// divisions and square roots run side by side; the sums still add them one
// by one in list order (ice, then burning fires). A block is small enough
// for the processor to work out the next block's terms while it adds up
// this one's.
float CWorld::Temperature(float px, float py, float* forceX, float* forceY) const {
    if (!heatSourcesHeld_) GatherHeatSources();
    if (const HeatMemo::Answer* known = heatMemo_.Find(px, py)) {
        if (forceX != nullptr) *forceX = known->forceX;
        if (forceY != nullptr) *forceY = known->forceY;
        return known->heat;
    }
    constexpr size_t kBlock = 16;
    float heat[kBlock];
    float termX[kBlock];
    float termY[kBlock];
    const float* sx = heat_.x.data();
    const float* sy = heat_.y.data();
    const float* sign = heat_.sign.data();
    const size_t count = heat_.x.size();
    float t = 0.0f;
    float pushX = 0.0f;
    float pushY = 0.0f;
    for (size_t start = 0; start < count; start += kBlock) {
        const size_t n = std::min(kBlock, count - start);
        for (size_t i = 0; i < n; ++i) {
            const float dx = sx[start + i] - px;
            const float dy = sy[start + i] - py;
            const float inverse = 1.0f / (dx * dx + dy * dy);
            const float cube = inverse * std::sqrt(inverse);
            heat[i] = sign[start + i] * inverse;
            termX[i] = sign[start + i] * dx * cube;
            termY[i] = sign[start + i] * dy * cube;
        }
        for (size_t i = 0; i < n; ++i) {
            t += heat[i];
            pushX += termX[i];
            pushY += termY[i];
        }
    }
    heatMemo_.Keep(px, py, {t, pushX, pushY});
    if (forceX != nullptr) *forceX = pushX;
    if (forceY != nullptr) *forceY = pushY;
    return t;
}

// Sources that are the same as last time, bit for bit, keep the sums
// already worked out for them.
void CWorld::GatherHeatSources() const {
    gathered_.Clear();
    auto add = [this](const CGameObject& source, float sign) { gathered_.Add(source.x, source.y, sign); };
    const CObjectList& ice = ClassList(kClassIce);
    for (size_t i = 0; i < ice.Size(); ++i)
        if (const CGameObject* o = ice.At(i); o != nullptr && o->IsAlive()) add(*o, 1.0f);
    const CObjectList& fires = ClassList(kClassFire);
    for (size_t i = 0; i < fires.Size(); ++i) {
        const auto* fire = static_cast<const CIceFireObject*>(fires.At(i));
        if (fire != nullptr && fire->IsAlive() && fire->IsBurning()) add(*fire, -1.0f);
    }
    if (gathered_.SameBits(heat_)) return;
    std::swap(heat_, gathered_);
    heatMemo_.Forget();
}

// The player and the Mr Frames feel the heat where they stand after moving,
// unless something moves them first: their sums are worked out together,
// many points to a vector, and remembered for when they ask.
void CWorld::ForeseeHeat() {
    if (heat_.Size() == 0) return;
    HeatPoints& p = foreseen_;
    p.x.clear();
    p.y.clear();
    auto add = [&p, this](const CGameObject& o) {
        if (!o.IsAlive() || heatMemo_.Find(o.x, o.y) != nullptr) return;
        p.x.push_back(o.x);
        p.y.push_back(o.y);
    };
    if (player_ != nullptr) add(*player_);
    const CObjectList& frames = ClassList(kClassMrFrame);
    for (size_t i = 0; i < frames.Size(); ++i)
        if (const CGameObject* o = frames.At(i)) add(*o);
    const size_t n = p.x.size();
    p.heat.resize(n);
    p.pushX.resize(n);
    p.pushY.resize(n);
    VectorHeatKernels().sumsAtPoints(heat_.x.data(), heat_.y.data(), heat_.sign.data(), heat_.Size(), p.x.data(),
                                     p.y.data(), n, p.heat.data(), p.pushX.data(), p.pushY.data());
    for (size_t k = 0; k < n; ++k) heatMemo_.Keep(p.x[k], p.y[k], {p.heat[k], p.pushX[k], p.pushY[k]});
}

void CWorld::LayerFactors(int layer, float& factorX, float& factorY) const {
    const Layer& play = layers_[kPlayLayer];
    factorX = Factor(layers_[layer].width, play.width, kMinPlayWidth);
    factorY = Factor(layers_[layer].height, play.height, kMinPlayHeight);
}

// The cells a layer shows; the first column and row are kept inside the
// layer too, so a small back or front layer is never read outside.
CWorld::VisibleCells CWorld::Visible(const Layer& layer, float factorX, float factorY) const {
    int ox = 0;
    int oy = 0;
    ToScreen(ox, oy, factorX, factorY);
    VisibleCells v{(-ox) >> 5, (-oy) >> 5, 0, 0};
    v.x1 = v.x0 + 10 > layer.width - 1 ? layer.width - 1 : v.x0 + 10;
    v.y1 = v.y0 + 7 > layer.height - 1 ? layer.height - 1 : v.y0 + 7;
    v.x0 = std::max(v.x0, 0);
    v.y0 = std::max(v.y0, 0);
    return v;
}

void CWorld::Draw(CSurface& target, bool showHits) {
    target.Clear();
    DrawLayer(target, 0);
    DrawLayer(target, kPlayLayer);
    if (showHits) DrawHitOverlay(target, Visible(layers_[kPlayLayer], 1.0f, 1.0f));
    DrawObjects(target);
    DrawLayer(target, 2);
    ApplyScreenEffects(target, g_gameFlags.drawMethod);
}

// Back and front layers move at their parallax factors (the play layer's
// are 1); only the front layer's cell positions are scaled too. The back
// layer is opaque; the play layer is keyed over it when there is one.
void CWorld::DrawLayer(CSurface& target, int index) {
    const Layer& layer = layers_[index];
    if (!layer.cells) return;
    const bool scaleCells = index == 2;
    const bool keyed = index == 2 || (index == kPlayLayer && layers_[0].cells != nullptr);
    const ChipStack& chips = chips_[index];
    float factorX = 1.0f;
    float factorY = 1.0f;
    LayerFactors(index, factorX, factorY);
    const VisibleCells v = Visible(layer, factorX, factorY);
    // The camera's shift, the same for every cell of the layer.
    int shiftX = 0;
    int shiftY = 0;
    ToScreen(shiftX, shiftY, factorX, factorY);
    for (int cy = v.y0; cy <= v.y1; ++cy) {
        for (int cx = v.x0; cx <= v.x1; ++cx) {
            int sx = cx * kCellSize;
            int sy = cy * kCellSize;
            if (scaleCells) {
                sx = TruncToInt(static_cast<float>(sx) * factorX);
                sy = TruncToInt(static_cast<float>(sy) * factorY);
            }
            sx += shiftX;
            sy += shiftY;
            const uint8_t cell = layer.At(cx, cy);
            if (keyed) chips.DrawKeyed(target, cell, sx, sy);
            else chips.DrawOpaque(target, cell, sx, sy);
        }
    }
}

// Each hit bit of a drawn cell mixes its marker piece over the cell; the
// ground marker is picked by the friction code.
void CWorld::DrawHitOverlay(CSurface& target, const VisibleCells& v) {
    CSurface overlay;
    if (overlay.CreateSurface(384, 32) != 0) return;
    overlay.BlitOpaque(&GetSpriteSheets().Get(CSpriteSheets::kHit), 0, 0);
    overlay.SubColor(static_cast<uint32_t>(FlickerRandom(0x1000000)));
    const Layer& play = layers_[kPlayLayer];
    for (int cy = v.y0; cy <= v.y1; ++cy) {
        for (int cx = v.x0; cx <= v.x1; ++cx) {
            const uint8_t chip = play.At(cx, cy);
            const uint8_t hit = chip < kFirstMarker ? hits_[chip] : 0;
            int sx = cx * kCellSize;
            int sy = cy * kCellSize;
            ToScreen(sx, sy, 1.0f, 1.0f);
            const struct {
                int bit, pieceX;
            } pieces[] = {{1, hit & 0xE0}, {2, 256}, {4, 288}, {8, 320}, {16, 352}};
            for (const auto& piece : pieces) {
                if ((hit & piece.bit) == 0) continue;
                const HzRect source{piece.pieceX, 0, piece.pieceX + 32, 32};
                target.BlitMix(&overlay, sx, sy, 0x808080, 0x7F7F7F, &source);
            }
        }
    }
}

void CWorld::DrawQueried(CSurface& target, int type, int margin) {
    const VisibleCells v = Visible(layers_[kPlayLayer], 1.0f, 1.0f);
    for (CGameObject* const* o = QueryCells(v.x0 - margin, v.y0 - margin, v.x1 + margin, v.y1 + margin, type); *o;
         ++o)
        (*o)->Draw(target);
}

void CWorld::DrawObjects(CSurface& target) {
    DrawQueried(target, CGameObject::kTypeBanana, 0);
    ClassList(kClassMrFrame).DrawPass(target);
    if (player_ != nullptr && player_->IsAlive()) player_->Draw(target);
    DrawQueried(target, CGameObject::kTypeGearSpring, 1);
    DrawQueried(target, CGameObject::kTypeNeedle, 0);
    ClassList(kClassEelPitcher).DrawPass(target);
    DrawQueried(target, CGameObject::kTypeIce, 1);
    DrawQueried(target, CGameObject::kTypeFire, 1);
    DrawQueried(target, CGameObject::kTypeIceBreath, 1);
    DrawQueried(target, CGameObject::kTypeStarBurst, 3);
    ClassList(kClassWind).DrawPass(target);
}

// The target and the work surface take turns holding the picture.
void CWorld::ApplyScreenEffects(CSurface& target, int flags) {
    if (flags == 0) return;
    // Made on first use: most worlds never show an effect, and previews and
    // replay checks build many worlds.
    int width = 0, height = 0;
    work_.GetSize(&width, &height);
    if (width == 0) work_.CreateSurface(kViewWidth, 240);
    CSurface* picture = &target;
    CSurface* other = &work_;
    if (flags & kEffectMirror) {
        MirrorDraw(*other, *picture, 0, 0, 128, 0, 255);
        std::swap(picture, other);
    }
    if (flags & kEffectFlip) {
        // Upside down, then raised by 16 rows so the map stays at the top.
        FlipDraw(*other, *picture, 0, 0, 128, 0, 255);
        const HzRect rows{0, 16, kViewWidth, 240};
        picture->BlitOpaque(other, 0, 0, &rows);
    }
    if (flags & kEffectNegative) {
        NegativeDraw(*other, *picture, 0, 0, 128, 0, 255);
        std::swap(picture, other);
    }
    if (picture == &work_) target.BlitOpaque(&work_, 0, 0);
}

void CWorld::DrawTemperature(CSurface& target) {
    const Layer& play = layers_[kPlayLayer];
    float offsetX = focusX_ - 160.0f;
    float offsetY = focusY_ - 114.0f;
    ClampF(0.0f, offsetX, static_cast<float>(play.width * kCellSize - kViewWidth));
    ClampF(0.0f, offsetY, static_cast<float>(play.height * kCellSize - kViewHeight));
    const int rows = std::min(kViewHeight, target.Height());
    const int columns = std::min(kViewWidth, target.Width());
    // The same sums as Temperature, in the same order per pixel (ice, then
    // burning fires, each in list order).
    GatherHeatSources();
    DrawHeatView(heat_, offsetX, offsetY, target, columns, rows);
    ApplyScreenEffects(target, g_gameFlags.drawMethod & (kEffectMirror | kEffectFlip));
}
