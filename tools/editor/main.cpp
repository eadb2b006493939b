// The stage editor: builds stage collections and starts test plays of the game.
#include <QApplication>
#include <QDir>

#include "tools/editor/forms/MDIFormMain.h"
#include "tools/editor/forms/QtEditorHost.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtEditorHost host;
    EditorFolders folders{QCoreApplication::applicationDirPath().toStdString() + "/", QDir::currentPath().toStdString() + "/"};
    MDIFormMain window(host, folders);
    window.show();
    return app.exec();
}
