/*
 * Edits a number as text in a spin box: the line edit's text is the stored value, parsed again by
 * value() and written by setValue(). Typed keys are filtered one by one and may leave unfinished
 * text; commit(), run when the focus leaves, brings it back into range and format. Typing,
 * stepping and setting all report through the line edit's textChanged, which emits changed().
 */
#include "widgets/NumericField.h"

#include "text/Format.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

namespace welmora {

NumericField::NumericField(Type type, double minValue, double maxValue, double increment,
                           double startValue, QWidget* parent)
    : QAbstractSpinBox(parent), type_(type), min_(minValue), max_(maxValue), increment_(increment),
      decimal_(fmt::decimalPoint()) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccelerated(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // Set before the connection below, so the start value emits no changed().
    lineEdit()->setText(textFor(startValue));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit changed(); });
}

// Clamps first, so text written through here stays within the range. Whole numbers round halves to
// even in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
QString NumericField::textFor(double v) const {
    if (v < min_)
        v = min_;
    if (v > max_)
        v = max_;
    if (type_ == Type::Float)
        return fmt::fixed(v, 2);
    return fmt::integer(static_cast<long long>(std::nearbyint(v)));
}

// Not clamped: during typing the result can lie outside the range. Text that does not parse counts
// as the minimum.
double NumericField::value() const {
    const QString t = lineEdit()->text();
    if (type_ == Type::Float) {
        double v = 0;
        if (fmt::parseNumber(t, &v))
            return v;
        return min_;
    }
    long long v = 0;
    if (fmt::parseInteger(t, &v))
        return static_cast<double>(v);
    return std::nearbyint(min_);
}

void NumericField::setValue(double v) {
    if (std::isnan(v))
        return;
    const QString text = textFor(v);
    // Remembers the sign this text is written with; changeEvent() later replaces exactly that one.
    decimal_ = fmt::decimalPoint();
    if (text != lineEdit()->text())
        lineEdit()->setText(text); // textChanged -> changed(), synchronously
}

void NumericField::setBackground(const QColor& color) {
    QPalette p;
    p.setColor(QPalette::Base, color);
    setPalette(p);
    lineEdit()->setPalette(p);
}

void NumericField::setTint(tints::Tint tint) {
    // Read before tint_ is set: only the first call registers with tints::follow(). The registered
    // function reads tint_ when it runs, so later calls just change the tint and apply it.
    const bool following = tint_.has_value();
    tint_ = tint;
    auto apply = [this] {
        const tints::FieldColours c = tints::field(*tint_, palette());
        // Only these two roles are the field's own; the others still come
        // from the window (and tell the next change of the palette).
        QPalette p;
        p.setColor(QPalette::Base, c.base);
        p.setColor(QPalette::Text, c.text);
        setPalette(p);
        lineEdit()->setPalette(p);
    };
    if (following)
        apply();
    else
        tints::follow(this, apply);
}

void NumericField::stepBy(int steps) {
    // textFor() clamps the sum: with a maximum of 10, a step of 1 from 9.5 gives 10. At the limit
    // the text stays equal and changed() is not emitted.
    setValue(value() + steps * increment_);
}

QAbstractSpinBox::StepEnabled NumericField::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State NumericField::validate(QString& input, int&) const {
    // Typed keys were filtered one by one; the text they build is always taken.
    if (typing_ || input.isEmpty())
        return QValidator::Acceptable;
    // Anything else (a paste from the context menu, a drop) must be a number.
    double d = 0;
    long long i = 0;
    const bool ok =
        type_ == Type::Float ? fmt::parseNumber(input, &d) : fmt::parseInteger(input, &i);
    return ok ? QValidator::Acceptable : QValidator::Invalid;
}

void NumericField::fixup(QString&) const {}

bool NumericField::acceptsCharacter(QChar c) const {
    // Digits of other scripts also pass isDigit(); only 0 to 9 are taken.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    if (c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    if (type_ != Type::Float)
        return false;
    // The typed character replaces the selection, so only the text around it counts: with all of
    // "2.5" selected, a new decimal sign is allowed.
    const QString rest = lineEdit()->text().remove(
        lineEdit()->selectionStart() < 0 ? 0 : lineEdit()->selectionStart(),
        lineEdit()->selectedText().size());
    if (c == QLatin1Char('.') || c == fmt::decimalPoint())
        return !rest.contains(fmt::decimalPoint());
    if (c == QLatin1Char('e') || c == QLatin1Char('E'))
        return !rest.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    return false;
}

void NumericField::insertTyped(const QString& text) {
    // validate() runs inside insert() and must see the flag, or a lone "-" on the way to "-5"
    // would be refused.
    typing_ = true;
    lineEdit()->insert(text);
    typing_ = false;
}

void NumericField::pasteChecked(const QString& text) {
    // Builds the text the paste would give and tests it as a whole: "5" pasted into the middle of
    // "12" is tested as "152". The range is left to commit().
    QString result = lineEdit()->text();
    const int start =
        lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    result.remove(start, lineEdit()->selectedText().size());
    result.insert(start, text.trimmed());
    double d = 0;
    long long i = 0;
    const bool ok =
        type_ == Type::Float ? fmt::parseNumber(result, &d) : fmt::parseInteger(result, &i);
    if (!ok) {
        QApplication::beep();
        return;
    }
    insertTyped(text.trimmed());
}

void NumericField::keyPressEvent(QKeyEvent* event) {
    // Sent before any handling, so listeners also hear keys that are refused or pressed in a
    // read-only field.
    emit keyPressed(event->key(), event->modifiers());
    // A field that only shows a value (setReadOnly) takes no typing and no
    // paste; the cursor keys and shortcuts still work.
    if (isReadOnly()) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }

    if (event->matches(QKeySequence::Paste)) {
        pasteChecked(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes on to the window's default handling (a dialog's default
        // button); no character is inserted.
        QAbstractSpinBox::keyPressEvent(event);
        event->ignore();
        return;
    case Qt::Key_Escape:
        // Left to the parent widget, so Escape can still close a dialog.
        event->ignore();
        return;
    default:
        break;
    }

    const QString text = event->text();
    const bool printable =
        !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable) {
        // Control keys (cursor, Backspace, Delete, Up/Down, shortcuts).
        typing_ = true;
        // Backspace can leave text that is no number, such as "-"; the flag lets it stand.
        QAbstractSpinBox::keyPressEvent(event);
        typing_ = false;
        return;
    }
    // Checked completely before anything is inserted: one refused character drops the whole input.
    for (QChar c : text) {
        if (!acceptsCharacter(c)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QString typed = text;
    // The point key works in every locale: where the decimal sign is a comma, "." goes in as ",".
    if (type_ == Type::Float)
        typed.replace(QLatin1Char('.'), fmt::decimalPoint());
    insertTyped(typed);
    event->accept();
}

void NumericField::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    commit();
}

void NumericField::changeEvent(QEvent* event) {
    QAbstractSpinBox::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    const QChar now = fmt::decimalPoint();
    if (now == decimal_)
        return;
    // The text holds no thousands separator, so the old decimal sign is the
    // only character that changes.
    QString text = lineEdit()->text();
    text.replace(decimal_, now);
    decimal_ = now;
    // The number stays the same, so no changed() is emitted. The text is converted, not the value,
    // which keeps an unfinished entry as typed.
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(text);
}

// Ends an entry: with a range of 0 to 100 in a Float field, "250" becomes 100 with two decimals,
// and unreadable text becomes the minimum. changed() follows only if the text differs.
void NumericField::commit() {
    double v = value();
    if (v < min_)
        v = min_;
    if (v > max_)
        v = max_;
    setValue(v);
}

} // namespace welmora
