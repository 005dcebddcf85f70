/*
 * Writes numbers and dates as text and reads them back, both through one locale held for the whole
 * process. Because the two directions share it, a text has to be parsed under the locale it was
 * written in; setLocale changes every later call. The number parsers return false and leave the
 * target alone for text they cannot read, but a number that is merely too large is clamped.
 */
#include "app/Format.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace welmora::fmt {
namespace {

// Grouping is neither written nor accepted, so a German "1.234" is refused instead of being read
// as 1234.
QLocale makeLocale(QLocale l) {
    if (l.language() == QLocale::C || l.language() == QLocale::AnyLanguage)
        l = QLocale(QLocale::German, QLocale::Germany);
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

QLocale& current() {
    static QLocale l = makeLocale(QLocale::system());
    return l;
}

} // namespace

QLocale locale() {
    return current();
}

void setLocale(const QLocale& l) {
    current() = makeLocale(l);
}

QChar decimalPoint() {
    const QString dp = current().decimalPoint();
    return dp.isEmpty() ? QChar('.') : dp.at(0);
}

QString fixed(double value, int decimals) {
    QString s = current().toString(value, 'f', decimals);
    // Negative zero and values that round to zero show without a sign.
    if (s.startsWith(current().negativeSign())) {
        // With one decimal, -0.04 comes out as "-0,0" in German and loses its sign; "-0,1" has
        // another digit and keeps it.
        bool allZero = true;
        for (QChar c : s)
            if (c.isDigit() && c != QChar('0'))
                allZero = false;
        if (allZero)
            s.remove(0, current().negativeSign().size());
    }
    return s;
}

QString integer(long long value) {
    return current().toString(value);
}

QString general(double value) {
    // Negative zero compares equal too, so it gets no sign.
    if (value == 0.0)
        return QStringLiteral("0");
    return current().toString(value, 'g', 15);
}

bool parseNumber(const QString& text, double* value) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = current().toDouble(t, &ok);
    if (!ok && std::isinf(v)) {
        // A well-formed number beyond the doubles, such as the 15-digit text
        // of the largest double, which rounds above it.
        *value = std::copysign(std::numeric_limits<double>::max(), v);
        return true;
    }
    // An infinity or NaN written as a word can parse with ok set; isfinite refuses it.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool parseInteger(const QString& text, long long* value) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const long long v = current().toLongLong(t, &ok);
    if (ok) {
        *value = v;
        return true;
    }
    // Digits that only fail for being too many read as the largest value of
    // their sign.
    QStringView digits(t);
    bool negative = false;
    // The locale's minus may be a character other than the hyphen on the keyboard, so both are
    // accepted.
    const QString minus = current().negativeSign();
    const QString plus = current().positiveSign();
    if (digits.startsWith(minus) || digits.startsWith(QLatin1Char('-'))) {
        negative = true;
        digits = digits.mid(digits.startsWith(minus) ? minus.size() : 1);
    } else if (digits.startsWith(plus) || digits.startsWith(QLatin1Char('+'))) {
        digits = digits.mid(digits.startsWith(plus) ? plus.size() : 1);
    }
    if (digits.isEmpty())
        return false;
    const QString zero = current().zeroDigit();
    // toLongLong fails for "12,5" as well as for twenty nines; the comma ends here with false, the
    // nines pass and are clamped.
    for (QChar c : digits) {
        const bool latin = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool native = zero.size() == 1 && c.unicode() >= zero.at(0).unicode() &&
                            c.unicode() <= zero.at(0).unicode() + 9;
        if (!latin && !native)
            return false;
    }
    *value =
        negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return true;
}

QString dateFormat() {
    QString f = current().dateFormat(QLocale::ShortFormat);
    // The lookarounds match exactly two y, so "dd.MM.yy" becomes "dd.MM.yyyy" while an existing
    // "yyyy" is not doubled.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    f.replace(twoDigitYear, QStringLiteral("yyyy"));
    return f;
}

QString date(const QDate& d) {
    return current().toString(d, dateFormat());
}

// Text that does not fit the format date() writes gives an invalid QDate.
QDate parseDate(const QString& text) {
    return current().toDate(text.trimmed(), dateFormat());
}

} // namespace welmora::fmt
