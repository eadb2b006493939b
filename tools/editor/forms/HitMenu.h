#pragma once
#include <QPoint>
#include <cstdint>

class QMenu;

// The hidden menu "メニュー" shown as a popup over the chip palette: the hit
// items and the friction submenu "摩擦", ticked from a hit byte.
namespace HitMenu {

// Builds the menu ticked for the byte (owned by the caller).
QMenu* Build(uint8_t hitByte);
// The byte the menu's ticks stand for.
uint8_t ByteOf(const QMenu& menu);
// Shows the menu at the point and returns the byte after the user's choice.
uint8_t Choose(uint8_t hitByte, const QPoint& where);

} // namespace HitMenu
