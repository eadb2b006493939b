#pragma once
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "tests/config/ReadText.h"
#include "tests/support/DataFoldersScope.h"
#include "tests/support/TempDir.h"
#include "tools/config/FormMain.h"

// The window over a game folder of the test's own, with the questions
// answered and the messages kept by the test.
class TestForm : public FormMain {
public:
    using FormMain::FormMain;

    QMessageBox::StandardButton Ask(const QString& title, const QString& text,
                                    QMessageBox::StandardButtons) override
    {
        asked << title + "|" + text;
        return answer;
    }
    void Tell(const QString& text) override { told << text; }

    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QStringList asked;
    QStringList told;
};

// The folder is the tool's program folder and its (portable) data folder.
struct FormTest : testing::Test {
    TempDir dir;
    DataFoldersScope folders{{AsDataFolder(dir.Path().string()), ""}};
    std::unique_ptr<TestForm> form;

    QString Folder() const { return QString::fromStdString(dir.Path().string()); }
    // Opens the window on the folder, after writing the settings file when given.
    TestForm& Open(const std::string& ini = {})
    {
        if (!ini.empty())
            dir.Write("hobunz.ini", ini);
        form = std::make_unique<TestForm>(Folder());
        form->show();
        return *form;
    }
    std::string ReadText(const std::string& name) const { return ::ReadText(dir.File(name)); }
    // A program beside the tool that writes the arguments it gets, one a
    // line, and the folder it was started in (cwd.txt).
    void PlaceStandInGame()
    {
        dir.Write(FormMain::kGameProgram, "#!/bin/sh\npwd > \"$(dirname \"$0\")/cwd.txt\"\n"
                                          "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                                          "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        std::filesystem::permissions(dir.File(FormMain::kGameProgram), std::filesystem::perms::owner_all);
    }
    // What the stand-in received, waiting for it to run; empty after a timeout.
    std::string StandInArguments();
};
