#pragma once
#include <QString>

#include "tools/editor/model/EditorHost.h"

class QWidget;

// The questions the windows ask besides the collection's own. The editor
// answers them with dialogs; tests answer them directly.
class FormsHost : public IEditorHost {
public:
    enum class SaveAnswer { kSave, kDiscard, kCancel };

    virtual bool AskYesNo(const QString& question) = 0;
    // A question whose two buttons say what they do: true for the first.
    virtual bool AskChoice(const QString& question, const QString& first, const QString& second) = 0;
    virtual SaveAnswer AskSaveChanges() = 0;
    // The input dialog with every option (see InputBoxEx).
    virtual QString AskText(const QString& prompt, const QString& title, const QString& defaultText, bool multiLine) = 0;
    // The image chooser: the chosen file name, or current when cancelled.
    virtual QString ChooseImage(const QString& current) = 0;
    // Opens a project through the open dialog; false when cancelled.
    virtual bool ChooseProject(class EditorDocument& document) = 0;
    // Where dialogs are centred.
    void SetDialogParent(QWidget* parent) { parent_ = parent; }

protected:
    QWidget* parent_ = nullptr;
};
