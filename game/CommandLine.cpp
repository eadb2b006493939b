#include "game/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "game/LineScanner.h"

namespace {

bool IsCommandWord(std::string_view argument) {
    static constexpr std::string_view kWords[] = {"TEST", "REPLAY", "RECORD", "VISIBLEHIT"};
    return std::any_of(std::begin(kWords), std::end(kWords), [argument](std::string_view word) {
        return argument.size() == word.size() &&
               std::equal(word.begin(), word.end(), argument.begin(),
                          [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    });
}

bool IsNumber(std::string_view argument) {
    if (!argument.empty() && argument.front() == '-') {
        argument.remove_prefix(1);
    }
    return !argument.empty() &&
           std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(std::string_view argument) {
    std::string text = "\"";
    std::copy_if(argument.begin(), argument.end(), std::back_inserter(text), [](char c) { return c != '"'; });
    return text + '"';
}

} // namespace

std::string JoinArguments(int count, const char* const* arguments) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        if (!text.empty()) {
            text += ' ';
        }
        if (IsCommandWord(argument) || IsNumber(argument)) {
            text += argument;
        } else {
            text += Quoted(argument);
        }
    }
    return text;
}

CommandLine ParseCommandLine(const std::string& text) {
    CommandLine command;
    CLineScanner scanner(text.c_str());
    const auto readName = [&](const char* extension) {
        scanner.GetQuoted(command.fileName);
        command.fileName += extension;
    };
    if (scanner.Match("TEST")) {
        command.initialScene = kScenePlay;
        command.testPlay = true;
        readName(".hzs");
        command.hasStage = scanner.GetNum(command.stage) == 0;
        command.visibleHit = scanner.Match("VISIBLEHIT");
    } else if (scanner.Match("REPLAY")) {
        command.initialScene = kSceneReplay;
        readName(".hzr");
    } else if (scanner.Match("RECORD")) {
        command.initialScene = kSceneReplay;
        command.record = true;
        readName(".hzr");
    }
    return command;
}
