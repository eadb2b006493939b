/*
 * Shows one line per header entry of the collection and edits an entry on double click. Lines are
 * rebuilt from the document whenever its header changes or the whole collection is replaced, so a
 * list row is always the index of its key in GetHeaderList. EditEntry asks through the host with
 * the entry's byte limit and stores the answer through the document.
 */
#include "tools/editor/forms/FormStageInfo.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/FormsHost.h"
#include "tools/editor/forms/StoredTextPrompt.h"

FormStageInfo::FormStageInfo(EditorDocument& document, FormsHost& host, QWidget* parent)
    : QWidget(parent), document_(document), host_(host) {
    setWindowTitle(QStringLiteral("ステージ情報"));
    list_ = new QListWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { EditEntry(list_->row(item)); });
    connect(&document, &EditorDocument::headerChanged, this, &FormStageInfo::RewriteLines);
    connect(&document, &EditorDocument::collectionReplaced, this, &FormStageInfo::RewriteLines);
    RewriteLines();
    resize(420, 180);
}

void FormStageInfo::RewriteLines() {
    list_->clear();
    const clsStageFile& file = document_.File();
    for (const std::string& key : file.GetHeaderList())
        list_->addItem(QString::fromStdString(file.GetInfoName(key) + " > " + file.GetInfo(key)));
}

QString FormStageInfo::Prompt(const clsStageFile& file, const std::string& key) {
    std::string prompt = file.GetInfoName(key) + "を入力してください。\n" + file.GetInfoDescription(key);
    if (file.InfoHasRange(key))
        prompt += "\n(" + std::to_string(file.GetInfoMin(key)) + "～" + std::to_string(file.GetInfoMax(key)) + ")";
    return QString::fromStdString(prompt);
}

void FormStageInfo::EditEntry(int row) {
    // The keys are fetched again so the row is matched against the current header list; a row
    // outside it does nothing.
    const std::vector<std::string> keys = document_.File().GetHeaderList();
    if (row < 0 || row >= static_cast<int>(keys.size())) return;
    const std::string& key = keys[row];
    AskStoredText(host_, Prompt(document_.File(), key), QString(), QString::fromStdString(document_.File().GetInfo(key)),
                  false, document_.File().InfoMaxBytes(key),
                  [this, &key](const QString& answer) { return document_.SetInfo(key, answer.toStdString()); });
    // The lines are rebuilt so the list shows what is stored now.
    RewriteLines();
}

void FormStageInfo::closeEvent(QCloseEvent* event) {
    emit closed();
    QWidget::closeEvent(event);
}
