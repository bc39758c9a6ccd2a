#include "toolkit/application_title.h"

#include <windows.h>

#include "toolkit/win32/wide.h"

namespace toolkit {

// Lower case as Windows maps it in no language's particular way, so that the title is the
// same whatever the user's locale.
String titleFromFileName(StringView fileName) {
    String title(fileName.substr(0, fileName.find(u'.')));
    if (title.size() < 2) return title;
    String rest = title.substr(1);
    const int size = int(rest.size());
    String lower(std::size_t(LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, win32::wide(rest), size, nullptr, 0,
                                           nullptr, nullptr, 0)),
                 u'\0');
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, win32::wide(rest), size, win32::wide(lower),
                  int(lower.size()), nullptr, nullptr, 0);
    return title.substr(0, 1) + lower;
}

String applicationTitle() {
    // A path longer than the buffer comes back cut to its size: try again with a larger one.
    String path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, win32::wide(path), DWORD(path.size()));
        if (size < path.size()) {
            path.resize(size);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(u"\\/");
    return titleFromFileName(slash == String::npos ? StringView(path) : StringView(path).substr(slash + 1));
}

}  // namespace toolkit
