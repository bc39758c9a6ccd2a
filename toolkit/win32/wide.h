#pragma once
// The toolkit's text as Win32 takes it: on Windows a wchar_t is one UTF-16 unit, so a
// String is handed over and read back without conversion.

#include "toolkit/text.h"

namespace toolkit::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* wide(const String& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline wchar_t* wide(String& text) { return reinterpret_cast<wchar_t*>(text.data()); }
inline String string(const wchar_t* text, std::size_t size) {
    return String(reinterpret_cast<const char16_t*>(text), size);
}

}  // namespace toolkit::win32
