#include "icons/TargetMatching.h"

#include <gtest/gtest.h>

namespace vude {
namespace {

TEST(TargetMatching, GreyPicksTheNearestGreyAndBreaksTiesByRounding) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0x0000FF, 0x000000}, // pure red: 85 from black, 127 2/3 from 0x808080
        {0x00FF00, 0x000000}, {0xFF0000, 0x000000},
        {0x404040, 0x000000}, // 64 from black and from 0x808080: the earlier grey
        {0x00C040, 0x808080}, // red 64, green 192, blue 0: 85 1/3 from both, the later grey
        {0xA0A0A0, 0x808080}, // 32 from 0x808080 and from 0xC0C0C0
        {0xFFFFFF, 0xFFFFFF}, {0xC8C8C8, 0xC0C0C0},
        {0x000000, 0x000000},
    };
    for (const auto& [colour, grey] : cases)
        EXPECT_EQ(MatchGrey(colour), grey) << std::hex << colour;
}

TEST(TargetMatching, FifteenBitKeepsFiveBitsOfEachChannel) {
    EXPECT_EQ(Match15Bit(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(Match15Bit(0x7F7F7F), 0x7B7B7Bu);
    EXPECT_EQ(Match15Bit(0x070707), 0x000000u);
    EXPECT_EQ(Match15Bit(0xFF7F07), 0xFF7B00u); // channels stay in their bytes
    EXPECT_EQ(Match15Bit(0xAB000000), 0x000000u);
}

} // namespace
} // namespace vude
