#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace vude {

// "New ID": asks for one identifier. The opener sets caption and text, runs the dialog and
// reads text after OK; it checks the entry itself and may run the same dialog again, which
// then shows the refused entry.
class CNewIdDlg : public QDialog {
    Q_OBJECT

public:
    explicit CNewIdDlg(QWidget* parent = nullptr);

    // The entry, as Latin-1 bytes: shown when the dialog opens and, after OK, what the user
    // typed (upper case) with every blank turned into "_".
    std::string text;
    // The window caption; empty keeps "New ID".
    std::string caption;

    void setVisible(bool visible) override;

public slots:
    void accept() override;

private:
    QLineEdit* idEdit = nullptr;
};

} // namespace vude
