/*
 * Lets the user pick compression settings while watching their effect on one frame. The
 * constructor loads the initial settings into the controls, and settings() converts the controls
 * back whenever it is asked. A change of compressor or tick box goes through updateControls(), a
 * changed number straight to schedulePreview(). Either way showPreview() runs later from the event
 * loop, compresses the reference frame and shows the result with its size. DialogCompressorChooser
 * wraps all this in one blocking call.
 */
#include "ui/CompressorDialog.h"

#include "core/CompressionPreview.h"
#include "core/MovieSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace reelmake {

namespace {

// Top of the quality scale in CompressorSettings. The slider runs from 0 to 100, so 7500 in the
// settings is 75 on the slider.
constexpr int MaxQuality = 10000;
// The preview is shown in an area of this size, a larger frame scaled down to fit.
constexpr QSize PreviewArea(240, 180);
constexpr unsigned SuggestedDataRate = 300; // kilobytes per second

QSpinBox* numberBox(const QString& name, int maximum, const QString& suffix, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximum);
    box->setSuffix(suffix);
    return box;
}

} // namespace

// The frame's header and bits are kept as references, not copied, so both must outlive the dialog.
CompressorDialog::CompressorDialog(const FrameHeader& reference, const FrameBits& referenceBits,
                                   const CompressorSettings& initial, unsigned frameRate,
                                   QWidget* parent)
    : QDialog(parent), reference(reference), referenceBits(referenceBits), frameRate(frameRate) {
    setWindowTitle(tr("Video Compression"));

    compressors = new QComboBox(this);
    compressors->setObjectName(QStringLiteral("compressorBox"));
    // The code travels with each item as its data, so settings() and the lookup below do not
    // depend on the name shown.
    for (const CompressorInfo& offered : availableCompressors())
        compressors->addItem(QString::fromStdString(offered.name),
                             QString::fromStdString(offered.code));
    // findData() gives -1 for a code that is not on offer; max() turns that into 0, the first
    // compressor.
    compressors->setCurrentIndex(
        std::max(0, compressors->findData(QString::fromStdString(initial.code))));

    keyFrames = numberBox(QStringLiteral("keyFrameBox"), 99999, tr(" frames"), this);
    keyFrames->setSpecialValueText(tr("first frame only"));
    // Capped while still unsigned: a huge value cast first could turn negative and end up as 0,
    // the "first frame only" setting.
    keyFrames->setValue(static_cast<int>(std::min(initial.keyFrameRate, 99999u)));
    limitDataRate = new QCheckBox(tr("&Data rate"), this);
    limitDataRate->setObjectName(QStringLiteral("dataRateCheck"));
    limitDataRate->setChecked(initial.dataRate > 0);
    dataRate = numberBox(QStringLiteral("dataRateBox"), 1000000, tr(" KB/sec"), this);
    // A rate of 0 means no limit in the settings, so a ticked limit has to be at least 1.
    dataRate->setMinimum(1);
    dataRate->setValue(
        static_cast<int>(initial.dataRate > 0 ? initial.dataRate : SuggestedDataRate));
    defaultQuality = new QCheckBox(tr("The compressor's &default quality"), this);
    defaultQuality->setObjectName(QStringLiteral("defaultQualityCheck"));
    defaultQuality->setChecked(initial.quality < 0);
    quality = new QSlider(Qt::Horizontal, this);
    quality->setObjectName(QStringLiteral("qualitySlider"));
    quality->setRange(0, 100);
    quality->setPageStep(10);
    // Whole-number division: 8250 shows as 82, and settings() then gives back 8200. A negative
    // quality means the compressor's default; the slider waits at 75 in case that box is unticked.
    quality->setValue(initial.quality < 0 ? 75 : std::min(initial.quality, MaxQuality) / 100);

    auto* form = new QFormLayout;
    form->addRow(tr("&Compressor:"), compressors);
    form->addRow(tr("&Key frame every"), keyFrames);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(limitDataRate);
    rateRow->addWidget(dataRate, 1);
    form->addRow(rateRow);
    form->addRow(defaultQuality);
    form->addRow(tr("&Quality:"), quality);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("previewPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(PreviewArea);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    size = new QLabel(this);
    size->setObjectName(QStringLiteral("previewSize"));
    size->setWordWrap(true);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(tr("Preview of the first frame:"), this));
    previewColumn->addWidget(picture, 1);
    previewColumn->addWidget(size);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 1);
    columns->addLayout(previewColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Connected last, because updateControls() touches controls from all over the dialog and needs
    // them to exist. The call at the end sets the enabled states and asks for the first preview.
    connect(compressors, &QComboBox::currentIndexChanged, this, &CompressorDialog::updateControls);
    connect(limitDataRate, &QCheckBox::toggled, this, &CompressorDialog::updateControls);
    connect(defaultQuality, &QCheckBox::toggled, this, &CompressorDialog::updateControls);
    connect(keyFrames, &QSpinBox::valueChanged, this, &CompressorDialog::schedulePreview);
    connect(dataRate, &QSpinBox::valueChanged, this, &CompressorDialog::schedulePreview);
    connect(quality, &QSlider::valueChanged, this, &CompressorDialog::schedulePreview);
    updateControls();
}

// Reverses the constructor's conversions: an unticked limit becomes rate 0, the default quality
// -1, and a slider at 60 becomes 6000. Values in controls disabled for the uncompressed choice are
// still passed on.
CompressorSettings CompressorDialog::settings() const {
    CompressorSettings chosen;
    chosen.code = compressors->currentData().toString().toStdString();
    chosen.keyFrameRate = static_cast<unsigned>(keyFrames->value());
    chosen.dataRate = limitDataRate->isChecked() ? static_cast<unsigned>(dataRate->value()) : 0;
    chosen.quality = defaultQuality->isChecked() ? -1 : quality->value() * 100;
    return chosen;
}

// Frames stored as they are have no compression settings.
void CompressorDialog::updateControls() {
    const bool compressing =
        compressors->currentData().toString().toStdString() != UncompressedCode;
    keyFrames->setEnabled(compressing);
    limitDataRate->setEnabled(compressing);
    dataRate->setEnabled(compressing && limitDataRate->isChecked());
    defaultQuality->setEnabled(compressing);
    quality->setEnabled(compressing && !defaultQuality->isChecked());
    schedulePreview();
}

// A slider dragged across its range asks for many previews; the one for where it stops is
// the one made.
void CompressorDialog::schedulePreview() {
    if (previewPending)
        return;
    previewPending = true;
    // A zero timer fires once control is back in the event loop, so changes made before then share
    // one preview. With the dialog as its context, the call is dropped if the dialog is gone.
    QTimer::singleShot(0, this, &CompressorDialog::showPreview);
}

void CompressorDialog::showPreview() {
    // Cleared before the work, so that a change arriving from here on schedules a new preview.
    previewPending = false;
    const std::optional<CompressionPreview> shown =
        previewCompression(settings(), reference, referenceBits, frameRate);
    if (!shown) {
        picture->clear();
        size->setText(tr("This compressor cannot store these frames."));
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(shown->picture);
    const QSize room = picture->contentsRect().size();
    // Only shrinks: in a room of 200 by 150, a 640 by 480 picture becomes 200 by 150, while one of
    // 100 by 50 keeps its size.
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture->setPixmap(pixmap);
    size->setText(
        tr("%1 bytes per frame").arg(QLocale().toString(qulonglong(shown->compressedBytes))));
}

// Blocks until the user decides, and returns no settings when the dialog is cancelled. The frame
// rate comes from the shared movie settings, which must be filled in before this is called.
std::optional<CompressorSettings>
DialogCompressorChooser::choose(const FrameHeader& reference, const FrameBits& referenceBits,
                                const CompressorSettings& initial) {
    CompressorDialog dialog(reference, referenceBits, initial, movieSettings().frameRate, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.settings();
}

} // namespace reelmake
