#pragma once

#include "widgets/Tints.h"

#include <QAbstractSpinBox>

#include <optional>

namespace welmora {

// The numeric input field of every tab: a spin edit with a value type, a range
// and a step.
//
// Writing (setValue) clamps to the range, shows a float with two fixed decimals
// or an integer rounded half to even, and emits changed() synchronously, inside
// the write, only when the shown text changes. Reading (value) parses the shown
// text in the program's locale; text that does not parse reads as the minimum,
// a number too large to hold reads as the largest value of its sign, and
// nothing is clamped while the user is still typing. Leaving the field
// clamps it. Typing accepts digits, signs and control keys, and in a float field
// one decimal separator and one exponent letter; everything else is refused
// with a beep. Every change of the text emits changed().
//
// A change of the program's language that changes the locale's decimal sign
// rewrites the shown text with the new sign, so that it reads as the same
// number; the value stays and nothing is notified.
class NumericField : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum class Type { Integer, Float };

    NumericField(Type type, double minValue, double maxValue, double increment, double startValue,
                 QWidget* parent = nullptr);

    using QAbstractSpinBox::lineEdit;

    Type valueType() const { return type_; }
    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    double increment() const { return increment_; }

    double value() const;
    void setValue(double value);

    // Reads, clamps and writes back, as leaving the field does.
    void commit();

    // The text a write of value would show.
    QString textFor(double value) const;

    void setBackground(const QColor& color);
    // The field's meaning as a tint of the palette (input green, result
    // orange), kept when the palette changes.
    void setTint(tints::Tint tint);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    // The shown text has changed (by typing, stepping or a write).
    void changed();
    // A key was pressed in the field, before the field handles it.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool acceptsCharacter(QChar c) const;
    void insertTyped(const QString& text);
    void pasteChecked(const QString& text);

    Type type_;
    double min_;
    double max_;
    double increment_;
    bool typing_ = false;
    // The decimal sign of the locale the text was last written in.
    QChar decimal_;
    std::optional<tints::Tint> tint_;
};

} // namespace welmora
