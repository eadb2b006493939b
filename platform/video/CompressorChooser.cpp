/*
 * Runs the compressor dialogs: a list of the codecs the container holds, then one number prompt
 * for each setting the chosen codec has, in the order quality, data rate, key-frame interval.
 * Cancelling any dialog returns 1 and leaves the caller's choice untouched, because the answers
 * build up in a local copy. Limited brings that copy into range only at the end.
 */
#include "platform/video/CompressorChooser.h"

#include <charconv>
#include <vector>

namespace {

constexpr const char* kTitle = "ビデオの圧縮";

// A number the user typed; the offered value when the text is not one.
std::optional<int32_t> AskNumber(const CDesktopDialog& dialog, const char* label, int32_t offered)
{
    const std::optional<std::string> text = dialog.AskText(kTitle, label, std::to_string(offered));
    if (!text)
        return std::nullopt;
    int32_t value = offered;
    // The whole text must be a number: "12x", an empty answer or a value too large for int32_t all
    // give back the offered value.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : offered;
}

std::optional<VideoCodec> AskCodec(const CDesktopDialog& dialog, VideoCodec current, VideoContainer container)
{
    int count = 0;
    const CodecTraits* codecs = AllCodecs(&count);
    std::vector<CDesktopDialog::Item> items;
    for (int i = 0; i < count; ++i) {
        if (ContainerHolds(container, codecs[i].codec))
            items.push_back({codecs[i].name, codecs[i].label});
    }
    const std::optional<std::string> chosen =
        dialog.ChooseItem(kTitle, "圧縮プログラムを選んでください", items, TraitsOf(current).name);
    // A name not in the codec table is treated as a cancel.
    return chosen ? CodecNamed(*chosen) : std::nullopt;
}

} // namespace

int ChooseCompressor(const CDesktopDialog& dialog, VideoCompression& choice, VideoContainer container)
{
    // For example, an FFV1 choice for an .mp4 file starts from H.264's defaults: quality 65 and a
    // key frame every 40 frames.
    const VideoCompression offered =
        ContainerHolds(container, choice.codec) ? choice : DefaultCompression(DefaultCodecFor(container));
    if (!dialog.IsAvailable()) {
        choice = offered;
        return 0;
    }
    const std::optional<VideoCodec> codec = AskCodec(dialog, offered.codec, container);
    if (!codec || !ContainerHolds(container, *codec))
        return 1;
    // The last settings of the same codec are offered again.
    VideoCompression answer = *codec == offered.codec ? offered : DefaultCompression(*codec);
    const CodecTraits& traits = TraitsOf(*codec);
    // Each entry points into answer, so the loop below writes each reply straight into its
    // setting.
    const struct {
        bool offered;
        const char* label;
        int32_t* value;
    } fields[] = {
        {traits.hasQuality, "品質（0〜100）", &answer.quality},
        {traits.hasDataRate, "データレート（KB/秒、0 で品質に従う）", &answer.dataRate},
        {traits.hasKeyFrames, "キーフレームの間隔（フレーム数、0 で既定）", &answer.keyFrameEvery},
    };
    for (const auto& field : fields) {
        if (!field.offered)
            continue;
        const std::optional<int32_t> value = AskNumber(dialog, field.label, *field.value);
        if (!value)
            return 1;
        *field.value = *value;
    }
    choice = Limited(answer);
    return 0;
}
