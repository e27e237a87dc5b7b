#pragma once

#include "TestFiles.h"
#include "icons/IconLibrary.h"
#include "icons/kxDIB.h"

#include <QTemporaryDir>
#include <cstdint>
#include <string>

namespace vude::test {

// A temporary icon folder: "im_icons.dat" naming icons of given sizes, white unless a
// colour (0x00BBGGRR) is given, each in a bitmap file of its own.
class IconFolder {
public:
    void addIcon(const std::string& name, int width, int height, std::uint32_t colour = 0xFFFFFF) {
        const std::string bitmapPath = path() + name + ".bmp";
        kxDIB bitmap;
        bitmap.CreateDIB(height, width, colour);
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
