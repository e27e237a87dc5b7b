/*
 * Checks what kxDIB makes of image files: the exact pixels of those it reads and the error for
 * those it refuses. Two parameterised suites run the same tests over tables of fixtures, so
 * another file needs a table row rather than a new test. Pictures that were read go through
 * expectPicture and failed reads through expectEmpty, since a failed read must also drop what the
 * bitmap held before. The tests at the end cover PNG files, which ReadBMP tells apart by the
 * extension of the path.
 */
#include "TestFiles.h"
#include "icons/kxDIB.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace vude {
namespace {

namespace fs = std::filesystem;

fs::path bitmapFixture(const std::string& name) {
    return fs::path(VUDE_FIXTURES) / "bitmaps" / name;
}

// Colours as the bitmap's interface gives them: 0x00BBGGRR.
constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;
constexpr std::uint32_t White = 0xFFFFFF, Black = 0x000000, Yellow = 0x00FFFF;
constexpr std::uint32_t Navy = 0x800000, Grey = 0x808080;

struct Pixel {
    // Not explicit on purpose of the tables: a bare colour there becomes an opaque pixel, and only
    // pixels with another opacity need the braces with both values.
    Pixel(std::uint32_t colour, int opacity = 255) : colour(colour), opacity(opacity) {}
    std::uint32_t colour;
    int opacity;
};
using Picture = std::vector<std::vector<Pixel>>; // rows, top row first

struct DecodeCase {
    const char* file;
    Picture picture;
};

// GoogleTest finds this by argument-dependent lookup and names the file in its output, where it
// would otherwise print the raw bytes of the case.
void PrintTo(const DecodeCase& decodeCase, std::ostream* out) {
    *out << decodeCase.file;
}

// The size is asserted before the loops, which index the picture by the bitmap's coordinates. Only
// the first row is measured, so a picture needs at least one row and all its rows must be equally
// long. A failed assertion ends this function but not the test that called it.
void expectPicture(const kxDIB& bitmap, const Picture& picture) {
    ASSERT_TRUE(bitmap.IsInitialised());
    ASSERT_EQ(bitmap.GetBMPHeight(), static_cast<int>(picture.size()));
    ASSERT_EQ(bitmap.GetBMPWidth(), static_cast<int>(picture[0].size()));
    for (int y = 0; y < bitmap.GetBMPHeight(); ++y) {
        for (int x = 0; x < bitmap.GetBMPWidth(); ++x) {
            EXPECT_EQ(bitmap.GetPixel(x, y), picture[y][x].colour) << "at " << x << ", " << y;
            EXPECT_EQ(bitmap.GetTrns(x, y), picture[y][x].opacity) << "at " << x << ", " << y;
        }
    }
}

// Empty means more than an error code: the bitmap must also report no picture and no size.
void expectEmpty(const kxDIB& bitmap) {
    EXPECT_FALSE(bitmap.IsInitialised());
    EXPECT_EQ(bitmap.GetBMPWidth(), 0);
    EXPECT_EQ(bitmap.GetBMPHeight(), 0);
}

class DecodesFixture : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesFixture, ToTheExpectedPixels) {
    kxDIB bitmap;
    ASSERT_EQ(bitmap.ReadBMP(bitmapFixture(GetParam().file)), kxDIBError::None);
    expectPicture(bitmap, GetParam().picture);
}

// Every fixture here needs its last byte: without it the pixel data, or the run-length
// escapes that end it, are cut short.
TEST_P(DecodesFixture, WithoutItsLastByteIsTruncatedAndLeavesTheBitmapEmpty) {
    const std::string bytes = test::readBytes(bitmapFixture(GetParam().file));
    kxDIB bitmap;
    // Without a picture to begin with, a reader that left the old content in place after an error
    // would still pass.
    ASSERT_EQ(bitmap.CreateDIB(2, 2, White), kxDIBError::None);
    // The data goes in from memory with its length cut by one. The byte itself is still there, so
    // a reader that ignores the length would succeed and fail the test.
    EXPECT_EQ(bitmap.ReadBMPData(bytes.data(), bytes.size() - 1), kxDIBError::Truncated);
    expectEmpty(bitmap);
}

const Picture Standard = {{Red, Green, Blue}, {White, Black, Yellow}};

// Each case runs through both tests above, so a file added here must decode to its picture and
// must not have spare bytes at its end. For the scaled fields, 16 of 31 gives 16 * 255 / 31 =
// 131.6, rounded to 132, which is the 0x84 in the low byte of 0x214284.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, DecodesFixture,
    testing::Values(
        DecodeCase{"pal1.bmp",
                   {{Yellow, Navy, Yellow, Yellow, Navy, Navy, Navy, Navy, Yellow},
                    {Navy, Yellow, Navy, Navy, Navy, Navy, Navy, Yellow, Navy}}},
        DecodeCase{"pal4.bmp", Standard}, DecodeCase{"pal4_pixel_offset_zero.bmp", Standard},
        DecodeCase{"pal8_full.bmp", Standard}, DecodeCase{"core_pal4.bmp", Standard},
        // Indexes past the palette read as opaque black.
        DecodeCase{"pal8_index_past_palette.bmp", {{Red, Green, Black, Black}}},
        // Pixels the escapes skip take palette entry 0 (grey here).
        DecodeCase{"rle8.bmp",
                   {{Grey, Grey, Grey, Green, Green},
                    {Blue, Grey, Grey, Grey, Grey},
                    {Green, Blue, Green, Red, Red},
                    {Red, Red, Red, Red, Red}}},
        DecodeCase{"rle8_runs_past_the_row.bmp",
                   {{Green, Green, Green, Green}, {Red, Red, Red, Red}}},
        DecodeCase{"rle4.bmp",
                   {{Red, Green, Blue, Red, Green},
                    {Blue, Red, Green, Blue, Blue},
                    {Red, Green, Red, Green, Red}}},
        // The mid pixels: each field scaled to 255 and rounded. 5-5-5 (16, 8, 4) gives
        // (132, 66, 33); 5-6-5 (16, 32, 8) gives (132, 130, 66).
        DecodeCase{"rgb16_555.bmp", {{Red, Green, Blue}, {White, Black, 0x214284}}},
        DecodeCase{"bitfields16_565.bmp", {{Red, Green, Blue}, {White, Black, 0x428284}}},
        DecodeCase{"rgb24_bottom_up.bmp", Standard}, DecodeCase{"rgb24_top_down.bmp", Standard},
        DecodeCase{"rgb32_alpha.bmp", {{{Red, 255}, {Green, 128}}, {{Blue, 0}, {White, 1}}}},
        DecodeCase{"rgb32_no_alpha.bmp", {{Red, Green}, {Blue, White}}},
        DecodeCase{"bitfields32_v2_red_low.bmp", {{Red, Blue}}},
        DecodeCase{"bitfields32_v3_alpha.bmp", {{{Red, 0}, {Green, 64}}}},
        DecodeCase{"bitfields32_v4_no_alpha_mask.bmp", {{Yellow, Blue}}},
        DecodeCase{
            "bitfields32_v5_alpha.bmp",
            {{{Red, 255}, {Green, 128}, {Blue, 0}}, {{White, 64}, {Black, 255}, {Yellow, 1}}}}),
    [](const testing::TestParamInfo<DecodeCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the text from
        // the first dot on is dropped: rle8.bmp becomes rle8. Two files that differ only after
        // that dot would clash.
        const std::string file = info.param.file;
        return file.substr(0, file.find('.'));
    });

struct RefusalCase {
    const char* file;
    kxDIBError error;
};

// Serves the refusal table as the overload for DecodeCase serves the other one.
void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.file;
}

class RefusesFixture : public testing::TestWithParam<RefusalCase> {};

// As in the truncation test, the bitmap starts with a picture that the failed read has to clear.
TEST_P(RefusesFixture, AndLeavesTheBitmapEmpty) {
    kxDIB bitmap;
    ASSERT_EQ(bitmap.CreateDIB(2, 2, White), kxDIBError::None);
    EXPECT_EQ(bitmap.ReadBMP(bitmapFixture(GetParam().file)), GetParam().error);
    expectEmpty(bitmap);
}

// The expected errors differ by cause: a file that cannot be opened gives CannotOpen, while one
// that opens but is empty gives NotABitmap. A zero width in a file is NotABitmap too, although
// CreateDIB answers TooLarge for a zero side.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, RefusesFixture,
    testing::Values(RefusalCase{"empty.bmp", kxDIBError::NotABitmap},
                    RefusalCase{"not_a_bitmap.bmp", kxDIBError::NotABitmap},
                    RefusalCase{"zero_width.bmp", kxDIBError::NotABitmap},
                    // 100000 x 100000 in a 100-byte file: refused before any allocation.
                    RefusalCase{"huge_sides.bmp", kxDIBError::TooLarge},
                    RefusalCase{"most_negative_height.bmp", kxDIBError::TooLarge},
                    RefusalCase{"rows_missing.bmp", kxDIBError::Truncated},
                    RefusalCase{"palette_past_end.bmp", kxDIBError::Truncated},
                    RefusalCase{"rle8_absolute_past_end.bmp", kxDIBError::Truncated},
                    RefusalCase{"header_size_64.bmp", kxDIBError::Unsupported},
                    RefusalCase{"jpeg_compression.bmp", kxDIBError::Unsupported},
                    RefusalCase{"bitfields24.bmp", kxDIBError::Unsupported},
                    RefusalCase{"no_such_file.bmp", kxDIBError::CannotOpen}),
    [](const testing::TestParamInfo<RefusalCase>& info) {
        // The name follows the same rule as in the decoding suite, so huge_sides.bmp runs as
        // huge_sides.
        const std::string file = info.param.file;
        return file.substr(0, file.find('.'));
    });

TEST(BitmapPng, IsReadWithItsOpacityWhateverTheCaseOfItsExtension) {
    // This format does not premultiply colours by their opacity. In a premultiplied one the last
    // pixel, with opacity 0, would lose its colour, and the check below could not expect it back.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 255, 128));
    image.setPixel(2, 0, qRgba(10, 20, 30, 0));
    QTemporaryDir folder;
    const QString path = folder.filePath("icon.PNG");
    // The format is named, so writing the file does not depend on the upper-case extension.
    ASSERT_TRUE(image.save(path, "PNG"));

    kxDIB bitmap;
    ASSERT_EQ(bitmap.ReadBMP(path.toStdString()), kxDIBError::None);
    // The last pixel's red 10, green 20 and blue 30 are 0x0A, 0x14 and 0x1E, which read from blue
    // down to red give 0x1E140A.
    expectPicture(bitmap, {{{Red, 255}, {Blue, 128}, {0x1E140A, 0}}});
}

// A .png path is read as PNG only, so a bitmap by that name is refused.
TEST(BitmapPng, ABitmapNamedPngIsNotAnImage) {
    QTemporaryDir folder;
    const fs::path path = fs::path(folder.path().toStdString()) / "icon.png";
    // This fixture decodes without error under its own name in the suite above, so the refusal can
    // only come from the new extension.
    fs::copy_file(bitmapFixture("rgb24_bottom_up.bmp"), path);
    kxDIB bitmap;
    EXPECT_EQ(bitmap.ReadBMP(path.string()), kxDIBError::NotABitmap);
    expectEmpty(bitmap);
}

} // namespace
} // namespace vude
