#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ChunkFile.h"
#include "game/NaviBar.h"
#include "game/Scene.h"
#include "game/TextMenu.h"
#include "platform/TextPlane.h"

class CGameMain;
class CWorld;

// Chooses the stage collection to play and whether to start it afresh or to
// continue from the recorded progress for a price in bananas, over a still
// preview of the stage that would be played.
class CStageSelectScene : public CScene {
public:
    enum MenuId : int32_t { kFromStart = 0, kContinue = 1, kBack = 99 };

    explicit CStageSelectScene(CGameMain& game);
    ~CStageSelectScene() override;

    void OnInit() override;
    void OnFrame(CSurface& target) override;

    const std::vector<std::string>& GetFiles() const { return files_; }
    size_t GetSelection() const { return selection_; }
    int32_t GetPrice() const { return price_; }
    const std::string& GetTitleText() const { return titleText_; }
    const std::string& GetInfoText() const { return infoText_; }
    const CTextMenu& GetMenu() const { return menu_; }
    const CWorld* GetPreview() const { return preview_.get(); }

private:
    void ListFiles();
    void ShowSelected();
    void ShowNoFiles();
    void RebuildMenu(int32_t progress);
    void BuildPreview(int stage);
    void PreviewForMenu();
    void Decide();
    void DrawTitle(CSurface& target);

    CGameMain& game_;
    std::vector<std::string> files_;
    size_t selection_ = 0;
    ChunkFile collection_;
    std::unique_ptr<CWorld> preview_;
    CTextMenu menu_;
    CTextPlane title_;
    CNaviLabel info_;
    int32_t price_ = 100;
    int previewCursor_ = -1;
    std::string titleText_;
    std::string infoText_;
};
