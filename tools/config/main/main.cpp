#include <QApplication>

#include "tools/config/FormMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The settings, the music list and the replays lie beside the program.
    FormMain form(QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
