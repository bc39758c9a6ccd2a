#pragma once
// The line an edit box shows. However long its text, only the part around one position
// that can reach the box is laid out: a keystroke, a paint or a blink of the caret costs
// the same in a team's name as in a pasted book.

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

#include "toolkit/text.h"

class QPainter;
class QPalette;

namespace toolkit {

class EditLayout {
public:
    struct Selection {
        qsizetype start = 0;
        qsizetype end = 0;
    };

    // Lays out the part of `text` around `around` that a box `width` pixels wide can show
    // (widestReach), with `preedit` (an input method's text being composed) shown at `around`.
    void layOut(StringView text, qsizetype around, qreal width, const QFont& font, Qt::LayoutDirection direction,
                const QString& preedit = {}, int preeditCursor = 0);

    qsizetype start() const { return start_; }
    qsizetype end() const { return end_; }
    bool holds(qsizetype position) const { return position >= start_ && position <= end_; }
    // Whether the laid-out part reaches the text's left or right end on screen.
    bool reachesLeftEnd() const;
    bool reachesRightEnd() const;
    qreal width() const { return width_; }
    qreal height() const { return height_; }

    // x, in line coordinates, of the caret before `position`, which must be held; the
    // position of the composition shows its own caret.
    qreal x(qsizetype position) const;
    qsizetype positionAt(qreal x) const;
    // Moves over a grapheme or a word, within what is held.
    qsizetype next(qsizetype position, bool byWord) const;
    qsizetype previous(qsizetype position, bool byWord) const;
    // The word around `position`.
    Selection wordAt(qsizetype position) const;

    void draw(QPainter& painter, QPointF origin, Selection selection, const QPalette& palette) const;
    void drawCaret(QPainter& painter, QPointF origin, qsizetype position, int width) const;

private:
    int index(qsizetype position) const;  // in the laid-out string, after the composition
    qsizetype positionOf(int index) const;

    std::unique_ptr<QTextLayout> layout_;
    qsizetype start_ = 0;
    qsizetype end_ = 0;
    qsizetype textSize_ = 0;
    qsizetype preeditAt_ = -1;  // where the composition is shown, or -1
    int preeditSize_ = 0;
    int preeditCursor_ = 0;
    bool rightToLeft_ = false;
    qreal width_ = 0;
    qreal height_ = 0;
};

}  // namespace toolkit
