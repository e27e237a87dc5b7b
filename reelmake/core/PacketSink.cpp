/*
 * Empties an encoder until it needs more input or has ended, both counted as success, and
 * unreferences each packet even when the sink fails.
 */
#include "core/PacketSink.h"

namespace reelmake {

bool drainPackets(AVCodecContext& encoder, AVPacket& packet, const PacketSink& sink) {
    while (true) {
        const int received = avcodec_receive_packet(&encoder, &packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        const bool written = sink(packet);
        av_packet_unref(&packet);
        if (!written)
            return false;
    }
}

} // namespace reelmake
