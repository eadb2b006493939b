#pragma once
#include <QDialog>

class EditorDocument;
class QListWidget;

// The open dialog: the project files of the data folders with their collection names.
class FormLoad : public QDialog {
    Q_OBJECT
public:
    FormLoad(EditorDocument& document, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    // The collection name stored in a project file, empty when it has none.
    static QString CollectionName(const QString& path);

public slots:
    void accept() override;

private:
    EditorDocument& document_;
    QListWidget* list_;
    QStringList names_;
};
