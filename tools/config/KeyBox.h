#pragma once
#include <QPlainTextEdit>

// The read-only box of the key frame: every key pressed while it has the
// focus (Tab included) is reported as the code the game would see, except
// Esc, which leaves the box without a change.
class KeyBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit KeyBox(QWidget* parent = nullptr);

signals:
    void keyCaptured(int code);
    void escaped();
    void focusChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
