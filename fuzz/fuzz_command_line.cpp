// Reads the input as the game's command line: once as one text, and once as
// the arguments a shell hands over (split at zero bytes). Only a test play
// starts in the play scene, and no command leaves the title with a name.
// The arguments are read as those of --render-video too, and the input as
// the whole command line Windows hands over, the program's name first.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/CommandLine.h"
#include "game/VideoRender.h"

namespace {

void CheckStarted(const CommandLine& command)
{
    if (command.initialScene == kSceneTitle) {
        if (command.testPlay || command.record || !command.fileName.empty())
            std::abort();
        return;
    }
    if (command.testPlay != (command.initialScene == kScenePlay))
        std::abort();
}

// What the video command takes: a known loop count and the codec's own
// settings.
void CheckRenderVideo(const std::vector<const char*>& arguments)
{
    VideoRenderRequest request;
    if (!ParseRenderVideoArguments(static_cast<int>(arguments.size()), arguments.data(), request))
        return;
    if (request.loops < 1 || request.loops > kMaxVideoLoops ||
        request.compression != DefaultCompression(request.compression.codec))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckStarted(ParseCommandLine(text.c_str()));

    std::vector<std::string> words{""};
    for (const char c : text) {
        if (c == '\0')
            words.emplace_back();
        else
            words.back() += c;
    }
    std::vector<const char*> arguments;
    for (const std::string& word : words)
        arguments.push_back(word.c_str());
    CheckStarted(ParseArguments(static_cast<int>(arguments.size()), arguments.data()));
    CheckRenderVideo(arguments);

    const std::string_view rest = CommandTextAfterProgramName(text);
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        std::abort();
    CheckStarted(ParseWindowsCommandLine(std::string(rest), words));
    return 0;
}
