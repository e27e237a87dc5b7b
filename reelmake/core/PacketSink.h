#pragma once

#include "core/FfmpegHandles.h"

#include <functional>

namespace reelmake {

// Receives each packet an encoder makes, its timestamps in the encoder's time base.
using PacketSink = std::function<bool(AVPacket& packet)>;

// Hands every packet the encoder has ready to `sink`, through `packet`; false when the
// encoder or the sink failed.
bool drainPackets(AVCodecContext& encoder, AVPacket& packet, const PacketSink& sink);

} // namespace reelmake
