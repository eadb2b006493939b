#include "platform/video/AviRecorder.h"

#include "platform/FileChooser.h"
#include "platform/video/CompressorChooser.h"

namespace {

constexpr int kCancelled = -1;

} // namespace

CAviRecorder::CAviRecorder(VideoCompression& choice)
{
    const CDesktopDialog dialog;
    CFileChooser chooser(dialog);
    chooser.SetDefaultExtension("avi");
    if (chooser.Save(fileName_) != CFileChooser::kConfirmed || ChooseCompressor(dialog, choice) != 0) {
        error_ = kCancelled;
        return;
    }
    Start(choice);
}

CAviRecorder::CAviRecorder(const std::string& fileName, const VideoCompression& compression) : fileName_(fileName)
{
    Start(compression);
}

void CAviRecorder::Start(const VideoCompression& compression)
{
    error_ = encoder_.Open(fileName_, compression);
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
    if (frame_.Pixels() == nullptr)
        frame_.CreateSurface(CVideoEncoder::kWidth, CVideoEncoder::kHeight);
    frame_.Clear();
    frame_.BlitOpaque(&picture, 0, 0);
    return frame_;
}
