#include "tools/editor/forms/HitMenu.h"

#include <QActionGroup>
#include <QMenu>

#include "tools/editor/forms/HitCaptions.h"
#include "tools/editor/model/HitFile.h"

namespace HitMenu {

QMenu* Build(uint8_t hitByte) {
    auto* menu = new QMenu(QStringLiteral("メニュー"));
    const QStringList bits = HitBitCaptions();
    for (int bit = 0; bit < 5; ++bit) {
        QAction* action = menu->addAction(bits[bit]);
        action->setCheckable(true);
        action->setChecked(hitByte & (1 << bit));
        action->setData(1 << bit);
    }
    QMenu* friction = menu->addMenu(QStringLiteral("摩擦"));
    auto* group = new QActionGroup(friction);
    const QStringList rows = FrictionCaptions();
    for (int row = 0; row < hit_file::kFrictionRows; ++row) {
        QAction* action = friction->addAction(rows[row]);
        action->setCheckable(true);
        action->setChecked(hit_file::kFrictionTags[row] == (hitByte & hit_file::kFrictionMask));
        action->setData(hit_file::kFrictionTags[row]);
        group->addAction(action);
    }
    return menu;
}

uint8_t ByteOf(const QMenu& menu) {
    int hitByte = 0;
    for (const QAction* action : menu.actions()) {
        if (action->menu()) {
            for (const QAction* row : action->menu()->actions())
                if (row->isChecked()) hitByte |= row->data().toInt();
        } else if (action->isChecked()) {
            hitByte |= action->data().toInt();
        }
    }
    return static_cast<uint8_t>(hitByte);
}

uint8_t Choose(uint8_t hitByte, const QPoint& where) {
    QMenu* menu = Build(hitByte);
    menu->exec(where);
    const uint8_t chosen = ByteOf(*menu);
    delete menu;
    return chosen;
}

} // namespace HitMenu
