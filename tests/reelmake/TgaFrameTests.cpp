/*
 * Feeds hand-built Targa bytes to the frame reader and compares the result byte for byte with a
 * bottom-up, 24-bit bitmap whose rows are padded to four bytes. In-memory files go through the two
 * readTga helpers: one hands back the reader's optional result, for refusals and header checks,
 * while the other also expects that no error was reported. Refusals are observed through an
 * ErrorRecorder that is never passed to the reader, so it has to exist before the read starts. The
 * last tests use real files, to cover opening by path and reusing a block.
 */
#include "FrameFiles.h"
#include "core/FrameReaders.h"
#include "core/MovieSettings.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

namespace reelmake {
namespace {

using namespace test;

// Reports nothing itself: a caller that cares about error codes keeps its own ErrorRecorder alive
// around the call.
std::optional<FrameBits> readTga(const std::string& bytes, FrameHeader& header) {
    std::istringstream file(bytes);
    return readTgaFrame(file, header);
}

// For files that must be readable. A refusal comes back as an empty block, which then also fails
// the caller's comparison instead of dereferencing an empty optional.
FrameBits readTga(const std::string& bytes) {
    FrameHeader header;
    ErrorRecorder errors;
    std::optional<FrameBits> read = readTga(bytes, header);
    // The streamed message is evaluated only when the expectation fails, that is when codes holds
    // at least one entry, so front() is valid there.
    EXPECT_TRUE(errors.codes.empty()) << "first code " << errors.codes.front();
    return read.value_or(FrameBits{});
}

// Four stored pixels of a 2 x 2 image, blue, green, red, in the order the file holds them.
const std::string FourPixels = bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

TEST(ReadTgaFrame, MakesA24BitBitmapWhoseRowsArePaddedToFourBytes) {
    // Width 5: 15 bytes of pixels and one byte of padding per row.
    std::string pixels;
    // The values 1 to 30 leave out zero, so a padding byte can't be mistaken for a pixel byte.
    for (int i = 0; i < 30; ++i)
        pixels += static_cast<char>(i + 1);
    FrameHeader header;
    // A stale colour entry, so that the loop at the end proves the reader clears the table rather
    // than leaving it as it was.
    header.bmiColors[3].rgbRed = 9;
    const std::optional<FrameBits> read =
        readTga(tgaHeader({.width = 5, .height = 2}) + pixels, header);
    ASSERT_TRUE(read);
    // Each row is 15 + 1 = 16 bytes, and two rows make the 32 bytes expected in biSizeImage.
    FrameBits expected = toVector(pixels.substr(0, 15) + '\0' + pixels.substr(15) + '\0');
    EXPECT_EQ(*read, expected);

    const BITMAPINFOHEADER& info = header.bmiHeader;
    EXPECT_EQ(info.biSize, 40u);
    EXPECT_EQ(info.biWidth, 5);
    EXPECT_EQ(info.biHeight, 2);
    EXPECT_EQ(info.biPlanes, 1);
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biCompression, 0u);
    EXPECT_EQ(info.biSizeImage, 32u);
    EXPECT_EQ(info.biXPelsPerMeter, 2880);
    EXPECT_EQ(info.biYPelsPerMeter, 2880);
    EXPECT_EQ(info.biClrUsed, 0u);
    EXPECT_EQ(info.biClrImportant, 0u);
    for (const RGBQUAD& entry : header.bmiColors)
        ASSERT_EQ(entry.rgbRed, 0) << "the colour table stays empty";
}

struct OrientationCase {
    std::uint8_t descriptor;
    FrameBits bottomUp;
};

class OrientationFixture : public testing::TestWithParam<OrientationCase> {};

// Stored pixels P1 P2 / P3 P4 in file order; the output rows (bottom row first, each
// padded to 8 bytes) must show the picture upright and unmirrored.
TEST_P(OrientationFixture, ComesOutUprightAndUnmirrored) {
    // A row is 2 * 3 = 6 bytes plus two of padding, so each expected block has 16 bytes. The zeros
    // must stay at the row's end even when the pixels are mirrored.
    EXPECT_EQ(readTga(tgaHeader({.width = 2, .height = 2, .descriptor = GetParam().descriptor}) +
                      FourPixels),
              GetParam().bottomUp);
}

// Bit 0x20 flips the rows and bit 0x10 the pixels within a row. With both set, the first stored
// pixel is the top right one, so the bottom row reads P4 P3 (10, 11, 12, 7, 8, 9) and the top row
// P2 P1. Blue, green and red keep their order inside a pixel when it moves.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, OrientationFixture,
    testing::Values(
        // Stored bottom-up, left to right: taken in order.
        OrientationCase{0x00, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}},
        // Stored top-down: the first stored row is the top.
        OrientationCase{0x20, {7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}},
        // Stored right to left: each row mirrored back.
        OrientationCase{0x10, {4, 5, 6, 1, 2, 3, 0, 0, 10, 11, 12, 7, 8, 9, 0, 0}},
        OrientationCase{0x30, {10, 11, 12, 7, 8, 9, 0, 0, 4, 5, 6, 1, 2, 3, 0, 0}},
        // The alpha bits of the descriptor change nothing.
        OrientationCase{0x0F, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}}));

struct RunLengthCase {
    const char* name;
    std::string packets;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. A failure then shows the case's name instead of raw packet bytes.
void PrintTo(const RunLengthCase& c, std::ostream* out) {
    *out << c.name;
}

class RunLengthFixture : public testing::TestWithParam<RunLengthCase> {};

// A 3 x 2 image, A B B / B C C in file order, so that a run of B can cross the rows.
TEST_P(RunLengthFixture, DecodesToTheSamePixelsAsTheUncompressedFile) {
    // None of these bytes is zero, so building the strings from literals keeps all three; a zero
    // byte would end the string early.
    const std::string a = "\x01\x02\x03", b = "\x04\x05\x06", c = "\x07\x08\x09";
    const FrameBits uncompressed =
        readTga(tgaHeader({.imageType = 2, .width = 3, .height = 2}) + a + b + b + b + c + c);
    // Rows of 9 bytes are padded to 12, twice. Stopping here keeps two empty results from passing
    // as equal below.
    ASSERT_EQ(uncompressed.size(), 24u);
    EXPECT_EQ(readTga(tgaHeader({.imageType = 10, .width = 3, .height = 2}) + GetParam().packets),
              uncompressed);
}

// The same bytes as the strings a, b and c in the test above; the two sets must change together.
constexpr int A1 = 1, A2 = 2, A3 = 3, B1 = 4, B2 = 5, B3 = 6, C1 = 7, C2 = 8, C3 = 9;

// A packet's first byte has its top bit set for a run, and its low seven bits hold the pixel count
// less one. In the first case 0x00 is one raw A, 0x82 three times B (two end the first row, one
// starts the second) and 0x81 twice C: six pixels. In the overlong cases two pixels are still due
// when 0xFF announces 128 and 0x03 announces four.
INSTANTIATE_TEST_SUITE_P(
    Packets, RunLengthFixture,
    testing::Values(
        RunLengthCase{"a run across the rows, the last packet a run",
                      bytesOf({0x00, A1, A2, A3, 0x82, B1, B2, B3, 0x81, C1, C2, C3})},
        RunLengthCase{"raw and run packets mixed", bytesOf({0x01, A1, A2, A3, B1, B2, B3, 0x81, B1,
                                                            B2, B3, 0x01, C1, C2, C3, C1, C2, C3})},
        RunLengthCase{"one raw packet", bytesOf({0x05, A1, A2, A3, B1, B2, B3, B1, B2, B3, B1, B2,
                                                 B3, C1, C2, C3, C1, C2, C3})},
        // Packets running past the image are cut at its end.
        RunLengthCase{"last run too long",
                      bytesOf({0x00, A1, A2, A3, 0x82, B1, B2, B3, 0xFF, C1, C2, C3})},
        RunLengthCase{"last raw packet too long",
                      bytesOf({0x00, A1, A2, A3, 0x82, B1, B2, B3, 0x03, C1, C2,
                               C3,   C1, C2, C3, C1,   C2, C3, C1, C2,   C3})}));

TEST(ReadTgaFrame, TakesColourMappedPixelsFromTheMapAtItsFirstIndex) {
    // Entries 2 and 3 of the palette, 24 bits each; index 0 was never given: black.
    const std::string map = bytesOf({10, 20, 30, 40, 50, 60});
    // Index 2 is the map's first entry because mapFirstIndex is 2, and index 3 its second. The
    // last six zeros are the black pixel of index 0 and three bytes of padding.
    const FrameBits expected{10, 20, 30, 40, 50, 60, 0, 0, 0, 0, 0, 0};
    const TgaHeader mapped{.colourMapType = 1,
                           .imageType = 1,
                           .mapFirstIndex = 2,
                           .mapLength = 2,
                           .mapEntryBits = 24,
                           .width = 3,
                           .pixelBits = 8};
    EXPECT_EQ(readTga(tgaHeader(mapped) + map + bytesOf({2, 3, 0})), expected);

    TgaHeader runLength = mapped;
    runLength.imageType = 9;
    // Packets of a mapped image carry one-byte indices, not colours: 0x01 is followed by the two
    // raw indices 2 and 3, and 0x80 is a run of one pixel of index 0.
    EXPECT_EQ(readTga(tgaHeader(runLength) + map + bytesOf({0x01, 2, 3, 0x80, 0})), expected);

    // 32-bit entries drop their alpha.
    TgaHeader withAlpha = mapped;
    withAlpha.mapEntryBits = 32;
    EXPECT_EQ(readTga(tgaHeader(withAlpha) + bytesOf({10, 20, 30, 99, 40, 50, 60, 99}) +
                      bytesOf({2, 3, 0})),
              expected);
}

TEST(ReadTgaFrame, Widens16BitPixelsToEightBitsPerColour) {
    // Little-endian ARRRRRGG GGGBBBBB; the top bit is ignored, 31 becomes 255 and 16 132.
    const std::string pixels =
        bytesOf({0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C, 0xFF, 0xFF, 0x10, 0x42, 0x00, 0x80});
    // The fifth pixel is 0x4210, which holds 16 in each colour, hence 132 three times. The last,
    // 0x8000, has only the ignored top bit set and stays black. Six pixels take 18 bytes, so two
    // bytes of padding follow.
    const FrameBits expected{255, 0,   0,   0,   255, 0, 0, 0, 255, 255,
                             255, 255, 132, 132, 132, 0, 0, 0, 0,   0};
    EXPECT_EQ(readTga(tgaHeader({.width = 6, .pixelBits = 16}) + pixels), expected);
    // A depth of 15 still takes two bytes per pixel, so the same data must give the same picture.
    EXPECT_EQ(readTga(tgaHeader({.width = 6, .pixelBits = 15}) + pixels), expected);
}

TEST(ReadTgaFrame, Drops32BitAlpha) {
    // The fourth output byte is padding and must be zero; the 200 would show there if alpha were
    // copied along.
    EXPECT_EQ(readTga(tgaHeader({.pixelBits = 32}) + bytesOf({1, 2, 3, 200})),
              (FrameBits{1, 2, 3, 0}));
}

TEST(ReadTgaFrame, PrintsTheImageIdAndReadsThePixelsAfterIt) {
    // Capturing has to begin before the read, since the id is printed while the file is being
    // read.
    testing::internal::CaptureStdout();
    const FrameBits read = readTga(tgaHeader({.id = "walk cycle"}) + bytesOf({1, 2, 3}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "targa id - walk cycle\n");
    EXPECT_EQ(read, (FrameBits{1, 2, 3, 0}));
}

struct RefusalCase {
    const char* name;
    std::string bytes;
    int code;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class TgaRefusalFixture : public testing::TestWithParam<RefusalCase> {};

TEST_P(TgaRefusalFixture, ShowsItsCodeOnceAndReturnsNothing) {
    ErrorRecorder errors;
    FrameHeader header;
    EXPECT_FALSE(readTga(GetParam().bytes, header));
    // Comparing the whole list also catches a second report of the same failure, not just a wrong
    // code.
    EXPECT_EQ(errors.codes, std::vector<int>{GetParam().code});
}

// A valid mapped header that the refusal cases spoil one field at a time, so that the field
// changed is what causes the refusal.
const TgaHeader Mapped{
    .colourMapType = 1, .imageType = 1, .mapLength = 1, .mapEntryBits = 24, .pixelBits = 8};

// Works on a copy, leaving Mapped intact for the other cases. The change is a plain function
// pointer, so only lambdas without captures fit.
TgaHeader with(TgaHeader header, void (*change)(TgaHeader&)) {
    change(header);
    return header;
}

// The cut files stop one byte short where they can: 17 of the header's 18 bytes, or 5 of the 6
// bytes of two pixels. The palette cases carry their full map data, so they can't be refused as
// cut. The image past the limit has no pixel data at all, yet expects ErrorBitmapMemory: its size,
// some 12.9 billion bytes as 24-bit rows, must be refused before any pixel is read.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, TgaRefusalFixture,
    testing::Values(
        RefusalCase{"empty file", "", ErrorOpenTarga},
        RefusalCase{"header cut", tgaHeader({}).substr(0, 17), ErrorOpenTarga},
        RefusalCase{"id cut", tgaHeader({.id = "name"}).substr(0, 21), ErrorOpenTarga},
        RefusalCase{"pixels cut", tgaHeader({.width = 2}) + "12345", ErrorOpenTarga},
        RefusalCase{"colour map cut", tgaHeader(Mapped) + "12", ErrorOpenTarga},
        RefusalCase{"packets end early",
                    tgaHeader({.imageType = 10, .width = 3}) + "\x81\x01\x02\x03", ErrorOpenTarga},
        RefusalCase{"run pixel cut", tgaHeader({.imageType = 10}) + "\x80\x01\x02", ErrorOpenTarga},
        RefusalCase{"black and white", tgaHeader({.imageType = 3, .pixelBits = 8}) + "1",
                    ErrorTargaType},
        RefusalCase{"no image data", tgaHeader({.imageType = 0}), ErrorTargaType},
        // An image without a pixel has no picture either.
        RefusalCase{"0 x 0", tgaHeader({.width = 0, .height = 0}), ErrorTargaType},
        RefusalCase{"0 x 7", tgaHeader({.width = 0, .height = 7}), ErrorTargaType},
        RefusalCase{"7 x 0", tgaHeader({.width = 7, .height = 0}), ErrorTargaType},
        RefusalCase{"run-length 0 x 7", tgaHeader({.imageType = 10, .width = 0, .height = 7}),
                    ErrorTargaType},
        RefusalCase{"run-length black and white", tgaHeader({.imageType = 11}) + "1",
                    ErrorTargaType},
        RefusalCase{"8-bit true colour", tgaHeader({.pixelBits = 8}) + "123", ErrorTargaType},
        RefusalCase{"pixel depth 0", tgaHeader({.imageType = 1, .pixelBits = 0}), ErrorTargaType},
        RefusalCase{"16-bit map entries",
                    tgaHeader(with(Mapped, [](TgaHeader& h) { h.mapEntryBits = 16; })) + "12",
                    ErrorTargaPalette},
        RefusalCase{"map past index 255",
                    tgaHeader(with(Mapped, [](TgaHeader& h) { h.mapFirstIndex = 256; })) + "123",
                    ErrorTargaPalette},
        RefusalCase{"map of 257 entries",
                    tgaHeader(with(Mapped, [](TgaHeader& h) { h.mapLength = 257; })) +
                        std::string(257 * 3, '\x7F'),
                    ErrorTargaPalette},
        RefusalCase{"image past the limit",
                    tgaHeader({.width = 65535, .height = 65535, .pixelBits = 32}),
                    ErrorBitmapMemory}));

// The largest map accepted, one entry below the refused 257. The pixel's index 0xFF picks the last
// entry, whose blue byte is at offset 765.
TEST(ReadTgaFrame, KeepsAPaletteOfExactly256Entries) {
    TgaHeader full = Mapped;
    full.mapLength = 256;
    std::string map(256 * 3, '\0');
    map[255 * 3] = 7;
    EXPECT_EQ(readTga(tgaHeader(full) + map + "\xFF"), (FrameBits{7, 0, 0, 0}));
}

// A run reads every frame into the same block: what an earlier, larger frame left there
// must not show through the padding of the next.
TEST(ReadTgaFrame, FillsABlockThatHeldALargerFrameWithTheNewFrameOnly) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("frame2.tga").toStdString();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(path, std::ios::binary) << tgaHeader({}) << "abc";
    MovieSettings& settings = movieSettings();
    // The settings are shared with the other tests. The read below is checked with EXPECT, not
    // ASSERT, so that a failure still reaches the line that restores them.
    const bool previous = std::exchange(settings.useTga, true);
    FrameHeader header;
    // Sixteen times the size needed, and no byte zero: the block must shrink to four bytes and its
    // padding be written anew.
    FrameBits bits(64, 0xEE);
    EXPECT_TRUE(ReadFrameInto(path, header, bits));
    settings.useTga = previous;
    EXPECT_EQ(bits, (FrameBits{'a', 'b', 'c', 0}));
}

TEST(ReadTgaFrame, RefusesATargaFileThatCannotBeOpened) {
    ErrorRecorder errors;
    QTemporaryDir folder;
    FrameHeader header;
    EXPECT_FALSE(ReadTgaFrame(folder.filePath("missing.tga").toStdString(), header));
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorOpenTarga});
    const std::string path = folder.filePath("frame1.tga").toStdString();
    std::ofstream(path, std::ios::binary) << tgaHeader({}) << "abc";
    // The optional equals the block only if it holds a value, so this checks both that the read
    // succeeded and what it read.
    EXPECT_EQ(ReadTgaFrame(path, header), (FrameBits{'a', 'b', 'c', 0}));
}

} // namespace
} // namespace reelmake
