#include "calc/Bmi.h"

namespace welmora::calc {

QString bmiCategoryText(double b) {
    if (!(b > 16))
        return QStringLiteral("Sie haben starkes Untergewicht (BMI <=16)");
    if (!(b > 17))
        return QStringLiteral("Sie haben mäßiges Untergewicht (BMI 16-17)");
    if (!(b > 18.5))
        return QStringLiteral("Sie haben leichtes Untergewicht (BMI 17-18,5)");
    if (!(b > 25))
        return QStringLiteral("Sie haben Normalgewicht (BMI 18,5-25)");
    if (!(b > 30))
        return QStringLiteral("Sie haben Übergewicht (BMI 25-30)");
    if (!(b > 35))
        return QStringLiteral("Sie haben starkes Übergewicht Grad I (BMI 30-35)");
    if (!(b > 40))
        return QStringLiteral("Sie haben starkes Übergewicht Grad II (BMI 35-40)");
    return QStringLiteral("Sie haben starkes Übergewicht Grad III (BMI >=40)");
}

} // namespace welmora::calc
