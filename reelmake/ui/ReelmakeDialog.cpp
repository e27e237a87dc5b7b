/*
 * Gathers the input and output choices for a movie, checks them and runs its creation. The folder
 * field is tied to the process's current directory: takeFolder() changes it, and both the file
 * list and the run look for frames there. The list is refreshed from a local MovieSettings, while
 * accept() fills the shared one that the run's windows use too. Creating a movie does not close
 * the dialog: accept() enables the controls again once CreateMovie() returns. During the run,
 * `running` makes accept() and reject() do nothing.
 */
#include "ui/ReelmakeDialog.h"

#include "core/ErrorMessages.h"
#include "core/FrameList.h"
#include "core/MovieSettings.h"
#include "ui/CompressorDialog.h"
#include "ui/ProgressWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>

namespace reelmake {

namespace {

// Texts are taken as the original fields held them: at most 255 characters.
constexpr int FieldLimit = 255;

QLineEdit* field(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(FieldLimit);
    return edit;
}

// Takes up to nine digits, or none. The largest value, 999999999, fits a 32-bit unsigned number,
// so numberOf() cannot overflow on it; an empty field reads as 0.
QLineEdit* digitsField(const QString& name, QWidget* parent) {
    QLineEdit* edit = field(name, parent);
    // Spelled out rather than \d, which would let in the digits of every script.
    static const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
    return edit;
}

// Push buttons in a dialog are auto-default unless told otherwise, and one that had the focus
// would take Enter away from Create.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(name);
    pushButton->setAutoDefault(false);
    return pushButton;
}

// The "..." and ">" buttons beside a field, as narrow as their text allows.
QPushButton* smallButton(const QString& text, const QString& name, QWidget* parent) {
    QPushButton* pushButton = button(text, name, parent);
    pushButton->setFixedWidth(pushButton->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
    return pushButton;
}

QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The text in the encoding Qt uses for file names, as the byte string the movie settings hold.
// refreshFileList() goes the other way with decodeName().
std::string bytesOf(const QLineEdit& edit) {
    return QFile::encodeName(edit.text()).toStdString();
}

// A field's unsigned number; 0 when it holds none.
unsigned numberOf(const QLineEdit& edit) {
    return edit.text().toUInt();
}

} // namespace

ReelmakeDialog::ReelmakeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Reelmake"));
    controls = new QWidget(this);

    auto* input = new QGroupBox(tr("Input Options"), controls);
    folderEdit = field(QStringLiteral("folderEdit"), input);
    auto* folderButton = smallButton(QStringLiteral("..."), QStringLiteral("folderButton"), input);
    nameEdit = field(QStringLiteral("nameEdit"), input);
    fileList = new QListWidget(input);
    fileList->setObjectName(QStringLiteral("fileList"));
    // Items are sorted by the text shown, so their order here need not be the order
    // BuildFrameList() gave.
    fileList->setSortingEnabled(true);
    fileList->setSelectionMode(QAbstractItemView::NoSelection);
    fileCount = new QLabel(input);
    fileCount->setObjectName(QStringLiteral("fileCount"));
    bmpButton = new QRadioButton(QStringLiteral("BMP"), input);
    bmpButton->setObjectName(QStringLiteral("bmpButton"));
    tgaButton = new QRadioButton(QStringLiteral("TGA"), input);
    tgaButton->setObjectName(QStringLiteral("tgaButton"));
    wavEdit = field(QStringLiteral("wavEdit"), input);
    auto* wavButton = smallButton(QStringLiteral("..."), QStringLiteral("wavButton"), input);
    auto* playButton = smallButton(QStringLiteral(">"), QStringLiteral("playButton"), input);

    auto* inputLayout = new QGridLayout(input);
    inputLayout->addWidget(labelFor(tr("&Directory :"), folderEdit, input), 0, 0);
    inputLayout->addWidget(folderEdit, 0, 1, 1, 2);
    inputLayout->addWidget(folderButton, 0, 3);
    inputLayout->addWidget(labelFor(tr("Input &name :"), nameEdit, input), 1, 0);
    inputLayout->addWidget(nameEdit, 1, 1, 1, 2);
    auto* filesLabel = new QVBoxLayout;
    filesLabel->addWidget(labelFor(tr("Files :"), fileList, input));
    filesLabel->addWidget(fileCount);
    filesLabel->addStretch();
    inputLayout->addLayout(filesLabel, 2, 0);
    inputLayout->addWidget(fileList, 2, 1, 1, 2);
    auto* types = new QVBoxLayout;
    types->addWidget(bmpButton);
    types->addWidget(tgaButton);
    types->addStretch();
    inputLayout->addLayout(types, 2, 3);
    inputLayout->addWidget(labelFor(tr("&Wav File :"), wavEdit, input), 3, 0);
    // One column wide where the fields above take two, which leaves column 2 for the browse button
    // and column 3 for the play button.
    inputLayout->addWidget(wavEdit, 3, 1);
    inputLayout->addWidget(wavButton, 3, 2);
    inputLayout->addWidget(playButton, 3, 3);

    auto* output = new QGroupBox(tr("Output Options"), controls);
    aviEdit = field(QStringLiteral("aviEdit"), output);
    auto* aviButton = smallButton(QStringLiteral("..."), QStringLiteral("aviButton"), output);
    frameRateEdit = digitsField(QStringLiteral("frameRateEdit"), output);
    keyRateEdit = digitsField(QStringLiteral("keyRateEdit"), output);
    auto* outputLayout = new QGridLayout(output);
    outputLayout->addWidget(labelFor(tr("Avi &File :"), aviEdit, output), 0, 0);
    outputLayout->addWidget(aviEdit, 0, 1, 1, 3);
    outputLayout->addWidget(aviButton, 0, 4);
    outputLayout->addWidget(labelFor(tr("Frame &Rate :"), frameRateEdit, output), 1, 0);
    outputLayout->addWidget(frameRateEdit, 1, 1);
    outputLayout->addWidget(labelFor(tr("&Key Rate :"), keyRateEdit, output), 1, 2);
    outputLayout->addWidget(keyRateEdit, 1, 3);

    auto* create = new QPushButton(tr("Create"), controls);
    create->setObjectName(QStringLiteral("createButton"));
    create->setDefault(true);
    auto* close = button(tr("Close"), QStringLiteral("closeButton"), controls);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(close);
    auto* controlsLayout = new QVBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->addWidget(input, 1);
    controlsLayout->addWidget(output);
    controlsLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls);

    // Starting values go in before the signals are connected, so the list is built once, by the
    // call below.
    folderEdit->setText(QDir::toNativeSeparators(QDir::currentPath()));
    aviEdit->setText(QStringLiteral("out.avi"));
    bmpButton->setChecked(true);
    frameRateEdit->setText(QStringLiteral("15"));
    keyRateEdit->setText(QStringLiteral("1"));
    refreshFileList();

    // Taking the folder at each keystroke would try half-typed paths and rewrite the text under
    // the cursor, so eventFilter() waits until the field loses the focus.
    folderEdit->installEventFilter(this);
    connect(folderButton, &QPushButton::clicked, this, &ReelmakeDialog::browseFolder);
    connect(nameEdit, &QLineEdit::textChanged, this, &ReelmakeDialog::refreshFileList);
    // clicked() comes once for the button pressed; toggled() would fire for both buttons at each
    // switch and build the list twice.
    connect(bmpButton, &QRadioButton::clicked, this, &ReelmakeDialog::refreshFileList);
    connect(tgaButton, &QRadioButton::clicked, this, &ReelmakeDialog::refreshFileList);
    connect(wavButton, &QPushButton::clicked, this, &ReelmakeDialog::chooseWav);
    connect(playButton, &QPushButton::clicked, this, &ReelmakeDialog::playWav);
    connect(aviButton, &QPushButton::clicked, this, &ReelmakeDialog::chooseAvi);
    connect(create, &QPushButton::clicked, this, &ReelmakeDialog::accept);
    connect(close, &QPushButton::clicked, this, &ReelmakeDialog::reject);
}

// The event is only observed: it goes on to the base class, whose answer is returned, so the field
// still handles losing the focus itself.
bool ReelmakeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == folderEdit && event->type() == QEvent::FocusOut)
        takeFolder();
    return QDialog::eventFilter(watched, event);
}

// Works on a settings object of its own, so that typing does not alter the shared one. When
// BuildFrameList() returns nothing, the list stays empty and the count reads "0 files".
void ReelmakeDialog::refreshFileList() {
    MovieSettings shown;
    shown.inputPrefix = bytesOf(*nameEdit);
    shown.useTga = tgaButton->isChecked();
    fileList->clear();
    if (const std::optional<FrameList> found = BuildFrameList(searchPatternOf(shown)))
        for (const std::string& name : found->names)
            fileList->addItem(QFile::decodeName(name.c_str()));
    fileCount->setText(fileList->count() == 1 ? tr("1 file")
                                              : tr("%1 files").arg(fileList->count()));
}

// The current directory belongs to the whole process, so a relative path such as "out.avi" is
// resolved against it as well. The field is then rewritten from the directory in force: ".." typed
// in /films/a becomes /films, and a folder that cannot be entered gives way to the previous one.
void ReelmakeDialog::takeFolder() {
    QDir::setCurrent(folderEdit->text());
    folderEdit->setText(QDir::toNativeSeparators(QDir::currentPath()));
    refreshFileList();
}

void ReelmakeDialog::browseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), QDir::currentPath());
    if (chosen.isEmpty())
        return;
    folderEdit->setText(chosen);
    // Called directly, because setting the text moves no focus and so does not set off the event
    // filter.
    takeFolder();
}

void ReelmakeDialog::chooseWav() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Select Soundtrack"), wavEdit->text(), tr("Wav Audio Files (*.wav)"));
    if (!chosen.isEmpty())
        wavEdit->setText(chosen);
}

// The desktop's player for the file's type; whether one started is not checked.
void ReelmakeDialog::playWav() {
    if (!wavEdit->text().isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(wavEdit->text()));
}

void ReelmakeDialog::chooseAvi() {
    // The filter chosen gives the extension of a name typed without one.
    const QStringList filters{tr("Avi Movie Files (*.avi)"), tr("MP4 Movie Files (*.mp4)"),
                              tr("Animated GIF Files (*.gif)"), tr("Animated WebP Files (*.webp)")};
    // In the same order as the filters: a position found in one list is used in the other, so a
    // new format must go into both at the same place.
    const QStringList suffixes{QStringLiteral("avi"), QStringLiteral("mp4"), QStringLiteral("gif"),
                               QStringLiteral("webp")};
    QFileDialog dialog(this, QString(), aviEdit->text());
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto takeSuffixOf = [&](const QString& filter) {
        dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter), suffixes.front()));
    };
    connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffixOf);
    // "clip.MP4" gives 1, so the MP4 filter and suffix start out chosen. A missing or different
    // extension gives -1, for which value() falls back to the first filter.
    const qsizetype current = suffixes.indexOf(QFileInfo(aviEdit->text()).suffix().toLower());
    dialog.selectNameFilter(filters.value(current, filters.front()));
    // filterSelected() reports a choice made by the user, so the starting suffix is set by hand.
    takeSuffixOf(filters.value(current, filters.front()));
    dialog.selectFile(aviEdit->text());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        aviEdit->setText(dialog.selectedFiles().front());
}

// Does not call QDialog::accept(), so the dialog stays open for another movie. Settings are
// filled, then checked, and only then are the controls locked, so that each refusal returns with
// the dialog usable.
void ReelmakeDialog::accept() {
    // A second run started while the first handles events would reset the settings in use.
    if (running)
        return;
    MovieSettings& settings = movieSettings();
    // Starts from the defaults, so that nothing carries over from the last run, such as an abort
    // request.
    settings = MovieSettings{};
    settings.inputPrefix = bytesOf(*nameEdit);
    settings.outputBase = outputBaseOf(bytesOf(*aviEdit));
    settings.outputExtension = outputExtensionOf(bytesOf(*aviEdit));
    settings.useTga = tgaButton->isChecked();
    settings.frameRate = numberOf(*frameRateEdit);
    settings.keyFrameRate = numberOf(*keyRateEdit);
    settings.soundtrackPath = bytesOf(*wavEdit);
    // No player can show a movie of no frames a second.
    if (settings.frameRate == 0) {
        // An empty field reads as 0 and ends here too. Selecting the text lets the next key
        // replace it.
        ShowError(ErrorNoFrameRate);
        frameRateEdit->setFocus();
        frameRateEdit->selectAll();
        return;
    }
    if (!settings.soundtrackPath.empty() && !holdsSound(containerOf(settings.outputExtension))) {
        // The extension decides the container, so a soundtrack it cannot hold is refused before
        // the run starts.
        ShowError(ErrorSoundtrackNotStored);
        wavEdit->setFocus();
        wavEdit->selectAll();
        return;
    }

    // The windows of the run are the dialog's own, so the dialog disables its controls
    // rather than itself, which would disable them too.
    running = true;
    controls->setEnabled(false);
    ProgressWindow progress(this);
    progress.show();
    DialogCompressorChooser chooser(this);
    // The frames are in the current folder; "." names it whatever its name's bytes, which
    // QDir::currentPath would take through UTF-8.
    CreateMovie(".", chooser, progress);
    controls->setEnabled(true);
    running = false;
}

// Close, Escape and the window's own close button all arrive here. During a run they are ignored,
// because accept() is still on the stack, holding the progress window and chooser that
// CreateMovie() is using; a run is stopped from the progress window instead.
void ReelmakeDialog::reject() {
    if (!running)
        QDialog::reject();
}

} // namespace reelmake
