#include "FrameFiles.h"
#include "core/FrameReaders.h"
#include "core/MovieSettings.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace reelmake {
namespace {

using namespace test;

std::optional<FrameBits> readBmp(const std::string& bytes, FrameHeader& header) {
    std::istringstream file(bytes);
    return readBmpFrame(file, header);
}

// Colour entries blue, green, red, reserved, numbered so that each one is told apart.
std::string colourEntries(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += bytesOf({i, 0x40, 0x80, 0});
    return bytes;
}

TEST(ReadBmpFrame, ComputesTheImageSizeOfPaddedRowsWhenTheHeaderLeavesIt0) {
    // Width 3 at 24 bits: 9 bytes of pixels and 3 of padding in each row.
    const std::string bits = "RRRGGGBBB...rrrgggbbb,,,";
    ErrorRecorder errors;
    FrameHeader header;
    const std::optional<FrameBits> read =
        readBmp(bmpHeaders({.width = 3, .height = 2, .compression = 5}) + bits, header);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, toVector(bits));
    const BITMAPINFOHEADER& info = header.bmiHeader;
    EXPECT_EQ(info.biSizeImage, 24u);
    EXPECT_EQ(info.biClrUsed, 0u);
    // Everything else as stored.
    EXPECT_EQ(info.biSize, 40u);
    EXPECT_EQ(info.biWidth, 3);
    EXPECT_EQ(info.biHeight, 2);
    EXPECT_EQ(info.biPlanes, 1);
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biCompression, 5u);
    EXPECT_EQ(info.biXPelsPerMeter, 2835);
    EXPECT_EQ(info.biClrImportant, 7u);
    EXPECT_TRUE(errors.codes.empty());
}

TEST(ReadBmpFrame, ReadsAFullColourTableForAn8BitBitmapWithColoursUsed0) {
    const std::string bits = "abcd";
    FrameHeader header;
    const std::optional<FrameBits> read =
        readBmp(bmpHeaders({.width = 4, .bitCount = 8}) + colourEntries(256) + bits, header);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, toVector(bits));
    EXPECT_EQ(header.bmiHeader.biClrUsed, 256u);
    EXPECT_EQ(header.bmiHeader.biSizeImage, 4u);
    for (int i : {0, 1, 200, 255}) {
        const RGBQUAD& entry = header.bmiColors[i];
        EXPECT_EQ(entry.rgbBlue, i);
        EXPECT_EQ(entry.rgbGreen, 0x40);
        EXPECT_EQ(entry.rgbRed, 0x80);
    }
}

struct ColourCountCase {
    std::uint16_t bitCount;
    std::uint32_t colorsUsed;
    int entriesStored;
    std::uint32_t colorsUsedAfter;
};

void PrintTo(const ColourCountCase& c, std::ostream* out) {
    *out << c.bitCount << " bits, colours used " << c.colorsUsed;
}

class ColourCountFixture : public testing::TestWithParam<ColourCountCase> {};

// With the pixel offset 0 the bits follow the colour table, so they are found only where
// the right number of entries ends.
TEST_P(ColourCountFixture, ReadsTheEntriesTheHeaderImplies) {
    const ColourCountCase& c = GetParam();
    const std::string bits = "BITS";
    FrameHeader header;
    const std::optional<FrameBits> read =
        readBmp(bmpHeaders({.bitCount = c.bitCount, .sizeImage = 4, .colorsUsed = c.colorsUsed}) +
                    colourEntries(c.entriesStored) + bits,
                header);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, toVector(bits));
    EXPECT_EQ(header.bmiHeader.biClrUsed, c.colorsUsedAfter);
    if (c.entriesStored > 0) {
        EXPECT_EQ(header.bmiColors[c.entriesStored - 1].rgbBlue, c.entriesStored - 1);
    }
    if (c.entriesStored < 256) {
        EXPECT_EQ(header.bmiColors[c.entriesStored].rgbGreen, 0) << "past the stored entries";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ColourCountFixture,
                         testing::Values(ColourCountCase{1, 0, 2, 2}, ColourCountCase{4, 0, 16, 16},
                                         ColourCountCase{8, 0, 256, 256},
                                         ColourCountCase{8, 3, 3, 3}, ColourCountCase{16, 0, 0, 0},
                                         ColourCountCase{24, 0, 0, 0}, ColourCountCase{24, 5, 5, 5},
                                         ColourCountCase{32, 0, 1, 1},
                                         // Only the low 16 bits count; the field stays.
                                         ColourCountCase{8, 0x10002, 2, 0x10002}));

TEST(ReadBmpFrame, TakesTheBitsFromThePixelOffsetAndTheHeightAsStored) {
    const std::string bits = "top row.bottom..";
    FrameHeader header;
    const std::optional<FrameBits> read = readBmp(
        bmpHeaders({.width = 2, .height = -2, .bitCount = 32, .sizeImage = 16, .pixelOffset = 70}) +
            colourEntries(1) + "twelve bytes" + bits + "trailing",
        header);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, toVector(bits));
    EXPECT_EQ(header.bmiHeader.biHeight, -2);
}

struct RefusalCase {
    const char* name;
    std::string bytes;
    int code;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpRefusalFixture : public testing::TestWithParam<RefusalCase> {};

TEST_P(BmpRefusalFixture, ShowsItsCodeOnceAndReturnsNothing) {
    ErrorRecorder errors;
    FrameHeader header;
    EXPECT_FALSE(readBmp(GetParam().bytes, header));
    EXPECT_EQ(errors.codes, std::vector<int>{GetParam().code});
}

const std::string OnePixel = bmpHeaders({}) + "abc.";

INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, BmpRefusalFixture,
    testing::Values(
        RefusalCase{"empty file", "", ErrorNotBitmap},
        RefusalCase{"not BM", "MB" + OnePixel.substr(2), ErrorNotBitmap},
        RefusalCase{"file header cut", OnePixel.substr(0, 13), ErrorNotBitmap},
        RefusalCase{"info header cut", OnePixel.substr(0, 53), ErrorNotBitmap},
        RefusalCase{"core header", bmpHeaders({.headerSize = 12}) + "abc.", ErrorNotBitmap},
        RefusalCase{"bits cut", OnePixel.substr(0, 57), ErrorNotBitmap},
        RefusalCase{"colour table cut", bmpHeaders({.bitCount = 8}) + colourEntries(255),
                    ErrorNotBitmap},
        RefusalCase{"pixel offset past the end", bmpHeaders({.pixelOffset = 1000}) + "abc.",
                    ErrorNotBitmap},
        RefusalCase{"300 colours used", bmpHeaders({.colorsUsed = 300}) + colourEntries(300),
                    ErrorNotBitmap},
        RefusalCase{"12 bits, 4096 colours implied", bmpHeaders({.bitCount = 12}), ErrorNotBitmap},
        // The computed size counts, not the stored one: a 58-byte file that claims
        // 16000 x 16000 pixels in 4 bytes is refused before anything is allocated.
        RefusalCase{"computed size past the limit, stored size 4",
                    bmpHeaders({.width = 16000, .height = 16000, .sizeImage = 4}) + "abcd",
                    ErrorBitmapMemory},
        RefusalCase{"pixels short of the computed size",
                    bmpHeaders({.width = 2000, .height = 2000, .sizeImage = 4}) + "abcd",
                    ErrorNotBitmap},
        RefusalCase{"computed size past the limit",
                    bmpHeaders({.width = 0x7FFFFFFF, .height = 0x7FFFFFFF}), ErrorBitmapMemory},
        RefusalCase{"computed row past the limit",
                    bmpHeaders({.width = 0x7FFFFFFF, .bitCount = 0xFFFF}), ErrorBitmapMemory},
        RefusalCase{"negative width, size 0", bmpHeaders({.width = -1}) + "abc.",
                    ErrorBitmapMemory},
        // Sides without a pixel, or without a positive counterpart, leave no picture.
        RefusalCase{"0 x 0", bmpHeaders({.width = 0, .height = 0}), ErrorNotBitmap},
        RefusalCase{"width 0, stored size", bmpHeaders({.width = 0, .sizeImage = 4}) + "abc.",
                    ErrorNotBitmap},
        RefusalCase{"height 0, stored size", bmpHeaders({.height = 0, .sizeImage = 4}) + "abc.",
                    ErrorNotBitmap},
        RefusalCase{"width -2147483648", bmpHeaders({.width = INT32_MIN, .sizeImage = 4}) + "abc.",
                    ErrorNotBitmap},
        RefusalCase{"height -2147483648",
                    bmpHeaders({.height = INT32_MIN, .sizeImage = 4}) + "abc.", ErrorNotBitmap},
        RefusalCase{"height -2147483648, size 0", bmpHeaders({.height = INT32_MIN}),
                    ErrorNotBitmap}));

// A size within the limit that the file does not hold is refused without holding the
// memory the header claims.
// Uncompressed bits are as many as the picture needs, whatever the stored size says:
// editors that leave the row padding out of it (of every row, or of the last) still write
// padded rows, and the frame is read as the one it plainly is, as is a top-down frame
// whose size is left 0.
TEST(ReadBmpFrame, ReadsThePictureWhateverTheStoredSizeSays) {
    struct Case {
        const char* name;
        std::int32_t height;
        std::uint32_t sizeImage;
    };
    constexpr std::int32_t Width = 1001; // 3003 bytes of pixels, 3004 with padding
    constexpr std::uint32_t PaddedRow = 3004;
    for (const Case& sized :
         {Case{"no padding", 3, 3003 * 3},
          Case{"no padding in the last row", 3, PaddedRow * 2 + 3003},
          Case{"past the limit", 3, 0xFFFFFFFF}, Case{"top-down, size 0", -3, 0}}) {
        ErrorRecorder errors;
        const std::string pixels(PaddedRow * 3, 'p');
        FrameHeader header;
        const std::optional<FrameBits> bits = readBmp(
            bmpHeaders({.width = Width, .height = sized.height, .sizeImage = sized.sizeImage}) +
                pixels + "after",
            header);
        ASSERT_TRUE(bits) << sized.name;
        EXPECT_EQ(bits->size(), PaddedRow * 3) << sized.name;
        EXPECT_EQ(header.bmiHeader.biSizeImage, PaddedRow * 3) << sized.name;
        EXPECT_TRUE(errors.codes.empty()) << sized.name;
    }
}

TEST(ReadBmpFrame, StartsEveryFrameFromAClearedHeader) {
    FrameHeader header;
    ASSERT_TRUE(
        readBmp(bmpHeaders({.bitCount = 8, .sizeImage = 4}) + colourEntries(256) + "x...", header));
    ASSERT_TRUE(
        readBmp(bmpHeaders({.bitCount = 1, .sizeImage = 4}) + colourEntries(2) + "y...", header));
    EXPECT_EQ(header.bmiColors[1].rgbRed, 0x80);
    EXPECT_EQ(header.bmiColors[2].rgbRed, 0) << "left over from the frame before";
}

class FrameFileFixture : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    QTemporaryDir folder;
    ErrorRecorder errors;
};

TEST_F(FrameFileFixture, ReadsABitmapFileAndRefusesOneThatCannotBeOpened) {
    FrameHeader header;
    const std::optional<FrameBits> read = ReadBmpFrame(write("frame1.bmp", OnePixel), header);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, toVector("abc."));
    EXPECT_FALSE(ReadBmpFrame(folder.filePath("missing.bmp").toStdString(), header));
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorOpenBitmap});
}

// A run reads every frame into the same block, over what the frame before left there.
TEST_F(FrameFileFixture, FillsABlockThatHeldALargerFrameWithTheNewFrameOnly) {
    FrameHeader header;
    FrameBits bits(64, 0xEE);
    EXPECT_TRUE(ReadFrameInto(write("frame1.bmp", OnePixel), header, bits));
    EXPECT_EQ(bits, toVector("abc."));
}

TEST_F(FrameFileFixture, ReadFrameTakesTheReaderOfTheRunsFormat) {
    // Read as a Targa file, a bitmap claims an ID of 66 bytes ("B") that it does not hold.
    const std::string path = write("frame1.bmp", OnePixel);
    MovieSettings& settings = movieSettings();
    const bool previous = settings.useTga;
    FrameHeader header;
    settings.useTga = false;
    EXPECT_TRUE(ReadFrame(path, header));
    settings.useTga = true;
    EXPECT_FALSE(ReadFrame(path, header));
    settings.useTga = previous;
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorOpenTarga});
}

} // namespace
} // namespace reelmake
