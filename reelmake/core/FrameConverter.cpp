#include "core/FrameConverter.h"

#include "core/FrameFormat.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <algorithm>

namespace reelmake {

namespace {

// A frame of `format` and size laid out by FFmpeg, every byte zero, lines padded included.
FrameHandle frameOf(AVPixelFormat format, int width, int height) {
    FrameHandle frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = format;
    frame->width = width;
    frame->height = height;
    // FFmpeg keeps every plane of a picture in its one block.
    if (av_frame_get_buffer(frame.get(), 0) < 0 || frame->buf[1])
        return nullptr;
    std::fill_n(frame->buf[0]->data, frame->buf[0]->size, std::uint8_t{0});
    return frame;
}

} // namespace

bool PicturePool::open(AVPixelFormat format, int width, int height) {
    pictureLayout = frameOf(format, width, height);
    if (!pictureLayout)
        return false;
    pool.reset(av_buffer_pool_init(pictureLayout->buf[0]->size, nullptr));
    return pool != nullptr;
}

FrameHandle PicturePool::take() const {
    FrameHandle picture(av_frame_alloc());
    AVBufferRef* block = picture ? av_buffer_pool_get(pool.get()) : nullptr;
    if (!block)
        return nullptr;
    // The picture owns the block and lays its planes out over it as the layout does.
    picture->buf[0] = block;
    picture->format = pictureLayout->format;
    picture->width = pictureLayout->width;
    picture->height = pictureLayout->height;
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS && pictureLayout->data[plane]; ++plane) {
        picture->data[plane] =
            block->data + (pictureLayout->data[plane] - pictureLayout->buf[0]->data);
        picture->linesize[plane] = pictureLayout->linesize[plane];
    }
    return picture;
}

bool FrameConverter::open(AVPixelFormat source, const Target& wanted) {
    target = wanted;
    const AVFrame& picture = target.pictures->layout();
    const int width = target.frameWidth;
    const int height = target.frameHeight;
    const AVPixelFormat converted =
        target.palette ? AV_PIX_FMT_BGR0 : static_cast<AVPixelFormat>(picture.format);
    if (width > picture.width || height > picture.height)
        return false;
    // Colour planes of half size are filtered down as FFmpeg's own tools do, so that a
    // movie is the one its command would make. A run converts on threads of its own, a
    // frame on each, which costs less than slicing every frame over threads of FFmpeg's.
    scaler.reset(sws_alloc_context());
    if (!scaler)
        return false;
    SwsContext* conversion = scaler.get();
    av_opt_set_int(conversion, "srcw", width, 0);
    av_opt_set_int(conversion, "srch", height, 0);
    av_opt_set_int(conversion, "src_format", source, 0);
    av_opt_set_int(conversion, "dstw", width, 0);
    av_opt_set_int(conversion, "dsth", height, 0);
    av_opt_set_int(conversion, "dst_format", converted, 0);
    av_opt_set_int(conversion, "sws_flags", SWS_BICUBIC, 0);
    av_opt_set_int(conversion, "src_range", 1, 0); // bitmaps use every value
    av_opt_set_int(conversion, "dst_range", target.fullRange ? 1 : 0, 0);
    av_opt_set_int(conversion, "threads", 1, 0);
    if (sws_init_context(conversion, nullptr, nullptr) < 0)
        return false;
    if (target.palette) {
        fullColour = frameOf(AV_PIX_FMT_BGR0, width, height);
        if (!fullColour)
            return false;
    }
    // Each frame's bits are copied into these lines for the conversion. Their padding
    // stays zero, so that what is read past the end of a line is the same for every run.
    sourceFrame = frameOf(source, width, height);
    return sourceFrame != nullptr;
}

FrameHandle FrameConverter::convert(const FrameHeader& header, const std::uint8_t* bits) {
    FrameHandle picture = target.pictures->take();
    if (!picture)
        return nullptr;
    // The conversion reads a little past the end of a line, which past the last line of
    // the bits would be memory not theirs: they go into padded lines first. Bottom-up
    // bits are read from their last row upwards.
    const auto rowBytes = static_cast<int>(rowBytesOf(header));
    const std::uint8_t* firstRow =
        isBottomUp(header) ? bits + static_cast<std::size_t>(rowBytes) * (heightOf(header) - 1)
                           : bits;
    const Palette palette = paletteOf(header);
    const std::uint8_t* lines[4] = {firstRow,
                                    reinterpret_cast<const std::uint8_t*>(palette.data())};
    const int lineSizes[4] = {isBottomUp(header) ? -rowBytes : rowBytes};
    av_image_copy(sourceFrame->data, sourceFrame->linesize, lines, lineSizes,
                  static_cast<AVPixelFormat>(sourceFrame->format), sourceFrame->width,
                  sourceFrame->height);
    AVFrame& converted = target.palette ? *fullColour : *picture;
    const bool padded =
        picture->width > sourceFrame->width || picture->height > sourceFrame->height;
    const std::ptrdiff_t pictureLineSizes[4] = {picture->linesize[0], picture->linesize[1],
                                                picture->linesize[2], picture->linesize[3]};
    if (padded && av_image_fill_black(picture->data, pictureLineSizes,
                                      static_cast<AVPixelFormat>(picture->format),
                                      target.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG,
                                      picture->width, picture->height) < 0)
        return nullptr;
    if (sws_scale(scaler.get(), sourceFrame->data, sourceFrame->linesize, 0, sourceFrame->height,
                  converted.data, converted.linesize) != sourceFrame->height)
        return nullptr;
    if (target.palette)
        target.palette->map(converted, *picture);
    return picture;
}

} // namespace reelmake
