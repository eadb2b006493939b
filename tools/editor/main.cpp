// The stage editor: builds stage collections and starts test plays of the game.
#include <QApplication>

#include "common/ProgramPlace.h"
#include "tools/editor/forms/MDIFormMain.h"
#include "tools/editor/forms/QtEditorHost.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The same files as the game, whatever folder the editor was started from.
    UseDataFoldersOfThisProgram();
    QtEditorHost host;
    MDIFormMain window(host, ProgramPlaceOfThisProcess().programFolder);
    window.show();
    return app.exec();
}
