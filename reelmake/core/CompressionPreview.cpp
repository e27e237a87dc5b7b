/*
 * Compresses one frame and decodes it again, to show how it will look in the movie and how many
 * bytes it takes. The decoder is built from the opened compressor's context and is fed straight
 * from the compressor's packet sink; the decoded frame is then converted to a QImage. Uncompressed
 * frames bypass both codecs. A step that fails ends the preview without a result.
 */
#include "core/CompressionPreview.h"

#include "core/FrameFormat.h"
#include "core/FrameImage.h"

#include <algorithm>

namespace reelmake {

namespace {

// A decoder for what `encoder` writes, with the encoder's own set-up (its extradata).
CodecContextHandle decoderFor(const AVCodecContext& encoder) {
    const AVCodec* codec = avcodec_find_decoder(encoder.codec_id);
    AVCodecParameters* parameters = avcodec_parameters_alloc();
    CodecContextHandle decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    const bool ready = decoder && parameters &&
                       avcodec_parameters_from_context(parameters, &encoder) >= 0 &&
                       avcodec_parameters_to_context(decoder.get(), parameters) >= 0 &&
                       avcodec_open2(decoder.get(), codec, nullptr) >= 0;
    // The parameters are a plain pointer, so this call must be reached whether or not the set-up
    // worked; that is why the steps above are joined into one condition instead of returning
    // early.
    avcodec_parameters_free(&parameters);
    return ready ? std::move(decoder) : nullptr;
}

// The decoded picture as 0xffRRGGBB pixels, which on this byte order are FFmpeg's BGRA.
QImage imageOf(const AVFrame& decoded) {
    QImage image(decoded.width, decoded.height, QImage::Format_RGB32);
    ScalerHandle scaler(sws_getContext(
        decoded.width, decoded.height, static_cast<AVPixelFormat>(decoded.format), decoded.width,
        decoded.height, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (image.isNull() || !scaler)
        return {};
    // BGRA is a single packed plane, so only the first pointer and stride are used. The size stays
    // the same; only the pixel format changes.
    std::uint8_t* target[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int targetStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler.get(), decoded.data, decoded.linesize, 0, decoded.height, target,
              targetStride);
    return image;
}

} // namespace

std::optional<CompressionPreview> previewCompression(const CompressorSettings& settings,
                                                     const FrameHeader& header,
                                                     const FrameBits& bits, unsigned frameRate) {
    // The compressor is given only a pointer to the bits, not their size, so a frame with fewer
    // bits than its header calls for has to be turned away here.
    if (!holdsWholePicture(header, bits.size()))
        return std::nullopt;
    if (settings.code == UncompressedCode) {
        QImage picture = frameImage(header, bits);
        if (picture.isNull())
            return std::nullopt;
        return CompressionPreview{std::move(picture),
                                  static_cast<std::size_t>(pictureBytesOf(header))};
    }
    Compressor compressor;
    // A frame rate of 0 would give the encoder a time base of 1/0, so it is raised to 1.
    if (!compressor.open(settings, header, std::max(frameRate, 1u)))
        return std::nullopt;
    CodecContextHandle decoder = decoderFor(compressor.context());
    if (!decoder)
        return std::nullopt;
    std::size_t compressedBytes = 0;
    // The packet may arrive during compress or only during finish, so both use this sink and the
    // size is summed over them.
    const auto decode = [&](AVPacket& packet) {
        compressedBytes += static_cast<std::size_t>(packet.size);
        return avcodec_send_packet(decoder.get(), &packet) >= 0;
    };
    // Position 0 makes the frame a key frame, which decodes without any other. The null packet
    // tells the decoder that no more follows, so that it releases a picture it would otherwise
    // hold back.
    if (!compressor.compress(header, bits.data(), 0, decode) || !compressor.finish(decode) ||
        avcodec_send_packet(decoder.get(), nullptr) < 0)
        return std::nullopt;
    FrameHandle decoded(av_frame_alloc());
    if (!decoded || avcodec_receive_frame(decoder.get(), decoded.get()) < 0)
        return std::nullopt;
    QImage picture = imageOf(*decoded);
    if (picture.isNull())
        return std::nullopt;
    return CompressionPreview{std::move(picture), compressedBytes};
}

} // namespace reelmake
