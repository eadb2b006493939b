#pragma once
#include <string>

#include "platform/DesktopDialog.h"

// Asks the user for a file to write or to read on the desktop's file
// dialog. Without one, Save takes the first free numbered name
// ("000.<extension>" …) in the base folder and says so on stderr, so that
// saving works on a machine without a desktop; Open cannot ask and cancels.
class CFileChooser {
public:
    static constexpr int kConfirmed = 0;
    static constexpr int kCancelled = 1;

    CFileChooser() = default;
    explicit CFileChooser(const CDesktopDialog& dialog) : dialog_(dialog) {}

    void SetFilter(const std::string& description, const std::string& pattern) { filter_ = {description, pattern}; }
    // Added to a chosen name that has no extension.
    void SetDefaultExtension(const std::string& extension) { extension_ = extension; }

    // An existing file is only taken when the user agrees to replace it.
    int Save(std::string& name) const;
    // Only an existing file is taken.
    int Open(std::string& name) const;

private:
    std::string WithDefaultExtension(const std::string& name) const;

    CDesktopDialog dialog_;
    CDesktopDialog::FileFilter filter_{"All files", "*.*"};
    std::string extension_ = "txt";
};
