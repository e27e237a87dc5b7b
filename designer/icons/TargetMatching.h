#pragma once

#include <cstdint>

namespace vude {

// The colours the two target displays can show, for drawing icons as the device will.
// Colours are 0x00BBGGRR.

// The nearest of the four greys of the RX7 display: 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF.
std::uint32_t MatchGrey(std::uint32_t colour);

// The colour as the 15-bit RX7c display shows it: five bits a channel, widened again.
std::uint32_t Match15Bit(std::uint32_t colour);

} // namespace vude
