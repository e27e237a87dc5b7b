#pragma once

// What libwebp's own demuxer finds in an animated WebP file, as a browser shows it.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <webp/demux.h>

namespace reelmake::test {

struct ProbedWebP {
    bool opened = false;
    int width = 0;
    int height = 0;
    unsigned loopCount = 1;    // 0: for ever
    std::vector<int> endTimes; // in milliseconds, of each frame
    // Every frame as shown, rows of blue, green, red, alpha from the top row down.
    std::vector<std::vector<std::uint8_t>> pictures;
};

inline ProbedWebP probeWebP(const std::string& path) {
    ProbedWebP movie;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return movie;
    options.color_mode = MODE_BGRA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder, &info)) {
        WebPAnimDecoderDelete(decoder);
        return movie;
    }
    movie.opened = true;
    movie.width = static_cast<int>(info.canvas_width);
    movie.height = static_cast<int>(info.canvas_height);
    movie.loopCount = info.loop_count;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* picture = nullptr;
        int endTime = 0;
        if (!WebPAnimDecoderGetNext(decoder, &picture, &endTime))
            break;
        movie.endTimes.push_back(endTime);
        movie.pictures.emplace_back(picture, picture + 4 * info.canvas_width * info.canvas_height);
    }
    WebPAnimDecoderDelete(decoder);
    return movie;
}

} // namespace reelmake::test
