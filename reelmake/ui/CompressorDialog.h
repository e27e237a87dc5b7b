#pragma once

#include "core/CreateMovie.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace reelmake {

// "Video Compression": the compressor of a run with its key-frame interval, data rate and
// quality, and a preview of the run's first frame as the chosen settings store it.
class CompressorDialog : public QDialog {
    Q_OBJECT

public:
    CompressorDialog(const FrameHeader& reference, const FrameBits& referenceBits,
                     const CompressorSettings& initial, unsigned frameRate,
                     QWidget* parent = nullptr);

    // What the controls say now.
    CompressorSettings settings() const;

private:
    void updateControls();
    void schedulePreview();
    void showPreview();

    const FrameHeader& reference;
    const FrameBits& referenceBits;
    const unsigned frameRate;
    QComboBox* compressors;
    QSpinBox* keyFrames;
    QCheckBox* limitDataRate;
    QSpinBox* dataRate;
    QCheckBox* defaultQuality;
    QSlider* quality;
    QLabel* picture;
    QLabel* size;
    bool previewPending = false;
};

// Offers the compressor dialog over `owner` for each run.
class DialogCompressorChooser : public CompressorChooser {
public:
    explicit DialogCompressorChooser(QWidget* owner) : owner(owner) {}

    std::optional<CompressorSettings> choose(const FrameHeader& reference,
                                             const FrameBits& referenceBits,
                                             const CompressorSettings& initial) override;

private:
    QWidget* owner;
};

} // namespace reelmake
