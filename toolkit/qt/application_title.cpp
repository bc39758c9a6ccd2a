/*
 * Builds the program's title from its executable's file name.
 */
#include "toolkit/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "toolkit/qt/qstring.h"

namespace toolkit {

String titleFromFileName(StringView fileName) {
    // Keeps the text before the first dot and lowercases all but its first character: "CLOCK.exe"
    // gives "Clock".
    const QString name = qt::qstring(fileName).section(u'.', 0, 0);
    return qt::string(name.left(1) + name.mid(1).toLower());
}

String applicationTitle() {
    return titleFromFileName(qt::view(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

}  // namespace toolkit
