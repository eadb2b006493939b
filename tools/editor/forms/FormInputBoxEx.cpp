#include "tools/editor/forms/FormInputBoxEx.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A prompt dialog with either a one-line or a multi-line text box; both share one grid cell and
// Setup shows only one of them. InputBoxEx builds the dialog, places it, runs it modally and
// returns the typed text, or the default text when it is cancelled.
FormInputBoxEx::FormInputBoxEx(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("入力してください"));
    prompt_ = new QLabel(this);
    prompt_->setWordWrap(true);
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬｾﾙ"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    line_ = new QLineEdit(this);
    multi_ = new QPlainTextEdit(this);
    multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    multi_->setToolTip(QStringLiteral("Shiftを押しながら改行できますよ"));
    // The filter lets Enter in the multi-line box accept the dialog.
    multi_->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(prompt_, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(line_, 1, 0, 1, 2);
    // Both editors occupy the same cell; only the visible one takes space.
    grid->addWidget(multi_, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    resize(420, 150);
}

void FormInputBoxEx::Setup(const QString& prompt, const QString& title, const QString& defaultText, int maxLength,
                           bool multiLine) {
    prompt_->setText(prompt);
    if (!title.isEmpty()) setWindowTitle(title);
    multiLine_ = multiLine;
    line_->setVisible(!multiLine);
    multi_->setVisible(multiLine);
    // The length limit applies only to the single-line editor, and zero or less leaves that
    // editor's limit as it is.
    if (maxLength > 0) line_->setMaxLength(maxLength);
    line_->setText(defaultText);
    line_->selectAll();
    // Both editors get the default text, and Text reads whichever one multiLine_ selects.
    multi_->setPlainText(defaultText);
    if (multiLine) resize(420, 260);
    (multiLine ? static_cast<QWidget*>(multi_) : line_)->setFocus();
}

QString FormInputBoxEx::Text() const { return multiLine_ ? multi_->toPlainText() : line_->text(); }

bool FormInputBoxEx::eventFilter(QObject* watched, QEvent* event) {
    // Enter answers OK; Shift+Enter starts a new line.
    if (watched == multi_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString InputBoxEx(QWidget* parent, const QString& prompt, const QString& title, const QString& defaultText,
                   bool multiLine, int maxLength, int left, int top) {
    FormInputBoxEx dialog(parent);
    dialog.Setup(prompt, title, defaultText, maxLength, multiLine);
    // The dialog moves only when both coordinates are zero or more; a negative one keeps Qt's
    // default placement.
    if (left >= 0 && top >= 0) dialog.move(left, top);
    // Cancelling returns the default text, so a caller cannot tell a cancel from accepting that
    // same text.
    return dialog.exec() == QDialog::Accepted ? dialog.Text() : defaultText;
}
