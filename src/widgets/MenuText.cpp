/*
 * Converts between menu captions with "&" marks and the plain text shown.
 */
#include "widgets/MenuText.h"

namespace welmora::menus {

QString withoutMarks(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The second "&" of "&&" is taken here; a trailing "&" stays.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    return text;
}

QString literal(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace welmora::menus
