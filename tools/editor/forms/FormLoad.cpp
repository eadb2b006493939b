/*
 * Lists the project files of the data folders and opens the chosen one in the document. The
 * constructor fills the list once, appending each file's base name to names_ in the same loop that
 * adds its display line, so a list row is also an index into names_. CollectionName reads the
 * file's header and chunk stream directly to show the stored collection title beside each name.
 */
#include "tools/editor/forms/FormLoad.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/ChunkFile.h"
#include "data/TextCodec.h"
#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/DialogButtons.h"
#include "tools/editor/model/ChunkIndex.h"
#include "tools/editor/model/DataFileList.h"

FormLoad::FormLoad(EditorDocument& document, QWidget* parent) : QDialog(parent), document_(document) {
    setWindowTitle(QStringLiteral("ステージを開く"));
    list_ = new QListWidget(this);
    // The user's projects and the shipped ones they do not hide.
    for (const ListedFile& file : ListTopLevelDataFiles({"*.hzd"})) {
        const QFileInfo info(QString::fromStdString(file.name));
        names_ << info.completeBaseName();
        // The display line is the base name and the collection title, which is empty when
        // CollectionName rejects the file.
        list_->addItem(info.completeBaseName() + " - " + CollectionName(QString::fromStdString(file.path)));
    }
    connect(list_, &QListWidget::itemDoubleClicked, this, &FormLoad::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(MakeOkCancelRow(this, QStringLiteral("キャンセル")));
    resize(380, 320);
}

QString FormLoad::CollectionName(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Any failure from here on returns an empty name: a short file, a wrong magic, or a header
    // whose two size copies differ.
    const QByteArray header = file.read(ChunkFile::kHeaderSize);
    if (header.size() < static_cast<int>(ChunkFile::kHeaderSize) || !header.startsWith(QByteArray(ChunkFile::kMagic, 8)))
        return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(header.constData());
    const uint32_t size = ReadLe32(bytes + 8);
    // The size at offset 8 must equal its copy at offset 12 and fit in what follows the header, so
    // a damaged header never drives a read past the end of the file.
    if (size != ReadLe32(bytes + 12) || size > file.size() - header.size()) return {};
    const QByteArray stream = file.read(size);
    const ChunkIndex chunks(reinterpret_cast<const uint8_t*>(stream.constData()), static_cast<uint32_t>(stream.size()));
    // The title chunk is stored as CP932 and is converted to UTF-8 before it becomes a QString.
    return QString::fromStdString(Cp932ToUtf8(chunks.Find(MakeChunkKey("TITL")).Text()));
}

void FormLoad::accept() {
    // The list marks a current line on focus without selecting it: only a selection opens.
    if (list_->selectedItems().isEmpty()) return;
    const int row = list_->row(list_->selectedItems().first());
    // Opening goes by name, not path: names_[row] is the base name recorded for this row.
    document_.Open(names_[row].toStdString());
    QDialog::accept();
}
