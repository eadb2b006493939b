#pragma once
#include <cstdint>
#include <string>

#include "platform/video/VideoCompression.h"

constexpr int32_t kMaxVideoLoops = 1000;

// Turns a replay into a video without a window and without waiting for the
// frame timer: the replay scene runs as in RECORD mode, with the same
// drawing, as fast as the machine allows.
struct VideoRenderRequest {
    std::string replay;
    std::string video; // ".mp4" or ".mkv" choose that container, else AVI
    VideoCompression compression;
    int32_t loops = 1; // playbacks in the video (1 … kMaxVideoLoops), each with its title and result
    // The settings that decide the drawing (DRAWMETHOD, VIEWTIME,
    // CHARACTER …); empty: the game's own hobunz.ini.
    std::string settings;
};

struct VideoRenderResult {
    int code = 0;          // kRendered or what went wrong
    int32_t frames = 0;    // frames written
    std::string message;   // for the user when the code is not kRendered
};

enum VideoRenderCode : int { kRendered = 0, kBadCommand = 1, kReplayUnplayable = 2, kVideoUnwritable = 3 };

// The game's pictures are read from the base folder; the user's settings
// are read from there too (or from the request's file) and never written.
// A container that cannot hold the codec is a bad command: no file is made.
VideoRenderResult RenderVideo(const VideoRenderRequest& request);

// Frames a video of the replay holds: each playback adds its title and
// result messages to the replay's own frames.
int32_t VideoFramesFor(int32_t replayFrames, int32_t loops);

// The command: REPLAY OUT [--codec ffv1|mjpeg|h264|raw] [--loops N]
// [--settings FILE]; the replay as given when it exists, else from the data
// folders, the video from the current folder. Without --codec the
// container's own default codec (DefaultCodecFor). Exit status: the
// VideoRenderCode.
int RunRenderVideo(int argc, const char* const* argv);
// The command's arguments read into the request; false on anything it does
// not know (an unknown option, a codec or loop count it does not take, other
// than two names).
bool ParseRenderVideoArguments(int argc, const char* const* argv, VideoRenderRequest& request);
