#pragma once

#include "TestFiles.h"
#include "icons/IconLibrary.h"
#include "icons/kxDIB.h"

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace vude::test {

// A temporary icon folder: "im_icons.dat" naming icons of given sizes, white unless a
// colour (0x00BBGGRR) is given, or copies of given files, each in a bitmap file of its own.
class IconFolder {
public:
    IconFolder() = default;
    // The icons in `location`, an existing folder named with its final separator, rather
    // than in a temporary folder of their own.
    explicit IconFolder(std::string location) : location(std::move(location)) {}

    void addIcon(const std::string& name, int width, int height, std::uint32_t colour = 0xFFFFFF) {
        const std::string bitmapPath = path() + name + ".bmp";
        kxDIB bitmap;
        bitmap.CreateDIB(height, width, colour);
        bitmap.StoreBMP(bitmapPath);
        nameIcon(name, bitmapPath);
    }

    // An icon showing a copy of the bitmap or PNG file `source`.
    void addIconFile(const std::string& name, const std::filesystem::path& source) {
        const std::string bitmapPath = path() + name + source.extension().string();
        writeBytes(bitmapPath, readBytes(source));
        nameIcon(name, bitmapPath);
    }

    std::string path() const {
        return location.empty() ? folder.path().toStdString() + "/" : location;
    }

    void loadInto(IconLibrary& icons) const { icons.Load(path()); }

private:
    void nameIcon(const std::string& name, const std::string& bitmapPath) {
        iconFile += "#icon\n" + name + " ;test\n" + bitmapPath +
                    " ;test\nGENERAL ;test\nNIL ;test\n#endicon\n";
        writeBytes(path() + "im_icons.dat", iconFile);
    }

    QTemporaryDir folder;
    std::string location;
    std::string iconFile;
};

} // namespace vude::test
