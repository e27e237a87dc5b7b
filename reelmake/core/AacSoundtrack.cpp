/*
 * Turns the audio of a WAV file into AAC packets. Each chunk of the file passes through the
 * decoder, the resampler and a queue of samples, from which the encoder is fed frames of its own
 * size; its packets go to the caller's sink. The queue is there because decoded chunks and AAC
 * frames need not be equally long. A successful open must come before encode, and encode runs once
 * per open, since it ends by flushing the decoder and the encoder, which then take no more input.
 */
#include "core/AacSoundtrack.h"

namespace reelmake {

namespace {

constexpr int FallbackSampleRate = 48000;
constexpr std::int64_t StereoBitRate = 192000;

// The encoder's list of rates ends with a 0. A rate found in it is kept; one that is not in it, or
// an encoder without a list, gives 48000.
int aacSampleRateFor(const AVCodec& aac, int rate) {
    for (const int* offered = aac.supported_samplerates; offered && *offered; ++offered)
        if (*offered == rate)
            return rate;
    return FallbackSampleRate;
}

} // namespace

bool AacSoundtrack::open(const std::string& path, bool globalHeader) {
    if (!wav.open(path))
        return false;
    const AVCodecParameters& source = wav.parameters();
    const AVCodec* pcm = avcodec_find_decoder(source.codec_id);
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!pcm || !aac)
        return false;
    decoder.reset(avcodec_alloc_context3(pcm));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), &source) < 0 ||
        avcodec_open2(decoder.get(), pcm, nullptr) < 0 || decoder->sample_rate <= 0 ||
        decoder->ch_layout.nb_channels <= 0)
        return false;
    // A WAV file need not say which speaker each channel is for.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&decoder->ch_layout, decoder->ch_layout.nb_channels);

    encoder.reset(avcodec_alloc_context3(aac));
    if (!encoder)
        return false;
    AVCodecContext& context = *encoder;
    av_channel_layout_default(&context.ch_layout, decoder->ch_layout.nb_channels == 1 ? 1 : 2);
    context.sample_rate = aacSampleRateFor(*aac, decoder->sample_rate);
    context.sample_fmt = AV_SAMPLE_FMT_FLTP;
    context.time_base = AVRational{1, context.sample_rate};
    // The bit rate follows the channels: stereo gets 192000 * 2 / 2 = 192000 bits a second, mono
    // 192000 * 1 / 2 = 96000.
    context.bit_rate = StereoBitRate * context.ch_layout.nb_channels / 2;
    if (globalHeader)
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    compressed.reset(avcodec_parameters_alloc());
    // The parameters are copied only after the encoder is open, because opening it fills in its
    // set-up data and frame size. The queue below needs that frame size too.
    if (avcodec_open2(&context, aac, nullptr) < 0 || !compressed ||
        avcodec_parameters_from_context(compressed.get(), &context) < 0)
        return false;

    SwrContext* made = nullptr;
    if (swr_alloc_set_opts2(&made, &context.ch_layout, context.sample_fmt, context.sample_rate,
                            &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0,
                            nullptr) < 0)
        return false;
    resampler.reset(made);
    // Room for one frame is only a starting size: the queue grows when a write needs more.
    queue.reset(
        av_audio_fifo_alloc(context.sample_fmt, context.ch_layout.nb_channels, context.frame_size));
    decoded.reset(av_frame_alloc());
    resampled.reset(av_frame_alloc());
    packet.reset(av_packet_alloc());
    return swr_init(resampler.get()) >= 0 && queue && decoded && resampled && packet;
}

bool AacSoundtrack::encode(const PacketSink& sink, const std::function<void()>& chunkRead) {
    PacketHandle chunk(av_packet_alloc());
    if (!chunk)
        return false;
    while (wav.readChunk(*chunk)) {
        const bool decodedWell = decode(chunk.get());
        av_packet_unref(chunk.get());
        if (!decodedWell || !compressQueued(false, sink))
            return false;
        chunkRead();
    }
    // Each stage is emptied before the one after it, since what it still held adds samples further
    // on. The null frame then makes the encoder give up the packets it was holding back; in
    // another order the end of the soundtrack would be lost.
    return decode(nullptr) && resample(nullptr) && compressQueued(true, sink) &&
           avcodec_send_frame(encoder.get(), nullptr) >= 0 && drainPackets(*encoder, *packet, sink);
}

bool AacSoundtrack::decode(const AVPacket* chunk) {
    if (avcodec_send_packet(decoder.get(), chunk) < 0)
        return false;
    // One packet can give several frames or none, so frames are taken until the decoder wants more
    // input (EAGAIN) or, after the null packet, has nothing left (EOF). Both are normal ends, not
    // failures.
    while (true) {
        const int received = avcodec_receive_frame(decoder.get(), decoded.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        const bool queued = resample(decoded.get());
        av_frame_unref(decoded.get());
        if (!queued)
            return false;
    }
}

bool AacSoundtrack::resample(const AVFrame* source) {
    // The resampler allocates the samples of a frame that says only what it is to hold;
    // null asks for the samples it still holds.
    av_frame_unref(resampled.get());
    resampled->format = encoder->sample_fmt;
    resampled->sample_rate = encoder->sample_rate;
    if (av_channel_layout_copy(&resampled->ch_layout, &encoder->ch_layout) < 0 ||
        swr_convert_frame(resampler.get(), resampled.get(), source) < 0)
        return false;
    // No samples is a success: the resampler may keep a short input back while it converts the
    // rate. A write of fewer samples than asked counts as a failure.
    return resampled->nb_samples == 0 ||
           av_audio_fifo_write(queue.get(), reinterpret_cast<void**>(resampled->data),
                               resampled->nb_samples) == resampled->nb_samples;
}

bool AacSoundtrack::compressQueued(bool last, const PacketSink& sink) {
    const int frameSize = encoder->frame_size;
    // With a frame size of 1024 and 2500 samples queued, two full frames are sent and 452 samples
    // wait for the next chunk. When `last` is set, those 452 go out as a shorter final frame.
    while (av_audio_fifo_size(queue.get()) >= frameSize ||
           (last && av_audio_fifo_size(queue.get()) > 0)) {
        FrameHandle samples(av_frame_alloc());
        if (!samples)
            return false;
        samples->nb_samples = std::min(av_audio_fifo_size(queue.get()), frameSize);
        samples->format = encoder->sample_fmt;
        samples->sample_rate = encoder->sample_rate;
        if (av_channel_layout_copy(&samples->ch_layout, &encoder->ch_layout) < 0 ||
            av_frame_get_buffer(samples.get(), 0) < 0 ||
            av_audio_fifo_read(queue.get(), reinterpret_cast<void**>(samples->data),
                               samples->nb_samples) != samples->nb_samples)
            return false;
        // The time base is one sample, so a timestamp is the number of samples sent before the
        // frame: 0, 1024, 2048 for frames of 1024.
        samples->pts = samplesSent;
        samplesSent += samples->nb_samples;
        if (avcodec_send_frame(encoder.get(), samples.get()) < 0 ||
            !drainPackets(*encoder, *packet, sink))
            return false;
    }
    return true;
}

} // namespace reelmake
