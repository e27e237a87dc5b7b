#include "icons/kxDIB.h"

#include "common/AsciiCase.h"
#include "common/FileReplacement.h"
#include "common/MessageBox.h"
#include "common/ReadOnlyFile.h"
#include "icons/BmpReader.h"
#include "icons/BmpWriter.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdio>

namespace vude {

namespace {

constexpr int LibVersion = 16;

// No bitmap within MaxSide needs more bytes: rows of MaxSide 32-bit pixels, and a
// megabyte for the headers, the palette and a pixel offset past them. Reading no further
// keeps a huge file from filling the memory.
constexpr qint64 LargestBitmapFile =
    static_cast<qint64>(kxDIB::MaxSide) * kxDIB::MaxSide * 4 + (1 << 20);

QRgb toQRgb(std::uint32_t colour, int opacity) {
    return qRgba(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                 static_cast<int>(colour >> 16 & 0xFF), opacity);
}

bool isPngName(const std::string& path) {
    return path.size() >= 4 && upperCase(path.substr(path.size() - 4)) == ".PNG";
}

bool isAcceptedSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= kxDIB::MaxSide && height <= kxDIB::MaxSide;
}

// Qt reads the PNG; the size is checked from its header before the pixels are decoded.
kxDIBError readPng(QFile& file, QImage& pixels) {
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize announced = reader.size();
    if (announced.isValid() && !isAcceptedSize(announced.width(), announced.height()))
        return kxDIBError::TooLarge;
    const QImage image = reader.read();
    if (image.isNull())
        return kxDIBError::NotABitmap;
    if (!isAcceptedSize(image.width(), image.height()))
        return kxDIBError::TooLarge;
    pixels = image.convertToFormat(QImage::Format_ARGB32);
    return kxDIBError::None;
}

} // namespace

kxDIBError kxDIB::ReadBMP(const std::string& path) {
    pixels = QImage();
    QFile file;
    if (!openForReading(file, path))
        return kxDIBError::CannotOpen;
    if (isPngName(path))
        return readPng(file, pixels);
    const QByteArray bytes = file.read(std::min(file.size(), LargestBitmapFile));
    if (file.error() != QFileDevice::NoError)
        return kxDIBError::CannotOpen;
    return ReadBMPData(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

kxDIBError kxDIB::ReadBMPData(const char* data, std::size_t size) {
    bmp::DecodedBitmap decoded =
        bmp::decodeBitmap(reinterpret_cast<const std::uint8_t*>(data), size);
    pixels = std::move(decoded.image);
    return decoded.error;
}

kxDIBError kxDIB::StoreBMP(const std::string& path) const {
    if (!IsInitialised())
        return kxDIBError::CannotWrite;
    const QByteArray bytes = bmp::encodeBitmap24(pixels);
    // The bytes go to a temporary file beside the target, which takes the target's place
    // only once it is whole: a failed store leaves any earlier file as it was. The path's
    // bytes name the file as they stand, whether they are UTF-8 or not.
    return replaceFile(path,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
               ? kxDIBError::None
               : kxDIBError::CannotWrite;
}

kxDIBError kxDIB::CreateDIB(int rows, int columns, std::uint32_t fill) {
    pixels = QImage();
    if (!isAcceptedSize(columns, rows))
        return kxDIBError::TooLarge;
    QImage image(columns, rows, QImage::Format_ARGB32);
    if (image.isNull())
        return kxDIBError::TooLarge;
    image.fill(toQRgb(fill, 255));
    pixels = std::move(image);
    return kxDIBError::None;
}

std::int16_t kxDIB::GetBMPWidth() const {
    return static_cast<std::int16_t>(pixels.width());
}

std::int16_t kxDIB::GetBMPHeight() const {
    return static_cast<std::int16_t>(pixels.height());
}

// Every bitmap is ARGB32 (CreateDIB and both readers make it so), so a pixel is one QRgb
// of its scan line. QImage::pixel and setPixel would look at the format again for every
// pixel; a screen's draw goes through GetRow and GetWritableRow instead, once a row.
std::uint32_t kxDIB::GetPixel(int x, int y) const {
    if (!pixels.valid(x, y))
        return 0;
    return ColourOf(GetRow(y)[static_cast<std::size_t>(x)]);
}

// The pixel keeps its opacity, as with MatchBMP: only the colour is the caller's.
void kxDIB::SetPixel(int x, int y, std::uint32_t colour) {
    if (!pixels.valid(x, y))
        return;
    QRgb& pixel = GetWritableRow(y)[static_cast<std::size_t>(x)];
    pixel = WithColour(pixel, colour);
}

std::uint8_t kxDIB::GetTrns(int x, int y) const {
    if (!pixels.valid(x, y))
        return 0;
    return OpacityOf(GetRow(y)[static_cast<std::size_t>(x)]);
}

std::span<const QRgb> kxDIB::GetRow(int y) const {
    if (y < 0 || y >= pixels.height())
        return {};
    return {reinterpret_cast<const QRgb*>(pixels.constScanLine(y)),
            static_cast<std::size_t>(pixels.width())};
}

// scanLine, unlike constScanLine, makes the pixels this bitmap's own first when they are
// shared with a copy.
std::span<QRgb> kxDIB::GetWritableRow(int y) {
    if (y < 0 || y >= pixels.height())
        return {};
    return {reinterpret_cast<QRgb*>(pixels.scanLine(y)), static_cast<std::size_t>(pixels.width())};
}

void kxDIB::MatchBMP(std::uint32_t (*match)(std::uint32_t colour)) {
    if (match == nullptr)
        return;
    for (int y = 0; y < pixels.height(); ++y)
        for (QRgb& pixel : GetWritableRow(y))
            pixel = WithColour(pixel, match(ColourOf(pixel)));
}

bool kxDIB::IsInitialised() const {
    return !pixels.isNull();
}

int kxDIB::GetLibVersion() {
    return LibVersion;
}

void warnIfOldLibVersion(std::uint32_t found) {
    if (found >= RequiredLibVersion)
        return;
    char vendorData[64];
    std::snprintf(vendorData, sizeof vendorData, "\n\nVendor data:\nfound %08X, expected %08X",
                  unsigned(found), unsigned(RequiredLibVersion));
    messageBox("Warning: Vude has detected an older version of the dynamic link library "
               "\"kxDIB.dll\".\nContact the application vendor for an updated version." +
                   std::string(vendorData),
               MessagePlain);
}

} // namespace vude
