// reelmake: the movie maker's dialog. The command line is not read; the program ends when
// its dialog closes.

#include "ui/ReelmakeDialog.h"
#include "ui/WindowSeams.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reelmake"));
    reelmake::installWindowSeams();
    reelmake::ReelmakeDialog dialog;
    dialog.exec();
    return 0;
}
