/*
 * Sets up a recording either from the desktop dialogs or from a given name, then either refuses
 * the target or opens the encoder, keeping the outcome in error_. Frames are written one at a
 * time. The first failed write closes the encoder, and since IsRecording follows the encoder being
 * open, later frames are ignored. Pictures of another size are first copied onto a reused frame of
 * the encoder's size.
 */
#include "platform/video/AviRecorder.h"

#include "platform/FileChooser.h"
#include "platform/video/CompressorChooser.h"
#include "platform/video/VideoTarget.h"

CAviRecorder::CAviRecorder(VideoCompression& choice, const std::string& source)
{
    const CDesktopDialog dialog;
    CFileChooser chooser(dialog);
    chooser.SetDefaultExtension("avi");
    // The container is judged from the chosen name, so the compressor dialog offers only the
    // codecs that extension holds; a nonzero result from it counts as a cancel.
    if (chooser.Save(fileName_) != CFileChooser::kConfirmed ||
        ChooseCompressor(dialog, choice, ContainerOf(fileName_)) != 0) {
        error_ = kCancelled;
        return;
    }
    Start(choice, source);
}

CAviRecorder::CAviRecorder(const std::string& fileName, const VideoCompression& compression,
                           const std::string& source)
    : fileName_(fileName)
{
    Start(compression, source);
}

void CAviRecorder::Start(const VideoCompression& compression, const std::string& source)
{
    // A refused target leaves the encoder unopened, so nothing is recorded.
    switch (CheckVideoTarget(fileName_, source)) {
    case VideoTarget::kSameAsSource:
        error_ = kSameAsSource;
        return;
    case VideoTarget::kNotAVideo:
        error_ = kNotAVideo;
        return;
    case VideoTarget::kFree:
        error_ = encoder_.Open(fileName_, compression);
        return;
    }
}

std::string CAviRecorder::ErrorText() const
{
    switch (error_) {
    case CVideoEncoder::kNoCodec:
        return "this FFmpeg has no encoder for the codec";
    case CVideoEncoder::kNotBuilt:
        return "video recording is not available in this build";
    case CVideoEncoder::kCodecFailed:
        return "the encoder refused its settings";
    case CVideoEncoder::kWriteFailed:
        return fileName_ + ": writing the video failed (is the disk full?); a file of that name stays as it was";
    case kSameAsSource:
        return fileName_ + ": that is the replay itself; give the video another name";
    case kNotAVideo:
        return fileName_ + ": a file of that name exists and is not a video; it is left as it is";
    // Every other value, the encoder's remaining open failures among them, gets this text.
    default:
        return fileName_ + ": the video file cannot be created there";
    }
}

void CAviRecorder::AddFrame(const CSurface& picture)
{
    if (!IsRecording())
        return;
    const CSurface& frame = Framed(picture);
    const uint32_t* pixels = frame.Pixels();
    if (pixels == nullptr)
        return;
    int width = 0;
    int height = 0;
    frame.GetSize(&width, &height);
    error_ = encoder_.Write(pixels, width);
    if (error_ != CVideoEncoder::kDone)
        encoder_.Close();
}

const CSurface& CAviRecorder::Framed(const CSurface& picture)
{
    int width = 0;
    int height = 0;
    picture.GetSize(&width, &height);
    if (width == CVideoEncoder::kWidth && height == CVideoEncoder::kHeight)
        return picture;
    // frame_ is made on the first picture of another size and then reused; clearing it leaves
    // blank whatever a smaller picture does not cover.
    if (frame_.Pixels() == nullptr)
        frame_.CreateSurface(CVideoEncoder::kWidth, CVideoEncoder::kHeight);
    frame_.Clear();
    frame_.BlitOpaque(&picture, 0, 0);
    return frame_;
}
