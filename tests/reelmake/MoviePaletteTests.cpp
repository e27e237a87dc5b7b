#include "core/MoviePalette.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace reelmake {
namespace {

// A BGR0 picture one row high of the colours given.
FrameHandle pictureOf(const std::vector<Colour>& colours) {
    FrameHandle picture(av_frame_alloc());
    picture->format = AV_PIX_FMT_BGR0;
    picture->width = static_cast<int>(colours.size());
    picture->height = 1;
    EXPECT_GE(av_frame_get_buffer(picture.get(), 0), 0);
    std::copy(colours.begin(), colours.end(), reinterpret_cast<Colour*>(picture->data[0]));
    return picture;
}

FrameHandle indexedLike(const AVFrame& picture) {
    FrameHandle indexed(av_frame_alloc());
    indexed->format = AV_PIX_FMT_PAL8;
    indexed->width = picture.width;
    indexed->height = picture.height;
    EXPECT_GE(av_frame_get_buffer(indexed.get(), 0), 0);
    return indexed;
}

// Colours spread over the whole cube, in runs of one to three pixels.
std::vector<Colour> coloursOf(int count) {
    std::vector<Colour> colours;
    for (int colour = 0; colour < count; ++colour)
        for (int pixel = 0; pixel <= colour % 3; ++pixel)
            colours.push_back(static_cast<Colour>(colour * 2654435761u) & 0xFFFFFFu);
    return colours;
}

TEST(MoviePalette, KeepsEveryColourWhenTheyFitAndStandsForThemWhenNot) {
    for (const int count : {1, 200, 256, 257, 5000}) {
        const std::vector<Colour> colours = coloursOf(count);
        MoviePaletteBuilder builder;
        // Over two pictures, the second repeating the first's colours.
        const FrameHandle picture = pictureOf(colours);
        builder.add(*picture);
        builder.add(*picture);
        const MoviePalette palette = builder.build();
        const bool fits = count <= 256;
        EXPECT_EQ(palette.isExact(), fits) << count;
        EXPECT_EQ(palette.size(), static_cast<std::size_t>(fits ? count : 256)) << count;
        // Entries in use are opaque; the others transparent, for the GIF encoder to use.
        for (std::size_t entry = 0; entry < 256; ++entry)
            EXPECT_EQ(palette.entries()[entry] >> 24, entry < palette.size() ? 0xFFu : 0u);

        const FrameHandle indexed = indexedLike(*picture);
        palette.map(*picture, *indexed);
        const auto* entries = reinterpret_cast<const std::uint32_t*>(indexed->data[1]);
        double difference = 0;
        for (std::size_t pixel = 0; pixel < colours.size(); ++pixel) {
            const std::uint32_t shown = entries[indexed->data[0][pixel]];
            if (fits) {
                EXPECT_EQ(shown & 0xFFFFFFu, colours[pixel]) << count << " pixel " << pixel;
            }
            for (const int shift : {0, 8, 16})
                difference += std::abs(static_cast<int>((shown >> shift) & 0xFF) -
                                       static_cast<int>((colours[pixel] >> shift) & 0xFF));
        }
        // 256 colours standing for thousands spread evenly are some 20 values off each.
        if (!fits) {
            EXPECT_LT(difference / (3.0 * colours.size()), 24.0) << count;
        }
    }
}

} // namespace
} // namespace reelmake
