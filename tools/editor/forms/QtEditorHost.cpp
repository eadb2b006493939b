#include "tools/editor/forms/QtEditorHost.h"

#include <QCursor>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>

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
    return QMessageBox::question(parent_, QString(), QString::fromStdString(question),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtEditorHost::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, QString(), QString::fromStdString(text), QMessageBox::Ok);
}

void QtEditorHost::CaptionChanged(const std::string& caption) {
    if (parent_) parent_->setWindowTitle(QString::fromStdString(caption));
}

uint8_t QtEditorHost::ChooseHitByte(int, uint8_t hitByte, bool popup) {
    if (popup) return HitMenu::Choose(hitByte, QCursor::pos());
    FormHit dialog(parent_);
    dialog.SetHit(hitByte);
    dialog.exec();
    return dialog.Hit();
}

bool QtEditorHost::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& workingFolder) {
    QStringList words;
    for (const std::string& argument : arguments) words << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), words, QString::fromStdString(workingFolder));
}

bool QtEditorHost::AskYesNo(const QString& question) {
    return QMessageBox::question(parent_, QString(), question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

FormsHost::SaveAnswer QtEditorHost::AskSaveChanges() {
    switch (QMessageBox::question(parent_, QString(), QStringLiteral("変更を保存しますか？"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return SaveAnswer::kSave;
    case QMessageBox::No: return SaveAnswer::kDiscard;
    default: return SaveAnswer::kCancel;
    }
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
    return dialog.exec() == QDialog::Accepted;
}
