/*
 * Edits the program's settings through text fields that are generated from tables. Each table row
 * names a setting; the constructor makes a line edit for it and files it in `fields` under the
 * setting's index, and both filling and saving then walk that one map. shownText and storedText
 * convert between stored bytes and visible text and must stay inverse to each other. Showing the
 * dialog loads the settings, and OK first checks the zoom, then writes the settings and leaves the
 * remaining results in members. The two target buttons and their check box share one setting and
 * are kept in step by hand.
 */
#include "ui/CSettingsDlg.h"

#include "common/DialogRequests.h"
#include "common/Latin1.h"
#include "library/LibrarySet.h"
#include "matrix/PixelMatrix.h"
#include "ui/DialogUnits.h"
#include "ui/NamedButton.h"
#include "ui/NumberFields.h"
#include "ui/TypedUpperCaseValidator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace vude {

namespace {

// One row is enough to have a field built, filled, converted and saved. The table it stands in
// decides the rest: folders get a closing "/" on OK, placeholders are converted as Latin-1, and
// the others are treated as file names.
struct TextField {
    Setting::Index setting;
    const char* label;
    int maxLength = 0; // 0: no limit of its own
};

// Folders and file names are names of the file system; the placeholders are library
// text, shown one byte to a character.
const TextField folderFields[] = {
    {Setting::LibPath, "Obj/Scr Lib"},
    {Setting::IcoPath, "Icon Lib"},
    {Setting::ObjOutPath, "Obj/Scr Out"},
    {Setting::EvtOutPath, "Events Out"},
};

// Two of these names, fileObjEnu and fileEvents, also tell the browse buttons which file to look
// for.
const TextField outputFileFields[] = {
    {Setting::fileEvents, "Events"},           {Setting::fileObjEnu, "Object Labels"},
    {Setting::fileObjVar, "Object Data"},      {Setting::fileScrEnu, "Screen Labels"},
    {Setting::fileScrVar, "Screen Variables"}, {Setting::fileScrAdr, "Screen Addresses"},
};

// A row without a number keeps the limit at 0, for which makeEdit leaves the line edit's own limit
// alone; setting a maximum of 0 would let no text in.
const TextField placeholderFields[] = {
    {Setting::DummyIcon, "Dummy Icon", 30},      {Setting::DummyEvent, "Dummy Event", 30},
    {Setting::DummyObject, "Dummy Object"},      {Setting::DummyPrompt, "Default Prompt"},
    {Setting::UnionCast, "Pmpt/Evt Union Cast"},
};

// What the browse button of a folder field looks for: the file that tells the folder, by a
// fixed name or by the name in another field.
struct BrowseTarget {
    Setting::Index folder;
    const char* description;
    const char* fileName; // nullptr: the name in the field of fileNameField
    int fileNameField = -1;
};

// Needs one row for each row of folderFields, because browse uses the row it finds without testing
// for a miss. The last two rows have no fixed name and take it from the field of the output file.
const BrowseTarget browseTargets[] = {
    {Setting::LibPath, "VUDE Library", "vude_lib.dat"},
    {Setting::IcoPath, "Icon Library", "im_icons.dat"},
    {Setting::ObjOutPath, "Objects Header", nullptr, Setting::fileObjEnu},
    {Setting::EvtOutPath, "Events Header", nullptr, Setting::fileEvents},
};

// The array size is deduced from the argument, so a table can grow without a count to keep up to
// date.
template <std::size_t Count> bool isAmong(int setting, const TextField (&texts)[Count]) {
    return std::any_of(std::begin(texts), std::end(texts),
                       [setting](const TextField& text) { return text.setting == setting; });
}

// Placeholders go byte by byte to characters, and names go through the file system's encoding. The
// test here must match the one in storedText, or a text would be saved in another encoding than it
// was read in.
QString shownText(int setting, const std::string& value) {
    return isAmong(setting, placeholderFields) ? toQString(value)
                                               : QFile::decodeName(value.c_str());
}

// A field's text as the setting's bytes. A field that still shows the setting keeps its
// bytes as they stand: a name that is not UTF-8 shows with replacement characters, which
// would not give those bytes back.
std::string storedText(const SettingsStore& settings, int setting, const QString& text) {
    // The comparison is made on the visible text, so an untouched field returns its bytes exactly.
    // Once the user changes even one character, the whole text is encoded anew.
    std::string current = settings.getString(setting);
    if (text == shownText(setting, current))
        return current;
    return isAmong(setting, placeholderFields) ? toLatin1Bytes(text)
                                               : QFile::encodeName(text).toStdString();
}

// The setting's key serves as the widget's object name. The result of entry is used unchecked, so
// each index in the tables must have an entry in the store.
QString objectNameOf(const SettingsStore& settings, int setting) {
    return QString::fromStdString(settings.entry(setting)->key);
}

QCheckBox* checkBox(const QString& text, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// Only builds the controls; their values are loaded each time the dialog is shown, so the
// constructor needs no state from the caller beyond the libraries.
CSettingsDlg::CSettingsDlg(LibrarySet& libraries, QWidget* parent)
    : QDialog(parent), libraries(libraries) {
    const SettingsStore& settings = libraries.settings;
    const auto makeEdit = [&](const TextField& text, QWidget* group) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(objectNameOf(settings, text.setting));
        if (text.maxLength > 0)
            edit->setMaxLength(text.maxLength);
        // Entering the edit in this map is what makes fillFromSettings and accept handle it.
        fields.insert(text.setting, edit);
        return edit;
    };

    auto* paths = new QGroupBox(tr("Paths"), this);
    auto* pathLayout = new QGridLayout(paths);
    for (const TextField& folder : folderFields) {
        // Read once, before the row's widgets are added, since adding the first one raises the
        // count. An empty grid already reports one row, so the first folder lands in row 1 and row
        // 0 stays empty.
        const int row = pathLayout->rowCount();
        QLineEdit* edit = makeEdit(folder, paths);
        auto* label = new QLabel(tr(folder.label), paths);
        label->setBuddy(edit);
        QPushButton* browseFolder =
            browseButton(objectNameOf(settings, folder.setting) + "Browse", paths, *this);
        // Keeps Enter for OK; a button with autoDefault would take over as the default while it
        // has the focus.
        browseFolder->setAutoDefault(false);
        // The index is copied into the lambda, which outlives the loop.
        connect(browseFolder, &QPushButton::clicked, this,
                [this, setting = folder.setting] { browse(setting); });
        browseButtons.insert(folder.setting, browseFolder);
        pathLayout->addWidget(label, row, 0);
        pathLayout->addWidget(edit, row, 1);
        pathLayout->addWidget(browseFolder, row, 2);
    }

    const auto formGroup = [&](const QString& title, const auto& texts,
                               QValidator* (*validator)(QLineEdit&)) {
        auto* group = new QGroupBox(title, this);
        auto* form = new QFormLayout(group);
        for (const TextField& text : texts) {
            QLineEdit* edit = makeEdit(text, group);
            if (validator)
                edit->setValidator(validator(*edit));
            form->addRow(tr(text.label), edit);
        }
        return group;
    };
    QGroupBox* outputFiles = formGroup(tr("Output Files"), outputFileFields, nullptr);
    // The lambda captures nothing, so it converts to the plain function pointer that formGroup
    // takes. The written return type is needed, as the deduced one would be
    // TypedUpperCaseValidator* and would not match.
    QGroupBox* sourceOutput =
        formGroup(tr("Source Output"), placeholderFields, [](QLineEdit& edit) -> QValidator* {
            return new TypedUpperCaseValidator(&edit);
        });

    auto* miscellaneous = new QGroupBox(tr("Miscellaneous"), this);
    resizeOnZoom = checkBox(tr("Resize window after zoom change"), QStringLiteral("resizeOnZoom"),
                            miscellaneous);
    matchTarget =
        checkBox(tr("Use target matched icons"), QStringLiteral("matchTarget"), miscellaneous);
    rx7 = new QRadioButton(QStringLiteral("RX7"), miscellaneous);
    rx7->setObjectName(QStringLiteral("rx7"));
    rx7c = new QRadioButton(QStringLiteral("RX7c"), miscellaneous);
    rx7c->setObjectName(QStringLiteral("rx7c"));
    // The explicit group allows two things used below: exclusivity can be switched off for a
    // moment, and checkedButton tells whether either target is chosen.
    targets = new QButtonGroup(this);
    targets->addButton(rx7);
    targets->addButton(rx7c);
    newFormat =
        checkBox(tr("Store library in new format"), QStringLiteral("newFormat"), miscellaneous);
    warnFormat = checkBox(tr("Warn when loading old-format library"),
                          QStringLiteral("warnOldFormat"), miscellaneous);
    defaultZoom = new QLineEdit(miscellaneous);
    defaultZoom->setObjectName(QStringLiteral("defaultZoom"));
    defaultZoom->setAlignment(Qt::AlignCenter);
    // This governs which characters can be typed; the range is applied in accept.
    makeDigitsOnly(*defaultZoom);
    auto* zoomLabel = new QLabel(tr("Default zoom (1 - 16)"), miscellaneous);
    zoomLabel->setBuddy(defaultZoom);
    auto* targetRow = new QHBoxLayout;
    targetRow->addSpacing(dialogUnitsToPixels(*this, 10, 0).width());
    targetRow->addWidget(rx7);
    targetRow->addWidget(rx7c);
    targetRow->addStretch();
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(defaultZoom);
    zoomRow->addWidget(zoomLabel, 1);
    defaultZoom->setMaximumWidth(dialogUnitsToPixels(*this, 30, 0).width());
    auto* miscellaneousLayout = new QVBoxLayout(miscellaneous);
    miscellaneousLayout->addWidget(resizeOnZoom);
    miscellaneousLayout->addWidget(matchTarget);
    miscellaneousLayout->addLayout(targetRow);
    miscellaneousLayout->addWidget(newFormat);
    miscellaneousLayout->addWidget(warnFormat);
    miscellaneousLayout->addLayout(zoomRow);

    // These signals come from user clicks and not from setChecked, so filling the controls does
    // not mark the icon settings as touched. Using toggled here would break that.
    connect(matchTarget, &QCheckBox::clicked, this, &CSettingsDlg::matchTargetClicked);
    connect(targets, &QButtonGroup::buttonClicked, this, [this] { iconSettingsTouched = true; });

    QPushButton* ok = namedButton(tr("OK"), QStringLiteral("okButton"), this);
    ok->setDefault(true);
    QPushButton* cancel = namedButton(tr("Cancel"), QStringLiteral("cancelButton"), this);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CSettingsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSettingsDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addWidget(paths);
    left->addWidget(outputFiles);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(sourceOutput);
    right->addWidget(miscellaneous);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    setWindowTitle(tr("VUDE Settings"));
    resize(dialogUnitsToPixels(*this, 421, 246));
}

void CSettingsDlg::setVisible(bool visible) {
    // Loads the settings only when the dialog comes up from hidden, so showing it again while it
    // is open keeps the user's entries.
    if (visible && !isVisible())
        fillFromSettings();
    QDialog::setVisible(visible);
}

void CSettingsDlg::fillFromSettings() {
    const SettingsStore& settings = libraries.settings;
    // With a screen open, the library and icon folders can be read but not changed, by typing or
    // by browsing; the two output folders stay editable. screenOpen must therefore be set before
    // the dialog is shown.
    for (const int folder : {Setting::LibPath, Setting::IcoPath}) {
        field(folder)->setReadOnly(screenOpen);
        browseButtons.value(folder)->setEnabled(!screenOpen);
    }
    for (auto text = fields.cbegin(); text != fields.cend(); ++text) {
        // Placeholders show as stored, whatever typing them would make of them.
        setLibraryText(*text.value(), shownText(text.key(), settings.getString(text.key())));
    }

    // 0 means no matching, 1 means RX7, and any other value shows as RX7c. A stored 5 would thus
    // show as RX7c and be written back as 2 on OK.
    const int match = settings.getInt(Setting::MatchTarget);
    matchTarget->setChecked(match != 0);
    rx7->setEnabled(match != 0);
    rx7c->setEnabled(match != 0);
    // A group of exclusive buttons keeps one checked; neither is chosen while matching is off.
    targets->setExclusive(false);
    rx7->setChecked(match == 1);
    rx7c->setChecked(match != 0 && match != 1);
    targets->setExclusive(true);

    resizeOnZoom->setChecked(settings.getInt(Setting::ResizeOnZoom) != 0);
    // The format choice comes from the libraries and not from the settings, and it is locked when
    // the screen file is already in the new format.
    newFormat->setEnabled(!libraries.screenFileNewFormat);
    newFormat->setChecked(libraries.newFormatOnSave);
    warnFormat->setChecked(settings.getInt(Setting::LibFmtWarn) != 0);
    defaultZoom->setText(QString::number(settings.getInt(Setting::DefaultZoom)));
    // Cleared at the end of filling, so the flag tells of clicks in this showing only.
    iconSettingsTouched = false;
}

void CSettingsDlg::matchTargetClicked() {
    const bool matching = matchTarget->isChecked();
    rx7->setEnabled(matching);
    rx7c->setEnabled(matching);
    // Turning matching on for the first time picks RX7, so there is a target to match. Turning it
    // off only disables the radio buttons; the choice stays checked and is there again when
    // matching is turned back on.
    if (matching && !targets->checkedButton())
        rx7->setChecked(true);
    iconSettingsTouched = true;
}

// Asks for a known file and puts the folder it lies in into the field. Nothing is saved until OK,
// and cancelling the file dialog leaves the field as it was.
void CSettingsDlg::browse(int pathSetting) {
    const auto target =
        std::find_if(std::begin(browseTargets), std::end(browseTargets),
                     [&](const BrowseTarget& each) { return each.folder == pathSetting; });
    QLineEdit* folder = field(pathSetting);
    const SettingsStore& settings = libraries.settings;
    // The name is read from the field and not from the settings, so an output name just typed is
    // already used for the search.
    const std::string fileName =
        target->fileName
            ? std::string(target->fileName)
            : storedText(settings, target->fileNameField, field(target->fileNameField)->text());
    // The description and the file name together make one text, such as "VUDE Library
    // (vude_lib.dat)".
    const OpenFileRequest request{std::string(target->description) + " (" + fileName + ")",
                                  storedText(settings, pathSetting, folder->text()), fileName};
    std::string picked;
    if (!askOpenFileName(request, picked))
        return;
    // The folder of the file picked, without its final separator; OK adds that again.
    const std::size_t separator = picked.rfind('/');
    // Picking /data/lib/vude_lib.dat shows /data/lib, which OK stores as /data/lib/. A file
    // directly under the root gives an empty field, which OK turns into "/".
    folder->setText(shownText(
        pathSetting, separator == std::string::npos ? std::string() : picked.substr(0, separator)));
}

void CSettingsDlg::accept() {
    // Checked before anything is written: with no usable number the dialog stays open and the
    // settings are still complete and unchanged.
    const std::optional<std::int32_t> zoom = takeInteger(*defaultZoom);
    if (!zoom)
        return;
    SettingsStore& settings = libraries.settings;
    for (auto text = fields.cbegin(); text != fields.cend(); ++text) {
        std::string value = storedText(settings, text.key(), text.value()->text());
        // Folders are stored with exactly one added "/" when the closing one is missing: /a/b
        // becomes /a/b/, while /a/b/ stays as it is. An empty entry becomes "/".
        if (isAmong(text.key(), folderFields) && (value.empty() || value.back() != '/'))
            value += '/';
        settings.setString(text.key(), value);
    }
    // The reverse of the reading in fillFromSettings: 0 without matching, 1 for RX7, 2 for
    // anything else.
    settings.setInt(Setting::MatchTarget, !matchTarget->isChecked() ? 0 : rx7->isChecked() ? 1 : 2);
    settings.setInt(Setting::LibFmtWarn, warnFormat->isChecked() ? 1 : 0);
    settings.setInt(Setting::ResizeOnZoom, resizeOnZoom->isChecked() ? 1 : 0);
    // A number outside the zoom limits is moved to the nearer one instead of being refused.
    settings.setInt(Setting::DefaultZoom,
                    std::clamp(*zoom, PixelMatrix::MinZoom, PixelMatrix::MaxZoom));
    // The format choice is only left in this member; neither the settings nor the libraries are
    // given it here.
    storeNewFormat = newFormat->isChecked();
    warnOldFormat = warnFormat->isChecked();
    // The numbering differs from the setting above: RX7 is 0 here but 1 there, and RX7c is 1 here
    // but 2 there. The radio buttons alone decide, not the check box, and -1 means that neither is
    // checked, as when matching was off at the showing and has not been turned on.
    target = rx7->isChecked() ? 0 : rx7c->isChecked() ? 1 : -1;
    QDialog::accept();
}

} // namespace vude
