#pragma once
#include <cstdint>
#include <string>

#include "platform/Surface.h"
#include "platform/video/VideoCompression.h"
#include "platform/video/VideoEncoder.h"

// Records the game picture, one frame per call, into a video file of
// 320 × 240 frames at 40 frames per second. A recorder whose file could not
// be made, or whose writing failed, is not recording and does nothing more;
// what it wrote up to then stays a readable video.
class CAviRecorder {
public:
    // What GetError tells besides CVideoEncoder's results.
    static constexpr int kCancelled = -1;
    static constexpr int kSameAsSource = -2; // the file is the one the video is made from
    static constexpr int kNotAVideo = -3;    // an existing file that is not a video

    // Asks for the file (default extension "avi") and the compressor on the
    // desktop dialogs, starting from the given choice, which then holds the
    // user's answer. A cancelled dialog records nothing and leaves no file.
    // The source (the replay shown) is never written over, nor is any file
    // but a video (CheckVideoTarget): such a choice records nothing.
    CAviRecorder(VideoCompression& choice, const std::string& source);
    // Records into the named file, asking nothing; the same refusals.
    CAviRecorder(const std::string& fileName, const VideoCompression& compression, const std::string& source = {});
    // Finishes the file.
    ~CAviRecorder() = default;
    CAviRecorder(const CAviRecorder&) = delete;
    CAviRecorder& operator=(const CAviRecorder&) = delete;

    bool IsRecording() const { return encoder_.IsOpen(); }
    // When recording, writes the picture as the next frame; a picture of
    // another size is cut or filled with black to 320 × 240.
    void AddFrame(const CSurface& picture);

    const std::string& GetFileName() const { return fileName_; }
    int32_t GetFrameCount() const { return encoder_.GetFrameCount(); }
    // 0, or what made the recorder stop or never start (CVideoEncoder's
    // results or the refusals above).
    int GetError() const { return error_; }
    // What went wrong, for the user: the file's name and the reason.
    std::string ErrorText() const;

private:
    void Start(const VideoCompression& compression, const std::string& source);
    const CSurface& Framed(const CSurface& picture);

    std::string fileName_;
    CVideoEncoder encoder_;
    CSurface frame_;
    int error_ = 0;
};
