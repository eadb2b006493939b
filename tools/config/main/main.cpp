#include <QApplication>

#include "common/ProgramPlace.h"
#include "tools/JapaneseQtTexts.h"
#include "tools/config/FormMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallJapaneseQtTexts(app);
    // The same settings, music list and replays as the game, from any
    // working folder.
    UseDataFoldersOfThisProgram();
    FormMain form(QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
