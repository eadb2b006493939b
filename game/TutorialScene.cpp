/*
 * Runs the tutorial as numbered steps 0 to kLastStep over a world built from the generated
 * tutorial stage. Each frame OnFrame steps the world and reads the character's cell into x_ and
 * y_. It then calls Enter on the first frame of a step, reshapes the map with EveryFrame and asks
 * ShouldAdvance whether to move on. The last step only waits for KEY_PAUSE to return to the title.
 * OnInit overrides the gravity and ice breath settings and the player factory, and the destructor
 * puts the settings back.
 */
#include "game/TutorialScene.h"

#include <algorithm>

#include "game/GameMain.h"
#include "common/InputSource.h"
#include "common/KeyInput.h"
#include "common/Random.h"
#include "game/TutorialStage.h"
#include "sound/BGMBase.h"
#include "sound/BgmSlots.h"
#include "world/Banana.h"
#include "world/EelPitcher.h"
#include "world/GearSpring.h"
#include "world/Hobun.h"
#include "world/Ice.h"
#include "world/MarkerTable.h"
#include "world/Needle.h"
#include "world/World.h"

namespace {

constexpr int kLayer = CWorld::kPlayLayer;
constexpr float kBottomPixelRow = 8159.0f;
// Directions passed to CGearSpring's constructor.
constexpr int kFacingLeft = 1;
constexpr int kFacingRight = 2;

// The lesson's instruction and the keys it names, in order.
struct Lesson {
    const char* text; // null: keeps the previous text
    // Key codes for each "%s" in turn; kNone marks an unused slot.
    int keys[3];
};

constexpr int kNone = -1;

// There is one entry for each step from 0 to kLastStep - 1; the last step's text is chosen in
// Enter from how the tutorial ended. Entry 17 is null, so step 17 keeps step 16's instruction.
constexpr Lesson kLessons[CTutorialScene::kLastStep] = {
    {"では始めましょう(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"%s、%sで走ります", {KEY_LEFT, KEY_RIGHT, kNone}},
    {"いい走りっぷりですね(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"%sでしゃがみ、そのまま%s、%sで歩きます", {KEY_DOWN, KEY_LEFT, KEY_RIGHT}},
    {"いい歩きっぷりですね(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"%sでジャンプ！押して離すとジャンプします", {KEY_JUMP, kNone, kNone}},
    {"段差を上ってみましょう(%s長押しで小ジャンプ)", {KEY_JUMP, kNone, kNone}},
    {"%s少し短く押して中ジャンプ", {KEY_JUMP, kNone, kNone}},
    {"%sをすぐに離して大ジャンプ！(%sで上を見られます)", {KEY_JUMP, KEY_UP, kNone}},
    {"飛んでますね(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"バナナを全部取るとゲームクリアです", {kNone, kNone, kNone}},
    {"とりあえずおめでとう(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"とげなどの危険物に当たるとミスです", {kNone, kNone, kNone}},
    {"刺されちゃいました(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"画面下に落ちてもミスです", {kNone, kNone, kNone}},
    {"落ちちゃいました(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"仕掛けの説明を行うので上ってください", {kNone, kNone, kNone}},
    {nullptr, {kNone, kNone, kNone}},
    {"ギヤバネです。触ると弾かれます", {kNone, kNone, kNone}},
    {"高い所に上れました(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"ウナギカズラです。成長します", {kNone, kNone, kNone}},
    {"ギヤバネも食べちゃいます(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"アイスゾーンでパワーアップして%sでウナギカズラを凍らせよう", {KEY_ATTACK, kNone, kNone}},
    {"ギヤバネも食べちゃいます(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"とげとげは落ちてきて危険です", {kNone, kNone, kNone}},
    {"とげとげは落ちてきて危険です(%sで次へ)", {KEY_PAUSE, kNone, kNone}},
    {"ではバナナを取って終わりにしましょう", {kNone, kNone, kNone}},
};

// Each "%s" in turn replaced by the name of the next key.
std::string WithKeyNames(const char* format, const int (&keys)[3]) {
    std::string text;
    int next = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        // Example: step 1's text has two "%s" and gets the names of KEY_LEFT and then KEY_RIGHT. A
        // "%s" with no key left to name is copied as it stands. p[1] is read only after p[0] is
        // '%', so at worst it is the terminator.
        if (p[0] == '%' && p[1] == 's' && next < 3 && keys[next] != kNone) {
            text += GetKeyInput().GetKeyName(keys[next++]);
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

// Set by MakeStandardPlayer so that OnInit can learn which character the world created.
CHobun* g_madePlayer = nullptr;

// Whatever GRAVITY says, the tutorial's player is the standard character.
CCharacter* MakeStandardPlayer(int cx, int cy) {
    g_madePlayer = new CHobun(cx, cy);
    return g_madePlayer;
}

} // namespace

CTutorialScene::CTutorialScene(CGameMain& game)
    : game_(game), savedGravity_(game.GetSettings().GRAVITY), savedHyper_(game.GetSettings().HYPER) {}

CTutorialScene::~CTutorialScene() {
    // The world goes first, while the tutorial's settings are still in force; only then do the
    // saved values return.
    world_.reset();
    CSettings& settings = game_.GetSettings();
    settings.GRAVITY = savedGravity_;
    settings.HYPER = savedHyper_;
}

void CTutorialScene::OnInit() {
    SetInputSource(&GetLiveInputSource());
    CNaviBar& bar = GetNaviBar();
    bar.Clear();
    bar.Add(&instruction_);

    CSettings& settings = game_.GetSettings();
    // Whatever the player chose, the tutorial plays with both settings at 0.
    settings.GRAVITY = 0;
    settings.HYPER = 0;
    LoadTutorialStage(stage_);
    // The factory is swapped only while the world is built, so this world creates a CHobun and
    // later worlds get the previous factory back. g_madePlayer is reset before and after so that
    // no earlier pointer is taken. If the world makes no player, player_ stays null and OnFrame
    // only steps and draws.
    const PlayerFactory previous = SetPlayerFactory(MakeStandardPlayer);
    g_madePlayer = nullptr;
    world_ = std::make_unique<CWorld>(stage_, 0, true);
    SetPlayerFactory(previous);
    player_ = g_madePlayer;
    g_madePlayer = nullptr;
    game_.GetBgm().Play(BGM_EXPLAIN);
}

void CTutorialScene::SkipTo(int step) {
    // Example: SkipTo(40) goes to kLastStep (27) and SkipTo(-1) goes to 0. With framesInStep_ at
    // 0, OnFrame's next increment makes it 1, and Enter runs.
    step_ = std::clamp(step, 0, kLastStep);
    framesInStep_ = 0;
}

void CTutorialScene::SetText(const char* format) {
    // A null text, as in step 17, leaves the bar as it was.
    if (format == nullptr) return;
    // The names come from the current step's keys, so step_ must already hold the new step.
    text_ = WithKeyNames(format, kLessons[step_].keys);
    instruction_.SetText(text_);
}

// Writes one chip of the play layer at cell (cx, cy).
void CTutorialScene::Set(int cx, int cy, int chip) { world_->SetChip(kLayer, cx, cy, chip); }

// A floor that follows the character: two blocks beside it, the ends of the
// previous floor cleared.
void CTutorialScene::Floor(int row) {
    // Example: with the character at column 100, this makes 99 and 101 solid and clears 90 and
    // 110; blocks laid on earlier frames stay until a later position clears them.
    Set(x_ - 10, row, kEmptyChip);
    Set(x_ - 1, row, kSolidChip);
    Set(x_ + 1, row, kSolidChip);
    Set(x_ + 10, row, kEmptyChip);
}

// The same kind of floor three cells out, so the character stands between
// two steps up.
void CTutorialScene::Steps(int row, int reach, int far) {
    // Step 6 calls Steps(253, 3, 10): blocks at x_ - 3 and x_ + 3, with the cells ten away
    // cleared. Step 17 uses a reach of 4 and a far of 5 beside its platform.
    Set(x_ - far, row, kEmptyChip);
    Set(x_ - reach, row, kSolidChip);
    Set(x_ + reach, row, kSolidChip);
    Set(x_ + far, row, kEmptyChip);
}

// A column near the character for an object to appear in.
int CTutorialScene::RandomColumn() const {
    // The range is x_ - 4 to x_ + 4, cut to columns 0 to 254: at x_ 2 it is 0 to 6, and at x_ 252
    // it is 248 to 254.
    const int lo = x_ < 5 ? 0 : x_ - 4;
    const int hi = x_ >= 250 ? 254 : x_ + 4;
    return lo + Random(hi - lo + 1);
}

void CTutorialScene::Enter() {
    // Runs on a step's first frame; below kLastStep it shows the step's text first.
    if (step_ < kLastStep) SetText(kLessons[step_].text);
    switch (step_) {
    case 1:
    case 3:
    case 5:
        // Steps 1 and 3 count consecutive frames in ShouldAdvance, so the count starts again at 0.
        counter_ = 0;
        break;
    case 6:
        // Steps 6 to 8 build a pair of stairs, one on each side, each higher than the last: rows
        // 254 and 253, then 253 to 251, then 251 to 248.
        for (int side : {-1, 1}) {
            Set(x_ + side, 254, kSolidChip);
            Set(x_ + 2 * side, 253, kSolidChip);
        }
        break;
    case 7:
        for (int side : {-1, 1}) {
            Set(x_ + side, 253, kSolidChip);
            Set(x_ + 2 * side, 252, kSolidChip);
            Set(x_ + 2 * side, 251, kSolidChip);
        }
        break;
    case 8:
        for (int side : {-1, 1}) {
            Set(x_ + side, 251, kSolidChip);
            for (int r = 250; r >= 248; --r) Set(x_ + 2 * side, r, kSolidChip);
        }
        break;
    case 10: {
        int column = Random(2) == 0 ? x_ - 2 : x_ + 2;
        // Near either edge, the banana goes to the side that stays on the map: at x_ 1 it goes to
        // column 3.
        if (x_ <= 1) column = x_ + 2;
        if (x_ >= world_->GetWidth() - 2) column = x_ - 2;
        new CBanana(column, 244);
        break;
    }
    case 12:
        // A spike goes under the character at row 248, the floor of step 8, and the character is
        // made to fall onto it.
        Set(x_, 248, kSpikeChip);
        player_->Fall();
        break;
    case 14:
        // The character's own cell is emptied and EveryFrame keeps clearing around and below it,
        // so it falls to the bottom of the screen.
        Set(x_, y_, kEmptyChip);
        player_->Fall();
        break;
    case 16: {
        float px = 0.0f;
        float py = 0.0f;
        player_->GetPos(px, py);
        // The character is put at the bottom and bounced; ShouldAdvance waits for GetVy() to turn
        // positive.
        player_->SetPos(px, kBottomPixelRow);
        player_->Bounce();
        break;
    }
    case 17:
        // A platform of seven blocks at row 254 under the character.
        for (int i = -3; i <= 3; ++i) Set(x_ + i, 254, kSolidChip);
        break;
    case 18:
        // This builds a shaft: walls five cells out over rows 247 to 253 and six cells out over
        // rows 243 to 246, with the inside emptied. A banana goes on its top row and a gear spring
        // near the character.
        for (int r = 247; r <= 253; ++r) {
            Set(x_ - 5, r, kSolidChip);
            Set(x_ + 5, r, kSolidChip);
            for (int i = -4; i <= 4; ++i) Set(x_ + i, r, kEmptyChip);
        }
        for (int r = 243; r <= 246; ++r) {
            Set(x_ - 6, r, kSolidChip);
            Set(x_ + 6, r, kSolidChip);
            for (int i = -5; i <= 5; ++i) Set(x_ + i, r, kEmptyChip);
        }
        new CBanana(x_, 243);
        new CGearSpring(RandomColumn(), 246, kFacingLeft);
        break;
    case 20:
        for (int r = 239; r <= 242; ++r)
            for (int i = -4; i <= 4; ++i) new CEelPitcher(x_ + i, r);
        new CBanana(x_, 253);
        player_->Fall();
        break;
    case 22:
        new CIce(RandomColumn(), 251);
        new CBanana(x_, 246);
        player_->Fall();
        break;
    case 24:
        // Nine needles across row 243, with a gear spring on each side facing inward.
        for (int i = -4; i <= 4; ++i) new CNeedle(x_ + i, 243, 0);
        new CGearSpring(x_ - 5, 246, kFacingRight);
        new CGearSpring(x_ + 5, 246, kFacingLeft);
        player_->Fall();
        break;
    case 26:
        // The last banana sits one cell above the character; counter_ now counts the frames toward
        // kTimeLimit.
        new CBanana(x_, y_ - 1);
        player_->Fall();
        counter_ = 0;
        break;
    case kLastStep: {
        // The ending text depends on the character's state: cleared, missed, or neither when the
        // time ran out.
        const int state = player_->GetState();
        const int keys[3] = {KEY_PAUSE, kNone, kNone};
        text_ = WithKeyNames(state == CHobun::kCleared  ? "お疲れ様でした(%sで終了)"
                             : state == CHobun::kMissed ? "そこで死ぬ人珍しいですよ(%sで終了)"
                                                        : "時間切れです(%sで終了)",
                             keys);
        instruction_.SetText(text_);
        break;
    }
    default:
        break;
    }
}

void CTutorialScene::EveryFrame() {
    switch (step_) {
    // Steps 0 to 5 keep a floor at row 254 under the character wherever it runs.
    case 0: case 1: case 2: case 3: case 4: case 5:
        Floor(254);
        break;
    case 6:
        Steps(253, 3, 10);
        break;
    case 7:
        Steps(251, 3, 10);
        break;
    case 8: case 9: case 10:
        Steps(248, 3, 10);
        break;
    case 12:
        // Step 12 keeps spikes beside the character on row 248, where the floor was.
        Set(x_ - 10, 248, kEmptyChip);
        Set(x_ - 1, 248, kSpikeChip);
        Set(x_ + 1, 248, kSpikeChip);
        Set(x_ + 10, 248, kEmptyChip);
        break;
    case 14:
        // Step 14 keeps the cells beside and below the character empty as it falls.
        Set(x_ - 1, y_, kEmptyChip);
        Set(x_ - 1, y_ + 1, kEmptyChip);
        Set(x_, y_ + 1, kEmptyChip);
        Set(x_ + 1, y_ + 1, kEmptyChip);
        Set(x_ + 1, y_, kEmptyChip);
        break;
    case 16:
        // Step 16 clears the row above the character so that it can rise.
        for (int i = -1; i <= 1; ++i) Set(x_ + i, y_ - 1, kEmptyChip);
        break;
    case 17:
        Steps(254, 4, 5);
        break;
    default:
        break;
    }
}

// A banana of the tutorial was taken: it must not count towards a clear.
void CTutorialScene::AfterBanana() { world_->RemoveCollected(); }

bool CTutorialScene::ShouldAdvance() {
    const int state = player_->GetState();
    switch (step_) {
    // Steps that only show a message wait for KEY_PAUSE.
    case 0: case 2: case 4: case 9: case 11: case 13: case 15: case 19: case 21: case 23: case 25:
        return KeyPressed(KEY_PAUSE);
    case 1:
        // Example: running needs kRunFrames (40) frames in a row; one frame in any other state
        // restarts the count from 0.
        counter_ = state == CHobun::kRunning ? counter_ + 1 : 0;
        return counter_ >= kRunFrames;
    case 3:
        // Crouching counts only while the character is also moving sideways.
        counter_ = state == CHobun::kCrouching && player_->GetVx() != 0.0f ? counter_ + 1 : 0;
        return counter_ >= kRunFrames;
    case 5:
        return state == CHobun::kChargingJump;
    case 6:
        // Steps 6 to 8 want the character standing on the top of the stair just built, at rows
        // 252, 250 and 247.
        return state == CHobun::kStanding && y_ == 252;
    case 7:
        return state == CHobun::kStanding && y_ == 250;
    case 8:
        return state == CHobun::kStanding && y_ == 247;
    case 10: case 18: case 20: case 22:
        // Taking the banana reports a clear; AfterBanana undoes the count before the next step.
        if (state != CHobun::kCleared) return false;
        AfterBanana();
        return true;
    case 12: case 14:
        return state == CHobun::kMissed;
    case 16:
        return player_->GetVy() > 0.0f;
    case 17:
        return state == CHobun::kStanding;
    case 24:
        // Step 24 ends on a miss from the needles, or once the character is back at row 253.
        return state == CHobun::kMissed || y_ == 253;
    case 26:
        // Because of short-circuiting, counter_ only grows while the character has neither cleared
        // nor missed. Example: counting from 0, it returns false up to 2399, and on the frame the
        // count reaches kTimeLimit (2400) the step ends.
        if (state != CHobun::kCleared && state != CHobun::kMissed && ++counter_ <= kTimeLimit - 1) return false;
        counter_ = 0;
        AfterBanana();
        return true;
    default:
        return false;
    }
}

void CTutorialScene::OnFrame(CSurface& target) {
    world_->Step();
    if (player_ != nullptr) {
        // x_ and y_ are refreshed before any step logic, since Enter, EveryFrame and ShouldAdvance
        // all build around them.
        player_->GetCell(x_, y_);
        ++framesInStep_;
        if (step_ == kLastStep) {
            // The last step's Enter only sets the ending text; no map reshaping runs after it.
            if (framesInStep_ == 1) Enter();
            if (KeyPressed(KEY_PAUSE)) {
                GetKeyInput().Poll();
                // Returning here skips PostStep and drawing for this frame.
                JumpScene(kSceneTitle);
                return;
            }
        } else {
            if (framesInStep_ == 1) Enter();
            EveryFrame();
            if (ShouldAdvance()) {
                ++step_;
                // Resetting to 0 makes the next frame the new step's first frame, where Enter
                // runs.
                framesInStep_ = 0;
            }
        }
    }
    world_->PostStep();
    world_->Draw(target, false);
    GetNaviBar().Draw(target);
}
