/*
 * Declares the stage list window, which changes the document's stage order and reports open, test
 * play and close through its signals.
 */
#pragma once
#include <QWidget>

class EditorDocument;
class FormsHost;
class QListWidget;
class QPushButton;
class clsStage;

// The stage list: one line per stage and the buttons that edit the list.
class FormStageList : public QWidget {
    Q_OBJECT
public:
    FormStageList(EditorDocument& document, FormsHost& host, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QPushButton* Button(const QString& caption) const;
    void RewriteLines();

signals:
    void editRequested(clsStage* stage);
    void testPlayRequested(clsStage* stage);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Edit();
    void MoveUp();
    void MoveDown();
    void Add();
    void Remove();

    EditorDocument& document_;
    FormsHost& host_;
    QListWidget* list_;
    QList<QPushButton*> buttons_;
    // Set by a double click on the list's viewport; the next left release clears it and opens the
    // current stage.
    bool openArmed_ = false;
};
