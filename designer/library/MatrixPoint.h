#pragma once

#include <cstdint>

namespace vude {

constexpr std::uint32_t White = 0xFFFFFF;

// A pixel of a screen: column `x` (0 = left), row `y` (0 = top), and a colour in the
// bitmap component's 0x00BBGGRR format that travels with the point but is never stored
// in library files.
struct MatrixPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t colour = White;

    void set(std::int32_t newX, std::int32_t newY, std::uint32_t newColour = White) {
        x = newX;
        y = newY;
        colour = newColour;
    }
    // Sets both coordinates to one value; the colour becomes white.
    void setBoth(std::int32_t value) { set(value, value); }

    MatrixPoint& operator+=(const MatrixPoint& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    MatrixPoint& operator-=(const MatrixPoint& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    MatrixPoint& operator*=(std::int32_t factor) {
        x *= factor;
        y *= factor;
        return *this;
    }

    bool operator==(const MatrixPoint&) const = default;

    friend MatrixPoint operator+(MatrixPoint a, const MatrixPoint& b) { return a += b; }
    friend MatrixPoint operator-(MatrixPoint a, const MatrixPoint& b) { return a -= b; }
};

// The pixels an object or a nested screen covers, relative to its anchor (an object's) or
// its top-left pixel (a screen's), corners included.
struct Extent {
    MatrixPoint topLeft;
    MatrixPoint bottomRight;

    bool operator==(const Extent&) const = default;
};

} // namespace vude
