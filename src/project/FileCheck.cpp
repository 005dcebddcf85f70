/*
 * Decides whether the bytes of a project file may become the project, and words the reason when
 * they may not. A path is read whole, its bytes are parsed into the fixed data and the extras, and
 * both go through a chain of checks that stops at the first bad value. The place and kind of that
 * value travel in a Damage inside the ProjectReading, from which the message is built later. Most
 * ranges come from the field rules, so changing a rule there also changes which files are
 * accepted. No state is kept between calls.
 */
#include "project/FileCheck.h"

#include "diary/DiaryGrid.h"
#include "project/Fields.h"
#include "text/Format.h"

#include <QCoreApplication>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace welmora::project {
namespace {

using Place = Damage::Place;
using Problem = Damage::Problem;

// What is wrong with a number that should lie in [min, max]; -0 counts as 0.
std::optional<Problem> problemOf(double v, double min, double max) {
    // The order decides which problem is reported: NaN would pass each comparison below, and a
    // negative subnormal counts as Negative.
    if (!std::isfinite(v))
        return Problem::NotFinite;
    if (v < 0)
        return Problem::Negative;
    // Needs its own test because a field whose minimum is 0 would let a tiny positive number such
    // as 1e-310 through the range check.
    if (std::fpclassify(v) == FP_SUBNORMAL)
        return Problem::Denormal;
    if (v < min || v > max)
        return Problem::OutOfRange;
    return std::nullopt;
}

std::optional<Problem> problemOf(double v, Field field) {
    const FieldRule& r = fieldRule(field);
    return problemOf(v, r.min, r.max);
}

// A diary value: 0 (not entered) or a value of its entry field.
std::optional<Problem> diaryProblem(double v, Field field) {
    // Without this exception an empty weight would be refused, since the entry weight's range
    // begins at 4. The comparison also takes -0 as not entered.
    return v == 0 ? std::nullopt : problemOf(v, field);
}

// The whole-number counterpart of problemOf: a value below zero is Negative even when it is also
// below min, so with 1..30000 the value -5 is Negative and 0 is OutOfRange.
std::optional<Problem> intProblem(int32_t v, int32_t min, int32_t max) {
    if (v < 0)
        return Problem::Negative;
    if (v < min || v > max)
        return Problem::OutOfRange;
    return std::nullopt;
}

// Copies the cell out of the raw bytes, which need not be aligned for a DiaryDay. Nothing is
// checked here: the caller must know that the block has its full size and that the cell lies in
// it.
diary::DiaryDay cellAt(const files::ProjectData& p, int cell) {
    diary::DiaryDay day;
    std::memcpy(&day, p.diary.data() + std::size_t(cell) * sizeof day, sizeof day);
    return day;
}

// Expects month in 1..12, as it indexes the table unchecked. By the Gregorian rule 1900 has 28
// days in February, while 2000 and 2024 have 29.
int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The first day of the diary with a value that its entry field cannot hold,
// or a cell that no day addresses and that holds anything but 0. Each month
// is first looked at without a branch per value (a diary of 150 000 values is
// read at every start); only a month with damage is looked at value by value.
std::optional<Damage> diaryDamage(const files::ProjectData& p) {
    // Has to come before the first cellAt, which would read past the end of a shorter block.
    if (p.diary.size() != diary::DiaryGrid::kBytes)
        return Damage{Place::DiaryGap, Problem::Unreadable, {}};
    const FieldRule& weight = fieldRule(Field::EntryWeight);
    const FieldRule& calories = fieldRule(Field::EntryCalories);
    // A value other than 0 must be at least this: no subnormal numbers.
    const double lowestWeight = std::max(weight.min, DBL_MIN);
    // The calories' minimum is 0, so here DBL_MIN becomes the lower limit; the weight's minimum of
    // 4 is already above it and stays.
    const double lowestCalories = std::max(calories.min, DBL_MIN);
    for (int year = diary::DiaryGrid::kFirstYear; year <= diary::DiaryGrid::kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Each month takes 31 consecutive cells whatever its length, so the cells of a month
            // are first + 0 to first + 30, and in a 30-day month the last one is a gap.
            const int first = diary::DiaryGrid::index(year, month, 1);
            const int days = daysInMonth(year, month);
            bool bad = false;
            for (int d = 0; d < 31; ++d) {
                const diary::DiaryDay c = cellAt(p, first + d);
                const bool inMonth = d < days;
                // NaN fails each of these comparisons and so ends up as not ok, without a test of
                // its own. Outside the month only 0 passes.
                const bool caloriesOk = c.calories == 0 || (inMonth && c.calories >= lowestCalories &&
                                                            c.calories <= calories.max);
                const bool weightOk = c.weight == 0 || (inMonth && c.weight >= lowestWeight &&
                                                        c.weight <= weight.max);
                bad |= !(caloriesOk && weightOk);
            }
            // Both passes must judge a value alike. If the first one accepted something the second
            // would reject, the damage would go unreported; the other way round, the month would
            // be searched in vain.
            if (!bad)
                continue;
            for (int d = 0; d < 31; ++d) {
                const diary::DiaryDay c = cellAt(p, first + d);
                if (d >= days) {
                    if (c.calories != 0 || c.weight != 0) {
                        // With the range 0..0 a value other than 0 always has a problem: 70.5
                        // stored for 30 February is OutOfRange, -70.5 is Negative. Calories are
                        // looked at first, and the weight only when they are 0.
                        const std::optional<Problem> problem =
                            problemOf(c.calories != 0 ? c.calories : c.weight, 0, 0);
                        return Damage{Place::DiaryGap, problem.value_or(Problem::OutOfRange), {}};
                    }
                    continue;
                }
                // When both values of a day are bad, the calories' problem is the one reported;
                // the date is the same for either.
                std::optional<Problem> problem = diaryProblem(c.calories, Field::EntryCalories);
                if (!problem)
                    problem = diaryProblem(c.weight, Field::EntryWeight);
                if (problem)
                    return Damage{Place::DiaryDay, *problem, QDate(year, month, d + 1)};
            }
        }
    }
    return std::nullopt;
}

// Gives the German source text, which QT_TRANSLATE_NOOP only marks for the translation tools;
// damageText translates it at the time of the call, so a language change takes effect. The places
// that end in the empty string are those damageText words in a sentence of their own, and a new
// Place needs an entry in one of the two.
const char* placeName(Place place) {
    switch (place) {
    case Place::Height:
        return QT_TRANSLATE_NOOP("ProjectFile", "Größe");
    case Place::Weight:
        return QT_TRANSLATE_NOOP("ProjectFile", "Gewicht");
    case Place::ActivityLevel:
        return QT_TRANSLATE_NOOP("ProjectFile", "Tätigkeit");
    case Place::Age:
        return QT_TRANSLATE_NOOP("ProjectFile", "Alter");
    case Place::Intake:
        return QT_TRANSLATE_NOOP("ProjectFile", "Kalorienzufuhr");
    case Place::Days:
        return QT_TRANSLATE_NOOP("ProjectFile", "Anzahl der Tage der Diät");
    case Place::EntryWeight:
        return QT_TRANSLATE_NOOP("ProjectFile", "Gewicht der Tagebuch-Eingabe");
    case Place::EntryCalories:
        return QT_TRANSLATE_NOOP("ProjectFile", "Kalorien der Tagebuch-Eingabe");
    case Place::ShownDays:
        return QT_TRANSLATE_NOOP("ProjectFile", "Anzahl der angezeigten Tage");
    case Place::Deficit:
        return QT_TRANSLATE_NOOP("ProjectFile", "Kaloriendefizit");
    case Place::Model:
        return QT_TRANSLATE_NOOP("ProjectFile", "Vorausberechnung");
    case Place::DietBegin:
        return QT_TRANSLATE_NOOP("ProjectFile", "Diätbeginn");
    case Place::NeedFactor:
        return QT_TRANSLATE_NOOP("ProjectFile", "Bedarfsanpassung");
    case Place::FatPercent:
        return QT_TRANSLATE_NOOP("ProjectFile", "Körperfett");
    case Place::EntryFat:
        return QT_TRANSLATE_NOOP("ProjectFile", "Körperfett der Tagebuch-Eingabe");
    case Place::BodyFat:
    case Place::DiaryDay:
    case Place::DiaryGap:
    case Place::Extras:
        break;
    }
    return "";
}

// Each text is the end of the sentence refusalText begins, with "sie" standing for the file. None
// and Error have no more exact reason to give and share the general wording.
QString failureText(files::ReadFailure failure) {
    switch (failure) {
    case files::ReadFailure::Missing:
        return QCoreApplication::translate("ProjectFile", "es gibt sie nicht");
    case files::ReadFailure::Directory:
        return QCoreApplication::translate("ProjectFile", "sie ist ein Ordner");
    case files::ReadFailure::NotRegular:
        return QCoreApplication::translate("ProjectFile", "sie ist keine gewöhnliche Datei");
    case files::ReadFailure::NoPermission:
        return QCoreApplication::translate("ProjectFile", "sie darf nicht gelesen werden");
    case files::ReadFailure::None:
    case files::ReadFailure::Error:
        break;
    }
    return QCoreApplication::translate("ProjectFile", "sie konnte nicht gelesen werden");
}

} // namespace

std::optional<Damage> findDamage(const files::ProjectData& p, const files::ProjectExtras& extras) {
    using F = files::FloatField;
    // Checks one float of the fixed part in two steps: first whether the number as stored was
    // finite, then whether the value lies in the range of its field. Field picks the rule and
    // Place names the spot for the message, so both must be passed to match.
    auto floatField = [&p](F stored, double value, Field field,
                           Place place) -> std::optional<Damage> {
        if (!p.isFinite(stored))
            return Damage{place, Problem::NotFinite, {}};
        if (const std::optional<Problem> problem = problemOf(value, field))
            return Damage{place, *problem, {}};
        return std::nullopt;
    };
    // In the order of the file.
    if (auto d = floatField(F::Height, p.height, Field::Height, Place::Height))
        return d;
    if (auto d = floatField(F::Weight, p.weight, Field::Weight, Place::Weight))
        return d;
    // The five levels are counted from 0, so 5 is already OutOfRange.
    if (const auto problem = intProblem(p.activityLevel, 0, 4))
        return Damage{Place::ActivityLevel, *problem, {}};
    if (auto d = floatField(F::Age, p.age, Field::Age, Place::Age))
        return d;
    if (auto d = floatField(F::Intake, p.intake, Field::Intake, Place::Intake))
        return d;
    const FieldRule& days = fieldRule(Field::Days);
    // The rule keeps its limits as doubles; 1 and 30000 convert to int32_t exactly.
    if (const auto problem = intProblem(p.days, int32_t(days.min), int32_t(days.max)))
        return Damage{Place::Days, *problem, {}};
    if (auto d = diaryDamage(p))
        return d;
    if (auto d = floatField(F::EntryWeight, p.entryWeight, Field::EntryWeight, Place::EntryWeight))
        return d;
    if (auto d = floatField(F::EntryCalories, p.entryCalories, Field::EntryCalories,
                            Place::EntryCalories))
        return d;
    if (auto d = floatField(F::ShownDays, p.shownDays, Field::ShownDays, Place::ShownDays))
        return d;
    // The deficit is judged only when the file has a trailer; without one its value is left alone.
    if (p.hasTrailer)
        if (auto d = floatField(F::Deficit, p.deficit, Field::Deficit, Place::Deficit))
            return d;

    if (const auto problem = intProblem(extras.model, 0, 1))
        return Damage{Place::Model, *problem, {}};
    // An invalid date passes as no date given; a valid one must have a cell in the diary grid.
    if (extras.dietBegin.isValid() && !diary::DiaryGrid::hasCell(extras.dietBegin))
        return Damage{Place::DietBegin, Problem::OutOfRange, {}};
    // 1 is the formula itself; any other factor is one measured from a diary,
    // which the program keeps only strictly inside its range.
    if (extras.needFactor != 1.0) {
        // NaN is unequal to 1 and therefore gets here, where problemOf reports it as NotFinite.
        // Since problemOf accepts both ends of a range, the ends are turned down separately below.
        std::optional<Problem> problem =
            problemOf(extras.needFactor, files::kMinNeedFactor, files::kMaxNeedFactor);
        if (!problem && (extras.needFactor == files::kMinNeedFactor ||
                         extras.needFactor == files::kMaxNeedFactor))
            problem = Problem::OutOfRange;
        if (problem)
            return Damage{Place::NeedFactor, *problem, {}};
    }
    // An absent measurement is fine; one that is present has no exception for 0, unlike the
    // diary's values.
    if (extras.fatPercent)
        if (const std::optional<Problem> problem = problemOf(*extras.fatPercent, Field::FatPercent))
            return Damage{Place::FatPercent, *problem, {}};
    if (const auto problem = diaryProblem(extras.entryFat, Field::EntryFat))
        return Damage{Place::EntryFat, *problem, {}};
    for (const auto& [cell, percent] : extras.bodyFat) {
        // Takes the cell number apart by 372 cells a year and 31 a month. Cell 403 gives 403 / 372
        // = 1, the second year; 403 / 31 % 12 + 1 = 2, February; and 403 % 31 + 1 = 1, the first
        // day.
        const int year = diary::DiaryGrid::kFirstYear + cell / (12 * 31);
        const int month = cell / 31 % 12 + 1;
        const int day = cell % 31 + 1;
        // Comes before the value's check, because the QDate made there would be invalid for a day
        // such as 30 February and the message would have no date to show.
        if (day > daysInMonth(year, month))
            return Damage{Place::DiaryGap, Problem::OutOfRange, {}};
        // A day's value is one of the range; 0, no value, is never stored.
        if (const auto problem = problemOf(percent, kMinBodyFat, kMaxBodyFat))
            return Damage{Place::BodyFat, *problem, QDate(year, month, day)};
    }
    return std::nullopt;
}

// Says where the damage is but not its kind: damage.problem does not enter the text. The day is
// read only for the two places that carry one.
QString damageText(const Damage& damage) {
    switch (damage.place) {
    case Place::DiaryDay:
    case Place::BodyFat:
        return QCoreApplication::translate("ProjectFile", "ungültiger Wert am %1")
            .arg(fmt::date(damage.day));
    case Place::DiaryGap:
        return QCoreApplication::translate("ProjectFile",
                                           "ungültiger Wert im Tagebuch an einem Tag, den es "
                                           "nicht gibt");
    case Place::Extras:
        return QCoreApplication::translate("ProjectFile",
                                           "die Zusatzangaben nach den Projektdaten sind "
                                           "unlesbar");
    // The name is translated on its own and then put into the sentence, so placeName must have a
    // text for each place that gets here.
    default:
        return QCoreApplication::translate("ProjectFile", "ungültiger Wert für %1")
            .arg(QCoreApplication::translate("ProjectFile", placeName(damage.place)));
    }
}

ProjectReading readProjectBytes(const QByteArray& bytes) {
    using Refusal = ProjectReading::Refusal;
    // A refused reading keeps its project and extras as default-constructed, so callers must look
    // at ok() before using them.
    auto refused = [](Refusal why, std::optional<Damage> damage = std::nullopt) {
        ProjectReading r;
        r.refusal = why;
        r.damage = damage;
        return r;
    };
    // Asked before parsing so that a file of no bytes gets its own message instead of the one for
    // a file that is too short.
    if (bytes.isEmpty())
        return refused(Refusal::Empty);
    std::optional<files::ProjectData> project = files::parseProject(bytes);
    if (!project)
        return refused(Refusal::TooShort);
    // Parses the same bytes again for the block after the fixed part. A failure here refuses the
    // whole file, even though the project itself was read.
    const std::optional<files::ProjectExtras> extras = files::parseExtras(bytes);
    if (!extras)
        return refused(Refusal::Damaged, Damage{Place::Extras, Problem::Unreadable, {}});
    // Must run before the return below, which moves the project out of its optional.
    if (std::optional<Damage> damage = findDamage(*project, *extras))
        return refused(Refusal::Damaged, damage);
    // Made from the project read, not assigned to one made first: a diary
    // block of 1.2 MB that is not made is not zeroed either.
    return ProjectReading{Refusal::None, files::ReadFailure::None, std::nullopt,
                          std::move(*project), *extras};
}

ProjectReading readProjectFile(const QString& path) {
    files::ReadFailure failure = files::ReadFailure::None;
    // The size passed is that of the largest file the program accepts: the fixed part plus the
    // longest extras.
    const std::optional<QByteArray> bytes =
        files::readWholeFile(path, files::kFileSize + files::kMaxExtrasSize, &failure);
    if (!bytes) {
        // The reason for a failed read goes into failure and not into damage; refusalText takes it
        // from there.
        ProjectReading r;
        r.refusal = ProjectReading::Refusal::Unreadable;
        r.failure = failure;
        return r;
    }
    return readProjectBytes(*bytes);
}

QString refusalText(const ProjectReading& reading, const QString& fileName) {
    // Only damage with known details gets this wording. A Damaged reading without them falls
    // through to the default below and ends in the general text of failureText.
    if (reading.refusal == ProjectReading::Refusal::Damaged && reading.damage)
        return QCoreApplication::translate("ProjectFile", "Die Datei „%1“ ist beschädigt: %2.")
            .arg(fileName, damageText(*reading.damage));
    QString why;
    switch (reading.refusal) {
    case ProjectReading::Refusal::Empty:
        why = QCoreApplication::translate("ProjectFile", "sie ist leer");
        break;
    case ProjectReading::Refusal::TooShort:
        why = QCoreApplication::translate("ProjectFile",
                                          "sie ist zu kurz für ein Welmora-Projekt");
        break;
    default:
        why = failureText(reading.failure);
        break;
    }
    // Both arguments go into one arg call, which replaces the markers in a single pass. With two
    // chained calls, a file named "a%2.wlm" would have the reason inserted into its name.
    return QCoreApplication::translate("ProjectFile", "Die Datei „%1“ konnte nicht geöffnet werden: %2.")
        .arg(fileName, why);
}

} // namespace welmora::project
