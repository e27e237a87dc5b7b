#include "app/CVudeApp.h"
#include "common/WriteAll.h"
#include "settings/QSettingsProfile.h"
#include "ui/WidgetSeams.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vude"));
    vude::installWidgetSeams();
    vude::failWritesPastTheFileSizeLimit();

    vude::QSettingsProfile profile;
    vude::CVudeApp vude(profile);
    if (!vude.initInstance())
        return 1;
    const int status = QApplication::exec();
    vude.exitInstance();
    return status;
}
