/*
 * Wraps QApplication behind Application: the constructor creates it and sets the name, version and
 * desktop file name from info, and run enters Qt's event loop.
 */
#include "toolkit/application.h"

#include <QApplication>

namespace toolkit {

struct Application::Native {
    Native(int& argc, char** argv) : application(argc, argv) {}
    QApplication application;  // keeps argc by reference, as main's own
};

Application::Application(int& argc, char** argv, const ApplicationInfo& info)
    : native_(std::make_unique<Native>(argc, argv)) {
    QCoreApplication::setApplicationName(QString::fromStdString(info.name));
    QCoreApplication::setApplicationVersion(QString::fromStdString(info.version));
    QGuiApplication::setDesktopFileName(QString::fromStdString(info.desktopEntry));
}

// Defaulted here, where Native is a complete type, so the unique_ptr can destroy it.
Application::~Application() = default;

int Application::run() { return QApplication::exec(); }

}  // namespace toolkit
