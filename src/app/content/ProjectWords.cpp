/*
 * Makes the sentences about a project that the window, the printout and the chart descriptions can
 * share. The texts are German source strings marked for translation where they stand and looked up
 * at each call, so a result is in the language of that moment. Functions whose sentence may not
 * apply return an empty text, and the functions that collect lines test for that before adding
 * one. Comparisons with the plan and the need formula work on values rounded as they are
 * displayed, not on the raw ones.
 */
#include "app/content/ProjectWords.h"

#include "calc/Energy.h"
#include "diary/Trend.h"
#include "project/Fields.h"
#include "project/Project.h"
#include "project/Results.h"
#include "text/Format.h"
#include "widgets/MenuText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace welmora::projectwords {
namespace {

// Indexed by the male flag: false takes the first name, true the second.
const char* const kSexes[] = {QT_TRANSLATE_NOOP("welmora::EnergyTab", "Weiblich"),
                              QT_TRANSLATE_NOOP("welmora::EnergyTab", "Männlich")};

// The position is the activity level as the project stores it, so reordering the names would
// change what existing levels mean.
const char* const kActivityLevelSources[kActivityLevels] = {
    QT_TRANSLATE_NOOP("welmora::EnergyTab", "Ausschließlich sitzende Lebensweise"),
    QT_TRANSLATE_NOOP("welmora::EnergyTab", "Sitzende Tätigkeit, wenige/keine Freizeitaktivität"),
    QT_TRANSLATE_NOOP("welmora::EnergyTab",
                      "Sitzende Tätigkeit, teilweise gehende oder stehende Tätigkeit"),
    QT_TRANSLATE_NOOP("welmora::EnergyTab", "Überwiegend gehende oder stehende Tätigkeit"),
    QT_TRANSLATE_NOOP("welmora::EnergyTab", "Körperlich anstrengende Arbeit"),
};

// In the order of project::Diet::model.
const char* const kModelSources[kModels] = {
    QT_TRANSLATE_NOOP("welmora::EnergyTab", "Einfaches Modell"),
    QT_TRANSLATE_NOOP("welmora::EnergyTab", "Dynamisches Modell (Hall)"),
};

// A null source, which the lookups below give for an index out of range, becomes an empty name.
// The context must be the one the names are marked with, or translate() finds no translation and
// returns the German source.
QString named(const char* source) {
    // A caption may carry its key's mark; a name in a sentence shows none.
    return source ? menus::withoutMarks(QCoreApplication::translate(kNamesContext, source))
                  : QString();
}

// QT_TRANSLATE_NOOP at the call only marks the literal for the translation tools; the lookup
// happens here. The context marked there must match the one in this function, and the same holds
// for the two functions below.
QString bmiText(const char* source) {
    return QCoreApplication::translate("welmora::BmiTab", source);
}

QString energyText(const char* source) {
    return QCoreApplication::translate("welmora::EnergyTab", source);
}

QString diaryText(const char* source) {
    return QCoreApplication::translate("welmora::DiaryTab", source);
}

} // namespace

const char* sexSource(bool male) {
    return kSexes[male ? 1 : 0];
}

const char* activityLevelSource(int level) {
    // A level such as -1 gives null, not a read outside the table; activityLevelName() turns that
    // into an empty text.
    return level >= 0 && level < kActivityLevels ? kActivityLevelSources[level] : nullptr;
}

const char* modelSource(int model) {
    return model >= 0 && model < kModels ? kModelSources[model] : nullptr;
}

QString sexName(bool male) {
    return named(sexSource(male));
}

QString activityLevelName(int level) {
    return named(activityLevelSource(level));
}

QString modelName(int model) {
    return named(modelSource(model));
}

QString healthyRange(const project::Results& results) {
    return bmiText(QT_TRANSLATE_NOOP("welmora::BmiTab",
                                     "Ihr Gewicht sollte zwischen %1 Kg und %2 Kg liegen."))
        .arg(fmt::fixed(results.healthyLow(), 2), fmt::fixed(results.healthyHigh(), 2));
}

QString holding(const project::Project& project, const project::Results& results) {
    const double intake = results.holdingIntake();
    // The finite test also protects the cast below: converting NaN or infinity to an integer is
    // undefined.
    if (project.diet().model != project::Diet::kDynamicModel || !std::isfinite(intake))
        return {};
    return energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab",
                                        "Danach halten Sie %1 Kg mit %2 kcal am Tag."))
        .arg(fmt::fixed(results.weightAfterDiet(), 2),
             fmt::integer(static_cast<long long>(std::nearbyint(intake))));
}

QString trendAgainstPlan(const project::Results& results) {
    const std::optional<project::PlanAgainstTrend>& against = results.planAgainstTrend();
    // No comparison, no sentence; callers rely on the empty text to drop the separator or the
    // line.
    if (!against)
        return {};
    // Compared as shown, so that the sentence never contradicts its figures.
    const QString trendText = fmt::fixed(against->trend, 2);
    const QString planText = fmt::fixed(against->smoothed, 2);
    double trend = 0;
    double plan = 0;
    // Reads the rounded figures back. A trend of 80.004 and a plan of 79.996 both show as 80,00,
    // so off is 0 and the sentence says exactly on plan, although the raw values lie 0.008 apart.
    fmt::parseNumber(trendText, &trend);
    fmt::parseNumber(planText, &plan);
    const double off = trend - plan;
    const QString offText = fmt::fixed(std::abs(off), 2);
    const QString start =
        diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                    "Am %1: Trend %2 Kg, geglätteter Plan %3 Kg (Plan %4 Kg): "))
            .arg(fmt::date(against->date), trendText, planText, fmt::fixed(against->planned, 2));
    // Both figures have two decimals, so a real difference is at least 0.01; anything under half
    // of that is floating-point residue.
    if (std::abs(off) < 0.005)
        return start + diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab", "genau im Plan."));
    // Within what the trend of weighings that follow the plan strays.
    if (std::abs(off) <= kOnPlanKg + 1e-9)
        return start + (off > 0 ? diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                                              "im Plan (%1 Kg darüber)."))
                                : diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                                              "im Plan (%1 Kg darunter).")))
                           .arg(offText);
    // Reached when the difference exceeds kOnPlanKg. The 1e-9 in the test above keeps a shown
    // difference equal to the limit on the plan side, as subtracting two decimals can land a hair
    // above it. arg() binds tighter than +, so it fills only this ending and not the finished
    // start.
    return start + (off > 0 ? diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                                          "%1 Kg über dem Plan."))
                            : diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                                          "%1 Kg unter dem Plan.")))
                       .arg(offText);
}

QString fatAgainstPlan(const project::Results& results) {
    const project::FatOverSpan& fat = results.fatOverSpan();
    // Without a planned fat mass there is nothing to compare with, however many measured values
    // exist.
    if (fat.planned.empty())
        return {};
    // Searches backwards for the last day with a measured value. Testing i before lowering it lets
    // the unsigned index reach 0 without wrapping: five values are visited as 4 down to 0.
    for (std::size_t i = fat.measured.size(); i-- > 0;) {
        if (!std::isfinite(fat.measured[i]))
            continue;
        // The last measured day decides. If the plan has no value there, no sentence is made, and
        // the search does not go back to an earlier day.
        if (i >= fat.planned.size() || !std::isfinite(fat.planned[i]))
            return {};
        // Compared as shown, so that the sentence never contradicts its figures.
        const QString measuredText = fmt::fixed(fat.measured[i], 2);
        const QString planText = fmt::fixed(fat.planned[i], 2);
        double measured = 0;
        double plan = 0;
        fmt::parseNumber(measuredText, &measured);
        fmt::parseNumber(planText, &plan);
        const double off = measured - plan;
        // The index counts days from the start of the shown span: index 6 is the seventh day.
        const QDate day = diary::dateOfDay(results.shownSpan().first + qint64(i));
        const char* source =
            std::abs(off) < 0.005
                ? QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                    "Fett am %1: %2 Kg, genau das Plan-Fett von %3 Kg.")
            : off > 0 ? QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                          "Fett am %1: %2 Kg, %4 Kg über dem Plan-Fett von %3 Kg.")
                      : QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                          "Fett am %1: %2 Kg, %4 Kg unter dem Plan-Fett von %3 Kg.");
        // This fills %1 to %3; in the two sentences that name a difference, %4 is left open for
        // the next step.
        QString text = diaryText(source).arg(fmt::date(day), measuredText, planText);
        // The limit must match the one that chose the sentence: the exact one has no %4, and arg()
        // without a place marker makes Qt print a warning.
        if (std::abs(off) >= 0.005)
            text = text.arg(fmt::fixed(std::abs(off), 2));
        return text;
    }
    return {};
}

QString needAdjustment(const project::Project& project) {
    const double factor = project.diet().needFactor;
    const project::Person& p = project.person();
    // A factor of exactly 1.0 means there is no adjustment to tell of. A level outside 0 to 4 is
    // stopped before it reaches needRangeFactors().
    if (factor == 1.0 || p.activityLevel < 0 || p.activityLevel > 4)
        return {};
    // The lower end of the need range as the formula shows it and as it is
    // shown now: the change the user sees in the field, in kcal and percent.
    const double basal = project.derived().basal;
    // written() brings the formula's value into the form of the NeedLow field before the
    // subtraction, so that the field's own rounding is not reported as an adjustment.
    const double formulaLow = project::written(
        project::Field::NeedLow, basal * calc::needRangeFactors(p.activityLevel, p.sport).first);
    const double shownLow = project.derived().needLow;
    const double change = shownLow - formulaLow;
    QString percent;
    // Guards the division below; percent stays empty otherwise.
    if (formulaLow > 0) {
        const double share = change / formulaLow * 100;
        // As many decimals as it takes for a change to show as one.
        for (int decimals = 1; decimals <= 3; ++decimals) {
            // A share of 0.04 gives "0,0" with one decimal and "0,04" with two, where the loop
            // stops. No change at all stops at once with "0,0", and a share too small even for
            // three decimals keeps its zeros.
            percent = fmt::fixed(std::abs(share), decimals);
            if (change == 0 || percent.contains(QRegularExpression(QStringLiteral("[1-9]"))))
                break;
        }
        // The sign comes from the change and the digits from the absolute value, so the
        // typographic minus is not doubled by a hyphen from the formatter. A change of 100 on 2000
        // reads "+5,0".
        percent = (change > 0 ? QStringLiteral("+") : change < 0 ? QStringLiteral("−") : QString()) +
                  percent;
    }
    const QString kcal =
        (change > 0 ? QStringLiteral("+") : change < 0 ? QStringLiteral("−") : QString()) +
        fmt::integer(static_cast<long long>(std::llround(std::abs(change))));
    // The last % in the text stays as it is, since no number follows it to make it a place marker.
    return energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab",
                                        "Bedarf an Ihr Tagebuch angepasst: %1 kcal (%2 %)"))
        .arg(kcal, percent);
}

QString measuredNeedWords(const project::Results& results) {
    return diary::needText(results.measuredNeed());
}

QStringList summaryLines(const project::Project& project, const project::Results& results) {
    const project::Person& p = project.person();
    const project::Diet& d = project.diet();
    const project::Derived& derived = project.derived();
    QStringList lines{
        bmiText(QT_TRANSLATE_NOOP("welmora::BmiTab", "Größe: %1 m    Gewicht: %2 Kg    BMI: %3"))
            .arg(fmt::fixed(p.height, 2), fmt::fixed(p.weight, 2), fmt::fixed(derived.bmi, 2)),
        results.category(),
        healthyRange(results),
    };
    // A diet is set either by its intake or by its deficit, and only the one in use is printed, at
    // the head of the line with the days and the final weight.
    const QString diet =
        d.fixedIntake
            ? energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Kalorienzufuhr: %1 kcal"))
                  .arg(fmt::integer(qint64(d.intake)))
            : energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Kaloriendefizit: %1 %"))
                  .arg(fmt::integer(qint64(d.deficit)));
    // In this chain + binds tighter than <<, so the sport note and the days are joined to their
    // lines and do not become list entries of their own.
    lines << energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab",
                                          "Geschlecht: %1    Alter: %2    Grundumsatz: %3 kcal"))
                 .arg(sexName(p.male), fmt::integer(qint64(p.age)),
                      fmt::integer(qint64(derived.basal)))
          << energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Tätigkeit: %1"))
                     .arg(activityLevelName(p.activityLevel)) +
                 (p.sport ? energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab",
                                                         ", regelmäßiger Sport"))
                          : QString())
          << energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Kalorienbedarf: %1 bis %2 kcal"))
                 .arg(fmt::integer(qint64(derived.needLow)),
                      fmt::integer(qint64(derived.needHigh)))
          << diet + energyText(QT_TRANSLATE_NOOP(
                        "welmora::EnergyTab",
                        "    Anzahl der Tage: %1    Gewicht nach der Diät: %2 Kg"))
                        .arg(fmt::integer(qint64(d.days)),
                             fmt::fixed(results.weightAfterDiet(), 2));
    // A dated diet says when it runs; an undated one prints as it always did.
    if (d.begin.isValid())
        lines << dietSpan(project);
    // The simple model's printout stays as it always was.
    if (d.model == project::Diet::kDynamicModel) {
        // Empty when the holding intake is not finite; the model's name then stands alone, without
        // the gap after it.
        const QString holds = holding(project, results);
        lines << energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Vorausberechnung: %1"))
                         .arg(modelName(d.model)) +
                     (holds.isEmpty() ? QString() : QStringLiteral("    ") + holds);
    }
    return lines;
}

QString dietSpan(const project::Project& project) {
    const project::Diet& d = project.diet();
    if (!d.begin.isValid())
        return {};
    // The end is the begin plus the number of days: 60 days from 1 March are shown as ending on 30
    // April.
    return energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Diät vom %1 bis zum %2"))
        .arg(fmt::date(d.begin), fmt::date(d.begin.addDays(qint64(d.days))));
}

QString diarySpanLine(const project::Project& project) {
    return diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab", "Ab %1, %2 Tage"))
        .arg(fmt::date(project.view().spanStart), fmt::integer(qint64(project.view().shownDays)));
}

QStringList trendLines(const project::Results& results) {
    const std::optional<diary::TrendStats>& stats = results.trendStats();
    // Asking for the plan only when the statistics exist makes a non-empty plan prove that stats
    // may be dereferenced below.
    const QString plan = stats ? trendAgainstPlan(results) : QString();
    // Without a plan to compare with, the trend line is dropped too, so the list is either empty
    // or starts with both.
    if (plan.isEmpty())
        return {};
    QStringList lines{diary::trendText(*stats), plan};
    if (const QString fat = fatAgainstPlan(results); !fat.isEmpty())
        lines << fat;
    return lines;
}

} // namespace welmora::projectwords
