#include "core/Soundtrack.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace reelmake {

bool Soundtrack::open(const std::string& path) {
    // Only the WAV reader: any other file, even one FFmpeg could play, is not a soundtrack.
    const AVInputFormat* wav = av_find_input_format("wav");
    AVFormatContext* opened = nullptr;
    // FFmpeg takes a name as a URL: "file:" keeps one whose first part looks like a
    // protocol ("take:1.wav") a file name, which the file protocol opens as it stands.
    const std::string fileUrl = "file:" + path;
    if (!wav || avformat_open_input(&opened, fileUrl.c_str(), wav, nullptr) < 0)
        return false;
    input.reset(opened);
    // The WAV header tells everything about its audio; looking further would read packets
    // ahead, of the reader's default size rather than the chunks asked for below.
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return false;
    stream = input->streams[index];
    const int blockAlign = stream->codecpar->block_align;
    if (blockAlign > 0)
        av_opt_set_int(input->priv_data, "max_size",
                       static_cast<std::int64_t>(SamplesPerChunk) * blockAlign, 0);
    return true;
}

bool Soundtrack::readChunk(AVPacket& packet) {
    while (av_read_frame(input.get(), &packet) >= 0) {
        if (packet.stream_index == stream->index && packet.size > 0)
            return true;
        av_packet_unref(&packet);
    }
    return false;
}

bool Soundtrack::copy(const PacketSink& sink, const std::function<void()>& chunkCopied) {
    PacketHandle packet(av_packet_alloc());
    bool written = packet != nullptr;
    while (written && readChunk(*packet)) {
        written = sink(*packet);
        av_packet_unref(packet.get());
        chunkCopied();
    }
    return written;
}

} // namespace reelmake
