#pragma once

// The import's tables as short text, so that a table test compares one line.
#include "files/CsvImport.h"

#include <QStringList>

namespace welmora::files::test {

inline QString reasonName(SkipReason r) {
    static const char* const kNames[] = {
        "NoDate",          "DateUnreadable",   "DateNotExisting",   "DateOutOfRange",
        "WeightNotNumber", "WeightOutOfRange", "CaloriesNotNumber", "CaloriesOutOfRange",
        "NoValues",        "LaterSameDay"};
    return QLatin1String(kNames[int(r)]);
}

// "line date weight calories" per imported row, joined by "|".
inline QString rowsText(const ImportTable& t) {
    QStringList out;
    for (const ImportRow& r : t.rows)
        out += QStringLiteral("%1 %2 %3 %4")
                   .arg(r.line)
                   .arg(r.date.toString(Qt::ISODate))
                   .arg(QString::number(r.weight, 'g', 15))
                   .arg(QString::number(r.calories, 'g', 15));
    return out.join(QLatin1Char('|'));
}

// "line reason" per skipped row, joined by "|".
inline QString skippedText(const ImportTable& t) {
    QStringList out;
    for (const SkippedRow& s : t.skipped)
        out += QStringLiteral("%1 %2").arg(s.line).arg(reasonName(s.reason));
    return out.join(QLatin1Char('|'));
}

} // namespace welmora::files::test
