#pragma once
#include <QString>
#include <QStringList>

// The captions of the five hit bits (tags 1, 2, 4, 8, 16) and of the eight
// friction rows, in the order the menu and the dialog list them.
inline QStringList HitBitCaptions() {
    return {QStringLiteral("地面(上に乗れる)"), QStringLiteral("天井(下から通り抜けられない)"),
            QStringLiteral("左壁(左から通り抜けられない)"), QStringLiteral("右壁(右から通り抜けられない)"),
            QStringLiteral("とげ(触れるとミス)")};
}

inline QStringList FrictionCaptions() {
    return {QStringLiteral("1.00 全く滑らない"), QStringLiteral("0.20 ほとんど滑らない"),
            QStringLiteral("0.15 普通より滑らない"), QStringLiteral("0.10 普通"),
            QStringLiteral("0.07 普通より滑る"),  QStringLiteral("0.05 よく滑る"),
            QStringLiteral("0.02 すごく滑る"),   QStringLiteral("0.00 摩擦なし")};
}
