/*
 * Drives the stage select screen: it lists the stage files, starts on the one the game last used,
 * and for the shown file loads the collection, builds a title, an info line and a menu, and
 * previews a stage world behind them. Left and right cycle through the files, which reloads all of
 * this; a moved menu cursor rebuilds only the preview. Pause carries out the menu item: starting
 * from the beginning resets the file's progress, continuing subtracts price_ from BANANA, and back
 * goes to the title.
 */
#include "game/StageSelectScene.h"

#include "data/DataFolders.h"
#include "data/Paths.h"
#include "data/StageCollection.h"
#include "game/GameMain.h"
#include "game/NumberText.h"
#include "common/KeyInput.h"
#include "sound/BGMBase.h"
#include "sound/BgmSlots.h"
#include "world/World.h"

namespace {

constexpr int kTitleCentreX = 160;
constexpr int kTitleCentreY = 64;

} // namespace

CStageSelectScene::CStageSelectScene(CGameMain& game) : game_(game) {
    CTextFormat& format = title_.GetFormat();
    format.SetHeight(32);
    format.SetColor(0xFFFFFF);
    format.SetShadowColor(0x303030);
}

CStageSelectScene::~CStageSelectScene() = default;

void CStageSelectScene::ListFiles() {
    files_ = ListDataFiles("*.hzs");
    const std::string last = game_.GetFileName();
    // Selection stays at 0 when the last file is not in the list.
    selection_ = 0;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i] == last) {
            selection_ = i;
            break;
        }
    }
}

void CStageSelectScene::OnInit() {
    ListFiles();
    CNaviBar& bar = GetNaviBar();
    bar.Clear();
    menu_.SetPosition(80, 96);
    bar.Add(&info_);
    game_.GetBgm().Play(BGM_TITLE);
    // With no files, no collection is loaded and no preview is built, so each frame draws only the
    // message and the navigation bar.
    if (files_.empty()) {
        ShowNoFiles();
        return;
    }
    ShowSelected();
    PreviewForMenu();
}

// Nothing to choose: a message over the black screen and the way back.
void CStageSelectScene::ShowNoFiles() {
    titleText_ = "ステージファイルがありません";
    title_.GetFormat().SetText(titleText_);
    title_.UpdateText();
    infoText_.clear();
    info_.SetText(infoText_);
    menu_.Clear();
    menu_.AddItem("戻る", kBack);
}

void CStageSelectScene::ShowSelected() {
    const std::string& file = files_[selection_];
    // The game's file name follows every change of the shown file, so the game's file is whichever
    // one was shown last.
    game_.SetFileName(file);
    collection_.Load(file);
    const StageCollection view(collection_);

    titleText_ = view.TextUtf8(CollectionText::kTitle);
    // The file's name part stands in when the collection has no title.
    if (titleText_.empty()) titleText_ = NamePart(file);
    title_.GetFormat().SetText(titleText_);
    title_.UpdateText();

    const int32_t progress = game_.GetSettings().GetProgress(file);
    infoText_.clear();
    // Each part of the info line is added only when present; progress 0 is left out.
    if (progress != 0) infoText_ += NumberText("　進行状況：%d面までクリア", progress);
    const std::string author = view.TextUtf8(CollectionText::kAuthor);
    if (!author.empty()) infoText_ += "　作者：" + author;
    const std::string comment = view.TextUtf8(CollectionText::kComment);
    if (!comment.empty()) infoText_ += "　コメント：" + comment;
    infoText_ += NumberText("　ステージ数：全%d面", view.StageCount());
    info_.SetText(infoText_);

    price_ = view.Penalty();
    RebuildMenu(progress);
}

void CStageSelectScene::RebuildMenu(int32_t progress) {
    menu_.Clear();
    menu_.AddItem("はじめから", kFromStart);
    // Continuing is offered only with progress and enough bananas, e.g. price 3 with 2 bananas
    // leaves just the start and back items; when offered, the cursor starts on it.
    if (progress != 0 && game_.GetSettings().BANANA >= price_) {
        menu_.AddItem(NumberText("続きから(%d)", price_), kContinue);
        menu_.SetCursor(1);
    }
    menu_.AddItem("戻る", kBack);
}

void CStageSelectScene::BuildPreview(int stage) {
    // The old world is released before the new one is built.
    preview_.reset();
    preview_ = std::make_unique<CWorld>(collection_, stage, false);
    preview_->PostStep();
}

// "戻る" keeps the preview of the item before it.
void CStageSelectScene::PreviewForMenu() {
    previewCursor_ = menu_.GetCursor();
    switch (menu_.GetSelected()) {
    case kFromStart:
        BuildPreview(0);
        break;
    case kContinue:
        // The preview shows the stage whose index equals the stored progress.
        BuildPreview(game_.GetSettings().GetProgress(files_[selection_]));
        break;
    default:
        break;
    }
}

void CStageSelectScene::Decide() {
    // Play is the target unless the chosen item is neither start nor continue, which is always the
    // case when no files are listed.
    int32_t target = kScenePlay;
    CSettings& settings = game_.GetSettings();
    switch (menu_.GetSelected()) {
    case kFromStart:
        settings.SetProgress(files_[selection_], 0);
        break;
    case kContinue:
        settings.BANANA -= price_;
        break;
    default:
        target = kSceneTitle;
        break;
    }
    GetKeyInput().Poll();
    JumpScene(target);
}

void CStageSelectScene::DrawTitle(CSurface& target) {
    int width = 0;
    int height = 0;
    title_.GetSize(&width, &height);
    if (width <= CGameMain::kWidth) {
        target.Blit(&title_, kTitleCentreX - width / 2, kTitleCentreY - height / 2);
        return;
    }
    // A title wider than the screen is scaled to the screen width with its height scaled by the
    // same ratio, e.g. twice too wide draws at half height.
    const HzSize size{CGameMain::kWidth, height * CGameMain::kWidth / width};
    target.Blit(&title_, 0, kTitleCentreY - size.height / 2, nullptr, &size);
}

void CStageSelectScene::OnFrame(CSurface& target) {
    const CKeyInput& keys = GetKeyInput();
    // Pause is handled first, so that frame neither moves the selection nor draws.
    if (keys.IsPressed(KEY_PAUSE)) {
        Decide();
        return;
    }
    if (!files_.empty()) {
        const size_t count = files_.size();
        // Wraps at both ends, e.g. with 4 files left from 0 gives 3; both keys together step back
        // and forward again but still reload the file.
        if (keys.IsPressed(KEY_LEFT)) selection_ = (selection_ + count - 1) % count;
        if (keys.IsPressed(KEY_RIGHT)) selection_ = (selection_ + 1) % count;
        const bool changed = keys.IsPressed(KEY_LEFT) || keys.IsPressed(KEY_RIGHT);
        if (changed) ShowSelected();
        // The preview is rebuilt when the file changed or the cursor differs from the one it was
        // built for.
        if (changed || menu_.GetCursor() != previewCursor_) PreviewForMenu();
    }
    target.Clear();
    if (preview_) preview_->Draw(target, false);
    DrawTitle(target);
    GetNaviBar().Draw(target);
}
