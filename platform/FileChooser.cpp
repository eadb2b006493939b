/*
 * Gets a file name to save or open through the desktop dialog. When no dialog is available, Save
 * falls back to the first free numbered name.
 */
#include "platform/FileChooser.h"

#include <cstdio>
#include <filesystem>

#include "common/NumberedFile.h"
#include "data/Paths.h"

namespace {

constexpr int kNumberedNames = 1000;
constexpr const char* kSaveTitle = "名前を付けて保存";

bool IsThere(const std::string& name)
{
    std::error_code error;
    // The error_code overload reports a failed check as absent instead of throwing, so no
    // overwrite question is asked in that case.
    return std::filesystem::exists(name, error);
}

} // namespace

std::string CFileChooser::WithDefaultExtension(const std::string& name) const
{
    // With extension "txt", "notes" becomes "notes.txt"; "notes.csv" is left as it is, and so is
    // any name when the extension is empty.
    if (extension_.empty() || !ExtensionOf(name).empty())
        return name;
    return name + "." + extension_;
}

// The first free numbered name is also where the dialog starts.
int CFileChooser::Save(std::string& name) const
{
    std::string numbered;
    // Looked up even when a dialog exists, where it only supplies the starting name; without a
    // free name the dialog starts in the base folder.
    const bool haveNumbered = FindNumberedFile(numbered, extension_, kNumberedNames, false);
    if (!dialog_.IsAvailable()) {
        if (!haveNumbered)
            return kCancelled;
        std::fprintf(stderr, "hobunz: no file dialog on this desktop; saving as %s\n", numbered.c_str());
        name = numbered;
        return kConfirmed;
    }
    const std::optional<std::string> chosen =
        dialog_.ChooseFileToSave(kSaveTitle, haveNumbered ? numbered : GetBaseFolder(), filter_);
    if (!chosen)
        return kCancelled;
    // The extension is added before the existence check, so the file checked is the file returned.
    const std::string file = WithDefaultExtension(*chosen);
    if (IsThere(file) && !dialog_.AskYesNo(kSaveTitle, file + " は既に存在します。\n上書きしますか?"))
        return kCancelled;
    name = file;
    return kConfirmed;
}

int CFileChooser::Open(std::string& name) const
{
    const std::optional<std::string> chosen = dialog_.ChooseFileToOpen("開く", filter_);
    if (!chosen)
        return kCancelled;
    const std::string file = WithDefaultExtension(*chosen);
    if (!Exists(file))
        return kCancelled;
    name = file;
    return kConfirmed;
}
