#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace vude::bmp {

// The bytes of a bitmap file in memory. Every read is checked: past the end it gives 0,
// so that header fields can be read plainly and the sections that must be present are
// checked once with holds().
class ByteView {
public:
    ByteView(const std::uint8_t* data, std::size_t size) : bytes(data), length(size) {}

    std::size_t size() const { return length; }
    bool holds(std::uint64_t offset, std::uint64_t count) const {
        return offset <= length && count <= length - offset;
    }
    // Only after holds(offset, ...) has said yes.
    const std::uint8_t* at(std::size_t offset) const { return bytes + offset; }

    std::uint8_t u8(std::uint64_t offset) const { return holds(offset, 1) ? bytes[offset] : 0; }
    std::uint16_t u16(std::uint64_t offset) const {
        return static_cast<std::uint16_t>(u8(offset) | u8(offset + 1) << 8);
    }
    std::uint32_t u32(std::uint64_t offset) const {
        return static_cast<std::uint32_t>(u16(offset)) | static_cast<std::uint32_t>(u16(offset + 2))
                                                             << 16;
    }
    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

private:
    const std::uint8_t* bytes;
    std::size_t length;
};

// Little-endian numbers read straight from pixel rows whose size has been checked.
inline std::uint16_t littleEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
inline std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(littleEndian16(bytes)) |
           static_cast<std::uint32_t>(littleEndian16(bytes + 2)) << 16;
}

inline void appendLittleEndian16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}
inline void appendLittleEndian32(QByteArray& bytes, std::uint32_t value) {
    appendLittleEndian16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    appendLittleEndian16(bytes, static_cast<std::uint16_t>(value >> 16));
}

} // namespace vude::bmp
