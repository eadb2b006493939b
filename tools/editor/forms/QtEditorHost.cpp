/*
 * Implements the FormsHost questions with Qt message boxes and the editor's own dialogs, all
 * parented to parent_. The std::string entry points convert UTF-8 to QString and back, and
 * InputBox reuses the QString AskText as a single-line prompt. The message boxes and dialogs run
 * through exec() or the static QMessageBox calls, so their answer is known when the call returns.
 * StartProgram is the exception: it returns at once and leaves a later check of the started
 * process to the Qt event loop.
 */
#include "tools/editor/forms/QtEditorHost.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <fstream>

#include "tools/editor/forms/FormGraphic.h"
#include "tools/editor/forms/FormHit.h"
#include "tools/editor/forms/FormInputBoxEx.h"
#include "tools/editor/forms/FormLoad.h"
#include "tools/editor/forms/HitMenu.h"

std::string QtEditorHost::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return AskText(QString::fromStdString(prompt), QString::fromStdString(title), QString::fromStdString(defaultText), false)
        .toStdString();
}

bool QtEditorHost::AskOkCancel(const std::string& question) {
    // True only for Ok; Cancel, Escape or closing the box gives false.
    return QMessageBox::question(parent_, QString(), QString::fromStdString(question),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtEditorHost::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, QString(), QString::fromStdString(text), QMessageBox::Ok);
}

void QtEditorHost::CaptionChanged(const std::string& caption) {
    // Without a parent window the caption has nowhere to go and is dropped.
    if (parent_) parent_->setWindowTitle(QString::fromStdString(caption));
}

// The chip number is not used here. A popup asks the menu at the mouse position; otherwise the
// dialog starts from the current byte, and its Hit() is returned after it closes.
uint8_t QtEditorHost::ChooseHitByte(int, uint8_t hitByte, bool popup) {
    if (popup) return HitMenu::Choose(hitByte, QCursor::pos());
    FormHit dialog(parent_);
    dialog.SetHit(hitByte);
    dialog.exec();
    return dialog.Hit();
}

bool QtEditorHost::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& workingFolder, std::function<void()> endedAtOnce) {
    QStringList words;
    for (const std::string& argument : arguments) words << QString::fromStdString(argument);
    qint64 pid = 0;
    // Arguments go as separate words, so no shell splitting or quoting is involved; pid receives
    // the detached process's id for the later check.
    if (!QProcess::startDetached(QString::fromStdString(program), words, QString::fromStdString(workingFolder), &pid))
        return false;
    // The context stops the check when the windows are gone first.
    QObject* context = parent_ ? static_cast<QObject*>(parent_) : QCoreApplication::instance();
    // After kSettleMilliseconds (2000 ms) the process is checked once, and endedAtOnce runs only
    // if the process is already gone or a zombie by then. The callback is moved into the lambda so
    // it lives until the timer fires.
    QTimer::singleShot(kSettleMilliseconds, context, [pid, endedAtOnce = std::move(endedAtOnce)] {
        if (HasEnded(pid)) endedAtOnce();
    });
    return true;
}

bool QtEditorHost::HasEnded(qint64 pid) {
    // A detached program is not our child: read its state (a zombie has ended too).
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat file, or nothing readable in it, means there is no such process any more, so it
    // counts as ended.
    if (!std::getline(stat, line)) return true;
    // The state letter follows the closing parenthesis of the command name and one space.
    // Searching from the end keeps a name that itself holds ')' from misleading the search. A line
    // too short to hold the letter also counts as ended.
    const size_t name = line.rfind(')');
    return name == std::string::npos || name + 2 >= line.size() || line[name + 2] == 'Z' || line[name + 2] == 'X';
}

bool QtEditorHost::AskYesNo(const QString& question) {
    return QMessageBox::question(parent_, QString(), question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtEditorHost::AskChoice(const QString& question, const QString& first, const QString& second) {
    QMessageBox box(QMessageBox::Question, QString(), question, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(first, QMessageBox::AcceptRole);
    box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    // Only the first button answers true; the second button, Escape or closing the box gives
    // false.
    return box.clickedButton() == yes;
}

FormsHost::SaveAnswer QtEditorHost::AskSaveChanges() {
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("変更を保存しますか？"), QMessageBox::NoButton, parent_);
    QPushButton* save = box.addButton(QStringLiteral("保存する"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return SaveAnswer::kSave;
    // The Cancel button and any other way of closing the box both give kCancel.
    return box.clickedButton() == discard ? SaveAnswer::kDiscard : SaveAnswer::kCancel;
}

QString QtEditorHost::AskText(const QString& prompt, const QString& title, const QString& defaultText, bool multiLine) {
    return InputBoxEx(parent_, prompt, title, defaultText, multiLine);
}

QString QtEditorHost::ChooseImage(const QString& current) {
    FormGraphic dialog(parent_);
    dialog.SetResult(current);
    dialog.exec();
    return dialog.Result();
}

bool QtEditorHost::ChooseProject(EditorDocument& document) {
    FormLoad dialog(document, parent_);
    // True only when the load dialog was accepted.
    return dialog.exec() == QDialog::Accepted;
}
