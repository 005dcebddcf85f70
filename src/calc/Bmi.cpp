#include "calc/Bmi.h"

#include <QCoreApplication>

namespace welmora::calc {
namespace {

QString nameAndRange(const BmiClass& c) {
    return QCoreApplication::translate("Bmi", c.name) + QStringLiteral(" (") +
           QCoreApplication::translate("Bmi", c.range) + QLatin1Char(')');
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
    return QCoreApplication::translate("Bmi", "Sie haben %1").arg(nameAndRange(bmiClass(b)));
}

QString bmiClassLabel(const BmiClass& c) {
    QString label = nameAndRange(c);
    label[0] = label[0].toUpper();
    return label;
}

} // namespace welmora::calc
