#pragma once
// One change of a text, as its writer (an edit box) made it: the characters [at, at +
// removed.size()) of the text before became `inserted`. Views into the writer's strings or
// into what it was handed, valid while its change handler runs.

#include "toolkit/text.h"

namespace toolkit {

struct TextChange {
    std::size_t at = 0;
    StringView removed;
    StringView inserted;
};

}  // namespace toolkit
