/*
 * Turns a movie file into plain values that stay usable after FFmpeg's own objects are freed.
 * probeMovie first records what the header says of each stream and opens a decoder for the first
 * video stream. It then reads the packets once, counting them per stream and decoding that video
 * stream's packets into pictures, and at the end drains the decoder. Tests pick a stream with
 * streamOf and compare its counts, or compare the pictures byte by byte.
 */
#pragma once

// What FFmpeg's own demuxer and decoders find in a movie: the tests judge the movies the
// writer makes by reading them back as any player would.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <string>
#include <vector>

namespace reelmake::test {

struct ProbedStream {
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    std::string codec;
    // The container's codec tag with its first character in the lowest byte; 0 when the stream has
    // none.
    std::uint32_t tag = 0;
    AVRational frameRate{0, 1};
    int packets = 0;
    int keyPackets = 0;
    std::vector<bool> keyFlags; // of each packet, in order, as the movie's index marks them
    std::vector<std::int64_t> timestamps; // of the packets, in frames for video
    std::int64_t audioBytes = 0;
    int blockAlign = 0;
    int sampleRate = 0;
    double seconds = 0; // as the stream's header tells it
};

struct ProbedMovie {
    bool opened = false;
    double seconds = 0; // the longest stream
    std::vector<ProbedStream> streams;
    int width = 0;
    int height = 0;
    // Every video frame decoded, as rows of blue, green, red, alpha from the top row down.
    std::vector<std::vector<std::uint8_t>> pictures;

    // Answers the first stream of the type, or null when there is none. The pointer leads into
    // streams, so on a temporary movie it may be used only within the same expression.
    const ProbedStream* streamOf(AVMediaType type) const {
        for (const ProbedStream& stream : streams)
            if (stream.type == type)
                return &stream;
        return nullptr;
    }
};

// A file that cannot be opened gives a movie with opened false and no streams, so streamOf answers
// null for it.
inline ProbedMovie probeMovie(const std::string& path) {
    ProbedMovie movie;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0)
        return movie;
    movie.opened = avformat_find_stream_info(input, nullptr) >= 0;
    // The duration counts in units of 1/AV_TIME_BASE, which are microseconds: 600000 becomes 0.6
    // seconds.
    if (input->duration != AV_NOPTS_VALUE)
        movie.seconds = static_cast<double>(input->duration) / AV_TIME_BASE;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    int videoIndex = -1;
    for (unsigned index = 0; index < input->nb_streams; ++index) {
        const AVStream& stream = *input->streams[index];
        ProbedStream probed;
        probed.type = stream.codecpar->codec_type;
        probed.codec = avcodec_get_name(stream.codecpar->codec_id);
        probed.tag = stream.codecpar->codec_tag;
        probed.frameRate = stream.avg_frame_rate;
        probed.blockAlign = stream.codecpar->block_align;
        probed.sampleRate = stream.codecpar->sample_rate;
        if (stream.duration != AV_NOPTS_VALUE)
            probed.seconds = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
        movie.streams.push_back(probed);
        // Later video streams are still listed and counted, but their packets are not decoded.
        if (probed.type == AVMEDIA_TYPE_VIDEO && videoIndex < 0) {
            videoIndex = static_cast<int>(index);
            const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
            decoder = avcodec_alloc_context3(codec);
            avcodec_parameters_to_context(decoder, stream.codecpar);
            avcodec_open2(decoder, codec, nullptr);
            movie.width = stream.codecpar->width;
            movie.height = stream.codecpar->height;
        }
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto keepPictures = [&] {
        // One packet may yield no picture or several, so frames are taken until the decoder has
        // none ready.
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            // The scaler is kept from frame to frame and made anew only when the size or pixel
            // format changes.
            scaler = sws_getCachedContext(
                scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                frame->width, frame->height, AV_PIX_FMT_BGRA,
                SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
            // Rows lie without padding, four bytes a pixel, so a 6 x 5 picture is exactly 120
            // bytes and compares directly with a test picture.
            std::vector<std::uint8_t> picture(static_cast<std::size_t>(frame->width) *
                                              frame->height * 4);
            std::uint8_t* planes[4] = {picture.data(), nullptr, nullptr, nullptr};
            const int strides[4] = {frame->width * 4, 0, 0, 0};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
            movie.pictures.push_back(std::move(picture));
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        // Streams were added in the input's order, so the packet's stream index serves for this
        // vector too.
        ProbedStream& stream = movie.streams[static_cast<std::size_t>(packet->stream_index)];
        ++stream.packets;
        stream.keyPackets += (packet->flags & AV_PKT_FLAG_KEY) != 0;
        stream.keyFlags.push_back((packet->flags & AV_PKT_FLAG_KEY) != 0);
        // Rescaling to the inverse of the frame rate turns time into frame numbers: at 25 frames a
        // second, 80 ms becomes 2. The decoding time stands in where a packet carries no
        // presentation time.
        if (stream.type == AVMEDIA_TYPE_VIDEO)
            stream.timestamps.push_back(av_rescale_q(
                packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts,
                input->streams[packet->stream_index]->time_base, av_inv_q(stream.frameRate)));
        stream.audioBytes += stream.type == AVMEDIA_TYPE_AUDIO ? packet->size : 0;
        if (packet->stream_index == videoIndex && decoder &&
            avcodec_send_packet(decoder, packet) >= 0)
            keepPictures();
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the stream has ended, so it gives out the frames it
    // still holds back.
    if (decoder && avcodec_send_packet(decoder, nullptr) >= 0)
        keepPictures();
    // These calls accept null pointers, so a movie without video takes the same way out.
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return movie;
}

} // namespace reelmake::test
