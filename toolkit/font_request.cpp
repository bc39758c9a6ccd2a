#include "toolkit/font_request.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
    bool figures = false;  // the face of the clocks, scores and period
};

constexpr StandIn standIns[] = {
    {"DS-Digital", "DSEG7 Classic", {73, 80}, true},
    {"B Titr", "Titr"},
    {"Consolas", "DejaVu Sans Mono", {91}},
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans", {86}},
};

// Where neither the figures' face nor its stand-in is installed, whatever face is found is
// sized into the room the stand-in's figures take as drawn above, in ems of the requested
// height: its widest digit, a clock's "00:00" (its colon is narrow), and the baseline its
// digits stand on, filling the height above it. So every figure still shows whole in the
// box designed for it.
constexpr double figureDigitWidth = 0.48;
constexpr double figureClockWidth = 2.02;
constexpr double figureBaseline = 0.8;

Sizing figureSizing(const QString& family, int weight) {
    QFont font(family);
    font.setPixelSize(100);
    font.setWeight(QFont::Weight(weight));
    const QFontMetricsF metrics(font);
    double digitWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit) digitWidth = std::max(digitWidth, metrics.horizontalAdvance(digit));
    const double scale = std::min(1.0, figureBaseline * 100 / metrics.ascent());
    const double stretch = std::min({1.0, figureDigitWidth * 100 / (digitWidth * scale),
                                     figureClockWidth * 100 / (metrics.horizontalAdvance("00:00") * scale)});
    return {int(stretch * 100), int(scale * 100)};
}

QFontDatabase::WritingSystem writingSystem(Charset charset) {
    return charset == Charset::Arabic ? QFontDatabase::Arabic : QFontDatabase::Latin;
}

// The face a font mapper would pick for a missing one: one that has the requested script.
QString fallbackFamily(const FontRequest& request) {
    const QString face = QString::fromStdString(request.face);
    if (request.charset == Charset::Default) return face;
    const QStringList withScript = QFontDatabase::families(writingSystem(request.charset));
    return withScript.isEmpty() ? face : withScript.front();
}

// The installed family closest to the request, and how to size it.
std::pair<QString, Sizing> resolveFamily(const FontRequest& request) {
    const QString face = QString::fromStdString(request.face);
    if (QFontDatabase::hasFamily(face)) return {face, {}};
    const auto* row = std::find_if(std::begin(standIns), std::end(standIns),
                                   [&](const StandIn& standIn) { return request.face == standIn.face; });
    const bool known = row != std::end(standIns);
    if (known && QFontDatabase::hasFamily(row->standIn)) return {row->standIn, row->sizing};
    const QString family = fallbackFamily(request);
    if (known && row->figures) return {family, figureSizing(family, request.weight)};
    return {family, {}};
}

// Asking the font database is dear and every label asks, at start-up and for every
// monitor ratio; the installed faces do not change while the program runs.
const std::pair<QString, Sizing>& resolvedFamily(const FontRequest& request) {
    static std::map<std::tuple<std::string, Charset, int>, std::pair<QString, Sizing>> resolved;
    const auto key = std::tuple(request.face, request.charset, request.weight);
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
