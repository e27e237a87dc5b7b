#pragma once

#include <optional>
#include <string>

namespace vude {

// What the library model needs of the icon library: whether a name is taken by an icon,
// and the size in which an icon is shown for a customisation.
class IconCatalog {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    virtual ~IconCatalog() = default;

    virtual bool hasIcon(const std::string& name) const = 0;
    // The size of the icon's display bitmap for the customisation `customName`
    // ("Default" for none), loading the bitmaps when needed; none when no icon has the name.
    virtual std::optional<Size> iconSize(const std::string& name,
                                         const std::string& customName) = 0;
};

// The catalog of a designer that has no icons.
class NoIcons : public IconCatalog {
public:
    bool hasIcon(const std::string&) const override { return false; }
    std::optional<Size> iconSize(const std::string&, const std::string&) override { return {}; }
};

} // namespace vude
