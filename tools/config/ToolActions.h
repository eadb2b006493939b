#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>

// What the frames ask of the window: questions, messages and starting the
// game. Tests answer the questions themselves.
class ToolActions {
public:
    virtual ~ToolActions() = default;
    virtual QMessageBox::StandardButton Ask(const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;
    virtual void Tell(const QString& text) = 0;
    // Starts the game beside the tool, in the data folder, with these
    // arguments; false (after telling the user) when it cannot be started.
    virtual bool StartGame(const QStringList& arguments) = 0;
};
