#pragma once
// The toolkit's text as Qt holds it, and back: both are UTF-16, unit for unit.

#include <QString>

#include "toolkit/text.h"

namespace toolkit::qt {

inline QString qstring(StringView text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}
inline String string(const QString& text) { return text.toStdU16String(); }
inline QStringView qview(StringView text) { return {text.data(), qsizetype(text.size())}; }
// A view of Qt's text, valid while `text` is neither changed nor gone.
inline StringView view(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

}  // namespace toolkit::qt
