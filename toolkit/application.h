#pragma once
// The application object: made once, with the program's command line, before any form;
// it runs the event loop until the program ends.

#include <memory>
#include <string>

namespace toolkit {

struct ApplicationInfo {
    std::string name;
    std::string version;
    // The installed desktop entry the window manager groups the windows under, where it does.
    std::string desktopEntry;
};

class Application {
public:
    Application(int& argc, char** argv, const ApplicationInfo& info);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop; the program's exit status once it has ended.
    int run();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
