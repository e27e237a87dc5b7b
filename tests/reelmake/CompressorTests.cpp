#include "core/CompressionPreview.h"
#include "core/Compressor.h"
#include "core/FrameFormat.h"
#include "core/FrameReaders.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace reelmake {
namespace {

// The header of a bottom-up frame of `width` x `height` 24-bit pixels.
FrameHeader headerOf(int width, int height) {
    FrameHeader header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    return header;
}

CompressorSettings settingsOf(const char* code) {
    CompressorSettings settings;
    settings.code = code;
    return settings;
}

TEST(Compressor, ConvertsIntoPicturesLaidOutAsFfmpegLaysOutItsOwn) {
    av_log_set_level(AV_LOG_QUIET);
    struct Case {
        const char* code;
        int width;
        int height;
    };
    for (const Case& c : {Case{"mjpeg", 8, 8}, Case{"mjpeg", 33, 17}, Case{"ffv1", 10, 6}}) {
        const FrameHeader header = headerOf(c.width, c.height);
        Compressor compressor;
        ASSERT_TRUE(compressor.open(settingsOf(c.code), header, 15)) << c.code;
        const FrameBits bits(rowBytesOf(header) * static_cast<std::size_t>(c.height), 0x80);
        const FrameHandle picture = compressor.newConverter()->convert(header, bits.data());
        ASSERT_NE(picture, nullptr) << c.code;
        FrameHandle own(av_frame_alloc());
        own->format = compressor.context().pix_fmt;
        own->width = c.width;
        own->height = c.height;
        ASSERT_GE(av_frame_get_buffer(own.get(), 0), 0);
        for (int plane = 0; plane < AV_NUM_DATA_POINTERS; ++plane)
            EXPECT_EQ(picture->linesize[plane], own->linesize[plane])
                << c.code << " " << c.width << "x" << c.height << " plane " << plane;
    }
}

// The conversion reads a little past the end of a line whose width does not fill its
// vector registers; past the frame's last line that would be memory of someone else's.
// The preview goes through the same check as the reader and the writer: bits short of the
// picture their header describes are refused by every compressor before anything reads
// them (under the sanitizers, a read past them would show), whatever handed them over.
TEST(Compressor, PreviewRefusesBitsShortOfThePicture) {
    struct Case {
        const char* name;
        FrameHeader header;
        std::size_t bytes;
    };
    for (const Case& frame :
         {Case{"2000 x 2000 in 4 bytes", headerOf(2000, 2000), 4},
          Case{"width 1001 without row padding", headerOf(1001, 3), 3003 * 3}}) {
        const FrameBits bits(frame.bytes, 0x40);
        for (const CompressorInfo& compressor : availableCompressors())
            EXPECT_FALSE(
                previewCompression(settingsOf(compressor.code.c_str()), frame.header, bits, 15))
                << frame.name << " with " << compressor.code;
    }
}

TEST(Compressor, ReadsNothingPastTheFramesBits) {
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    av_log_set_level(AV_LOG_QUIET);
    const FrameHeader header = headerOf(33, 17);
    const std::size_t bitsBytes = rowBytesOf(header) * 17;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t mapped = (bitsBytes + page - 1) / page * page + page;
    void* memory =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* guard = static_cast<std::uint8_t*>(memory) + mapped - page;
    ASSERT_EQ(::mprotect(guard, page, PROT_NONE), 0);
    // The bits end where the page that cannot be read begins.
    std::uint8_t* bits = guard - bitsBytes;
    std::fill(bits, guard, std::uint8_t{0x40});
    for (const char* code : {"mjpeg", "ffv1"}) {
        EXPECT_EXIT(
            {
                Compressor compressor;
                const bool converted = compressor.open(settingsOf(code), header, 15) &&
                                       compressor.newConverter()->convert(header, bits) != nullptr;
                std::_Exit(converted ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << code;
    }
    ::munmap(memory, mapped);
}

} // namespace
} // namespace reelmake
