#pragma once
#include <string>

struct FolderPromptTexts {
    std::string caption;      // of the message box
    std::string message;      // may hold line breaks
    std::string chooserTitle; // of the folder chooser
};

enum class FolderChoice { Chosen, Cancelled };

// Asks with an OK/Cancel message box and, on OK, lets the user pick a
// folder. Cancelled when the user declines either, or when no message box
// or chooser can be shown.
FolderChoice PromptForFolder(const FolderPromptTexts& texts, std::string* folder);

// The folder chooser alone: the desktop dialog (zenity, else kdialog).
FolderChoice ChooseFolder(const std::string& title, std::string* folder);
