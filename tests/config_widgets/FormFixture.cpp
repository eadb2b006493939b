#include "tests/config_widgets/FormFixture.h"

#include <QTest>

std::string FormTest::StandInArguments()
{
    const std::string path = dir.File("args.txt");
    for (int waited = 0; waited < 5000 && !std::filesystem::exists(path); waited += 20)
        QTest::qWait(20);
    return std::filesystem::exists(path) ? ReadText("args.txt") : std::string();
}
