#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the collection needs from the windows: questions, messages and
// starting another program. Texts are UTF-8.
class IEditorHost {
public:
    virtual ~IEditorHost() = default;
    // The input dialog: the typed text after OK, else the default.
    virtual std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
    virtual bool AskOkCancel(const std::string& question) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void CaptionChanged(const std::string& caption) = 0;
    // The hit byte the user chose for a chip, from the popup menu or the dialog.
    virtual uint8_t ChooseHitByte(int chip, uint8_t hitByte, bool popup) = 0;
    // Starts a program with separate argument words, without waiting; false
    // when it cannot be started. endedAtOnce runs when the program has
    // ended a moment after its start.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingFolder, std::function<void()> endedAtOnce) = 0;
};
