#include "core/Compressor.h"

#include "core/FrameFormat.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>

namespace reelmake {

namespace {

// An encoder offered to the user, and how frames reach it.
struct Candidate {
    const char* encoder;
    const char* name;
    AVPixelFormat pixelFormat;      // what the frames are converted to...
    AVPixelFormat pixelFormatAlpha; // ...when they are 32-bit frames
    int sizeMultiple;               // width and height must be multiples of it
    // The encoder reads keyint_min as the number of delta frames between key frames,
    // not as the distance from one key frame to the next.
    bool countsDeltaFrames = false;
    // Offered for AVI movies; the others make movies to share.
    bool forAvi = true;
};

// Lossless encoders keep every pixel: FFV1 and HuffYUV take 24-bit colour, and 32-bit
// frames with their fourth byte. The others are lossy whatever the frame.
constexpr Candidate Candidates[] = {
    {"mjpeg", "Motion JPEG", AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUVJ420P, 1},
    {"ffv1", "FFV1 (lossless)", AV_PIX_FMT_BGR0, AV_PIX_FMT_BGRA, 1},
    {"huffyuv", "HuffYUV (lossless)", AV_PIX_FMT_RGB24, AV_PIX_FMT_BGRA, 1},
    {"msvideo1", "Microsoft Video 1", AV_PIX_FMT_RGB555LE, AV_PIX_FMT_RGB555LE, 4, true},
    {"cinepak", "Cinepak", AV_PIX_FMT_RGB24, AV_PIX_FMT_RGB24, 4},
    {"mpeg4", "MPEG-4 Part 2", AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV420P, 2},
    {"libx264", "H.264", AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV420P, 2},
    {"gif", "GIF", AV_PIX_FMT_PAL8, AV_PIX_FMT_PAL8, 1, false, false},
    {"libwebp_anim", "WebP", AV_PIX_FMT_RGB32, AV_PIX_FMT_RGB32, 1, false, false},
};

const Candidate* candidateOf(const std::string& code) {
    for (const Candidate& candidate : Candidates)
        if (code == candidate.encoder)
            return &candidate;
    return nullptr;
}

// A key rate of 0 asks for no key frames but the first; FFmpeg takes 0 as "all".
constexpr int LongestKeyFrameInterval = 100000;
constexpr int WorstQuantiser = 31;
constexpr int MaxQuality = 10000;
// The quality of movies to share: H.264 at rate factor 11, MPEG-4 at quantiser 7, high
// enough that the edges of pixel art stay sharp.
constexpr int SharpQuality = 8000;
// Lossy WebP pictures, when they are the smaller, at the quality of libwebp's scale that
// keeps edges sharp.
constexpr float LossyWebPQuality = 90;

int roundedUp(int size, int multiple) {
    return (size + multiple - 1) / multiple * multiple;
}

void applyRateControl(AVCodecContext& context, const CompressorSettings& settings,
                      int& frameQuality) {
    if (settings.quality >= 0) {
        const int quality = std::min(settings.quality, MaxQuality);
        if (std::string(context.codec->name) == "libx264") {
            // The H.264 encoder takes its quality as a rate factor, 0 best to 51 worst.
            av_opt_set_int(context.priv_data, "crf", 51 - quality * 51 / MaxQuality, 0);
            return;
        }
        const int quantiser = 1 + (MaxQuality - quality) * (WorstQuantiser - 1) / MaxQuality;
        context.flags |= AV_CODEC_FLAG_QSCALE;
        context.global_quality = frameQuality = quantiser * FF_QP2LAMBDA;
    } else if (settings.dataRate > 0) {
        context.bit_rate = static_cast<std::int64_t>(settings.dataRate) * 1024 * 8;
    }
}

} // namespace

std::vector<CompressorInfo> availableCompressors() {
    std::vector<CompressorInfo> offered{{UncompressedCode, "Full Frames (Uncompressed)"}};
    for (const Candidate& candidate : Candidates)
        if (candidate.forAvi && avcodec_find_encoder_by_name(candidate.encoder))
            offered.push_back({candidate.encoder, candidate.name});
    return offered;
}

std::optional<CompressorSettings> sharedMovieCompressor(MovieContainer container,
                                                        unsigned keyFrameRate, int quality) {
    std::vector<const char*> encoders;
    switch (container) {
    case MovieContainer::Mp4:
        encoders = {"libx264", "mpeg4"};
        break;
    case MovieContainer::Gif:
        encoders = {"gif"};
        break;
    case MovieContainer::WebP:
        encoders = {"libwebp_anim"};
        break;
    case MovieContainer::Avi:
        break;
    }
    for (const char* encoder : encoders)
        if (avcodec_find_encoder_by_name(encoder))
            return CompressorSettings{encoder, keyFrameRate, quality < 0 ? SharpQuality : quality,
                                      0};
    return std::nullopt;
}

bool Compressor::open(const CompressorSettings& settings, const FrameHeader& reference,
                      unsigned frameRate, const EncoderOptions& options) {
    const Candidate* candidate = candidateOf(settings.code);
    const AVCodec* codec = candidate ? avcodec_find_encoder_by_name(candidate->encoder) : nullptr;
    const std::optional<AVPixelFormat> source = pixelFormatOf(reference);
    const int frameWidth = widthOf(reference);
    const int frameHeight = heightOf(reference);
    const int multiple = candidate ? candidate->sizeMultiple : 1;
    const int width = options.padSize ? roundedUp(frameWidth, multiple) : frameWidth;
    const int height = options.padSize ? roundedUp(frameHeight, multiple) : frameHeight;
    // Frames of fewer than 8 bits would need expanding first; they are stored uncompressed.
    if (!codec || !source || reference.bmiHeader.biBitCount < 8 || width == 0 || height == 0 ||
        width % multiple != 0 || height % multiple != 0 ||
        (candidate->pixelFormat == AV_PIX_FMT_PAL8 && !options.palette))
        return false;

    encoder.reset(avcodec_alloc_context3(codec));
    if (!encoder)
        return false;
    const bool hasFourthByte = reference.bmiHeader.biBitCount == 32;
    AVCodecContext& context = *encoder;
    context.width = width;
    context.height = height;
    context.pix_fmt = hasFourthByte ? candidate->pixelFormatAlpha : candidate->pixelFormat;
    context.time_base = AVRational{1, static_cast<int>(frameRate)};
    context.framerate = AVRational{static_cast<int>(frameRate), 1};
    keyInterval = settings.keyFrameRate == 0 ? LongestKeyFrameInterval
                                             : static_cast<int>(settings.keyFrameRate);
    context.gop_size = keyInterval; // some encoders read one of the two, some the other
    context.keyint_min = candidate->countsDeltaFrames ? keyInterval - 1 : keyInterval;
    context.max_b_frames = 0; // an AVI sample is one frame, in order
    context.thread_count = 0; // as many as the machine has; packets may then come a few
                              // frames late, with their own timestamps, and finish() drains
    const bool fullRange = context.pix_fmt == AV_PIX_FMT_YUVJ420P;
    context.color_range = fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_UNSPECIFIED;
    if (options.globalHeader)
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const std::string encoderName = codec->name;
    if (encoderName == "libx264")
        av_opt_set(context.priv_data, "tune", "zerolatency", 0);
    if (encoderName == "libwebp_anim") {
        av_opt_set_int(context.priv_data, "lossless", options.lossless ? 1 : 0, 0);
        // libwebp's own scale of quality, which for lossless pictures is the effort spent.
        if (!options.lossless)
            context.global_quality = static_cast<int>(LossyWebPQuality * FF_QP2LAMBDA);
    } else if (encoderName != "gif") { // GIF pictures are always whole
        applyRateControl(context, settings, frameQuality);
    }
    if (avcodec_open2(&context, codec, nullptr) < 0)
        return false;

    sourceFormat = *source;
    palette = options.palette;
    conversion = {&pictures, fullRange, frameWidth, frameHeight, palette.get()};
    if (!pictures.open(context.pix_fmt, width, height) || !converter.open(sourceFormat, conversion))
        return false;
    packet.reset(av_packet_alloc());
    return packet != nullptr;
}

std::unique_ptr<FrameConverter> Compressor::newConverter() const {
    auto another = std::make_unique<FrameConverter>();
    return another->open(sourceFormat, conversion) ? std::move(another) : nullptr;
}

bool Compressor::encode(AVFrame& picture, std::int64_t position, const PacketSink& sink) {
    picture.pts = position;
    picture.quality = frameQuality; // the encoders read the quality of each frame
    // Not every encoder keeps to its key-frame interval by itself; asking for each key
    // frame is understood by all.
    picture.pict_type = position % keyInterval == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    return avcodec_send_frame(encoder.get(), &picture) >= 0 &&
           drainPackets(*encoder, *packet, sink);
}

bool Compressor::compress(const FrameHeader& header, const std::uint8_t* bits,
                          std::int64_t position, const PacketSink& sink) {
    const FrameHandle picture = converter.convert(header, bits);
    return picture && encode(*picture, position, sink);
}

bool Compressor::finish(const PacketSink& sink) {
    return avcodec_send_frame(encoder.get(), nullptr) >= 0 && drainPackets(*encoder, *packet, sink);
}

} // namespace reelmake
