#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The general input dialog: a prompt, OK and cancel, and a one-line or a
// multi-line text box.
class FormInputBoxEx : public QDialog {
    Q_OBJECT
public:
    explicit FormInputBoxEx(QWidget* parent = nullptr);

    void Setup(const QString& prompt, const QString& title, const QString& defaultText, int maxLength, bool multiLine);
    QString Text() const;
    QLineEdit* LineBox() const { return line_; }
    QPlainTextEdit* MultiLineBox() const { return multi_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* prompt_;
    QLineEdit* line_;
    QPlainTextEdit* multi_;
    bool multiLine_ = false;
};

// Shows the dialog modally: the typed text after OK, else the default.
QString InputBoxEx(QWidget* parent, const QString& prompt, const QString& title = QString(),
                   const QString& defaultText = QString(), bool multiLine = false, int maxLength = 0,
                   int left = -1, int top = -1);
