#include "app/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <string>

#include "sound/canberra_sound.h"

namespace platform {
namespace {

// The expiry sound lies beside the program in the build tree, and in share/marvolt/ beside
// bin/ once installed.
std::string expirySoundPath() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    QString path = programDir.filePath("fanfare.wav");
    if (!QFileInfo::exists(path)) {
        path = QDir::cleanPath(programDir.filePath("../share/marvolt/fanfare.wav"));
    }
    return path.toStdString();
}

}  // namespace

std::unique_ptr<sound::ExpirySound> expirySound() { return std::make_unique<sound::CanberraSound>(expirySoundPath()); }

}  // namespace platform
