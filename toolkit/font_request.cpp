#include "toolkit/font_request.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace toolkit {
namespace {

// Faces the board was designed with, and the Debian faces that stand in for them
// where they are missing. Where a stand-in's figures are wider than the designed
// face's, it is condensed until every text fits the box it was designed for: DSEG7's
// digits are about 0.82 em wide where the designed face's are about half an em, and
// DejaVu Sans Mono's letters are 0.60 em where the designed monospace's are 0.55.
struct StandIn {
    const char* face;
    const char* standIn;
    int stretch;  // percent
};

constexpr StandIn standIns[] = {
    {"DS-Digital", "DSEG7 Classic", 58},
    {"B Titr", "Titr", QFont::Unstretched},
    {"Consolas", "DejaVu Sans Mono", 91},
    {"Tahoma", "DejaVu Sans", QFont::Unstretched},
    {"Segoe UI", "DejaVu Sans", QFont::Unstretched},
};

QFontDatabase::WritingSystem writingSystem(Charset charset) {
    return charset == Charset::Arabic ? QFontDatabase::Arabic : QFontDatabase::Latin;
}

// The installed family closest to the request, and how much to condense it.
std::pair<QString, int> resolveFamily(const FontRequest& request) {
    const QString face = QString::fromStdString(request.face);
    if (QFontDatabase::hasFamily(face)) return {face, QFont::Unstretched};
    for (const StandIn& s : standIns) {
        if (request.face == s.face && QFontDatabase::hasFamily(s.standIn)) return {s.standIn, s.stretch};
    }
    if (request.charset == Charset::Default) return {face, QFont::Unstretched};
    // Otherwise a face that has the requested script, as a font mapper would pick one.
    const QStringList withScript = QFontDatabase::families(writingSystem(request.charset));
    if (withScript.isEmpty()) return {face, QFont::Unstretched};
    return {withScript.front(), QFont::Unstretched};
}

}  // namespace

QFont makeFont(const FontRequest& request, double ratio) {
    const auto [family, stretch] = resolveFamily(request);
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(request.height * ratio))));
    font.setWeight(QFont::Weight(request.weight));
    font.setStretch(stretch);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace toolkit
