#pragma once
// An edit box's widget in the Qt face: our own line over Qt's text layout, which lays out
// only what the box shows (edit_layout.h), so that a keystroke, a paint or the caret's
// blink costs the same whatever the length of the text.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "raster/image.h"
#include "toolkit/edit.h"
#include "toolkit/edit_model.h"
#include "toolkit/qt/edit_layout.h"
#include "toolkit/qt/form_window.h"

namespace toolkit::qt {

class EditWidget : public QWidget {
public:
    // designBox is in pixels at 96 dots per inch; Qt scales widgets to the monitor itself.
    // The caret starts at the beginning, so a text longer than the box shows its start.
    EditWidget(QWidget& form, raster::Rect designBox, EditStyle style, StringView text);

    // Runs, through the error guard, after every later change of the text, told what changed.
    void setOnChange(std::function<void(const TextChange&)> handler);

    const String& text() const { return model_.text(); }
    // Replaces the whole text, the caret after it; what was there cannot be undone.
    void setText(StringView text);

    qsizetype cursorPosition() const { return model_.caret(); }
    void setCursorPosition(qsizetype position);
    bool hasSelectedText() const { return model_.hasSelection(); }
    QString selectedText() const;
    EditLayout::Selection selection() const;
    void setSelection(qsizetype start, qsizetype length);
    void selectAll();

    void insert(StringView text);  // over the selection
    void cut();
    void copy() const;
    void paste();
    void del();  // the selection, or the character after the caret
    void undo();
    bool isUndoAvailable() const { return model_.canUndo(); }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect contents() const;
    bool keyEdits(QKeyEvent& event);
    bool keyMoves(QKeyEvent& event);
    void replace(StringView inserted, bool typed = false);  // over the selection
    void removeSelection();
    // Without a selection, first selects from the caret to `to`; then takes the selection.
    void removeTo(qsizetype to);
    // After the text changed, if it did: the line follows (keeping where the change began
    // where it was on screen, if `keep`), the box repaints, a screen reader hears of it, and
    // the change handler runs.
    void changed(const std::optional<TextChange>& change, bool keep = true);
    void moveCaret(qsizetype position, bool select);
    // After the text or the caret moved: laid out again, repainted, the caret shown.
    void moved(qsizetype keptAt, std::optional<qreal> keptX);
    // Lays the text out again around the caret, keeping `keptAt` where it was on screen.
    void follow(qsizetype keptAt, std::optional<qreal> keptX);
    std::optional<qreal> shownAt(qsizetype position) const;  // x in the contents, if laid out
    QPointF lineOrigin() const;
    qsizetype positionAt(QPoint point) const;
    // A grapheme or a word to the right or the left, as the box reads.
    qsizetype stepped(qsizetype position, bool rightward, bool byWord) const;
    QRect caretRect() const;
    void restartBlink();

    EditStyle style_;
    EditModel model_;
    QString preedit_;
    int preeditCursor_ = 0;
    EditLayout layout_;
    qreal scroll_ = 0;  // line x at the contents' left edge
    QTimer blink_;
    bool caretShown_ = false;
    bool selecting_ = false;  // a drag of the left button
    std::function<void(const TextChange&)> onChange_;
};

inline EditWidget& widget(const Edit& edit) { return static_cast<EditWidget&>(*edit.native().widget); }

}  // namespace toolkit::qt
