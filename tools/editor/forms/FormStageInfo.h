#pragma once
#include <QWidget>

class EditorDocument;
class FormsHost;
class QListWidget;

// The stage information window: one line per header entry.
class FormStageInfo : public QWidget {
    Q_OBJECT
public:
    FormStageInfo(EditorDocument& document, FormsHost& host, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    void EditEntry(int row);
    // The prompt of the input dialog for a header entry.
    static QString Prompt(const class clsStageFile& file, const std::string& key);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RewriteLines();

    EditorDocument& document_;
    FormsHost& host_;
    QListWidget* list_;
};
