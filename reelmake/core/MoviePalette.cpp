/*
 * Turns BGR0 pictures into 8-bit indexed ones in two passes over the movie. The builder is first
 * given the pictures and gathers a histogram of 32768 boxes, together with a list of distinct
 * colours that stops growing at 257. Building then either takes that list as the palette or makes
 * a cell of each filled box and cuts the cells into regions, whose means become the entries. In
 * the second pass the finished palette finds an index for each pixel through the box of its
 * colour.
 */
#include "core/MoviePalette.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace reelmake {

namespace {

constexpr std::size_t BoxCount = 1u << 15;
constexpr Colour Opaque = 0xFF000000u;

int redOf(Colour colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
int greenOf(Colour colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
int blueOf(Colour colour) {
    return static_cast<int>(colour & 0xFF);
}

Colour colourOf(int red, int green, int blue) {
    return static_cast<Colour>((red << 16) | (green << 8) | blue);
}

// The 15-bit box of a colour: the top five bits of red, green and blue.
std::size_t boxOf(Colour colour) {
    // Each shift drops a channel's low three bits and packs the rest side by side: 0xFF8040 has
    // the fives 31, 16 and 8, so its box is 31 * 1024 + 16 * 32 + 8 = 32264.
    return ((colour >> 9) & 0x7C00) | ((colour >> 6) & 0x03E0) | ((colour >> 3) & 0x001F);
}

int distance(Colour a, Colour b) {
    const int red = redOf(a) - redOf(b);
    const int green = greenOf(a) - greenOf(b);
    const int blue = blueOf(a) - blueOf(b);
    // Weighted as the eye tells colours apart: green most, blue least.
    return 3 * red * red + 4 * green * green + 2 * blue * blue;
}

// The pixels of one box of the histogram, with their mean colour.
struct Cell {
    Colour mean;
    std::uint64_t count;
};

// A part of the colour space being cut: cells[begin, end).
struct Region {
    std::size_t begin;
    std::size_t end;
    std::uint64_t count;
    int channel; // the widest: 0 red, 1 green, 2 blue
    int width;   // its range of values

    std::size_t cellCount() const { return end - begin; }
};

int channelOf(Colour colour, int channel) {
    return channel == 0 ? redOf(colour) : channel == 1 ? greenOf(colour) : blueOf(colour);
}

Region regionOf(const std::vector<Cell>& cells, std::size_t begin, std::size_t end) {
    // Starting the width at -1 lets red be chosen even when all channels have a range of 0; on a
    // tie the earlier channel stays.
    Region region{begin, end, 0, 0, -1};
    for (int channel = 0; channel < 3; ++channel) {
        int least = 255;
        int most = 0;
        for (std::size_t cell = begin; cell < end; ++cell) {
            least = std::min(least, channelOf(cells[cell].mean, channel));
            most = std::max(most, channelOf(cells[cell].mean, channel));
        }
        if (most - least > region.width) {
            region.width = most - least;
            region.channel = channel;
        }
    }
    for (std::size_t cell = begin; cell < end; ++cell)
        region.count += cells[cell].count;
    return region;
}

// Cuts the colour space into at most 256 regions, each time the one whose pixels spread
// most, at the median of its pixels along its widest channel, and answers the mean of each.
std::vector<Colour> cutColourSpace(std::vector<Cell> cells) {
    std::vector<Region> regions{regionOf(cells, 0, cells.size())};
    // The root keeps sheer pixel numbers from outweighing range: width 40 with 10000 pixels scores
    // 4000, width 200 with 100 pixels scores 2000. A region of one cell cannot be cut and scores
    // below all others.
    const auto spread = [](const Region& region) {
        return region.cellCount() < 2 ? -1.0
                                      : region.width * std::sqrt(static_cast<double>(region.count));
    };
    while (regions.size() < 256) {
        const auto widest =
            std::max_element(regions.begin(), regions.end(), [&](const Region& a, const Region& b) {
                return spread(a) < spread(b);
            });
        // All regions are down to one cell, so the palette ends up with fewer than 256 entries.
        // This happens when more than 256 colours crowd into fewer boxes.
        if (spread(*widest) < 0)
            break;
        // A copy, because the region in the list is overwritten by its lower half before the upper
        // half is made from the old end.
        const Region cut = *widest;
        const auto first = cells.begin() + static_cast<std::ptrdiff_t>(cut.begin);
        const auto last = cells.begin() + static_cast<std::ptrdiff_t>(cut.end);
        // Only this region's own cells are reordered, so the index ranges of the other regions
        // stay valid.
        std::sort(first, last, [&](const Cell& a, const Cell& b) {
            return channelOf(a.mean, cut.channel) < channelOf(b.mean, cut.channel);
        });
        // Steps over cells until they hold at least half the pixels. Counts of 5, 1, 1, 1 stop
        // after the first cell, as 5 * 2 is not below 8, which leaves one cell in the lower half
        // and three in the upper.
        std::size_t middle = cut.begin;
        for (std::uint64_t below = 0; middle < cut.end - 1 && below * 2 < cut.count; ++middle)
            below += cells[middle].count;
        // Both halves must keep a cell; the bounds are in order because a region that gets here
        // has at least two.
        middle = std::clamp(middle, cut.begin + 1, cut.end - 1);
        *widest = regionOf(cells, cut.begin, middle);
        regions.push_back(regionOf(cells, middle, cut.end));
    }
    std::vector<Colour> colours;
    for (const Region& region : regions) {
        std::array<std::uint64_t, 3> sum{};
        for (std::size_t cell = region.begin; cell < region.end; ++cell)
            for (int channel = 0; channel < 3; ++channel)
                sum[channel] += static_cast<std::uint64_t>(channelOf(cells[cell].mean, channel)) *
                                cells[cell].count;
        // Half the count is added before dividing so that the mean is rounded: a sum of 7 over 2
        // pixels gives 4. The minimum of 1 guards the division for a region without pixels.
        const std::uint64_t count = std::max<std::uint64_t>(region.count, 1);
        colours.push_back(colourOf(static_cast<int>((sum[0] + count / 2) / count),
                                   static_cast<int>((sum[1] + count / 2) / count),
                                   static_cast<int>((sum[2] + count / 2) / count)));
    }
    return colours;
}

} // namespace

// Takes at most 256 colours, as entries are stored as 8-bit indices. The palette and its size are
// set before the box table is filled, since nearestIndex reads both.
MoviePalette::MoviePalette(const std::vector<Colour>& colours, bool exact)
    : used(colours.size()), exact(exact), boxStart(BoxCount + 1, 0) {
    for (std::size_t index = 0; index < colours.size(); ++index)
        palette[index] = Opaque | colours[index];
    if (exact) {
        // Every colour in its own box, found there by comparison.
        for (const Colour colour : colours)
            ++boxStart[boxOf(colour) + 1];
        // Turns the counts, stored one place up, into start positions. Colours in boxes 3, 5 and 3
        // give starts of 0 for box 3, 2 for box 5 and 3 for box 6, and the entries are then laid
        // out as 0, 2, 1.
        std::partial_sum(boxStart.begin(), boxStart.end(), boxStart.begin());
        boxEntries.resize(colours.size());
        // Write positions that advance as entries are placed, while boxStart itself keeps the
        // starts for lookups.
        std::vector<std::uint32_t> next(boxStart.begin(), boxStart.end() - 1);
        for (std::size_t index = 0; index < colours.size(); ++index)
            boxEntries[next[boxOf(colours[index])]++] = static_cast<std::uint8_t>(index);
        return;
    }
    // Every box takes the entry nearest its middle.
    boxEntries.resize(BoxCount);
    for (std::size_t box = 0; box < BoxCount; ++box) {
        boxStart[box + 1] = static_cast<std::uint32_t>(box + 1);
        // Unpacks the layout that boxOf packs, so the two must change together. Setting the 4 bit
        // picks the middle of the eight values a box spans: five bits of 31 become 252.
        const Colour middle = colourOf(static_cast<int>(((box >> 10) & 31) << 3 | 4),
                                       static_cast<int>(((box >> 5) & 31) << 3 | 4),
                                       static_cast<int>((box & 31) << 3 | 4));
        boxEntries[box] = nearestIndex(middle);
    }
}

// Compares against all entries in use; on a tie the lowest index wins.
std::uint8_t MoviePalette::nearestIndex(Colour colour) const {
    std::size_t nearest = 0;
    int nearestDistance = distance(palette[0], colour);
    for (std::size_t index = 1; index < used; ++index) {
        const int away = distance(palette[index], colour);
        if (away < nearestDistance) {
            nearest = index;
            nearestDistance = away;
        }
    }
    return static_cast<std::uint8_t>(nearest);
}

std::uint8_t MoviePalette::indexOf(Colour colour) const {
    const std::size_t box = boxOf(colour);
    // Colours that share a box share an entry here, so 0x000000 and 0x070707 give the same index.
    if (!exact)
        return boxEntries[box];
    for (std::uint32_t entry = boxStart[box]; entry < boxStart[box + 1]; ++entry)
        if ((palette[boxEntries[entry]] & ~Opaque) == colour)
            return boxEntries[entry];
    // Only a frame that changed since the palette was made has colours it lacks.
    return nearestIndex(colour);
}

// Remembers the last colour and its index, across row ends too, so a run of equal pixels costs one
// lookup. The palette is copied into the second plane of the indexed picture on each call.
void MoviePalette::map(const AVFrame& bgr0, AVFrame& indexed) const {
    std::copy(palette.begin(), palette.end(), reinterpret_cast<std::uint32_t*>(indexed.data[1]));
    Colour last = Opaque; // no colour of a picture: the first pixel is looked up
    std::uint8_t lastIndex = 0;
    for (int row = 0; row < bgr0.height; ++row) {
        const auto* pixel = reinterpret_cast<const Colour*>(bgr0.data[0] + row * bgr0.linesize[0]);
        std::uint8_t* index = indexed.data[0] + row * indexed.linesize[0];
        for (int column = 0; column < bgr0.width; ++column) {
            const Colour colour = pixel[column] & ~Opaque;
            if (colour != last) {
                last = colour;
                lastIndex = indexOf(colour);
            }
            index[column] = lastIndex;
        }
    }
}

MoviePaletteBuilder::MoviePaletteBuilder() : counts(BoxCount, 0), sums(BoxCount) {}

void MoviePaletteBuilder::add(const AVFrame& bgr0) {
    for (int row = 0; row < bgr0.height; ++row) {
        const auto* pixel = reinterpret_cast<const Colour*>(bgr0.data[0] + row * bgr0.linesize[0]);
        for (int column = 0; column < bgr0.width;) {
            // Runs of one colour, as pixel art is made of, are counted at once.
            const Colour colour = pixel[column] & ~Opaque;
            int end = column + 1;
            while (end < bgr0.width && (pixel[end] & ~Opaque) == colour)
                ++end;
            const auto run = static_cast<std::uint64_t>(end - column);
            const std::size_t box = boxOf(colour);
            counts[box] += run;
            sums[box][0] += run * static_cast<std::uint64_t>(redOf(colour));
            sums[box][1] += run * static_cast<std::uint64_t>(greenOf(colour));
            sums[box][2] += run * static_cast<std::uint64_t>(blueOf(colour));
            // The 257th distinct colour sets tooMany, after which neither the set nor the list is
            // touched again. The histogram above is filled from the first picture on, so it is
            // complete whichever way build goes.
            if (!tooMany && seen.insert(colour).second) {
                distinct.push_back(colour);
                tooMany = distinct.size() > 256;
            }
            column = end;
        }
    }
}

MoviePalette MoviePaletteBuilder::build() const {
    if (!tooMany)
        return MoviePalette(distinct, true);
    // Cells are made only for boxes that hold pixels, so no division by zero arises and each cell
    // counts at least one pixel. The truncated mean still lies inside its box.
    std::vector<Cell> cells;
    for (std::size_t box = 0; box < BoxCount; ++box) {
        if (counts[box] == 0)
            continue;
        const std::uint64_t count = counts[box];
        cells.push_back({colourOf(static_cast<int>(sums[box][0] / count),
                                  static_cast<int>(sums[box][1] / count),
                                  static_cast<int>(sums[box][2] / count)),
                         count});
    }
    return MoviePalette(cutColourSpace(std::move(cells)), false);
}

} // namespace reelmake
