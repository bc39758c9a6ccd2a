/*
 * Derives the program's title from its executable's file name: "MARVOLT.EXE" gives "MARVOLT", then
 * "M" plus "arvolt", so "Marvolt".
 */
#include "toolkit/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace toolkit {

QString titleFromFileName(const QString& fileName) {
    const QString name = fileName.section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() { return titleFromFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()); }

}  // namespace toolkit
