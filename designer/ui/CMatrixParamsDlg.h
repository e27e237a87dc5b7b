#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vude {

// "LCD Matrix Parameters": the size and flags of a new screen. The opener sets the members,
// runs the dialog and reads them back after OK.
class CMatrixParamsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CMatrixParamsDlg(QWidget* parent = nullptr);

    // Named as the screen calls them; they hide QWidget::height() and QWidget::width(),
    // which this dialog never needs.
    unsigned int height = 0;
    unsigned int width = 0;
    // Read back after OK. Both boxes start checked on every run, whatever the opener set.
    bool fullScreen = false;
    bool includeInOutput = false;

    void setVisible(bool visible) override;

public slots:
    // Refuses an empty number with a message and stays open.
    void accept() override;

private:
    QLineEdit* widthEdit = nullptr;
    QLineEdit* heightEdit = nullptr;
    QCheckBox* fullScreenBox = nullptr;
    QCheckBox* includeInOutputBox = nullptr;
};

} // namespace vude
