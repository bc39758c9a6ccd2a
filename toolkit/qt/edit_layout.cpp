/*
 * Lays out the single line an edit box shows, with QTextLayout, and maps between positions in the
 * whole text and cursor indexes in the laid-out string. layOut must run before any query or draw:
 * it picks the held part around a position, blanks line breaks, splices in the input method's
 * composition and measures the line. Positions are whole-text offsets while QTextLayout works in
 * indexes of the held part; index and positionOf convert between them and step over the
 * composition, which has no positions in the text.
 */
#include "toolkit/qt/edit_layout.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "toolkit/edit_model.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {
namespace {

// One line whatever the text holds: the separators that would break it show as blanks.
QString shown(StringView text, qsizetype start, qsizetype end) {
    QString part = qt::qstring(text.substr(std::size_t(start), std::size_t(end - start)));
    for (QChar& c : part) {
        // Each separator becomes one blank in place, so indexes in the shown string stay aligned
        // with positions in the text.
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    return part;
}

}  // namespace

void EditLayout::layOut(StringView text, qsizetype around, qreal width, const QFont& font,
                        Qt::LayoutDirection direction, const QString& preedit, int preeditCursor) {
    // The whole text's size is kept for reachesLeftEnd and reachesRightEnd, which compare the held
    // part's ends against it.
    textSize_ = qsizetype(text.size());
    // start_ to end_ is the span of text positions laid out; index clamps any position outside it
    // to the nearer end.
    const HeldPart part = heldPart(text, std::size_t(around), widestReach(width));
    start_ = qsizetype(part.start);
    end_ = qsizetype(part.end);
    rightToLeft_ = direction == Qt::RightToLeft;
    // The composition sits at `around`, the caret's position, or nowhere (-1) when nothing is
    // being composed.
    preeditAt_ = preedit.isEmpty() ? -1 : around;
    preeditSize_ = int(preedit.size());
    preeditCursor_ = preeditCursor;

    // Only the held part is given to QTextLayout, so the cost follows its length, not the text's.
    layout_ = std::make_unique<QTextLayout>(shown(text, start_, end_), font);
    // AlignAbsolute keeps x measured from the left in both directions; the direction goes into the
    // option and orders the text.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    if (preeditAt_ >= 0) {
        // The preedit area is placed in shown-string indexes, hence the offset by start_.
        layout_->setPreeditArea(int(preeditAt_ - start_), preedit);
        // The underline covers exactly the composition's characters, marking them as not yet
        // committed.
        QTextLayout::FormatRange underline{int(preeditAt_ - start_), preeditSize_, {}};
        underline.format.setFontUnderline(true);
        layout_->setFormats({underline});
    }
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    // A width far past any box keeps everything on one line, so lineAt(0) is the whole layout.
    line.setLineWidth(1e6);  // one line, never wrapped
    layout_->endLayout();
    width_ = line.naturalTextWidth();
    height_ = line.height();
}

// A left-to-right line starts the text at its left end, a right-to-left one at its right.
bool EditLayout::reachesLeftEnd() const { return rightToLeft_ ? end_ == textSize_ : start_ == 0; }
// On a right-to-left line the text's end is on the left, so the held part reaches the right end
// when it starts at 0.
bool EditLayout::reachesRightEnd() const { return rightToLeft_ ? start_ == 0 : end_ == textSize_; }

int EditLayout::index(qsizetype position) const {
    // With start_ 10, end_ 50 and a 3-character composition at 20, position 25 gives index 15 + 3
    // = 18, position 20 gives 10 (the composition follows it) and position 5 clamps to 0.
    const int at = int(std::clamp(position, start_, end_) - start_);
    return preeditAt_ >= 0 && position > preeditAt_ ? at + preeditSize_ : at;
}

qsizetype EditLayout::positionOf(int index) const {
    // Indexes inside the composition fall back to its position: with the same numbers, index 12
    // gives max(10, 9) = 10, so position 20, and index 18 gives 15, so position 25.
    if (preeditAt_ >= 0 && index > preeditAt_ - start_) {
        index = std::max(int(preeditAt_ - start_), index - preeditSize_);
    }
    return start_ + index;
}

qreal EditLayout::x(qsizetype position) const {
    int at = index(position);
    // At the composition's position the caret is drawn inside it, preeditCursor_ indexes into the
    // composed text.
    if (position == preeditAt_) at += preeditCursor_;
    return layout_->lineAt(0).cursorToX(at);
}

qsizetype EditLayout::positionAt(qreal x) const {
    // CursorBetweenCharacters picks the boundary nearest to x rather than the character under it.
    return positionOf(layout_->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters));
}

qsizetype EditLayout::next(qsizetype position, bool byWord) const {
    const auto mode = byWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    // QTextLayout steps by graphemes or words within the shown string only, so movement stops at
    // the held part's ends.
    return positionOf(layout_->nextCursorPosition(index(position), mode));
}

qsizetype EditLayout::previous(qsizetype position, bool byWord) const {
    const auto mode = byWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    return positionOf(layout_->previousCursorPosition(index(position), mode));
}

EditLayout::Selection EditLayout::wordAt(qsizetype position) const {
    // Stepping to the next word boundary and back from it gives the word the position lies in, or
    // the one just after a boundary.
    const qsizetype after = next(position, true);
    return {previous(after, true), after};
}

void EditLayout::draw(QPainter& painter, QPointF origin, Selection selection, const QPalette& palette) const {
    QList<QTextLayout::FormatRange> selections;
    // The selection is cut to the held part: a selection 5 to 100 with 10 to 50 held is drawn from
    // 10 to 50.
    const qsizetype from = std::max(selection.start, start_);
    const qsizetype to = std::min(selection.end, end_);
    if (from < to) {
        // index adds the composition's length past its position, so highlighting covers the right
        // shown characters.
        QTextLayout::FormatRange range{index(from), index(to) - index(from), {}};
        range.format.setBackground(palette.brush(QPalette::Highlight));
        range.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(range);
    }
    // The pen sets the colour for the unselected text; the selection's range supplies its own.
    painter.setPen(palette.color(QPalette::Text));
    layout_->draw(&painter, origin, selections);
}

void EditLayout::drawCaret(QPainter& painter, QPointF origin, qsizetype position, int width) const {
    int at = index(position);
    // Same adjustment as in x, so the drawn caret matches the caret's measured x.
    if (position == preeditAt_) at += preeditCursor_;
    layout_->drawCursor(&painter, origin, at, width);
}

}  // namespace toolkit
