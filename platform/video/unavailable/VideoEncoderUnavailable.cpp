#include "platform/video/VideoEncoder.h"

// A build without FFmpeg: every video is refused before a file is made.

CEncodeLane::~CEncodeLane() = default; // never made: nothing is opened

CVideoEncoder::CVideoEncoder(int lanes) : maxLanes_(lanes) {}

CVideoEncoder::~CVideoEncoder() = default;

int CVideoEncoder::Open(const std::string&, const VideoCompression&) { return kNotBuilt; }

int CVideoEncoder::Write(const uint32_t*, int) { return kNotBuilt; }

int CVideoEncoder::Close() { return kDone; }
