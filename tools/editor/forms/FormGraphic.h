#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QScrollArea;

// The image chooser: the data folders' pictures with a preview. The chosen
// name is read back from the very file the list showed.
class FormGraphic : public QDialog {
    Q_OBJECT
public:
    explicit FormGraphic(QWidget* parent = nullptr);

    void SetResult(const QString& name) { result_ = name; }
    QString Result() const { return result_; }
    QListWidget* FileList() const { return files_; }

public slots:
    void accept() override;

private:
    void ShowPreview();

    QListWidget* files_;
    QScrollArea* frame_;
    QLabel* preview_;
    QStringList paths_;
    QString result_;
};
