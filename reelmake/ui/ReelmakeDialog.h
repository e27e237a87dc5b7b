#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace reelmake {

// The movie maker's main dialog: which frames of the current folder go into the movie, the
// soundtrack, the movie file and its rates, and Create, which runs one movie while the
// dialog waits, disabled, beside the progress window. The dialog stays for further runs.
class ReelmakeDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReelmakeDialog(QWidget* parent = nullptr);

    // Lists the files of the current folder that the input name and the frame type select.
    void refreshFileList();

public slots:
    // Create: runs one movie with the settings of the fields.
    void accept() override;
    // Close, except while a run is going on.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The folder field's text becomes the current folder; the field then shows the
    // current folder, the old one when the text named none.
    void takeFolder();
    void browseFolder();
    void chooseWav();
    void playWav();
    void chooseAvi();

    QWidget* controls; // everything but the windows of a run, disabled during one
    bool running = false;
    QLineEdit* folderEdit;
    QLineEdit* nameEdit;
    QListWidget* fileList;
    QLabel* fileCount;
    QRadioButton* bmpButton;
    QRadioButton* tgaButton;
    QLineEdit* wavEdit;
    QLineEdit* aviEdit;
    QLineEdit* frameRateEdit;
    QLineEdit* keyRateEdit;
};

} // namespace reelmake
