#include "tools/config/KeyBox.h"

#include <QKeyEvent>

#include "tools/config/model/KeyCapture.h"

KeyBox::KeyBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTabChangesFocus(false);
    setFocusPolicy(Qt::StrongFocus);
}

bool KeyBox::event(QEvent* event)
{
    // Tab would move the focus before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QPlainTextEdit::event(event);
}

void KeyBox::keyPressEvent(QKeyEvent* event)
{
    // Tab is a key the game can use, so Esc is the way out of the box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit escaped();
        return;
    }
    // The native scan code is the X11 key code on every Linux platform that
    // has a keyboard; without one the key cannot be told apart.
    const int32_t code = VirtualKeyOfX11Keycode(static_cast<int>(event->nativeScanCode()));
    if (code != 0)
        emit keyCaptured(code);
    event->accept();
}

void KeyBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit focusChanged();
}

void KeyBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit focusChanged();
}
