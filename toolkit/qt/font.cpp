#include "toolkit/qt/font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <map>
#include <tuple>

#include "toolkit/stand_in_faces.h"

namespace toolkit {
namespace {

Sizing measuredFigureSizing(const QString& family, int weight) {
    QFont font(family);
    font.setPixelSize(100);
    font.setWeight(QFont::Weight(weight));
    const QFontMetricsF metrics(font);
    double digitWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit) digitWidth = std::max(digitWidth, metrics.horizontalAdvance(digit));
    return figureSizing(metrics.ascent(), digitWidth, metrics.horizontalAdvance("00:00"));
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
    const StandIn* row = standInFor(request.face);
    if (row && QFontDatabase::hasFamily(row->standIn)) return {row->standIn, row->sizing};
    const QString family = fallbackFamily(request);
    if (row && row->figures) return {family, measuredFigureSizing(family, request.weight)};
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

QFont qt::makeFont(const FontRequest& request, double ratio) {
    const auto& [family, sizing] = resolvedFamily(request);
    QFont font(family);
    font.setPixelSize(pixelSize(request.height, ratio, sizing));
    font.setWeight(QFont::Weight(request.weight));
    font.setStretch(sizing.stretch);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

Font::Font(const FontRequest& request, double ratio) : native_(std::make_unique<Native>()) {
    native_->font = qt::makeFont(request, ratio);
    native_->lineHeight = QFontMetrics(native_->font).height();
}

Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

int Font::pixelSize() const { return native_->font.pixelSize(); }
int Font::lineHeight() const { return native_->lineHeight; }

}  // namespace toolkit
