/*
 * Builds argument lists for zenity or kdialog and runs them through RunProgram. The tool is picked
 * once at construction, with zenity preferred, and each chooser hands its list to Answer, which
 * reduces the output to one line or nothing. The yes/no question skips Answer and reads only the
 * exit status. With no tool, every call returns before any program runs.
 */
#include "platform/DesktopDialog.h"

#include "platform/ProgramRunner.h"

namespace {

using Arguments = std::vector<std::string>;

// Checked in order, so zenity wins when both programs are on PATH.
CDesktopDialog::Tool FindTool()
{
    if (IsProgramOnPath("zenity"))
        return CDesktopDialog::Tool::Zenity;
    if (IsProgramOnPath("kdialog"))
        return CDesktopDialog::Tool::Kdialog;
    return CDesktopDialog::Tool::None;
}

// Zenity takes description and pattern in one option, joined by " | ".
std::string ZenityFilter(const CDesktopDialog::FileFilter& filter)
{
    return "--file-filter=" + filter.description + " | " + filter.pattern;
}

// kdialog's filter puts the pattern first, then a bar and the description.
std::string KdialogFilter(const CDesktopDialog::FileFilter& filter)
{
    return filter.pattern + "|" + filter.description;
}

} // namespace

CDesktopDialog::CDesktopDialog() : tool_(FindTool()) {}

// A failed or cancelled run, an empty answer or a multi-line answer all give nothing. One trailing
// newline is dropped first, so "a.txt\n" gives "a.txt" but "a\nb\n" gives nothing.
std::optional<std::string> CDesktopDialog::Answer(const Arguments& arguments) const
{
    if (tool_ == Tool::None)
        return std::nullopt;
    std::string output;
    if (RunProgram(arguments, &output) != RunResult::Succeeded)
        return std::nullopt;
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    if (output.empty() || output.find('\n') != std::string::npos)
        return std::nullopt;
    return output;
}

std::optional<std::string> CDesktopDialog::ChooseFolder(const std::string& title) const
{
    // Any tool other than zenity takes the kdialog list; with no tool, Answer returns nothing
    // without running it.
    if (tool_ == Tool::Zenity)
        return Answer({"zenity", "--file-selection", "--directory", "--title=" + title});
    return Answer({"kdialog", "--title", title, "--getexistingdirectory", "."});
}

std::optional<std::string> CDesktopDialog::ChooseFileToSave(const std::string& title, const std::string& suggested,
                                                            const FileFilter& filter) const
{
    if (tool_ == Tool::Zenity)
        return Answer({"zenity", "--file-selection", "--save", "--title=" + title, "--filename=" + suggested,
                       ZenityFilter(filter)});
    return Answer({"kdialog", "--title", title, "--getsavefilename", suggested, KdialogFilter(filter)});
}

std::optional<std::string> CDesktopDialog::ChooseFileToOpen(const std::string& title, const FileFilter& filter) const
{
    if (tool_ == Tool::Zenity)
        return Answer({"zenity", "--file-selection", "--title=" + title, ZenityFilter(filter)});
    return Answer({"kdialog", "--title", title, "--getopenfilename", ".", KdialogFilter(filter)});
}

bool CDesktopDialog::AskYesNo(const std::string& title, const std::string& text) const
{
    if (tool_ == Tool::None)
        return false;
    // A question answers by its exit status alone.
    const Arguments arguments = tool_ == Tool::Zenity
                                    ? Arguments{"zenity", "--question", "--no-markup", "--title=" + title,
                                                "--text=" + text}
                                    : Arguments{"kdialog", "--title", title, "--yesno", text};
    // The captured output is never read; a successful run alone means yes.
    std::string output;
    return RunProgram(arguments, &output) == RunResult::Succeeded;
}

std::optional<std::string> CDesktopDialog::ChooseItem(const std::string& title, const std::string& text,
                                                      const std::vector<Item>& items,
                                                      const std::string& selected) const
{
    Arguments arguments;
    if (tool_ == Tool::Zenity) {
        // There are three columns: radio state, a hidden id and the label. Printing column 2 makes
        // the answer the chosen item's id rather than its label.
        arguments = {"zenity", "--list", "--radiolist", "--title=" + title, "--text=" + text, "--column=",
                     "--column=id", "--column=" + title, "--hide-column=2", "--print-column=2"};
        for (const Item& item : items)
            arguments.insert(arguments.end(), {item.id == selected ? "TRUE" : "FALSE", item.id, item.label});
    } else {
        arguments = {"kdialog", "--title", title, "--radiolist", text};
        for (const Item& item : items)
            arguments.insert(arguments.end(), {item.id, item.label, item.id == selected ? "on" : "off"});
    }
    return Answer(arguments);
}

std::optional<std::string> CDesktopDialog::AskText(const std::string& title, const std::string& label,
                                                   const std::string& initial) const
{
    if (tool_ == Tool::Zenity)
        return Answer({"zenity", "--entry", "--title=" + title, "--text=" + label, "--entry-text=" + initial});
    return Answer({"kdialog", "--title", title, "--inputbox", label, initial});
}
