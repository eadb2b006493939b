#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The desktop's own dialogs, shown by zenity or else kdialog, whichever is
// on PATH; each runs as a separate program with an argument list. Every
// question answers nothing (or false) when the user cancels it, and at once
// when neither program is there.
class CDesktopDialog {
public:
    enum class Tool { None, Zenity, Kdialog };

    struct FileFilter {
        std::string description; // "All files"
        std::string pattern;     // "*.*"
    };
    struct Item {
        std::string id; // what the choice answers
        std::string label;
    };

    // Looks for the programs on PATH.
    CDesktopDialog();
    explicit CDesktopDialog(Tool tool) : tool_(tool) {}

    Tool GetTool() const { return tool_; }
    bool IsAvailable() const { return tool_ != Tool::None; }

    std::optional<std::string> ChooseFolder(const std::string& title) const;
    // The suggested name is where the dialog starts.
    std::optional<std::string> ChooseFileToSave(const std::string& title, const std::string& suggested,
                                                const FileFilter& filter) const;
    std::optional<std::string> ChooseFileToOpen(const std::string& title, const FileFilter& filter) const;
    bool AskYesNo(const std::string& title, const std::string& text) const;
    // One item of the list, the one with the selected id marked first.
    std::optional<std::string> ChooseItem(const std::string& title, const std::string& text,
                                          const std::vector<Item>& items, const std::string& selected) const;
    // A line of text, starting from the initial text.
    std::optional<std::string> AskText(const std::string& title, const std::string& label,
                                       const std::string& initial) const;

private:
    // The program's one answer line; nothing when cancelled or not one line.
    std::optional<std::string> Answer(const std::vector<std::string>& arguments) const;

    Tool tool_;
};
