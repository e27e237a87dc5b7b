#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vude {

enum class kxDIBError {
    None,
    CannotOpen,  // the file could not be opened or read
    NotABitmap,  // neither a Windows bitmap nor a PNG image
    Unsupported, // a bitmap variant this component does not read
    TooLarge,    // larger than any screen the designer shows
    Truncated,   // the file ends before its pixels do
    CannotWrite, // the file could not be written
};

// One bitmap in memory: the pixels of an icon, of a screen's pixel matrix or of an
// exported screen. Coordinates start at (0, 0) in the top-left corner; x runs along a
// row. Colours are 0x00BBGGRR (red in the low byte); every pixel also has an opacity,
// 0 (keeps what lies below) to 255 (replaces it).
//
// A new bitmap is empty: 0 x 0 and not initialised. A failed read leaves it so.
//
// Copies are cheap: they share their pixels until one of them is changed (Qt's implicit
// sharing), so one bitmap handed to many holders costs its memory once.
class kxDIB {
public:
    // Reads a Windows bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel, run-length
    // encoded or not, stored bottom-up or top-down; 32-bit bitmaps with an alpha channel
    // give their opacity, all others are opaque. A path ending in ".png" (any case) is
    // read as a PNG image with its alpha.
    kxDIBError ReadBMP(const std::string& path);
    // As ReadBMP, from bytes in memory that hold a Windows bitmap.
    kxDIBError ReadBMPData(const char* data, std::size_t size);

    // Writes a 24-bit Windows bitmap, whatever the file name says.
    kxDIBError StoreBMP(const std::string& path) const;

    // Makes a bitmap of `rows` x `columns` opaque pixels of one colour.
    kxDIBError CreateDIB(int rows, int columns, std::uint32_t fill);

    std::int16_t GetBMPWidth() const;
    std::int16_t GetBMPHeight() const;

    // Pixels outside the bitmap read as 0 (black, transparent) and are not written.
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t colour);
    std::uint8_t GetTrns(int x, int y) const;

    // Whole rows, for work on many pixels at once: row y as the bitmap holds it,
    // GetBMPWidth() pixels of 0xAARRGGBB (QRgb); empty when y is outside the bitmap.
    // ColourOf, OpacityOf and WithColour read and change such a pixel as GetPixel, GetTrns
    // and SetPixel do.
    std::span<const QRgb> GetRow(int y) const;
    std::span<QRgb> GetWritableRow(int y);
    static std::uint32_t ColourOf(QRgb pixel) {
        return (pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16;
    }
    static std::uint8_t OpacityOf(QRgb pixel) { return static_cast<std::uint8_t>(pixel >> 24); }
    static QRgb WithColour(QRgb pixel, std::uint32_t colour) {
        return (pixel & 0xFF000000) | (colour & 0xFF) << 16 | (colour & 0xFF00) |
               (colour >> 16 & 0xFF);
    }

    // Replaces the colour of every pixel with `match` of it; opacity stays.
    void MatchBMP(std::uint32_t (*match)(std::uint32_t colour));

    bool IsInitialised() const;

    // The pixels for drawing into a window or an exported file (ARGB32).
    const QImage& image() const { return pixels; }

    // The version of this component; callers want at least 15.
    static int GetLibVersion();

    // The largest width or height accepted: more than any LCD screen the designer draws
    // and small enough that a hostile file cannot make us allocate without bound.
    static constexpr int MaxSide = 8192;

private:
    QImage pixels;
};

// The oldest version of the bitmap component that the designer works with.
constexpr std::uint32_t RequiredLibVersion = 15;

// Warns, in a plain message, when the bitmap component's version `found` is older than
// RequiredLibVersion; the designer goes on either way.
void warnIfOldLibVersion(std::uint32_t found);

} // namespace vude
