#include "core/MovieFile.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cstring>

namespace reelmake {

namespace {

// Stream names beyond this are cut, as players show them in a fixed field.
constexpr std::size_t MaxStreamName = 63;

// Makes `stream` carry audio of these parameters, stored as they are.
bool describeAudio(AVStream& stream, const AVCodecParameters& parameters, AVRational timeBase) {
    if (avcodec_parameters_copy(stream.codecpar, &parameters) < 0)
        return false;
    stream.codecpar->codec_tag = 0; // the muxer picks the tag of the codec for AVI
    stream.time_base = timeBase;
    return true;
}

// FFmpeg's name of the muxer that writes each kind of movie.
const char* muxerOf(MovieContainer container) {
    switch (container) {
    case MovieContainer::Mp4:
        return "mp4";
    case MovieContainer::Gif:
        return "gif";
    case MovieContainer::WebP:
        return "webp";
    case MovieContainer::Avi:
        break;
    }
    return "avi";
}

// Whether the muxer takes this audio: it writes the header of a file holding that audio
// alone into memory. A stream it refuses would fail the header of the whole movie, and a
// muxer cannot drop a stream once it has it.
bool canStore(const char* muxer, const AVCodecParameters& parameters, AVRational timeBase) {
    AVFormatContext* made = nullptr;
    if (avformat_alloc_output_context2(&made, nullptr, muxer, nullptr) < 0 || !made)
        return false;
    const OutputFormatHandle trial(made);
    AVStream* stream = avformat_new_stream(made, nullptr);
    if (!stream || !describeAudio(*stream, parameters, timeBase) ||
        avio_open_dyn_buf(&made->pb) < 0)
        return false;
    const bool stored = avformat_write_header(made, nullptr) >= 0;
    std::uint8_t* bytes = nullptr;
    avio_close_dyn_buf(made->pb, &bytes);
    av_free(bytes);
    made->pb = nullptr;
    return stored;
}

} // namespace

bool MovieFile::create(const std::string& path, MovieContainer kind) {
    container = kind;
    if (!file.create(path))
        return false;
    io = openDescriptorOutput(file.descriptor());
    AVFormatContext* made = nullptr;
    if (!io || avformat_alloc_output_context2(&made, nullptr, muxerOf(container), nullptr) < 0 ||
        !made)
        return false;
    output.reset(made);
    output->pb = io.get();
    output->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The MP4 muxer moves its index to the front by reading the file back by this name;
    // "file:" keeps any name a file name.
    output->url = av_strdup(("file:" + file.temporaryPath()).c_str());
    return output->url != nullptr;
}

bool MovieFile::needsGlobalHeader() const {
    return output && (output->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

bool MovieFile::addVideoStream(const VideoStreamFormat& format) {
    video = avformat_new_stream(output.get(), nullptr);
    if (!video)
        return false;
    frameTime = AVRational{1, static_cast<int>(format.frameRate)};
    if (format.encoder) {
        if (avcodec_parameters_from_context(video->codecpar, format.encoder) < 0)
            return false;
    } else {
        AVCodecParameters& raw = *video->codecpar;
        raw.codec_type = AVMEDIA_TYPE_VIDEO;
        raw.codec_id = AV_CODEC_ID_RAWVIDEO;
        raw.width = format.width;
        raw.height = format.height;
        raw.format = format.rawPixelFormat;
        raw.bits_per_coded_sample = format.rawBitsPerPixel;
        raw.codec_tag = 0; // what players read as "DIB ", uncompressed bitmaps
        rawBottomUp = format.rawBottomUp;
    }
    video->time_base = frameTime;
    video->avg_frame_rate = video->r_frame_rate = av_inv_q(frameTime);
    av_dict_set(&video->metadata, "title", format.name.substr(0, MaxStreamName).c_str(), 0);
    return true;
}

bool MovieFile::addAudioStream(const AVCodecParameters& parameters, AVRational timeBase) {
    if (!canStore(muxerOf(container), parameters, timeBase))
        return false;
    audio = avformat_new_stream(output.get(), nullptr);
    return audio && describeAudio(*audio, parameters, timeBase);
}

bool MovieFile::startWriting() {
    if (headerWritten)
        return !failed;
    headerWritten = true;
    AVDictionary* options = nullptr;
    // Bitmaps are stored bottom-up unless their header says otherwise; the muxer stores
    // raw frames top-down unless told.
    if (container == MovieContainer::Avi)
        av_dict_set(&options, "flipped_raw_rgb", rawBottomUp ? "1" : "0", 0);
    if (container == MovieContainer::Mp4)
        av_dict_set(&options, "movflags", "+faststart", 0);
    // The WebP muxer sets the loop count of the animation it is given; the GIF muxer
    // loops for ever unless told.
    if (container == MovieContainer::WebP)
        av_dict_set(&options, "loop", "0", 0);
    failed = avformat_write_header(output.get(), &options) < 0 || failed;
    av_dict_free(&options);
    return !failed;
}

bool MovieFile::write(AVPacket& packet, AVStream* stream, AVRational timeBase) {
    // Writing the header may change a stream's time base, so timestamps are converted after.
    if (!output || !stream || !startWriting())
        return false;
    av_packet_rescale_ts(&packet, timeBase, stream->time_base);
    packet.stream_index = stream->index;
    packet.pos = -1;
    if (av_write_frame(output.get(), &packet) < 0 || output->pb->error < 0)
        failed = true;
    return !failed;
}

bool MovieFile::writeVideoSample(const std::uint8_t* data, std::size_t size, std::int64_t position,
                                 bool isKeyFrame, const std::uint32_t* palette) {
    PacketHandle packet(av_packet_alloc());
    if (!packet || size > static_cast<std::size_t>(INT32_MAX))
        return false;
    // The sample is written before this returns, so it can point at the caller's bits.
    packet->data = const_cast<std::uint8_t*>(data);
    packet->size = static_cast<int>(size);
    packet->pts = packet->dts = position;
    packet->duration = 1;
    packet->flags = isKeyFrame ? AV_PKT_FLAG_KEY : 0;
    if (palette) {
        std::uint8_t* side =
            av_packet_new_side_data(packet.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
        if (!side)
            return false;
        std::memcpy(side, palette, AVPALETTE_SIZE);
    }
    return write(*packet, video, frameTime);
}

bool MovieFile::writeEncodedPacket(AVPacket& packet, AVRational timeBase) {
    return write(packet, video, timeBase);
}

bool MovieFile::copyAudioPacket(AVPacket& packet, AVRational timeBase) {
    return write(packet, audio, timeBase);
}

bool MovieFile::finish() {
    // After any failure the movie is given up whole, so a muxer that may not have set up
    // its streams is never asked for a trailer.
    if (!output || !startWriting() || av_write_trailer(output.get()) != 0 || io->error < 0)
        return false;
    output.reset();
    io.reset();
    return file.commit();
}

} // namespace reelmake
