#include "icons/TargetMatching.h"

#include <cstdlib>
#include <initializer_list>

namespace vude {

namespace {

int channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

} // namespace

std::uint32_t MatchGrey(std::uint32_t colour) {
    static constexpr std::uint32_t greys[] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF};
    // The best distance is kept in single precision while each new distance is computed in
    // double precision. The rounding decides ties: a tie goes to the later grey only when
    // the kept distance was rounded up. The device's tables were made this way.
    float bestDistance = 255.0f;
    std::uint32_t chosen = 0;
    for (const std::uint32_t grey : greys) {
        const int channelSum = std::abs(channel(colour, 0) - channel(grey, 0)) +
                               std::abs(channel(colour, 8) - channel(grey, 8)) +
                               std::abs(channel(colour, 16) - channel(grey, 16));
        const double distance = channelSum * 0.3333333333333333;
        if (distance < bestDistance) {
            chosen = grey;
            bestDistance = static_cast<float>(distance);
        }
    }
    return chosen;
}

std::uint32_t Match15Bit(std::uint32_t colour) {
    std::uint32_t matched = 0;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t value = (colour >> shift) & 0xFF;
        matched |= ((value & 0xF8) | (value >> 5)) << shift;
    }
    return matched;
}

} // namespace vude
