/*
 * Pulls stereo frames from an IFrameSource in blocks of kInputFrames and feeds them to
 * libsamplerate until enough output is made or the source's end is flushed; a partly used block
 * carries over to the next call.
 */
#include "sound/Resampler.h"

#include <samplerate.h>

CResampler::CResampler() {
    int error = 0;
    // A failed src_new leaves state_ null, and Produce then makes nothing.
    state_ = src_new(SRC_SINC_MEDIUM_QUALITY, 2, &error);
}

CResampler::~CResampler() {
    if (state_ != nullptr) {
        src_delete(state_);
    }
}

void CResampler::Reset() {
    if (state_ != nullptr) {
        src_reset(state_);
    }
    inputFrames_ = 0;
    inputUsed_ = 0;
    ended_ = false;
}

int CResampler::Produce(IFrameSource& source, double ratio, float* out, int frames) {
    int made = 0;
    while (made < frames && state_ != nullptr) {
        // Input is refilled only when the current block is used up; a 0 from the source marks the
        // end until the next Reset.
        if (inputUsed_ == inputFrames_ && !ended_) {
            inputFrames_ = source.ReadFrames(input_.data(), kInputFrames);
            inputUsed_ = 0;
            ended_ = inputFrames_ == 0;
        }
        SRC_DATA data{};
        data.data_in = input_.data() + 2 * inputUsed_;
        data.input_frames = inputFrames_ - inputUsed_;
        data.data_out = out + 2 * made;
        data.output_frames = frames - made;
        data.src_ratio = ratio;
        // With end_of_input set, libsamplerate flushes its filter tail, and once that yields no
        // frames Produce returns short.
        data.end_of_input = ended_ ? 1 : 0;
        if (src_process(state_, &data) != 0) {
            break;
        }
        inputUsed_ += static_cast<int>(data.input_frames_used);
        made += static_cast<int>(data.output_frames_gen);
        if (ended_ && data.output_frames_gen == 0) {
            break;
        }
    }
    return made;
}
