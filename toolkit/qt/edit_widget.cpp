/*
 * Draws and drives a single-line edit box as a plain QWidget. The model holds the text, the caret
 * and the anchor, and an EditLayout lays out only the part near the caret. Each edit goes through
 * the model and then changed, and each caret move through moveCaret; both end in moved, which
 * re-lays the line with follow, repaints, restarts the blink and informs the input method, while
 * screen readers are told of the change or the caret. scroll_ is how far the line is shifted left
 * within the contents box; to keep the line steady it is recomputed from the screen x that shownAt
 * measured before the change. Keys, mouse, input method, clipboard and context menu all use these
 * same paths.
 */
#include "toolkit/qt/edit_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>

#include "toolkit/guard.h"
#include "toolkit/qt/edit_accessible.h"
#include "toolkit/qt/qstring.h"

namespace toolkit::qt {
namespace {

// Painting the panel and finding the contents box both start from this option, so the text area
// always matches the frame the style draws.
QStyleOptionFrame frameOption(const QWidget& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

// What a key may type: printable characters, and the joiners and marks that Persian
// keyboards type with Shift or AltGr; never a key held with Ctrl, which is a command.
bool typesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    // Keypad and group-switch modifiers are dropped, so keypad digits and characters from a second
    // keyboard group still type.
    const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Meta counts as a command too, like Ctrl.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QChar first = text.front();
    // Format characters such as joiners and private-use characters pass, and a character outside
    // the basic plane passes when the event carries its whole surrogate pair.
    return first.isPrint() || first.category() == QChar::Other_Format || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

}  // namespace

EditWidget::EditWidget(QWidget& form, raster::Rect designBox, EditStyle style, StringView text)
    : QWidget(&form), style_(style), model_(text) {
    // The accessibility factory is installed before the widget exists so Qt builds an
    // EditAccessible for it.
    installEditAccessibility();
    setGeometry(designBox.x, designBox.y, designBox.width, designBox.height);
    setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    // Each tick flips the caret and repaints only the caret's strip, not the whole box.
    blink_.callOnTimeout(this, [this] {
        caretShown_ = !caretShown_;
        update(caretRect());
    });
    // The first layout has no earlier screen position to keep, so scrollOf places the line by
    // alignment alone.
    follow(0, std::nullopt);
}

void EditWidget::setOnChange(std::function<void(const TextChange&)> handler) { onChange_ = std::move(handler); }

void EditWidget::setText(StringView text) {
    // The caret's screen x is taken before the model changes, while the old layout is still the
    // one shown.
    const qsizetype from = model_.caret();
    const std::optional<qreal> kept = shownAt(from);
    if (const std::optional<TextChange> change = model_.setText(text)) {
        // A replaced text is not pinned to its old place on screen; the line is placed afresh.
        changed(change, false);
    } else {
        // With the same text there is no change to report, but the line is still re-laid and the
        // caret announced, keeping the caret's screen x.
        moved(from, kept);
        announceCaret(*this);
    }
}

QString EditWidget::selectedText() const { return qstring(model_.selected()); }

EditLayout::Selection EditWidget::selection() const {
    const auto [start, end] = model_.selection();
    return {start, end};
}

void EditWidget::setCursorPosition(qsizetype position) { moveCaret(position, false); }

void EditWidget::setSelection(qsizetype start, qsizetype length) {
    model_.setAnchor(start);
    // A negative length puts the caret before the anchor, selecting backwards.
    moveCaret(start + length, true);
}

void EditWidget::selectAll() {
    model_.setAnchor(0);
    moveCaret(model_.size(), true);
}

void EditWidget::copy() const {
    // With nothing selected the clipboard keeps what it held.
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void EditWidget::cut() {
    copy();
    removeSelection();
}

// Only the clipboard's plain text is taken: a box of ours never holds markup.
// The clipboard's text is read in place: a pasted book is copied once, into the box's text.
void EditWidget::paste() {
    // The QString must outlive insert, which reads the view of it.
    const QString pasted = QGuiApplication::clipboard()->text();
    insert(view(pasted));
}

// The next grapheme from the caret is the range removed; removeTo ignores it when a selection
// exists.
void EditWidget::del() { removeTo(layout_.next(model_.caret(), false)); }

void EditWidget::undo() { changed(model_.undo()); }

void EditWidget::replace(StringView inserted, bool typed) { changed(model_.replaceSelection(inserted, typed)); }

void EditWidget::insert(StringView text) { replace(text); }

void EditWidget::removeSelection() { replace({}); }

void EditWidget::removeTo(qsizetype to) {
    // With no selection the anchor moves to `to`, making caret to `to` the selection that
    // removeSelection deletes: caret 5 and `to` 4 removes the one character before the caret; an
    // existing selection is removed instead.
    if (!hasSelectedText()) model_.setAnchor(to);
    removeSelection();
}

// The layout is still the one on screen: where the change began stays put.
void EditWidget::changed(const std::optional<TextChange>& change, bool keep) {
    // A model call that changed nothing returns no change, and nothing is redrawn or reported.
    if (!change) return;
    const qsizetype at = qsizetype(change->at);
    // With keep the place where the change began holds its old screen x; otherwise the line is
    // placed afresh.
    moved(at, keep ? shownAt(at) : std::nullopt);
    announceTextChange(*this, at, change->removed, change->inserted);
    // The handler runs last and guarded, so it sees the re-laid box, and `change` stays alive
    // since runGuarded calls the lambda before returning.
    if (onChange_) runGuarded([this, &change] { onChange_(*change); });
}

void EditWidget::moveCaret(qsizetype position, bool select) {
    const qsizetype from = model_.caret();
    // The caret's screen x before the move is kept so the line stays put around where the caret
    // came from.
    const std::optional<qreal> kept = shownAt(from);
    model_.moveCaret(position, select);
    moved(from, kept);
    announceCaret(*this);
}

void EditWidget::moved(qsizetype keptAt, std::optional<qreal> keptX) {
    follow(keptAt, keptX);
    update();
    restartBlink();
    updateMicroFocus();  // an input method follows the caret
}

QRect EditWidget::contents() const {
    const QStyleOptionFrame option = frameOption(*this);
    // The style's contents rectangle is inset by 2 pixels at the sides and 1 at top and bottom to
    // keep text off the frame.
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 1, -2, -1);
}

std::optional<qreal> EditWidget::shownAt(qsizetype position) const {
    // Null when the position is outside the laid-out part, since no x can be measured there.
    if (!layout_.holds(position)) return std::nullopt;
    return layout_.x(position) - scroll_;
}

// However the text or the caret moved, the line stays put on screen where it can (the
// place an edit began, or where the caret came from), the caret stays inside the box,
// and a text wider than the box leaves no blank beyond either of its ends.
void EditWidget::follow(qsizetype keptAt, std::optional<qreal> keptX) {
    const qreal width = contents().width();
    // The layout always centres on the caret, taking the current composition with it.
    layout_.layOut(model_.text(), model_.caret(), width, font(), layoutDirection(), preedit_, preeditCursor_);
    LineInBox line{width,
                   layout_.width(),
                   layout_.reachesLeftEnd(),
                   layout_.reachesRightEnd(),
                   layout_.x(model_.caret()),
                   qreal(style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this))};
    // The kept x is used only if the kept position is still held by the new layout; otherwise
    // scrollOf has only the caret and the line's ends to go by.
    if (keptX && layout_.holds(keptAt)) {
        line.keptLineX = layout_.x(keptAt);
        line.keptScreenX = *keptX;
    }
    scroll_ = scrollOf(line, style_.alignment);
}

QPointF EditWidget::lineOrigin() const {
    const QRect box = contents();
    // The line is centred vertically: a 24-pixel box with a 16-pixel line starts 4 pixels below
    // the box's top.
    return {box.x() - scroll_, box.y() + (box.height() - layout_.height()) / 2};
}

QRect EditWidget::caretRect() const {
    const QPointF origin = lineOrigin();
    const int x = int(origin.x() + layout_.x(model_.caret()));
    // A 3-pixel strip around the caret's x, one pixel taller than the line, is the area the blink
    // and restartBlink repaint.
    return QRect(x - 1, int(origin.y()), 3, int(layout_.height()) + 1);
}

qsizetype EditWidget::positionAt(QPoint point) const { return layout_.positionAt(point.x() - lineOrigin().x()); }

qsizetype EditWidget::stepped(qsizetype position, bool rightward, bool byWord) const {
    // Rightward is forward in the text on a left-to-right box and backward on a right-to-left one.
    const bool forward = rightward == (layoutDirection() == Qt::LeftToRight);
    return forward ? layout_.next(position, byWord) : layout_.previous(position, byWord);
}

void EditWidget::restartBlink() {
    // The caret shows at once after any move, and only while focused.
    caretShown_ = hasFocus();
    // The flash time is one full on-off cycle, so the caret toggles every half: 1000 ms gives a
    // toggle every 500 ms; a value of 0 or less stops the timer and the caret stays shown.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0) {
        blink_.start(flash / 2);
    } else {
        blink_.stop();
    }
    update(caretRect());
}

void EditWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStyleOptionFrame option = frameOption(*this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    // Clipping to the contents keeps a scrolled line from drawing over the frame.
    painter.setClipRect(contents());
    const QPointF origin = lineOrigin();
    // The selection is painted only while the box has focus.
    layout_.draw(painter, origin, hasFocus() ? selection() : EditLayout::Selection{}, palette());
    if (caretShown_ && hasFocus()) {
        painter.setPen(palette().color(QPalette::Text));
        layout_.drawCaret(painter, origin, model_.caret(),
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    }
}

bool EditWidget::keyEdits(QKeyEvent& event) {
    using Key = QKeySequence;
    if (event.matches(Key::Undo) || event.matches(Key::Redo)) {
        undo();  // one level: undoing twice redoes
    } else if (event.matches(Key::Cut)) {
        cut();
    } else if (event.matches(Key::Copy)) {
        copy();
    } else if (event.matches(Key::Paste)) {
        paste();
    } else if (event.matches(Key::SelectAll)) {
        selectAll();
    } else if (event.matches(Key::DeleteStartOfWord)) {
        // Word deletion goes back to the previous word boundary as the layout finds it, within the
        // held part.
        removeTo(layout_.previous(model_.caret(), true));
    } else if (event.matches(Key::DeleteEndOfWord)) {
        removeTo(layout_.next(model_.caret(), true));
    } else if (event.key() == Qt::Key_Backspace && !(event.modifiers() & Qt::ControlModifier)) {
        // Backspace removes one code point, not a grapheme, so a mark typed after a letter goes
        // alone; Ctrl+Backspace is left to the word deletion above.
        removeTo(model_.codePointBefore(model_.caret()));
    } else if (event.key() == Qt::Key_Delete && !(event.modifiers() & Qt::ControlModifier)) {
        // Delete removes a whole grapheme forward.
        del();
    } else {
        return false;
    }
    return true;
}

bool EditWidget::keyMoves(QKeyEvent& event) {
    using Key = QKeySequence;
    enum class To { Right, Left, Start, End };
    // Each row pairs a standard move with its selecting form; the first row either form matches
    // decides the key.
    const struct {
        Key::StandardKey move;
        Key::StandardKey select;
        To to;
        bool byWord;
    } moves[] = {
        {Key::MoveToNextChar, Key::SelectNextChar, To::Right, false},
        {Key::MoveToPreviousChar, Key::SelectPreviousChar, To::Left, false},
        {Key::MoveToNextWord, Key::SelectNextWord, To::Right, true},
        {Key::MoveToPreviousWord, Key::SelectPreviousWord, To::Left, true},
        {Key::MoveToStartOfLine, Key::SelectStartOfLine, To::Start, false},
        {Key::MoveToEndOfLine, Key::SelectEndOfLine, To::End, false},
        {Key::MoveToStartOfDocument, Key::SelectStartOfDocument, To::Start, false},
        {Key::MoveToEndOfDocument, Key::SelectEndOfDocument, To::End, false},
    };
    for (const auto& m : moves) {
        const bool select = event.matches(m.select);
        if (!select && !event.matches(m.move)) continue;
        const bool rightward = m.to == To::Right;
        // Start and End go to the text's first and last positions, whatever the reading direction.
        qsizetype to = m.to == To::Start ? 0 : model_.size();
        if (m.to == To::Left || m.to == To::Right) {
            // An arrow without Shift first collapses a selection to its end on that side.
            const bool forward = rightward == (layoutDirection() == Qt::LeftToRight);
            const auto [start, end] = selection();
            // Word moves never collapse a selection; they step from the caret. On a left-to-right
            // box with 3 to 8 selected, Right alone moves the caret to 8.
            to = !select && !m.byWord && hasSelectedText() ? (forward ? end : start)
                                                           : stepped(model_.caret(), rightward, m.byWord);
        }
        moveCaret(to, select);
        return true;
    }
    return false;
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    if (keyEdits(*event) || keyMoves(*event)) {
        event->accept();
    } else if (typesText(*event)) {
        // Text from a key is marked typed for the model.
        replace(view(event->text()), true);
        event->accept();
    } else {
        event->ignore();  // Enter, Escape and the rest belong to the window
    }
}

void EditWidget::inputMethodEvent(QInputMethodEvent* event) {
    // The replacement range is relative to the caret: caret 10, start -2 and length 2 select 8 to
    // 10, and the committed string replaces it.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0) {
            // The model is moved directly, so only insert's change is redrawn and reported.
            model_.moveCaret(model_.caret() + event->replacementStart(), false);
            model_.moveCaret(model_.anchor() + event->replacementLength(), true);
        }
        insert(view(event->commitString()));
    }
    preedit_ = event->preeditString();
    // The composition's own caret defaults to its end unless a Cursor attribute places it.
    preeditCursor_ = int(preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) preeditCursor_ = attribute.start;
    }
    // moved re-lays the line with the new composition while keeping the caret's screen x.
    moved(model_.caret(), shownAt(model_.caret()));
    event->accept();
}

// An input method sees the text around the caret, never all of a pasted book.
QVariant EditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    const qsizetype start = layout_.start();
    // Positions are reported relative to the held part and clamped to it: with 100 to 300 held and
    // the caret at 150, the cursor position is 50 and the surrounding text is 200 characters long.
    const auto local = [&](qsizetype position) { return int(std::clamp(position, start, layout_.end()) - start); };
    const auto part = [&](qsizetype from, qsizetype size) {
        return qstring(StringView(model_.text()).substr(std::size_t(from), std::size_t(size)));
    };
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return caretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return local(model_.caret());
    case Qt::ImAnchorPosition:
        return local(model_.anchor());
    case Qt::ImSurroundingText:
        return part(start, layout_.end() - start);
    case Qt::ImCurrentSelection: {
        const auto [from, to] = selection();
        return part(start + local(from), local(to) - local(from));
    }
    case Qt::ImTextBeforeCursor:
        return part(start, local(model_.caret()));
    case Qt::ImTextAfterCursor:
        // The text after the caret runs only to the held part's end.
        return part(model_.caret(), layout_.end() - model_.caret());
    case Qt::ImMaximumTextLength:
        // An empty value reports no length limit.
        return {};
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void EditWidget::mousePressEvent(QMouseEvent* event) {
    const qsizetype at = positionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // Shift extends the selection from the anchor; a plain click collapses it at the click.
        moveCaret(at, event->modifiers() & Qt::ShiftModifier);
        selecting_ = true;
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        moveCaret(at, false);
        const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Selection);
        insert(view(pasted));
    }
}

// Dragged past an edge, the selection grows a character a move, scrolling the line.
void EditWidget::mouseMoveEvent(QMouseEvent* event) {
    // selecting_ is set only by a left press and cleared by its release, so a move with no drag in
    // progress does nothing.
    if (!selecting_) return;
    const QRect box = contents();
    const qreal x = event->position().x();
    const qsizetype caret = model_.caret();
    // Past either edge the caret steps one grapheme in that direction per move event; inside the
    // box it goes to the point under the pointer.
    const qsizetype to = x < box.left()    ? stepped(caret, false, false)
                         : x > box.right() ? stepped(caret, true, false)
                                           : positionAt(event->position().toPoint());
    // Unchanged positions are skipped so a still pointer triggers no relayout.
    if (to != caret) moveCaret(to, true);
}

void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selecting_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A selection made by dragging also becomes the primary selection where the platform has one.
    if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The word is found in the layout around the clicked position and selected anchor first.
    const EditLayout::Selection word = layout_.wordAt(positionAt(event->position().toPoint()));
    model_.setAnchor(word.start);
    moveCaret(word.end, true);
}

// The classic edit box's own menu, its shortcuts beside its entries.
void EditWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The shortcut's native text after a tab shows in the menu's shortcut column; an ampersand in
    // the label marks the mnemonic.
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, std::function<void()> action) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* item = menu.addAction(QString::fromUtf8(text) + u'\t' + shortcut);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, std::move(action));
    };
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    menu.addSeparator();
    add("Cu&t", QKeySequence::Cut, hasSelectedText(), [this] { cut(); });
    add("&Copy", QKeySequence::Copy, hasSelectedText(), [this] { copy(); });
    // Paste is enabled only when the clipboard holds text.
    add("&Paste", QKeySequence::Paste, clipboard && clipboard->hasText(), [this] { paste(); });
    // The menu's Delete removes the selection only, not a character.
    add("Delete", QKeySequence::Delete, hasSelectedText(), [this] { removeSelection(); });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, model_.size() > 0, [this] { selectAll(); });
    // exec blocks until the menu closes, so the stack-held menu outlives its actions.
    menu.exec(event->globalPos());
}

void EditWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Arriving by Tab, Backtab or a shortcut selects everything; a click keeps the position it
    // set.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        selectAll();
    }
    restartBlink();
    update();
    QWidget::focusInEvent(event);
}

void EditWidget::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // An unfinished composition is committed into the text before the box loses focus.
    if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
    // The selection is collapsed except when the window goes inactive or a popup such as this
    // box's own menu opens, so Cut, Copy and Delete in that menu still find it.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) model_.setAnchor(model_.caret());
    restartBlink();
    update();
    QWidget::focusOutEvent(event);
}

void EditWidget::changeEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    // Font, direction and style all change the line's measure, so it is laid out again around the
    // caret.
    if (type == QEvent::FontChange || type == QEvent::LayoutDirectionChange || type == QEvent::StyleChange) {
        follow(model_.caret(), std::nullopt);
        update();
    }
    QWidget::changeEvent(event);
}

// A new width changes how much text is held and where the line can scroll.
void EditWidget::resizeEvent(QResizeEvent*) { follow(model_.caret(), std::nullopt); }

}  // namespace toolkit::qt
