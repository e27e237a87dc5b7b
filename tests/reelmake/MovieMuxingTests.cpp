#include "core/MovieFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace reelmake {
namespace {

// A raw stream of 0 x 0 pixels, which the AVI muxer refuses when it writes the header.
VideoStreamFormat refusedFormat() {
    VideoStreamFormat format;
    format.rawPixelFormat = AV_PIX_FMT_BGR24;
    format.rawBitsPerPixel = 24;
    return format;
}

TEST(MovieMuxing, WhoseHeaderFailedFinishesWithoutATrailerAndLeavesNoFile) {
    QTemporaryDir folder;
    {
        MovieFile movie;
        ASSERT_TRUE(movie.create(folder.filePath("movie.avi").toStdString(), MovieContainer::Avi));
        ASSERT_TRUE(movie.addVideoStream(refusedFormat()));
        const std::array<std::uint8_t, 4> sample{};
        EXPECT_FALSE(movie.writeVideoSample(sample.data(), sample.size(), 0, true));
        EXPECT_FALSE(movie.finish());
    }
    EXPECT_TRUE(
        QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
} // namespace reelmake
