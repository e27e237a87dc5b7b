#pragma once

#include "core/FfmpegHandles.h"
#include "core/FrameFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace reelmake {

// Colours as a picture of blue, green, red and a fourth byte (FFmpeg's BGR0) holds them,
// read as one little-endian word: 0x00RRGGBB.
using Colour = std::uint32_t;

// The one palette of a GIF movie. GIF pictures index a table of at most 256 colours; one
// table for the whole movie keeps each colour the same in every frame and is stored once.
class MoviePalette {
public:
    // The entries as FFmpeg takes a palette (0xAARRGGBB). Entries past the colours in use
    // are transparent, so the GIF encoder can leave out pixels that did not change.
    const Palette& entries() const { return palette; }
    std::size_t size() const { return used; }
    // Whether every colour of the pictures is in the palette as it is.
    bool isExact() const { return exact; }

    // The picture of 8-bit indices into the palette, for a BGR0 picture of the same size.
    // A colour that is not in the palette takes the nearest entry.
    void map(const AVFrame& bgr0, AVFrame& indexed) const;

private:
    friend class MoviePaletteBuilder;
    MoviePalette(const std::vector<Colour>& colours, bool exact);
    std::uint8_t nearestIndex(Colour colour) const;
    std::uint8_t indexOf(Colour colour) const;

    Palette palette{};
    std::size_t used = 0;
    bool exact = true;
    // The entries by the 15-bit box of their colour: those of box k are
    // boxEntries[boxStart[k]] up to boxEntries[boxStart[k + 1]]. A palette that stands for
    // its colours gives every box one entry, the nearest.
    std::vector<std::uint32_t> boxStart;
    std::vector<std::uint8_t> boxEntries;
};

// Builds the palette from every picture of the movie, one after the other.
class MoviePaletteBuilder {
public:
    MoviePaletteBuilder();
    // Counts the colours of a BGR0 picture.
    void add(const AVFrame& bgr0);
    // Every colour of the pictures when they have 256 or fewer, in the order they were
    // first seen; otherwise 256 colours that stand for them, found by cutting the colour
    // space where the pictures' pixels are densest.
    MoviePalette build() const;

private:
    // Pixels and colour sums by 15-bit box (five bits of red, green and blue).
    std::vector<std::uint64_t> counts;
    std::vector<std::array<std::uint64_t, 3>> sums;
    // The colours seen, until there are more than a palette takes.
    std::vector<Colour> distinct;
    std::unordered_set<Colour> seen;
    bool tooMany = false;
};

} // namespace reelmake
