#pragma once

#include "TestFiles.h"
#include "icons/IconLibrary.h"
#include "icons/kxDIB.h"

#include <QTemporaryDir>
#include <string>

namespace vude::test {

// A temporary icon folder: "im_icons.dat" naming white icons of given sizes, each in a
// bitmap file of its own.
class IconFolder {
public:
    void addIcon(const std::string& name, int width, int height) {
        const std::string bitmapPath = path() + name + ".bmp";
        kxDIB bitmap;
        bitmap.CreateDIB(height, width, 0xFFFFFF);
        bitmap.StoreBMP(bitmapPath);
        iconFile += "#icon\n" + name + " ;test\n" + bitmapPath +
                    " ;test\nGENERAL ;test\nNIL ;test\n#endicon\n";
        writeBytes(path() + "im_icons.dat", iconFile);
    }

    std::string path() const { return folder.path().toStdString() + "/"; }

    void loadInto(IconLibrary& icons) const { icons.Load(path()); }

private:
    QTemporaryDir folder;
    std::string iconFile;
};

} // namespace vude::test
