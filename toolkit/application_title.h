#pragma once
// The program's title, which captions its message boxes: the executable's file name up
// to its first ".", every character after the first in lower case ("marvolt").

#include <QString>

namespace toolkit {

QString titleFromFileName(const QString& fileName);

// The title of the running program, from its executable's file name.
QString applicationTitle();

}  // namespace toolkit
