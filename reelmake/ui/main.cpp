// reelmake: the movie maker's dialog. The command line is not read but for --version; the
// program ends when its dialog closes.

#include "ProgramVersion.h"
#include "ui/ReelmakeDialog.h"
#include "ui/WindowSeams.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    if (version::isAsked(argc, argv))
        return version::print("reelmake");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reelmake"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/window-icons/reelmake.ico")));
    reelmake::installWindowSeams();
    reelmake::ReelmakeDialog dialog;
    dialog.exec();
    return 0;
}
