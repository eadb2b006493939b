#include "tools/editor/forms/FormMap.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/FormsHost.h"
#include "tools/editor/forms/MapView.h"

FormMap::FormMap(EditorDocument& document, FormsHost& host, clsStage& stage, QWidget* parent)
    : QWidget(parent), document_(document), host_(host), stage_(stage) {
    const QString captions[] = {QStringLiteral("マップチップ"), QStringLiteral("タイトル"), QStringLiteral("サイズ変更"),
                                QStringLiteral("その他")};
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    QPushButton* button[4];
    for (int i = 0; i < 4; ++i) {
        button[i] = new QPushButton(captions[i], this);
        button[i]->setMinimumWidth(0);
        // The buttons share the width in proportion to their captions.
        buttons->addWidget(button[i], static_cast<int>(captions[i].size()));
    }
    otherButton_ = button[3];
    view_ = new MapView(document, stage, this);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    horizontal_->setPageStep(16);
    vertical_->setPageStep(16);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addLayout(buttons, 0, 0, 1, 2);
    grid->addWidget(view_, 1, 0);
    grid->addWidget(vertical_, 1, 1);
    grid->addWidget(horizontal_, 2, 0);
    BuildMenu();

    connect(button[0], &QPushButton::clicked, this, &FormMap::chipPaletteRequested);
    connect(button[1], &QPushButton::clicked, this, &FormMap::AskTitle);
    connect(button[2], &QPushButton::clicked, this, &FormMap::AskSize);
    connect(button[3], &QPushButton::clicked, this, &FormMap::ShowMenu);
    const auto scrolled = [this] { view_->SetScroll(horizontal_->value(), vertical_->value()); };
    connect(horizontal_, &QScrollBar::valueChanged, this, scrolled);
    connect(vertical_, &QScrollBar::valueChanged, this, scrolled);
    connect(view_, &MapView::scrollRequested, this, [this](int dx, int dy) {
        horizontal_->setValue(horizontal_->value() + dx);
        vertical_->setValue(vertical_->value() + dy);
    });
    connect(&document, &EditorDocument::cellsChanged, this, [this](clsStage* changed) {
        if (changed == &stage_) view_->update();
    });
    connect(&document, &EditorDocument::layerSizeChanged, this, [this](clsStage* changed) {
        if (changed == &stage_) SetScrollMaxima();
    });
    connect(&document, &EditorDocument::stageTitleChanged, this, [this](clsStage* changed) {
        if (changed == &stage_) UpdateCaption();
    });
    connect(&document, &EditorDocument::chipImageChanged, view_, qOverload<>(&QWidget::update));
    UpdateCaption();
    resize(480, 360);
}

void FormMap::BuildMenu() {
    menu_ = new QMenu(this);
    const struct {
        const char* caption;
        int dx, dy;
    } shifts[] = {{"右シフト", 1, 0}, {"左シフト", -1, 0}, {"上シフト", 0, -1}, {"下シフト", 0, 1}};
    for (const auto& shift : shifts) {
        menu_->addAction(QString::fromUtf8(shift.caption), this, [this, shift] {
            document_.ShiftLayer(stage_, document_.CurrentLayer(), shift.dx, shift.dy);
        });
    }
    menu_->addSeparator();
    const char* layers[] = {"下層", "中層", "上層"};
    for (int layer = 0; layer < 3; ++layer) {
        layerActions_[layer] = menu_->addAction(QString::fromUtf8(layers[layer]), this, [this, layer](bool on) {
            view_->State().visible[layer] = on;
            view_->update();
        });
        layerActions_[layer]->setCheckable(true);
    }
    menu_->addSeparator();
    const auto addTools = [this](const QString& title, const char* first, const char* second, int firstTool,
                                 void (MapView::*set)(int)) {
        QMenu* sub = menu_->addMenu(title);
        auto* group = new QActionGroup(sub);
        for (int i = 0; i < 2; ++i) {
            QAction* action = sub->addAction(QString::fromUtf8(i == 0 ? first : second));
            action->setCheckable(true);
            action->setChecked(i == 0);
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this, set, tool = firstTool + i] { (view_->*set)(tool); });
        }
    };
    addTools(QStringLiteral("左クリック"), "描画", "四角", MapView::kDraw, &MapView::SetLeftClick);
    addTools(QStringLiteral("右クリック"), "スポイト", "消去", MapView::kPickUp, &MapView::SetRightClick);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("全体像"), this, [this] { emit wholeViewRequested(&stage_); });
    menu_->addAction(QStringLiteral("テストプレイ"), this, [this] { emit testPlayRequested(&stage_); });
}

void FormMap::ShowMenu() {
    for (int layer = 0; layer < 3; ++layer) layerActions_[layer]->setChecked(view_->State().visible[layer]);
    menu_->popup(otherButton_->mapToGlobal(QPoint(0, otherButton_->height())));
}

void FormMap::UpdateCaption() { setWindowTitle(QString::fromStdString(stage_.GetTitle())); }

void FormMap::AskTitle() {
    const QString current = QString::fromStdString(stage_.GetTitle()).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const QString answer =
        host_.AskText(QStringLiteral("ステージ名を入力してください。"), QStringLiteral("ほぶんさん"), current, true);
    const std::string title = QString(answer).replace('\n', QStringLiteral("\\n")).toStdString();
    const TextResult result = document_.SetStageTitle(stage_, title);
    const std::string message = TextResultMessage(result, clsStageFile::kMaxTitleBytes);
    if (!message.empty()) host_.ShowMessage(message);
}

void FormMap::AskSize() {
    const int layer = document_.CurrentLayer();
    const int width = host_.AskText(QStringLiteral("幅？(10～255)"), QString(), QString::number(stage_.GetWidth(layer)), false).toInt();
    const int height = host_.AskText(QStringLiteral("高さ？(7～255)"), QString(), QString::number(stage_.GetHeight(layer)), false).toInt();
    const bool keep = host_.AskOkCancel("現状維持？");
    document_.ResizeLayer(stage_, layer, std::clamp(width, 10, 255), std::clamp(height, 7, 255), keep);
    SetScrollMaxima();
    view_->update();
}

void FormMap::SetScrollMaxima() {
    horizontal_->setMaximum(std::max(0, 32 * stage_.GetWidth(1) - view_->width()));
    vertical_->setMaximum(std::max(0, 32 * stage_.GetHeight(1) - view_->height()));
    view_->SetScroll(horizontal_->value(), vertical_->value());
}

void FormMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetScrollMaxima();
}
