#pragma once
#include "tools/editor/forms/FormsHost.h"

// Answers every question with the editor's own dialogs.
class QtEditorHost : public FormsHost {
public:
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    bool AskOkCancel(const std::string& question) override;
    void ShowMessage(const std::string& text) override;
    void CaptionChanged(const std::string& caption) override;
    uint8_t ChooseHitByte(int chip, uint8_t hitByte, bool popup) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder, std::function<void()> endedAtOnce) override;

    bool AskYesNo(const QString& question) override;
    bool AskChoice(const QString& question, const QString& first, const QString& second) override;
    SaveAnswer AskSaveChanges() override;
    QString AskText(const QString& prompt, const QString& title, const QString& defaultText, bool multiLine) override;
    QString ChooseImage(const QString& current) override;
    bool ChooseProject(EditorDocument& document) override;

    // How long a started program must last not to count as ended at once.
    static constexpr int kSettleMilliseconds = 2000;
    // True when the process of that id is gone or a zombie.
    static bool HasEnded(qint64 pid);
};
