#include "text/Format.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace welmora::fmt {
namespace {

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

// The decimal digits of a whole double of at least 2^53, exactly. The
// library's fixed notation takes a general big-number path for these, which
// costs tens of microseconds a number; chart labels of huge values need
// hundreds of them per paint.
QString wholeDigits(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53; // >= 0 for magnitudes of 2^53 and more
    // mantissa << shift in 32-bit limbs, least significant first.
    std::uint32_t limbs[36] = {};
    const int word = shift / 32;
    const int bit = shift % 32;
    const unsigned __int128 wide = static_cast<unsigned __int128>(mantissa) << bit;
    limbs[word] = static_cast<std::uint32_t>(wide);
    limbs[word + 1] = static_cast<std::uint32_t>(wide >> 32);
    limbs[word + 2] = static_cast<std::uint32_t>(wide >> 64);
    int used = word + 3;
    // Nine digits at a time, least significant first.
    std::uint32_t chunks[40];
    int count = 0;
    while (used > 0) {
        std::uint64_t rest = 0;
        for (int i = used - 1; i >= 0; --i) {
            const std::uint64_t cur = (rest << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(cur / 1000000000u);
            rest = cur % 1000000000u;
        }
        chunks[count++] = static_cast<std::uint32_t>(rest);
        while (used > 0 && limbs[used - 1] == 0)
            --used;
    }
    QString out = QString::number(chunks[count - 1]);
    for (int i = count - 2; i >= 0; --i)
        out += QStringLiteral("%1").arg(chunks[i], 9, 10, QLatin1Char('0'));
    return out;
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
    const QString zero = current().zeroDigit();
    if (std::isfinite(value) && std::fabs(value) >= 9007199254740992.0 && decimals >= 0 &&
        zero.size() == 1) {
        // Whole already: the exact digits, in the locale's own digits.
        QString s = wholeDigits(std::fabs(value));
        if (zero.at(0) != QLatin1Char('0'))
            for (QChar& c : s)
                c = QChar(zero.at(0).unicode() + (c.unicode() - '0'));
        if (decimals > 0)
            s += current().decimalPoint() + QString(decimals, zero.at(0));
        return value < 0 ? current().negativeSign() + s : s;
    }
    QString s = current().toString(value, 'f', decimals);
    // Negative zero and values that round to zero show without a sign.
    if (s.startsWith(current().negativeSign())) {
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
    if (value == 0.0)
        return QStringLiteral("0");
    return current().toString(value, 'g', 15);
}

QString cellValue(double value) {
    return value == 0 ? QString() : general(value);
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
    // Each "yy" that is no part of a longer run of y's becomes "yyyy".
    const QString shortFormat = current().dateFormat(QLocale::ShortFormat);
    QString f;
    f.reserve(shortFormat.size() + 2);
    for (qsizetype i = 0; i < shortFormat.size();) {
        qsizetype run = 0;
        while (i + run < shortFormat.size() && shortFormat.at(i + run) == QLatin1Char('y'))
            ++run;
        if (run == 0) {
            f += shortFormat.at(i++);
            continue;
        }
        f += run == 2 ? QStringLiteral("yyyy") : QString(run, QLatin1Char('y'));
        i += run;
    }
    return f;
}

QString date(const QDate& d) {
    return current().toString(d, dateFormat());
}

QString dateTime(const QDateTime& moment) {
    return date(moment.date()) + QLatin1Char(' ') +
           current().toString(moment.time(), QLocale::ShortFormat);
}

QDate parseDate(const QString& text) {
    return current().toDate(text.trimmed(), dateFormat());
}

} // namespace welmora::fmt
