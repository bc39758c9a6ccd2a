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
    const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QChar first = text.front();
    return first.isPrint() || first.category() == QChar::Other_Format || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// The caret's one code point back, for Backspace: a combining mark goes on its own.
qsizetype codePointBefore(const QString& text, qsizetype at) {
    if (at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate()) return at - 2;
    return at - 1;
}

}  // namespace

EditWidget::EditWidget(QWidget& form, raster::Rect designBox, EditStyle style, const QString& text)
    : QWidget(&form), style_(style), text_(text) {
    installEditAccessibility();
    setGeometry(designBox.x, designBox.y, designBox.width, designBox.height);
    setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    blink_.callOnTimeout(this, [this] {
        caretShown_ = !caretShown_;
        update(caretRect());
    });
    follow(0, std::nullopt);
}

void EditWidget::setOnChange(std::function<void(const TextChange&)> handler) { onChange_ = std::move(handler); }

void EditWidget::setText(const QString& text) {
    undo_.reset();
    if (text == text_) {
        setCursorPosition(text_.size());
        return;
    }
    const QString before = std::exchange(text_, text);
    caret_ = anchor_ = text_.size();
    changed(0, std::nullopt, before, text_);
}

QString EditWidget::selectedText() const {
    const auto [start, end] = selection();
    return text_.sliced(start, end - start);
}

EditLayout::Selection EditWidget::selection() const { return {std::min(caret_, anchor_), std::max(caret_, anchor_)}; }

void EditWidget::setCursorPosition(qsizetype position) {
    moveCaret(std::clamp<qsizetype>(position, 0, text_.size()), false);
}

void EditWidget::setSelection(qsizetype start, qsizetype length) {
    anchor_ = std::clamp<qsizetype>(start, 0, text_.size());
    moveCaret(std::clamp<qsizetype>(start + length, 0, text_.size()), true);
}

void EditWidget::selectAll() {
    anchor_ = 0;
    moveCaret(text_.size(), true);
}

void EditWidget::copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void EditWidget::cut() {
    copy();
    removeSelection();
}

// Only the clipboard's plain text is taken: a box of ours never holds markup.
void EditWidget::paste() { insert(QGuiApplication::clipboard()->text()); }

void EditWidget::del() {
    if (!hasSelectedText() && caret_ < text_.size()) anchor_ = layout_.next(caret_, false);
    removeSelection();
}

void EditWidget::undo() {
    if (!undo_) return;
    const Change last = *std::exchange(undo_, std::nullopt);
    const std::optional<qreal> kept = shownAt(last.at);
    const QString taken = swapped(last.at, last.insertedSize, last.removed);
    undo_ = Change{last.at, last.removed.size(), taken, false};
    anchor_ = last.at;
    caret_ = last.at + last.removed.size();
    changed(last.at, kept, taken, last.removed);
}

void EditWidget::replace(qsizetype at, qsizetype size, const QString& inserted, bool typed) {
    if (size == 0 && inserted.isEmpty()) return;
    const std::optional<qreal> kept = shownAt(at);
    // Characters typed one after another are undone together, as one word.
    const bool typing = typed && size == 0 && undo_ && undo_->typed && undo_->at + undo_->insertedSize == at;
    QString removed = swapped(at, size, inserted);
    if (typing) {
        undo_->insertedSize += inserted.size();
    } else {
        undo_ = Change{at, inserted.size(), removed, typed};
    }
    caret_ = anchor_ = at + inserted.size();
    changed(at, kept, removed, inserted);
}

// The whole text replaced (typing over Ctrl+A) is handed over to undo, not copied.
QString EditWidget::swapped(qsizetype at, qsizetype size, const QString& inserted) {
    if (at == 0 && size == text_.size()) return std::exchange(text_, inserted);
    QString removed = text_.sliced(at, size);
    text_.replace(at, size, inserted);
    return removed;
}

void EditWidget::insert(const QString& text) {
    const auto [start, end] = selection();
    replace(start, end - start, text);
}

void EditWidget::type(const QString& typed) {
    const auto [start, end] = selection();
    replace(start, end - start, typed, true);
}

void EditWidget::removeSelection() { insert({}); }

void EditWidget::changed(qsizetype at, std::optional<qreal> kept, const QString& removed, const QString& inserted) {
    moved(at, kept);
    announceTextChange(*this, at, removed, inserted);
    const TextChange change{std::size_t(at), qt::view(removed), qt::view(inserted)};
    if (onChange_) runGuarded([this, &change] { onChange_(change); });
}

void EditWidget::moveCaret(qsizetype position, bool select) {
    const qsizetype from = caret_;
    const std::optional<qreal> kept = shownAt(from);
    caret_ = position;
    if (!select) anchor_ = position;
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
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 1, -2, -1);
}

std::optional<qreal> EditWidget::shownAt(qsizetype position) const {
    if (!layout_.holds(position)) return std::nullopt;
    return layout_.x(position) - scroll_;
}

// However the text or the caret moved, the line stays put on screen where it can (the
// place an edit began, or where the caret came from), the caret stays inside the box,
// and a text wider than the box leaves no blank beyond either of its ends.
void EditWidget::follow(qsizetype keptAt, std::optional<qreal> keptX) {
    const QRect box = contents();
    const qreal width = box.width();
    const qsizetype reach = 2 * qsizetype(std::max(width, 0.0)) + 64;  // a pixel a character at least
    layout_.layOut(text_, caret_, reach, font(), layoutDirection(), preedit_, preeditCursor_);
    if (layout_.reachesLeftEnd() && layout_.reachesRightEnd() && layout_.width() <= width) {
        const qreal spare = width - layout_.width();
        const Alignment alignment = style_.alignment;
        scroll_ = alignment == Alignment::Centre ? -spare / 2 : alignment == Alignment::Right ? -spare : 0;
        return;
    }
    const qreal caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const qreal caretX = layout_.x(caret_);
    scroll_ = keptX && layout_.holds(keptAt) ? layout_.x(keptAt) - *keptX : caretX - width / 2;
    scroll_ = std::clamp(scroll_, caretX + caretWidth - width, caretX);
    if (layout_.reachesRightEnd()) scroll_ = std::min(scroll_, layout_.width() + caretWidth - width);
    if (layout_.reachesLeftEnd()) scroll_ = std::max(scroll_, 0.0);
}

QPointF EditWidget::lineOrigin() const {
    const QRect box = contents();
    return {box.x() - scroll_, box.y() + (box.height() - layout_.height()) / 2};
}

QRect EditWidget::caretRect() const {
    const QPointF origin = lineOrigin();
    const int x = int(origin.x() + layout_.x(caret_));
    return QRect(x - 1, int(origin.y()), 3, int(layout_.height()) + 1);
}

qsizetype EditWidget::positionAt(QPoint point) const { return layout_.positionAt(point.x() - lineOrigin().x()); }

qsizetype EditWidget::stepped(qsizetype position, bool rightward, bool byWord) const {
    const bool forward = rightward == (layoutDirection() == Qt::LeftToRight);
    return forward ? layout_.next(position, byWord) : layout_.previous(position, byWord);
}

void EditWidget::restartBlink() {
    caretShown_ = hasFocus();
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
    painter.setClipRect(contents());
    const QPointF origin = lineOrigin();
    layout_.draw(painter, origin, hasFocus() ? selection() : EditLayout::Selection{}, palette());
    if (caretShown_ && hasFocus()) {
        painter.setPen(palette().color(QPalette::Text));
        layout_.drawCaret(painter, origin, caret_, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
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
        if (!hasSelectedText()) anchor_ = layout_.previous(caret_, true);
        removeSelection();
    } else if (event.matches(Key::DeleteEndOfWord)) {
        if (!hasSelectedText()) anchor_ = layout_.next(caret_, true);
        removeSelection();
    } else if (event.key() == Qt::Key_Backspace && !(event.modifiers() & Qt::ControlModifier)) {
        if (!hasSelectedText() && caret_ > 0) anchor_ = codePointBefore(text_, caret_);
        removeSelection();
    } else if (event.key() == Qt::Key_Delete && !(event.modifiers() & Qt::ControlModifier)) {
        del();
    } else {
        return false;
    }
    return true;
}

bool EditWidget::keyMoves(QKeyEvent& event) {
    using Key = QKeySequence;
    enum class To { Right, Left, Start, End };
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
        qsizetype to = m.to == To::Start ? 0 : text_.size();
        if (m.to == To::Left || m.to == To::Right) {
            // An arrow without Shift first collapses a selection to its end on that side.
            const bool forward = rightward == (layoutDirection() == Qt::LeftToRight);
            const auto [start, end] = selection();
            to = !select && !m.byWord && hasSelectedText() ? (forward ? end : start)
                                                           : stepped(caret_, rightward, m.byWord);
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
        type(event->text());
        event->accept();
    } else {
        event->ignore();  // Enter, Escape and the rest belong to the window
    }
}

void EditWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0) {
            anchor_ = std::clamp<qsizetype>(caret_ + event->replacementStart(), 0, text_.size());
            caret_ = std::clamp<qsizetype>(anchor_ + event->replacementLength(), 0, text_.size());
        }
        insert(event->commitString());
    }
    preedit_ = event->preeditString();
    preeditCursor_ = int(preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) preeditCursor_ = attribute.start;
    }
    moved(caret_, shownAt(caret_));
    event->accept();
}

// An input method sees the text around the caret, never all of a pasted book.
QVariant EditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    const qsizetype start = layout_.start();
    const auto local = [&](qsizetype position) { return int(std::clamp(position, start, layout_.end()) - start); };
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return caretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return local(caret_);
    case Qt::ImAnchorPosition:
        return local(anchor_);
    case Qt::ImSurroundingText:
        return text_.sliced(start, layout_.end() - start);
    case Qt::ImCurrentSelection: {
        const auto [from, to] = selection();
        return text_.sliced(start + local(from), local(to) - local(from));
    }
    case Qt::ImTextBeforeCursor:
        return text_.sliced(start, local(caret_));
    case Qt::ImTextAfterCursor:
        return text_.sliced(caret_, layout_.end() - caret_);
    case Qt::ImMaximumTextLength:
        return {};
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void EditWidget::mousePressEvent(QMouseEvent* event) {
    const qsizetype at = positionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        moveCaret(at, event->modifiers() & Qt::ShiftModifier);
        selecting_ = true;
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        moveCaret(at, false);
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

// Dragged past an edge, the selection grows a character a move, scrolling the line.
void EditWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) return;
    const QRect box = contents();
    const qreal x = event->position().x();
    const qsizetype to = x < box.left()    ? stepped(caret_, false, false)
                         : x > box.right() ? stepped(caret_, true, false)
                                           : positionAt(event->position().toPoint());
    if (to != caret_) moveCaret(to, true);
}

void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selecting_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const EditLayout::Selection word = layout_.wordAt(positionAt(event->position().toPoint()));
    anchor_ = word.start;
    moveCaret(word.end, true);
}

// The classic edit box's own menu, its shortcuts beside its entries.
void EditWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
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
    add("&Paste", QKeySequence::Paste, clipboard && clipboard->hasText(), [this] { paste(); });
    add("Delete", QKeySequence::Delete, hasSelectedText(), [this] { removeSelection(); });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, !text_.isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void EditWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        selectAll();
    }
    restartBlink();
    update();
    QWidget::focusInEvent(event);
}

void EditWidget::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) anchor_ = caret_;
    restartBlink();
    update();
    QWidget::focusOutEvent(event);
}

void EditWidget::changeEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::LayoutDirectionChange || type == QEvent::StyleChange) {
        follow(caret_, std::nullopt);
        update();
    }
    QWidget::changeEvent(event);
}

void EditWidget::resizeEvent(QResizeEvent*) { follow(caret_, std::nullopt); }

}  // namespace toolkit::qt
