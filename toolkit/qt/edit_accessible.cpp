/*
 * Lets screen readers read and change an EditWidget through Qt's accessibility framework. A
 * factory installed once builds an EditAccessible for each EditWidget Qt asks about. That object
 * answers text, caret and selection queries from the widget, and applies a reader's edits through
 * the widget's own setSelection and insert, so they reach the change handler and announcements as
 * any edit does. announceTextChange and announceCaret post update events only while an
 * accessibility client is active, with positions clamped to int.
 */
#include "toolkit/qt/edit_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <climits>

#include "toolkit/qt/edit_widget.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {
namespace {

// Screen readers count in int: a text past that reads as its first INT_MAX characters.
int count(qsizetype n) { return int(std::min<qsizetype>(n, INT_MAX)); }

class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    // The role tells readers this is editable text; the widget is held by the base as the
    // accessible object's widget.
    explicit EditAccessible(qt::EditWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The text interfaces are this same object, cast to the matching base so the returned pointer
    // is adjusted for it; any other interface type falls back to the widget's default.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // A reader asking for the value gets the whole text; names, descriptions and the rest come
    // from the base.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? qt::qstring(edit().text()) : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        // Only one selection exists, with index 0; an empty selection or any other index reports 0
        // and 0.
        const auto [from, to] = edit().selection();
        *start = *end = 0;
        // A selection from 3 to 7 reports start 3 and end 7.
        if (index == 0 && from != to) *start = count(from), *end = count(to);
    }
    int selectionCount() const override { return edit().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // The caret is moved to where it already is without extending, which leaves no selection
    // beside it.
    void removeSelection(int) override { edit().setCursorPosition(edit().cursorPosition()); }
    // The length is end minus start, so end before start puts the caret before the anchor.
    void setSelection(int, int start, int end) override { edit().setSelection(start, end - start); }
    int cursorPosition() const override { return count(edit().cursorPosition()); }
    void setCursorPosition(int position) override { edit().setCursorPosition(position); }
    QString text(int start, int end) const override {
        const StringView all = edit().text();
        const qsizetype size = qsizetype(all.size());
        // Both ends are clamped into the text: with 5 characters, (3, 9) returns characters 3 and
        // 4, and (7, 2) returns an empty string.
        const qsizetype from = std::clamp<qsizetype>(start, 0, size);
        return qt::qstring(all.substr(std::size_t(from), std::size_t(std::clamp<qsizetype>(end, from, size) - from)));
    }
    int characterCount() const override { return count(edit().text().size()); }
    // No per-character geometry is reported: an empty rectangle here, and -1 for any point below.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    // Placing the caret at start makes the widget scroll its line until the caret is inside the
    // box.
    void scrollToSubstring(int start, int) override { edit().setCursorPosition(start); }
    // No text attributes exist, so the run reported is empty and sits at the offset asked about.
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Selecting the range first makes delete, insert and replace all reach the model as one
    // replacement of the selection.
    void replaceText(int start, int end, const QString& text) override {
        edit().setSelection(start, end - start);
        edit().insert(qt::view(text));
    }

private:
    // The widget is always an EditWidget, since accessibleEdit builds this object only after its
    // dynamic_cast succeeds.
    qt::EditWidget& edit() const { return *static_cast<qt::EditWidget*>(widget()); }
};

// Qt calls this for each object it needs an interface for; null for anything but an EditWidget
// leaves that object to other factories and the defaults.
QAccessibleInterface* accessibleEdit(const QString&, QObject* object) {
    auto* edit = dynamic_cast<qt::EditWidget*>(object);
    return edit ? new EditAccessible(edit) : nullptr;
}

}  // namespace

// Told only where a screen reader listens: the text replaced may be a pasted book.
void announceTextChange(qt::EditWidget& edit, qsizetype at, StringView removed, StringView inserted) {
    if (!QAccessible::isActive()) return;
    // The position is clamped to int as readers count; the removed and inserted texts go whole.
    QAccessibleTextUpdateEvent event(&edit, count(at), qt::qstring(removed), qt::qstring(inserted));
    QAccessible::updateAccessibility(&event);
}

void announceCaret(qt::EditWidget& edit) {
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent event(&edit, count(edit.cursorPosition()));
    QAccessible::updateAccessibility(&event);
}

void installEditAccessibility() {
    // A function-local static is initialised once, so the factory is installed on the first call
    // only; the comma expression installs it and yields true.
    static const bool installed = (QAccessible::installFactory(accessibleEdit), true);
    (void)installed;
}

}  // namespace toolkit
