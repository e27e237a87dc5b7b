#pragma once

#include <QDialog>
#include <QHash>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vude {

class LibrarySet;

// "VUDE Settings": the folders, the names of the generated files, the placeholders of the
// generated source, target matching of icons, the window's behaviour on zoom, the default
// zoom and the library format. The opener says whether a screen is open before running
// it; OK puts every value into the settings store and nothing else: the opener writes the
// profile, reloads what must be reloaded and takes the format choice from the members.
class CSettingsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSettingsDlg(LibrarySet& libraries, QWidget* parent = nullptr);

    bool screenOpen = false;          // set by the opener: the folders stay as they are
    bool iconSettingsTouched = false; // the user clicked the target matching controls
    bool storeNewFormat = false;      // "Store library in new format", after OK
    bool warnOldFormat = false;       // "Warn when loading old-format library", after OK
    int target = -1;                  // after OK: -1 no target button chosen, 0 RX7, 1 RX7c

    void setVisible(bool visible) override;

public slots:
    void accept() override;

private:
    void fillFromSettings();
    void matchTargetClicked();
    // The browse button of the folder field of `pathSetting`.
    void browse(int pathSetting);
    QLineEdit* field(int setting) const { return fields.value(setting); }

    LibrarySet& libraries;
    QHash<int, QLineEdit*> fields;          // by setting
    QHash<int, QPushButton*> browseButtons; // by the setting of their path field
    QCheckBox* resizeOnZoom;
    QCheckBox* matchTarget;
    QRadioButton* rx7;
    QRadioButton* rx7c;
    QButtonGroup* targets;
    QCheckBox* newFormat;
    QCheckBox* warnFormat;
    QLineEdit* defaultZoom;
};

} // namespace vude
