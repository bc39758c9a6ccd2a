#include "toolkit/font_request.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>
#include <map>

namespace toolkit {
namespace {

// Faces the board was designed with, and the Debian faces that stand in for them
// where they are missing. Where a stand-in's figures are wider than the designed
// face's, it is condensed until every text fits the box it was designed for; where they
// are taller, it is drawn smaller than asked. DSEG7's digits fill its whole character
// height, 0.82 of it wide; the designed face's are about half an em wide and shorter than
// its character height, since several figure boxes are lower than their font. Drawn at
// 80% of the height and condensed to 73%, DSEG7's digits are 0.8 em high and 0.48 em wide.
// DejaVu Sans Mono's letters are 0.60 em where the designed monospace's are 0.55, and
// DejaVu Sans's are about a seventh wider than the designed interface face's, whose
// button captions ("start 30") fill their buttons.
struct Sizing {
    int stretch = QFont::Unstretched;  // percent of the face's own width at the size drawn
    int scale = 100;                   // percent of the requested height
};

struct StandIn {
    const char* face;
    const char* standIn;
    Sizing sizing;
};

constexpr StandIn standIns[] = {
    {"DS-Digital", "DSEG7 Classic", {73, 80}},
    {"B Titr", "Titr"},
    {"Consolas", "DejaVu Sans Mono", {91}},
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans", {86}},
};

QFontDatabase::WritingSystem writingSystem(Charset charset) {
    return charset == Charset::Arabic ? QFontDatabase::Arabic : QFontDatabase::Latin;
}

// The installed family closest to the request, and how to size it.
std::pair<QString, Sizing> resolveFamily(const FontRequest& request) {
    const QString face = QString::fromStdString(request.face);
    if (QFontDatabase::hasFamily(face)) return {face, {}};
    for (const StandIn& s : standIns) {
        if (request.face == s.face && QFontDatabase::hasFamily(s.standIn)) return {s.standIn, s.sizing};
    }
    if (request.charset == Charset::Default) return {face, {}};
    // Otherwise a face that has the requested script, as a font mapper would pick one.
    const QStringList withScript = QFontDatabase::families(writingSystem(request.charset));
    if (withScript.isEmpty()) return {face, {}};
    return {withScript.front(), {}};
}

// Asking the font database is dear and every label asks, at start-up and for every
// monitor ratio; the installed faces do not change while the program runs.
const std::pair<QString, Sizing>& resolvedFamily(const FontRequest& request) {
    static std::map<std::pair<std::string, Charset>, std::pair<QString, Sizing>> resolved;
    const auto key = std::pair(request.face, request.charset);
    auto it = resolved.find(key);
    if (it == resolved.end()) it = resolved.emplace(key, resolveFamily(request)).first;
    return it->second;
}

}  // namespace

QFont makeFont(const FontRequest& request, double ratio) {
    const auto& [family, sizing] = resolvedFamily(request);
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(request.height * ratio * sizing.scale / 100))));
    font.setWeight(QFont::Weight(request.weight));
    font.setStretch(sizing.stretch);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace toolkit
