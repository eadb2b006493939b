#pragma once
#include <string>

#include "platform/video/VideoCompression.h"

// The file a video goes into, chosen by the name's extension: ".mp4" and
// ".mkv" those containers, every other name AVI.
enum class VideoContainer { Avi, Mp4, Matroska };

VideoContainer ContainerOf(const std::string& fileName);
// "avi", "mp4", "matroska": FFmpeg's name of the container.
const char* FormatNameOf(VideoContainer container);
// For messages: "AVI", "MP4", "Matroska (.mkv)".
const char* LabelOf(VideoContainer container);

// Whether the container can hold the codec's video. AVI holds them all; MP4
// has no place for FFV1 or raw pixels, Matroska none for raw pixels.
bool ContainerHolds(VideoContainer container, VideoCodec codec);
// The codec a video in that container gets when nobody chose one.
VideoCodec DefaultCodecFor(VideoContainer container);
// "MP4 files cannot hold ffv1 video; choose mjpeg or h264".
std::string UnheldCodecMessage(VideoContainer container, VideoCodec codec);
