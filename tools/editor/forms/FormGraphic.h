#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QScrollArea;

// The image chooser: the current folder's pictures with a preview.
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
    QString result_;
};
