#pragma once
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// A stand-in for zenity or kdialog on PATH: each call is logged and given
// the next scripted answer (exit status and output line); when the answers
// run out it cancels. PATH is restored when it goes away.
class FakeDialog {
public:
    struct Answer {
        int status;
        std::string output;
    };

    // tool: "zenity" or "kdialog"; an empty tool leaves PATH without any dialog.
    FakeDialog(const std::string& tool, const std::vector<Answer>& answers);
    ~FakeDialog();
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;

    // The arguments of each call joined by spaces.
    std::vector<std::string> Calls() const;

private:
    TempDir bin_;
    std::string savedPath_;
};
