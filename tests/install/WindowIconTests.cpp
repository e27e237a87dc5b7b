// The window icons as the programs load them: one .ico path gives Qt every drawn size, so a
// window of any size shows the pixel art as drawn rather than another size scaled.

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QList<int> drawnSizes = {16, 32, 48, 64, 128, 256};

QString iconFolder() {
    return QStringLiteral(VUDE_SOURCE_ROOT "/data/icons/");
}

QList<int> sizesOf(const QIcon& icon) {
    QList<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes.append(size.width());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

class DrawnIcon : public testing::TestWithParam<const char*> {};

TEST_P(DrawnIcon, everySizeOfTheIcoIsItsPng) {
    const QString name = QString::fromLatin1(GetParam());
    const QIcon icon(iconFolder() + name + QStringLiteral(".ico"));
    ASSERT_EQ(sizesOf(icon), drawnSizes);
    for (const int size : drawnSizes) {
        const QString png = iconFolder() + QStringLiteral("%1x%1/%2.png").arg(size).arg(name);
        const QImage drawn = QImage(png).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(drawn.isNull()) << png.toStdString();
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32), drawn)
            << name.toStdString() << " at " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, DrawnIcon, testing::Values("vude", "vude-document", "reelmake"));

// The paths the designer's windows are given, in every program that links vude_app.
TEST(DesignerResources, holdTheApplicationAndDocumentIcons) {
    for (const char* path : {":/window-icons/vude.ico", ":/window-icons/vude-document.ico"}) {
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(path))) << path;
        EXPECT_EQ(sizesOf(QIcon(QString::fromLatin1(path))), drawnSizes) << path;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // QIcon draws its pixmaps through the GUI application.
    const QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
