/*
 * Maps a file name's extension to its container and says which codecs each container holds, for
 * the compressor chooser and for error messages. The message lists the held codecs in the codec
 * table's order.
 */
#include "platform/video/VideoContainer.h"

#include <vector>

#include "data/Paths.h"

VideoContainer ContainerOf(const std::string& fileName)
{
    std::string extension = ExtensionOf(fileName);
    // Lower-casing lets "clip.MP4" count as MP4; any other extension, or none, gives AVI.
    LowerCase(extension);
    if (extension == "mp4")
        return VideoContainer::Mp4;
    if (extension == "mkv")
        return VideoContainer::Matroska;
    return VideoContainer::Avi;
}

const char* FormatNameOf(VideoContainer container)
{
    switch (container) {
    case VideoContainer::Mp4:
        return "mp4";
    case VideoContainer::Matroska:
        return "matroska";
    default:
        return "avi";
    }
}

const char* LabelOf(VideoContainer container)
{
    switch (container) {
    case VideoContainer::Mp4:
        return "MP4";
    case VideoContainer::Matroska:
        return "Matroska (.mkv)";
    default:
        return "AVI";
    }
}

bool ContainerHolds(VideoContainer container, VideoCodec codec)
{
    switch (container) {
    case VideoContainer::Mp4:
        return codec == VideoCodec::H264 || codec == VideoCodec::Mjpeg;
    case VideoContainer::Matroska:
        return codec != VideoCodec::Raw;
    default:
        return true;
    }
}

VideoCodec DefaultCodecFor(VideoContainer container)
{
    return container == VideoContainer::Mp4 ? VideoCodec::H264 : VideoCodec::Ffv1;
}

std::string UnheldCodecMessage(VideoContainer container, VideoCodec codec)
{
    std::vector<std::string> held;
    int count = 0;
    const CodecTraits* codecs = AllCodecs(&count);
    for (int i = 0; i < count; ++i) {
        if (ContainerHolds(container, codecs[i].codec))
            held.push_back(codecs[i].name);
    }
    std::string choices;
    for (size_t i = 0; i < held.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == held.size() ? " or " : ", ") + held[i];
    return std::string(LabelOf(container)) + " files cannot hold " + TraitsOf(codec).name + " video; choose " +
           choices;
}
