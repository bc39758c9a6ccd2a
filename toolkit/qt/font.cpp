/*
 * Turns a font request into a QFont. chooseFace picks the family with the help of QtFaces, which
 * answers from Qt's font database whether a family is installed, which family stands in for a
 * missing one with a given script, and how a family's figures measure. makeFont then sets pixel
 * size, weight and stretch from that choice. Font holds the resulting QFont together with its line
 * height, which is worked out once when the Font is built.
 */
#include "toolkit/qt/font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>

#include "toolkit/face_choice.h"

namespace toolkit {
namespace {

QFontDatabase::WritingSystem writingSystem(Charset charset) {
    // Only Arabic maps to its own writing system; every other charset asks for Latin families.
    return charset == Charset::Arabic ? QFontDatabase::Arabic : QFontDatabase::Latin;
}

// Qt's font database, which reads fontconfig's.
class QtFaces final : public InstalledFaces {
public:
    bool has(const std::string& family) const override {
        return QFontDatabase::hasFamily(QString::fromStdString(family));
    }

    // The face a font mapper would pick for a missing one: one that has the requested script.
    std::string fallback(const FontRequest& request) const override {
        // A default charset has no script to look for, so the requested face is kept as it is.
        if (request.charset == Charset::Default) return request.face;
        const QStringList withScript = QFontDatabase::families(writingSystem(request.charset));
        // The first family Qt lists for the script is used; if none is listed, the requested face
        // stands.
        return withScript.isEmpty() ? request.face : withScript.front().toStdString();
    }

    FigureMeasures measure(const std::string& family, const FontRequest& request) const override {
        QFont font(QString::fromStdString(family));
        // At a fixed 100 pixels, the result is the ascent, the widest of the ten digits, and the
        // width of "00:00".
        font.setPixelSize(100);
        font.setWeight(QFont::Weight(request.weight));
        const QFontMetricsF metrics(font);
        double digitWidth = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            digitWidth = std::max(digitWidth, metrics.horizontalAdvance(digit));
        return {metrics.ascent(), digitWidth, metrics.horizontalAdvance("00:00")};
    }
};

}  // namespace

QFont qt::makeFont(const FontRequest& request, double ratio) {
    const auto& [family, sizing] = chooseFace(request, QtFaces());
    QFont font(QString::fromStdString(family));
    font.setPixelSize(pixelSize(request.height, ratio, sizing));
    font.setWeight(QFont::Weight(request.weight));
    font.setStretch(sizing.stretch);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

Font::Font(const FontRequest& request, double ratio) : native_(std::make_unique<Native>()) {
    native_->font = qt::makeFont(request, ratio);
    // The line height is read once here from the finished font; lineHeight() returns this stored
    // value.
    native_->lineHeight = QFontMetrics(native_->font).height();
}

Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

int Font::pixelSize() const { return native_->font.pixelSize(); }
int Font::lineHeight() const { return native_->lineHeight; }

}  // namespace toolkit
