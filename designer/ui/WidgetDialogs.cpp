/*
 * Runs the designer's own dialogs and the platform's file dialogs for the core. Each run function
 * fills a modal dialog from the caller's values and writes the results back only after the user
 * accepts, so a false return leaves the caller's data as it was. widgetDialogHandlers bundles
 * these functions into the set of handlers it returns.
 */
#include "ui/WidgetDialogs.h"

#include "ui/CMatrixParamsDlg.h"
#include "ui/CMatrixSizeDlg.h"
#include "ui/CNewIdDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

namespace vude {

namespace {

bool runMatrixParameters(MatrixParameters& parameters) {
    CMatrixParamsDlg dialog(QApplication::activeWindow());
    dialog.height = parameters.height;
    dialog.width = parameters.width;
    dialog.fullScreen = parameters.fullScreen;
    dialog.includeInOutput = parameters.includeInOutput;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    parameters.height = dialog.height;
    parameters.width = dialog.width;
    parameters.fullScreen = dialog.fullScreen;
    parameters.includeInOutput = dialog.includeInOutput;
    return true;
}

bool runMatrixSize(MatrixSize& size) {
    CMatrixSizeDlg dialog(QApplication::activeWindow());
    dialog.height = size.height;
    dialog.width = size.width;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    size.height = dialog.height;
    size.width = dialog.width;
    return true;
}

bool runNewId(const std::string& caption, std::string& text) {
    CNewIdDlg dialog(QApplication::activeWindow());
    dialog.caption = caption;
    dialog.text = text;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.text;
    return true;
}

// The platform's save dialog with no initial name and no default suffix: the caller decides
// what a name without an extension becomes.
bool runSaveFileName(const std::string& filter, std::string& path) {
    const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                                        QString(), QString::fromStdString(filter));
    // Cancelling the dialog gives an empty name.
    if (chosen.isEmpty())
        return false;
    // The path leaves as bytes in the platform's encoding for file names, which file functions
    // outside Qt expect.
    path = QFile::encodeName(chosen).toStdString();
    return true;
}

bool runOpenFileName(const OpenFileRequest& request, std::string& path) {
    // Folder and file name arrive separately: the folder sets where the dialog opens, and
    // selectFile then preselects the name.
    QFileDialog dialog(QApplication::activeWindow(), QString(),
                       QFile::decodeName(request.folder.c_str()),
                       QString::fromStdString(request.filter));
    // This mode accepts a single existing file, so the front of selectedFiles is the whole answer.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
    // front() needs a list that is not empty, so acceptance without a file counts as cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    return true;
}

} // namespace

DialogHandlers widgetDialogHandlers() {
    DialogHandlers handlers;
    handlers.matrixParameters = runMatrixParameters;
    handlers.newId = runNewId;
    handlers.matrixSize = runMatrixSize;
    handlers.saveFileName = runSaveFileName;
    handlers.openFileName = runOpenFileName;
    return handlers;
}

} // namespace vude
