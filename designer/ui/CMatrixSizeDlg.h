#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace vude {

// "New Matrix Size": a screen's new height and width. The opener sets the members, runs the
// dialog and reads them back after OK. The numbers are taken as typed; checking their range
// is the opener's business.
class CMatrixSizeDlg : public QDialog {
    Q_OBJECT

public:
    explicit CMatrixSizeDlg(QWidget* parent = nullptr);

    // Named as the screen calls them; they hide QWidget::height() and QWidget::width(),
    // which this dialog never needs.
    std::int32_t height = 0;
    std::int32_t width = 0;

    void setVisible(bool visible) override;

public slots:
    // Refuses a field that holds no integer with a message and stays open.
    void accept() override;

private:
    QLineEdit* heightEdit = nullptr;
    QLineEdit* widthEdit = nullptr;
};

} // namespace vude
