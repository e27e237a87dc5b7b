/*
 * Checks how kxDIB creates, changes and stores bitmaps, and when an old library version brings a
 * warning. Bitmaps come from CreateDIB or a fixture, are changed through SetPixel or MatchBMP, and
 * are then compared through GetPixel, GetTrns and the QImage behind them. Stored files are checked
 * in two ways: byte by byte against the BMP layout, and by reading them back. CreateDIB takes rows
 * before columns, while the pixel calls take x before y, so the two orders are easy to mix up.
 */
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "icons/kxDIB.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace vude {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t White = 0xFFFFFF;

fs::path bitmapFixture(const std::string& name) {
    return fs::path(VUDE_FIXTURES) / "bitmaps" / name;
}

std::string temporaryFile(const QTemporaryDir& folder, const char* name) {
    return folder.filePath(name).toStdString();
}

TEST(BitmapPixels, ColoursKeepRedInTheLowByteAndRowsAreTheHeight) {
    kxDIB bitmap;
    // One row of two columns, so the width is 2 and the height 1; unequal sides show up a swap
    // that a square would hide.
    ASSERT_EQ(bitmap.CreateDIB(1, 2, 0x0000FF), kxDIBError::None);
    EXPECT_EQ(bitmap.GetBMPWidth(), 2);
    EXPECT_EQ(bitmap.GetBMPHeight(), 1);
    EXPECT_EQ(bitmap.image().pixel(0, 0), qRgba(255, 0, 0, 255));

    // The low byte 0x40 is red, 0x80 green and the high byte 0xFF blue, the reverse of the order
    // in a QRgb.
    bitmap.SetPixel(1, 0, 0x00FF8040);
    EXPECT_EQ(bitmap.image().pixel(1, 0), qRgba(0x40, 0x80, 0xFF, 255));
    EXPECT_EQ(bitmap.GetPixel(1, 0), 0x00FF8040u);
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(bitmap.GetTrns(1, 0), 255);
}

TEST(BitmapPixels, OutsideTheBitmapReadAsZeroAndAreNotWritten) {
    kxDIB bitmap;
    ASSERT_EQ(bitmap.CreateDIB(2, 3, White), kxDIBError::None);
    // copy() gives the image its own pixels, so a stray write to the bitmap cannot change both
    // sides of the comparison.
    const QImage before = bitmap.image().copy();
    // The bitmap is 3 wide and 2 high, so x runs from 0 to 2 and y from 0 to 1. The points lie
    // just past each edge and past the far corner.
    for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {3, 2}}) {
        EXPECT_EQ(bitmap.GetPixel(x, y), 0u) << x << ", " << y;
        EXPECT_EQ(bitmap.GetTrns(x, y), 0) << x << ", " << y;
        bitmap.SetPixel(x, y, 0x123456);
    }
    EXPECT_EQ(bitmap.image(), before);
}

// SetPixel on an empty bitmap must do nothing at all, and in particular not create one.
TEST(BitmapPixels, AnEmptyBitmapHasNoPixels) {
    kxDIB bitmap;
    EXPECT_FALSE(bitmap.IsInitialised());
    EXPECT_EQ(bitmap.GetBMPWidth(), 0);
    EXPECT_EQ(bitmap.GetBMPHeight(), 0);
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0u);
    bitmap.SetPixel(0, 0, White);
    EXPECT_FALSE(bitmap.IsInitialised());
}

TEST(BitmapPixels, CreateRefusesSidesOutsideOneToMaxSide) {
    for (const auto& [rows, columns] :
         {std::pair{0, 1}, {1, 0}, {-1, 5}, {kxDIB::MaxSide + 1, 1}, {1, kxDIB::MaxSide + 1}}) {
        kxDIB bitmap;
        // The bitmap holds a picture first, so the checks below show that a refused size also
        // drops the old content.
        ASSERT_EQ(bitmap.CreateDIB(2, 2, White), kxDIBError::None);
        EXPECT_EQ(bitmap.CreateDIB(rows, columns, White), kxDIBError::TooLarge)
            << rows << " x " << columns;
        EXPECT_FALSE(bitmap.IsInitialised());
        EXPECT_EQ(bitmap.GetBMPWidth(), 0);
    }
    // The limit itself is still allowed; a single row keeps the bitmap small.
    kxDIB widest;
    EXPECT_EQ(widest.CreateDIB(1, kxDIB::MaxSide, White), kxDIBError::None);
    EXPECT_EQ(widest.GetBMPWidth(), kxDIB::MaxSide);
}

// The fixture's opacities are 255, 128, 0 and 1.
TEST(BitmapPixels, SetPixelAndMatchChangeTheColourAndKeepTheOpacity) {
    kxDIB bitmap;
    ASSERT_EQ(bitmap.ReadBMP(bitmapFixture("rgb32_alpha.bmp")), kxDIBError::None);
    // The expectations below read from this copy, so it must keep its pixels while the other
    // bitmap changes.
    const kxDIB original = bitmap;

    bitmap.SetPixel(1, 0, 0x445566);
    EXPECT_EQ(bitmap.GetPixel(1, 0), 0x445566u);
    EXPECT_EQ(bitmap.GetTrns(1, 0), 128);

    // The mask clears the top byte that the complement sets: 0x445566 becomes 0xBBAA99, not
    // 0xFFBBAA99.
    bitmap.MatchBMP([](std::uint32_t colour) { return ~colour & 0xFFFFFF; });
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const std::uint32_t set = x == 1 && y == 0 ? 0x445566 : original.GetPixel(x, y);
            EXPECT_EQ(bitmap.GetPixel(x, y), ~set & 0xFFFFFF) << x << ", " << y;
            EXPECT_EQ(bitmap.GetTrns(x, y), original.GetTrns(x, y)) << x << ", " << y;
        }
    }
}

// 15 is also the lowest version that warnIfOldLibVersion accepts without a message, as the last
// test here shows.
TEST(BitmapPixels, VersionIsAtLeastTheOneCallersNeed) {
    EXPECT_GE(kxDIB::GetLibVersion(), 15);
}

// Reads four bytes as a little-endian number, starting from the highest: 36 00 00 00 in hex gives
// 54. The cast to an unsigned byte keeps values from 0x80 up from being sign-extended over the
// higher bits. The caller must make sure that offset + 3 is inside the string.
std::uint32_t field32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

// 5 x 3 at 24 bits: rows of 15 bytes padded to 16, bottom row first.
TEST(BitmapStore, WritesA24BitBottomUpBitmapWhateverTheName) {
    kxDIB bitmap;
    ASSERT_EQ(bitmap.CreateDIB(3, 5, 0x030201), kxDIBError::None);
    bitmap.SetPixel(4, 2, 0x0C0B0A); // last pixel of the bottom row
    QTemporaryDir folder;
    const std::string path = temporaryFile(folder, "screen.png");
    ASSERT_EQ(bitmap.StoreBMP(path), kxDIBError::None);

    const std::string bytes = test::readBytes(path);
    // 102 bytes: file header, info header and three padded rows. This has to stop the test on
    // failure, because the reads below use fixed offsets.
    ASSERT_EQ(bytes.size(), 14u + 40u + 3 * 16);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(field32(bytes, 2), bytes.size());
    EXPECT_EQ(field32(bytes, 10), 54u);
    EXPECT_EQ(field32(bytes, 14), 40u);
    EXPECT_EQ(field32(bytes, 18), 5u);
    EXPECT_EQ(field32(bytes, 22), 3u);
    // Two 16-bit fields are read as one number, with the planes in the low half and the bit count
    // in the high half.
    EXPECT_EQ(field32(bytes, 26), 1u | 24u << 16); // planes, bits per pixel
    EXPECT_EQ(field32(bytes, 30), 0u);             // BI_RGB
    EXPECT_EQ(field32(bytes, 34), 3u * 16);
    EXPECT_EQ(field32(bytes, 38), 2835u);
    EXPECT_EQ(field32(bytes, 42), 2835u);
    // The first stored row is the bottom one, blue green red per pixel, then padding.
    EXPECT_EQ(bytes.substr(54, 3), "\x03\x02\x01");
    // Column 4 starts 4 * 3 = 12 bytes into the row, and its three bytes are followed by one byte
    // of padding. The explicit length keeps the final zero, at which the string would otherwise
    // end.
    EXPECT_EQ(bytes.substr(54 + 12, 4), std::string("\x0C\x0B\x0A\0", 4));
}

// The opacity is not stored: the fixture's colours come back opaque.
TEST(BitmapStore, ReadsBackWithTheSameColours) {
    for (const char* fixture : {"rgb32_alpha.bmp", "rle8.bmp", "pal1.bmp"}) {
        kxDIB original;
        ASSERT_EQ(original.ReadBMP(bitmapFixture(fixture)), kxDIBError::None);
        QTemporaryDir folder;
        const std::string path = temporaryFile(folder, "copy.bmp");
        ASSERT_EQ(original.StoreBMP(path), kxDIBError::None);

        kxDIB copy;
        ASSERT_EQ(copy.ReadBMP(path), kxDIBError::None);
        // The loops run over the size of the copy but read both bitmaps, so the sizes must match
        // first.
        ASSERT_EQ(copy.GetBMPWidth(), original.GetBMPWidth());
        ASSERT_EQ(copy.GetBMPHeight(), original.GetBMPHeight());
        for (int y = 0; y < copy.GetBMPHeight(); ++y) {
            for (int x = 0; x < copy.GetBMPWidth(); ++x) {
                EXPECT_EQ(copy.GetPixel(x, y), original.GetPixel(x, y)) << fixture;
                EXPECT_EQ(copy.GetTrns(x, y), 255) << fixture;
            }
        }
    }
}

TEST(BitmapStore, AnEmptyBitmapOrAMissingFolderWritesNothing) {
    QTemporaryDir folder;
    const std::string path = temporaryFile(folder, "empty.bmp");
    // A refused store must not leave an empty file behind either.
    EXPECT_EQ(kxDIB().StoreBMP(path), kxDIBError::CannotWrite);
    EXPECT_FALSE(fs::exists(path));

    kxDIB bitmap;
    ASSERT_EQ(bitmap.CreateDIB(1, 1, White), kxDIBError::None);
    EXPECT_EQ(bitmap.StoreBMP(temporaryFile(folder, "missing/screen.bmp")),
              kxDIBError::CannotWrite);
    // Covers both attempts, and shows that the missing folder was not created on the way.
    EXPECT_TRUE(fs::is_empty(folder.path().toStdString()));
}

TEST(BitmapComponentVersion, OnlyAnOlderOneIsReported) {
    // The largest value guards against a signed comparison, in which 0xFFFFFFFF would be -1 and
    // count as older than 15.
    for (const std::uint32_t version : {15u, 16u, 0xFFFFFFFFu}) {
        test::ScriptedMessages messages;
        warnIfOldLibVersion(version);
        EXPECT_TRUE(messages.shown.empty()) << version;
    }
    test::ScriptedMessages messages;
    warnIfOldLibVersion(14);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, int(MessagePlain));
    // Both versions are shown as eight hexadecimal digits, so 14 reads 0000000E and the expected
    // 15 reads 0000000F.
    EXPECT_EQ(messages.shown[0].text,
              "Warning: Vude has detected an older version of the dynamic link library "
              "\"kxDIB.dll\".\nContact the application vendor for an updated version.\n\n"
              "Vendor data:\nfound 0000000E, expected 0000000F");
}

} // namespace
} // namespace vude
