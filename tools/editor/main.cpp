// The stage editor: builds stage collections and starts test plays of the game.
#include <QApplication>
#include <QSettings>

#include "common/ProgramPlace.h"
#include "tools/JapaneseQtTexts.h"
#include "tools/editor/document/EditorDocument.h"
#include "tools/editor/forms/MDIFormMain.h"
#include "tools/editor/forms/QtEditorHost.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The same files as the game, whatever folder the editor was started from.
    UseDataFoldersOfThisProgram();
    InstallJapaneseQtTexts(app);
    QtEditorHost host;
    MDIFormMain window(host, ProgramPlaceOfThisProcess().programFolder);
    window.show();
    // The project worked on last opens again at the next start.
    QSettings memory(QStringLiteral("hobunz"), QStringLiteral("hzsEdit"));
    window.StartUp(memory.value(QStringLiteral("lastProject")).toString());
    const int result = app.exec();
    memory.setValue(QStringLiteral("lastProject"), QString::fromStdString(window.Document().File().GetFileName()));
    return result;
}
