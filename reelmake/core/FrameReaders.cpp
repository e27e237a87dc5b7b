/*
 * Reads Windows bitmap and Targa frames through one path: open the file, decode it on a cleared
 * header, then report the outcome. Decoding yields an error code and remarks without showing them,
 * and reported turns these into output and a yes or no. Most readers do both steps in one call.
 * readFrameSilently stops after decoding and leaves the outcome in a FrameRead, which
 * reportFrameRead reports later.
 */
#include "core/FrameReaders.h"

#include "core/ErrorMessages.h"
#include "core/FrameDecoding.h"
#include "core/MovieSettings.h"

#include <cstdio>
#include <fstream>
#include <new>

namespace reelmake {

namespace {

// Runs a decoder on a fresh header. Memory that cannot be had is the same refusal as a
// size past MaxFrameBytes.
ErrorCode decodeFrame(FrameDecoder decode, std::istream& file, FrameHeader& header, FrameBits& bits,
                      std::string& remarks) {
    // Frames of a run may share one header, so nothing of the previous frame may remain for the
    // decoder to build on.
    header = FrameHeader{};
    try {
        return decode(file, header, bits, remarks);
    } catch (const std::bad_alloc&) {
        // The bits may have grown partway by now, so after an error their content means nothing.
        return ErrorBitmapMemory;
    }
}

// The code for a file that cannot be opened comes from the caller, as it differs between the two
// formats.
ErrorCode decodeFile(FrameDecoder decode, ErrorCode cannotOpen, const std::string& path,
                     FrameHeader& header, FrameBits& bits, std::string& remarks) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return cannotOpen;
    return decodeFrame(decode, file, header, bits, remarks);
}

ErrorCode decodeFile(bool tga, const std::string& path, FrameHeader& header, FrameBits& bits,
                     std::string& remarks) {
    return tga ? decodeFile(decodeTga, ErrorOpenTarga, path, header, bits, remarks)
               : decodeFile(decodeBmp, ErrorOpenBitmap, path, header, bits, remarks);
}

// Prints what the file had to say and shows the one error that refuses the frame.
bool reported(ErrorCode error, const std::string& remarks) {
    // Remarks are printed even when the frame is refused, and before its error is shown.
    std::fputs(remarks.c_str(), stdout);
    if (error == ErrorNone)
        return true;
    ShowError(error);
    return false;
}

// The bits of a frame decoded and reported at once, for the readers that answer them
// rather than fill the caller's.
template <typename Decode> std::optional<FrameBits> bitsDecodedBy(Decode decode) {
    FrameBits bits;
    std::string remarks;
    // The remarks are passed by reference, so reported sees what decode added to them, in
    // whichever order the arguments are evaluated.
    if (!reported(decode(bits, remarks), remarks))
        return std::nullopt;
    return bits;
}

} // namespace

std::optional<FrameBits> ReadFrame(const std::string& path, FrameHeader& header) {
    return movieSettings().useTga ? ReadTgaFrame(path, header) : ReadBmpFrame(path, header);
}

bool ReadFrameInto(const std::string& path, FrameHeader& header, FrameBits& bits) {
    std::string remarks;
    // The bits are not cleared here, so that their memory serves again for the next frame.
    const ErrorCode error = decodeFile(movieSettings().useTga, path, header, bits, remarks);
    return reported(error, remarks);
}

void readFrameSilently(const std::string& path, bool tga, FrameRead& read) {
    // Decoders add to the remarks, so those of the frame read into this block before would
    // otherwise be printed again. The header and the error are overwritten below in any case.
    read.remarks.clear();
    read.error = decodeFile(tga, path, read.header, read.bits, read.remarks);
}

bool reportFrameRead(const FrameRead& read) {
    return reported(read.error, read.remarks);
}

std::optional<FrameBits> ReadBmpFrame(const std::string& path, FrameHeader& header) {
    return bitsDecodedBy([&](FrameBits& bits, std::string& remarks) {
        return decodeFile(false, path, header, bits, remarks);
    });
}

std::optional<FrameBits> ReadTgaFrame(const std::string& path, FrameHeader& header) {
    return bitsDecodedBy([&](FrameBits& bits, std::string& remarks) {
        return decodeFile(true, path, header, bits, remarks);
    });
}

std::optional<FrameBits> readBmpFrame(std::istream& file, FrameHeader& header) {
    return bitsDecodedBy([&](FrameBits& bits, std::string& remarks) {
        // The caller's stream is read from its current position, and no file is opened, so
        // decodeFrame is called directly.
        return decodeFrame(decodeBmp, file, header, bits, remarks);
    });
}

std::optional<FrameBits> readTgaFrame(std::istream& file, FrameHeader& header) {
    return bitsDecodedBy([&](FrameBits& bits, std::string& remarks) {
        return decodeFrame(decodeTga, file, header, bits, remarks);
    });
}

} // namespace reelmake
