#include "toolkit/face_choice.h"

#include <map>
#include <tuple>

namespace toolkit {

FaceChoice chooseFaceOnce(const FontRequest& request, const InstalledFaces& system) {
    if (system.has(request.face)) return {request.face, {}};
    const StandIn* row = standInFor(request.face);
    if (row && system.has(row->standIn)) return {row->standIn, row->sizing};
    std::string family = system.fallback(request);
    // Only a fallback for the figures' face is measured and sized; any other fallback is drawn as
    // asked.
    if (!row || !row->figures) return {std::move(family), {}};
    const FigureMeasures m = system.measure(family, request);
    const Sizing sizing = figureSizing(m.ascent, m.widestDigit, m.clockWidth);
    return {std::move(family), sizing};
}

const FaceChoice& chooseFace(const FontRequest& request, const InstalledFaces& system) {
    static std::map<std::tuple<std::string, Charset, int>, FaceChoice> chosen;
    const auto key = std::tuple(request.face, request.charset, request.weight);
    auto it = chosen.find(key);
    if (it == chosen.end()) it = chosen.emplace(key, chooseFaceOnce(request, system)).first;
    return it->second;
}

}  // namespace toolkit
