#include "calc/Bmi.h"

namespace welmora::calc {
namespace {

QString nameAndRange(const BmiClass& c) {
    return QString::fromUtf8(c.name) + QStringLiteral(" (") + QString::fromUtf8(c.range) +
           QLatin1Char(')');
}

} // namespace

const BmiClass& bmiClass(double b) {
    // Tested as "not above the limit", so that NaN stops at the first class.
    for (const BmiClass& c : kBmiClasses)
        if (!(b > c.upper))
            return c;
    return kBmiClasses.back();
}

QString bmiCategoryText(double b) {
    return QStringLiteral("Sie haben ") + nameAndRange(bmiClass(b));
}

QString bmiClassLabel(const BmiClass& c) {
    QString label = nameAndRange(c);
    label[0] = label[0].toUpper();
    return label;
}

} // namespace welmora::calc
