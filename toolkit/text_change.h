#pragma once
// One change of a text, as its writer (an edit box) made it: the characters [at, at +
// removed.size()) of the text before became `inserted`. Views into the writer's strings,
// valid while its change handler runs.

#include <QStringView>

namespace toolkit {

struct TextChange {
    qsizetype at = 0;
    QStringView removed;
    QStringView inserted;
};

}  // namespace toolkit
