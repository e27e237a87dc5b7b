#include "core/CreateMovie.h"

#include "core/AacSoundtrack.h"
#include "core/ErrorMessages.h"
#include "core/FrameFormat.h"
#include "core/FrameList.h"
#include "core/FrameReadAhead.h"
#include "core/MessagePump.h"
#include "core/MovieFile.h"
#include "core/MoviePalette.h"
#include "core/MovieSettings.h"
#include "core/Soundtrack.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

namespace reelmake {

namespace {

// The frame is used only when it has the first frame's size and depth, and bits for it.
bool matchesReference(const FrameHeader& frame, const FrameBits& bits,
                      const FrameHeader& reference) {
    const BITMAPINFOHEADER& a = frame.bmiHeader;
    const BITMAPINFOHEADER& b = reference.bmiHeader;
    return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biPlanes == b.biPlanes &&
           a.biBitCount == b.biBitCount && holdsWholePicture(frame, bits.size());
}

// Writes the frames of one run, compressed or as they are.
class MovieWriter {
public:
    MovieWriter(const MovieSettings& settings, const std::string& folder, MovieProgress& progress)
        : settings(settings), folder(folder), progress(progress) {}

    MovieResult run(CompressorChooser& chooser);

private:
    std::string pathOf(const std::string& name) const { return folder + "/" + name; }

    // The first frame that reads is the reference every other frame must match.
    bool readReference();
    // What the encoder of a movie to share needs: for a GIF, the palette of every frame
    // (read once before the movie is written); for a WebP, whether it is lossless.
    EncoderOptions sharedMovieOptions(const CompressorSettings& chosen);
    std::shared_ptr<const MoviePalette> gatherPalette();
    bool losslessIsSmaller(const CompressorSettings& chosen, EncoderOptions options) const;
    bool setUp(const CompressorSettings& chosen, const EncoderOptions& options);
    void setUpSoundtrack();
    std::vector<std::string> framePaths() const;
    // Converting threads for the read-ahead: each makes frames that match the reference
    // into pictures with a converter of its own; none when a converter could not be made.
    std::vector<FrameReadAhead::Prepare>
    conversions(const std::function<std::unique_ptr<FrameConverter>()>& newConverter) const;
    // Every frame of the list until the user aborts; false when the movie could not be
    // written.
    bool writeFrames();
    // The next frame of the list; a frame that is skipped is not a failure.
    bool writeFrame(FrameReadAhead& readAhead);
    bool copySoundtrack();
    // Shows the error that ends the run; the movie, unfinished, is then removed.
    MovieResult fail(int code) {
        ShowError(code);
        return MovieResult::Failed;
    }
    // No frame was found, or none of those found could be used.
    ErrorCode noFramesError() const { return settings.useTga ? ErrorNoTgaFiles : ErrorNoBmpFiles; }

    const MovieSettings& settings;
    const std::string folder;
    MovieProgress& progress;
    MovieFile movie;
    FrameList frames;
    FrameHeader reference{};
    FrameBits referenceBits;
    std::optional<Compressor> compressor;
    // Opened when the streams are made: the WAV file copied as it is, or compressed.
    std::optional<Soundtrack> soundtrack;
    std::optional<AacSoundtrack> compressedSoundtrack;
    bool soundtrackFailed = false;
    std::int64_t frameIndex = 0;
    std::optional<Palette> lastPalette; // of 8-bit frames stored as they are
};

MovieResult MovieWriter::run(CompressorChooser& chooser) {
    const MovieContainer container = containerOf(settings.outputExtension);
    if (!settings.soundtrackPath.empty() && !holdsSound(container))
        return fail(ErrorSoundtrackNotStored);
    if (!hasMovieName(settings) || !movie.create(outputPathOf(settings), container))
        return fail(ErrorCreateAvi);
    std::optional<FrameList> found = BuildFrameList(searchPatternOf(settings), folder);
    if (!found)
        return fail(noFramesError());
    frames = std::move(*found);
    if (!readReference())
        return fail(noFramesError());
    progress.resizePreview(widthOf(reference), heightOf(reference));

    std::optional<CompressorSettings> chosen;
    EncoderOptions options;
    if (container == MovieContainer::Avi) {
        const CompressorSettings initial{settings.compressionCode, settings.keyFrameRate,
                                         settings.quality, 0};
        chosen = chooser.choose(reference, referenceBits, initial);
        if (!chosen)
            return MovieResult::Cancelled;
    } else {
        chosen = sharedMovieCompressor(container, settings.keyFrameRate, settings.quality);
        if (!chosen)
            return fail(ErrorNoEncoder);
        options = sharedMovieOptions(*chosen);
    }
    if (!setUp(*chosen, options))
        return fail(ErrorCompressorFormat);
    if (!writeFrames())
        return fail(ErrorCreateAvi);
    // A movie without a frame is no movie: whatever stood at the path stays.
    if (frameIndex == 0)
        return movieSettings().abortRequested ? MovieResult::Cancelled : fail(noFramesError());
    const auto writePacket = [this](AVPacket& packet) {
        return movie.writeEncodedPacket(packet, compressor->context().time_base);
    };
    if (compressor && !compressor->finish(writePacket))
        return fail(ErrorCreateAvi);
    if (!settings.soundtrackPath.empty() && !movieSettings().abortRequested && !copySoundtrack())
        return fail(ErrorCreateAvi);
    return movie.finish() ? MovieResult::Written : fail(ErrorCreateAvi);
}

bool MovieWriter::readReference() {
    for (const std::string& name : frames.names) {
        if (ReadFrameInto(pathOf(name), reference, referenceBits))
            return true;
    }
    return false;
}

EncoderOptions MovieWriter::sharedMovieOptions(const CompressorSettings& chosen) {
    EncoderOptions options;
    options.padSize = true;
    options.globalHeader = movie.needsGlobalHeader();
    if (chosen.code == "gif")
        options.palette = gatherPalette();
    if (chosen.code == "libwebp_anim")
        options.lossless = losslessIsSmaller(chosen, options);
    return options;
}

std::shared_ptr<const MoviePalette> MovieWriter::gatherPalette() {
    const std::optional<AVPixelFormat> source = pixelFormatOf(reference);
    PicturePool pictures;
    if (!source || !pictures.open(AV_PIX_FMT_BGR0, widthOf(reference), heightOf(reference)))
        return nullptr;
    const FrameConverter::Target fullColour{&pictures, false, widthOf(reference),
                                            heightOf(reference), nullptr};
    // The frames are read as the movie will read them, their errors told only then.
    FrameReadAhead readAhead(framePaths(), settings.useTga, conversions([&] {
                                 auto converter = std::make_unique<FrameConverter>();
                                 return converter->open(*source, fullColour) ? std::move(converter)
                                                                             : nullptr;
                             }));
    MoviePaletteBuilder builder;
    for (std::size_t taken = 0; taken < frames.names.size(); ++taken) {
        if (movieSettings().abortRequested)
            break;
        progress.progress(static_cast<int>(taken), frames.lastFrameIndex());
        PumpMessages();
        if (const FrameHandle& picture = readAhead.next().picture)
            builder.add(*picture);
    }
    return std::make_shared<const MoviePalette>(builder.build());
}

bool MovieWriter::losslessIsSmaller(const CompressorSettings& chosen,
                                    EncoderOptions options) const {
    // Tried on the first frame, which stands for the others.
    const auto bytesOfFirstFrame = [&](bool lossless) -> std::optional<std::size_t> {
        Compressor trial;
        options.lossless = lossless;
        std::size_t bytes = 0;
        const PacketSink count = [&bytes](AVPacket& packet) {
            bytes += static_cast<std::size_t>(packet.size);
            return true;
        };
        if (!trial.open(chosen, reference, settings.frameRate, options) ||
            !trial.compress(reference, referenceBits.data(), 0, count) || !trial.finish(count))
            return std::nullopt;
        return bytes;
    };
    const std::optional<std::size_t> lossless = bytesOfFirstFrame(true);
    const std::optional<std::size_t> lossy = bytesOfFirstFrame(false);
    return !lossy || (lossless && *lossless <= *lossy);
}

bool MovieWriter::setUp(const CompressorSettings& chosen, const EncoderOptions& options) {
    VideoStreamFormat format;
    format.width = widthOf(reference);
    format.height = heightOf(reference);
    format.frameRate = settings.frameRate;
    format.name = settings.inputPrefix;
    if (chosen.code == UncompressedCode) {
        const std::optional<AVPixelFormat> pixels = pixelFormatOf(reference);
        if (!pixels)
            return false;
        format.rawPixelFormat = *pixels;
        format.rawBitsPerPixel = reference.bmiHeader.biBitCount;
        format.rawBottomUp = isBottomUp(reference);
    } else {
        compressor.emplace();
        if (!compressor->open(chosen, reference, settings.frameRate, options))
            return false;
        format.encoder = &compressor->context();
    }
    if (!movie.addVideoStream(format))
        return false;
    if (!settings.soundtrackPath.empty())
        setUpSoundtrack();
    return true;
}

// The audio stream must exist before the first frame is written; whether the file could
// be opened is told when the soundtrack's turn comes. An MP4 file takes the soundtrack
// compressed, an AVI file as it is.
void MovieWriter::setUpSoundtrack() {
    bool opened = false;
    if (containerOf(settings.outputExtension) == MovieContainer::Mp4) {
        compressedSoundtrack.emplace();
        opened = compressedSoundtrack->open(settings.soundtrackPath, movie.needsGlobalHeader()) &&
                 movie.addAudioStream(compressedSoundtrack->parameters(),
                                      compressedSoundtrack->timeBase());
    } else {
        soundtrack.emplace();
        opened = soundtrack->open(settings.soundtrackPath) &&
                 movie.addAudioStream(soundtrack->parameters(), soundtrack->timeBase());
    }
    soundtrackFailed = !opened;
}

std::vector<std::string> MovieWriter::framePaths() const {
    std::vector<std::string> paths;
    for (const std::string& name : frames.names)
        paths.push_back(pathOf(name));
    return paths;
}

std::vector<FrameReadAhead::Prepare> MovieWriter::conversions(
    const std::function<std::unique_ptr<FrameConverter>()>& newConverter) const {
    // Frames are converted as they are read, on a thread for each core (two at least, as
    // the conversion takes about twice as long as the compression, and as many as leave
    // room for the frame being written and one more); frames that will be skipped are not
    // converted. Without converters the pictures are missing, and the first frame fails
    // the run.
    const std::size_t convertingThreads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, FrameReadAhead::Depth - 2);
    std::vector<FrameReadAhead::Prepare> prepared;
    for (std::size_t thread = 0; thread < convertingThreads; ++thread) {
        const std::shared_ptr<FrameConverter> converter = newConverter();
        if (converter)
            prepared.push_back([this, converter](const FrameRead& frame) {
                const bool used = frame.error == ErrorNone &&
                                  matchesReference(frame.header, frame.bits, reference);
                return used ? converter->convert(frame.header, frame.bits.data()) : nullptr;
            });
    }
    return prepared;
}

bool MovieWriter::writeFrames() {
    std::vector<FrameReadAhead::Prepare> prepared;
    if (compressor)
        prepared = conversions([this] { return compressor->newConverter(); });
    // The readers stop with the loop: after an abort, frames read ahead are not reported.
    FrameReadAhead readAhead(framePaths(), settings.useTga, std::move(prepared));
    for (std::size_t taken = 0; taken < frames.names.size(); ++taken) {
        if (movieSettings().abortRequested)
            break;
        if (!writeFrame(readAhead))
            return false;
    }
    return true;
}

bool MovieWriter::writeFrame(FrameReadAhead& readAhead) {
    progress.progress(static_cast<int>(frameIndex), frames.lastFrameIndex());
    PumpMessages();
    const ReadAheadFrame& frame = readAhead.next();
    const bool read = reportFrameRead(frame.read);
    PumpMessages();
    if (!read)
        return true;
    const FrameHeader& current = frame.read.header;
    const FrameBits& bits = frame.read.bits;
    if (!matchesReference(current, bits, reference)) {
        ShowError(ErrorFrameMismatch);
        return true;
    }
    progress.showFrame(current, bits);
    bool written = false;
    if (compressor) {
        // No picture: the conversion failed, and the movie cannot be written.
        written = frame.picture &&
                  compressor->encode(*frame.picture, frameIndex, [this](AVPacket& packet) {
                      return movie.writeEncodedPacket(packet, compressor->context().time_base);
                  });
        PumpMessages();
    } else {
        // 8-bit frames carry their palette with the first frame and whenever it changes.
        std::optional<Palette> palette;
        if (current.bmiHeader.biBitCount <= 8)
            palette = paletteOf(current);
        const bool paletteChanged = palette && palette != lastPalette;
        if (paletteChanged)
            lastPalette = palette;
        written = movie.writeVideoSample(bits.data(), bits.size(), frameIndex, true,
                                         paletteChanged ? palette->data() : nullptr);
    }
    PumpMessages();
    ++frameIndex;
    return written;
}

bool MovieWriter::copySoundtrack() {
    if (soundtrackFailed) {
        ShowError(ErrorOpenWav);
        return true;
    }
    std::printf("Adding wav file - %s\n", settings.soundtrackPath.c_str());
    const auto chunkDone = [] {
        std::printf(".");
        std::fflush(stdout);
        PumpMessages();
    };
    bool written = false;
    if (compressedSoundtrack) {
        written = compressedSoundtrack->encode(
            [this](AVPacket& packet) {
                return movie.copyAudioPacket(packet, compressedSoundtrack->timeBase());
            },
            chunkDone);
    } else {
        written = soundtrack->copy(
            [this](AVPacket& packet) {
                return movie.copyAudioPacket(packet, soundtrack->timeBase());
            },
            chunkDone);
    }
    std::printf("\n");
    return written;
}

} // namespace

MovieResult CreateMovie(const std::string& inputFolder, CompressorChooser& chooser,
                        MovieProgress& progress) {
    // The run reports its errors by their codes alone; FFmpeg's own remarks stay silent.
    av_log_set_level(AV_LOG_QUIET);
    return MovieWriter(movieSettings(), inputFolder, progress).run(chooser);
}

} // namespace reelmake
