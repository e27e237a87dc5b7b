#pragma once

namespace vude {

// The commands the application object answers: new and open screen windows, About.
class ApplicationCommands {
public:
    virtual void onFileNew() = 0;
    virtual void onFileOpen() = 0;
    virtual void onAppAbout() = 0;

protected:
    ~ApplicationCommands() = default;
};

} // namespace vude
