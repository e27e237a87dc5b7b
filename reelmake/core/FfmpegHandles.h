/*
 * Gives FFmpeg's C objects a single owner each, through std::unique_ptr with a deleter that calls
 * the matching FFmpeg function. A handle can be moved but not copied, and it releases its object
 * on every way out of a scope, early returns included. std::unique_ptr skips the deleter for a
 * null pointer, so a failed allocation can be put in a handle and tested there.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace reelmake {

// Owners of FFmpeg's objects, each released with its own function.

struct CodecContextFree {
    // The FFmpeg functions that take an address also set the pointer there to null; here that is
    // only the parameter's own copy.
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using CodecContextHandle = std::unique_ptr<AVCodecContext, CodecContextFree>;

struct CodecParametersFree {
    void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
};
using CodecParametersHandle = std::unique_ptr<AVCodecParameters, CodecParametersFree>;

struct FrameFree {
    // Drops the frame's references to its buffers too, so a block taken from a pool goes back once
    // nobody else holds it.
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FrameHandle = std::unique_ptr<AVFrame, FrameFree>;

struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using PacketHandle = std::unique_ptr<AVPacket, PacketFree>;

struct ScalerFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using ScalerHandle = std::unique_ptr<SwsContext, ScalerFree>;

struct ResamplerFree {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
using ResamplerHandle = std::unique_ptr<SwrContext, ResamplerFree>;

struct AudioFifoFree {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};
using AudioFifoHandle = std::unique_ptr<AVAudioFifo, AudioFifoFree>;

struct BufferPoolFree {
    // Blocks still in use are freed when their last user lets go of them.
    void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
};
using BufferPoolHandle = std::unique_ptr<AVBufferPool, BufferPoolFree>;

// An output context only; its output, which the program opened, is closed by the program.
struct OutputFormatFree {
    void operator()(AVFormatContext* output) const { avformat_free_context(output); }
};
using OutputFormatHandle = std::unique_ptr<AVFormatContext, OutputFormatFree>;

// Input and output contexts share one C type, so only the choice of handle decides the release:
// this one also closes the file that avformat_open_input opened.
struct InputFormatClose {
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};
using InputFormatHandle = std::unique_ptr<AVFormatContext, InputFormatClose>;

} // namespace reelmake
