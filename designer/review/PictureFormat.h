#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

namespace vude {

// The file formats of the pictures vudegen draws of screens.
enum class PictureFormat {
    Bmp, // a 24-bit Windows bitmap, as Save as Bitmap writes it
    Png, // lossless, through Qt's image writer
};

// The format that the extension of `path` names (".bmp" or ".png", in any case); none for
// any other name.
std::optional<PictureFormat> formatNamedBy(const std::string& path);

// ".bmp" or ".png".
const char* extensionOf(PictureFormat format);

// The largest picture drawn, in pixels: a screen of the largest size at a scale of 2, and
// little enough that its bitmap's sizes stay far inside 32 bits.
constexpr std::uint64_t MaxPicturePixels = 8192ull * 8192ull;

// `picture` with each pixel as a square of `scale` x `scale` pixels, as the designer's zoom
// shows it (an opaque RGB32 image); none when that would be more than MaxPicturePixels.
std::optional<QImage> scaledPicture(const QImage& picture, int scale);

// The bytes of a file of `picture` (opaque) in `format`. A PNG image of no more than 256
// colours is written with a palette of exactly those colours, which is as exact and many
// times faster to compress; others are written as 8-bit RGB.
QByteArray encodePicture(const QImage& picture, PictureFormat format);

} // namespace vude
