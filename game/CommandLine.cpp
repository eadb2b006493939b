/*
 * Turns the start command into a CommandLine, either from one text read by CLineScanner or from a
 * shell's argument list. Both paths use one table of command words and end in Started, which
 * appends the word's extension to the name and, for a test play, reads the stage and VISIBLEHIT.
 * The argument path falls back to scanning the joined arguments when the first is no command word;
 * the Windows path falls back to the word list when the scanned name came out empty.
 */
#include "game/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "common/LineScanner.h"
#include "data/DataFolders.h"
#include "data/Paths.h"

namespace {

// One command: the scene it starts, whether it records, and the extension put after its name.
struct CommandWord {
    std::string_view word;
    int32_t scene;
    bool record;
    const char* extension;
};

constexpr CommandWord kCommandWords[] = {
    {"TEST", kScenePlay, false, ".hzs"},
    {"REPLAY", kSceneReplay, false, ".hzr"},
    {"RECORD", kSceneReplay, true, ".hzr"},
};

// Only the argument side is uppercased; the table words are uppercase already, so "replay" matches
// REPLAY.
const CommandWord* FindCommandWord(std::string_view argument) {
    for (const CommandWord& command : kCommandWords) {
        if (argument.size() == command.word.size() &&
            std::equal(command.word.begin(), command.word.end(), argument.begin(),
                       [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); })) {
            return &command;
        }
    }
    return nullptr;
}

// A name typed with its quotes escaped, or passed on by a program that
// quotes it, keeps working.
std::string_view WithoutEnclosingQuotes(std::string_view name) {
    // A lone '"' is too short to count as a pair and stays as it is; quotes inside the name are
    // kept.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        return name.substr(1, name.size() - 2);
    }
    return name;
}

std::string JoinWithSpaces(int count, const char* const* arguments) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i != 0) {
            text += ' ';
        }
        // A null argument adds nothing but still gets its separating space.
        text += arguments[i] != nullptr ? arguments[i] : "";
    }
    return text;
}

// The command with its name; the scanner stands after the name, where a
// test play reads its stage number and the word VISIBLEHIT.
CommandLine Started(const CommandWord& command, std::string_view name, CLineScanner& scanner) {
    CommandLine result;
    result.initialScene = command.scene;
    result.record = command.record;
    result.fileName = std::string(name) + command.extension;
    result.extension = command.extension;
    if (command.scene == kScenePlay) {
        result.testPlay = true;
        // hasStage is true only when GetNum returns 0; otherwise the caller leaves the stage as it
        // was.
        result.hasStage = scanner.GetNum(result.stage) == 0;
        result.visibleHit = scanner.Match("VISIBLEHIT");
    }
    return result;
}

} // namespace

std::string FindCommandFile(const std::string& fileName, const std::string& extension) {
    if (const std::string found = FindGivenFile(fileName); !found.empty()) {
        return found;
    }
    // The name with the appended extension taken off: "000.hzr.hzr" with ".hzr" gives "000.hzr".
    const std::string typed = fileName.substr(0, fileName.size() - std::min(fileName.size(), extension.size()));
    // The typed name is retried only when what remains itself carries the extension (compared
    // without its dot), as in the tab-completed "000.hzr.hzr".
    if (extension.empty() || !fileName.ends_with(extension) || !SameName(ExtensionOf(typed), extension.substr(1))) {
        return fileName;
    }
    const std::string found = FindGivenFile(typed);
    return found.empty() ? fileName : found;
}

CommandLine ParseWindowsCommandLine(const std::string& text, const std::vector<std::string>& words) {
    CommandLine scanned = ParseCommandLine(text);
    // Equal means the scan left the name empty, or found no command word at all (both empty), and
    // the words are read as arguments instead.
    if (scanned.fileName != scanned.extension) {
        return scanned;
    }
    std::vector<const char*> arguments;
    for (const std::string& word : words) {
        arguments.push_back(word.c_str());
    }
    return ParseArguments(static_cast<int>(arguments.size()), arguments.data());
}

std::string_view CommandTextAfterProgramName(std::string_view commandLine) {
    size_t end = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        // An unclosed quote makes the whole text the program name, leaving nothing after it.
        end = commandLine.find('"', 1);
        end = end == std::string_view::npos ? commandLine.size() : end + 1;
    } else {
        // With no blank, find_first_of gives npos and min turns it into the text's end.
        end = std::min(commandLine.find_first_of(" \t"), commandLine.size());
    }
    // All blanks, or nothing after the name, gives an empty view.
    const size_t rest = commandLine.find_first_not_of(" \t", end);
    return rest == std::string_view::npos ? std::string_view() : commandLine.substr(rest);
}

CommandLine ParseCommandLine(const std::string& text) {
    CLineScanner scanner(text.c_str());
    for (const CommandWord& command : kCommandWords) {
        // Only the first word that matches counts; text with none gives the default CommandLine,
        // which starts the title.
        if (scanner.Match(command.word.data())) {
            std::string name;
            // The result of GetQuoted is not checked: an unquoted name leaves name empty, so
            // fileName ends up as the bare extension.
            scanner.GetQuoted(name);
            return Started(command, name, scanner);
        }
    }
    return {};
}

CommandLine ParseArguments(int count, const char* const* arguments) {
    // A command word needs a name argument after it; a lone "TEST" falls through to the text scan.
    const CommandWord* command = count >= 2 && arguments[0] != nullptr && arguments[1] != nullptr
                                     ? FindCommandWord(arguments[0])
                                     : nullptr;
    if (command == nullptr) {
        return ParseCommandLine(JoinWithSpaces(count, arguments));
    }
    // What follows the name is joined back into one text, so the scanner reads the stage and
    // VISIBLEHIT as it does in the text form.
    const std::string rest = JoinWithSpaces(count - 2, arguments + 2);
    CLineScanner scanner(rest.c_str());
    return Started(*command, WithoutEnclosingQuotes(arguments[1]), scanner);
}
