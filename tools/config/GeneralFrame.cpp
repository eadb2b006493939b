/*
 * Builds the general settings group as a column of combo boxes and check boxes plus a row of
 * exclusive character buttons. Each control writes its own setting key into the shared clsSettings
 * the moment the user changes it. Combo items carry the value they store as item data: the row
 * index by default, or the frame rate in the tempo list. Refresh runs the other way, reading every
 * setting back into the controls and hiding those whose unlocking key has not been read. It uses
 * every pointer the constructor sets, so it must only run after construction.
 */
#include "tools/config/GeneralFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/GameTempos.h"
#include "tools/config/model/CharacterPicture.h"
#include "tools/config/model/clsSettings.h"

namespace {

// One button of the character row: value is both the button's id in the group and the number
// written to SET_CHARACTER.
struct Character {
    int value;
    const char* tooltip;
    SettingKey unlockedBy; // SETTING_COUNT: always shown
};

constexpr Character kCharacters[] = {
    {0, "ほぶん", SETTING_COUNT},
    {1, "サングラス", SETTING_COUNT},
    {45, "あんこ", SET_GRAPECOLORED},
    {71, "ミスターフレーム", SET_OUTLINE},
};

// AddList gives these items their row index as data, so they store 0 to 2; the "なし" item is
// appended later by Refresh with its own value.
const QStringList kGravityItems = {"重力：普通", "重力：重い", "重力：軽い"};
const QString kGravityNone = "重力：なし";

} // namespace

GeneralFrame::GeneralFrame(clsSettings& settings, QWidget* parent)
    : QGroupBox("全般", parent), settings_(settings)
{
    // The layout is parented to this box, and the Add helpers reach it only through layout(), so
    // it has to exist before any of them is called.
    auto* layout = new QVBoxLayout(this);
    bgmMode_ = AddList({"BGM:鳴らさない", "BGM:標準", "BGM:ユーザー定義"}, SET_BGM);
    fullScreen_ = AddCheck("フルスクリーン", SET_FULLSCREEN);
    background_ = AddCheck("非アクティブでも動作させる", SET_BACKGROUND);
    AddCharacterButtons();
    viewTime_ = AddList({"時間表示：なし", "時間表示：フレーム数", "時間表示：秒数まで", "時間表示：ミリ秒まで"},
                        SET_VIEWTIME);
    QStringList tempoItems;
    for (const GameTempo& tempo : kGameTempos)
        tempoItems << QString("ゲームテンポ：%1(%2FPS)").arg(QString::fromUtf8(tempo.name)).arg(tempo.fps);
    tempo_ = AddList(tempoItems, SET_FPS);
    tempo_->setObjectName("tempo");
    // Replaces the row-index data AddList gave with each tempo's frame rate, so SET_FPS stores
    // frame rates; the rows line up with kGameTempos because the item texts were built from it in
    // the same order.
    for (int i = 0; i < tempo_->count(); ++i)
        tempo_->setItemData(i, kGameTempos[i].fps);
    esp_ = AddCheck("温度感知", SET_ESP);
    gravity_ = AddList(kGravityItems, SET_GRAVITY);
    drawMethod_ = AddList({"画面表示：普通", "画面表示：左右反転", "画面表示：上下反転", "画面表示：上下左右反転",
                           "画面表示：色反転", "画面表示：左右色反転", "画面表示：上下色反転",
                           "画面表示：上下左右色反転"},
                          SET_DRAWMETHOD);
    hyper_ = AddCheck("氷の息無制限", SET_HYPER);
    layout->addStretch();
}

QComboBox* GeneralFrame::AddList(const QStringList& items, int setting)
{
    auto* list = new QComboBox(this);
    // The row index becomes the stored value, so "時間表示：秒数まで" stores 2.
    for (int i = 0; i < items.size(); ++i)
        list->addItem(items[i], i);
    // activated fires only on a user's choice, not on setCurrentIndex, so Refresh never writes
    // back; the data is read at choice time, so later setItemData calls are honoured.
    connect(list, &QComboBox::activated, this, [this, list, setting](int index) {
        settings_.Set(static_cast<SettingKey>(setting), list->itemData(index).toInt());
    });
    layout()->addWidget(list);
    return list;
}

QCheckBox* GeneralFrame::AddCheck(const QString& text, int setting)
{
    auto* check = new QCheckBox(text, this);
    // clicked is not emitted by setChecked, so only the user's clicks reach the settings.
    connect(check, &QCheckBox::clicked, this,
            [this, setting](bool on) { settings_.Set(static_cast<SettingKey>(setting), on ? 1 : 0); });
    layout()->addWidget(check);
    return check;
}

void GeneralFrame::AddCharacterButtons()
{
    auto* row = new QHBoxLayout;
    characters_ = new QButtonGroup(this);
    for (const Character& character : kCharacters) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setToolTip(character.tooltip);
        button->setIconSize(QSize(CharacterPicture::kSize, CharacterPicture::kSize));
        // An empty picture means the sheet could not be read; that button then shows its tooltip
        // text instead of an icon.
        const CharacterPicture picture = OutlinedForButton(LoadCharacterPicture(character.value));
        if (!picture.pixels.empty()) {
            // The QImage only wraps the vector's memory, so copy() detaches it before the picture
            // is destroyed at the end of the iteration; ARGB32 matches the 0xAARRGGBB words.
            const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), CharacterPicture::kSize,
                               CharacterPicture::kSize, QImage::Format_ARGB32);
            button->setIcon(QPixmap::fromImage(image.copy()));
        } else {
            button->setText(character.tooltip);
        }
        // The id is the character value, so idClicked on the third button hands 45 straight to
        // SET_CHARACTER.
        characters_->addButton(button, character.value);
        row->addWidget(button);
    }
    row->addStretch();
    connect(characters_, &QButtonGroup::idClicked, this, [this](int id) { settings_.Set(SET_CHARACTER, id); });
    // The cast holds because the constructor installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QToolButton* GeneralFrame::characterButton(int character) const
{
    // Returns null for a value that has no entry in kCharacters.
    return static_cast<QToolButton*>(characters_->button(character));
}

void GeneralFrame::Refresh()
{
    // No item is chosen for a value that none shows; the value itself is kept.
    const auto show = [this](QComboBox* list, SettingKey key) { list->setCurrentIndex(list->findData(settings_.Get(key))); };
    show(bgmMode_, SET_BGM);
    show(viewTime_, SET_VIEWTIME);
    // The tempo list is searched by a frame rate derived through GameTempoFps from both
    // SET_TIMEMASTER and SET_FPS, not by SET_FPS alone.
    tempo_->setCurrentIndex(tempo_->findData(GameTempoFps(settings_.Get(SET_TIMEMASTER), settings_.Get(SET_FPS))));
    show(drawMethod_, SET_DRAWMETHOD);
    // The count check appends "なし" only once across repeated refreshes, and the item is never
    // removed afterwards.
    if (settings_.OffersNoGravity() && gravity_->count() == kGravityItems.size())
        gravity_->addItem(kGravityNone, clsSettings::kGravityNone);
    show(gravity_, SET_GRAVITY);
    fullScreen_->setChecked(settings_.Get(SET_FULLSCREEN) != 0);
    background_->setChecked(settings_.Get(SET_BACKGROUND) != 0);
    esp_->setChecked(settings_.Get(SET_ESP) != 0);
    hyper_->setChecked(settings_.Get(SET_HYPER) != 0);

    // An exclusive group cannot uncheck its last button itself.
    characters_->setExclusive(false);
    for (QAbstractButton* button : characters_->buttons())
        button->setChecked(characters_->id(button) == settings_.Get(SET_CHARACTER));
    characters_->setExclusive(true);
    for (const Character& character : kCharacters)
        characterButton(character.value)->setVisible(character.unlockedBy == SETTING_COUNT || settings_.WasRead(character.unlockedBy));

    // Each unlockable option stays hidden until the key of its secret has been read.
    tempo_->setVisible(settings_.WasRead(SET_TIMEMASTER));
    esp_->setVisible(settings_.WasRead(SET_EYEWITNESS));
    gravity_->setVisible(settings_.WasRead(SET_FEATHERIRON));
    drawMethod_->setVisible(settings_.WasRead(SET_ESREVER));
    hyper_->setVisible(settings_.WasRead(SET_COLDMAN));
}
