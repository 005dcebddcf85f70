#include "app/content/ProjectWords.h"

#include "diary/Trend.h"
#include "project/Project.h"
#include "project/Results.h"
#include "text/Format.h"
#include "widgets/MenuText.h"

#include <QCoreApplication>

#include <cmath>

namespace welmora::projectwords {
namespace {

const char* const kSexes[] = {QT_TRANSLATE_NOOP("welmora::EnergyTab", "Weiblich"),
                              QT_TRANSLATE_NOOP("welmora::EnergyTab", "Männlich")};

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

QString named(const char* source) {
    // A caption may carry its key's mark; a name in a sentence shows none.
    return source ? menus::withoutMarks(QCoreApplication::translate(kNamesContext, source))
                  : QString();
}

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
    if (project.diet().model != project::Diet::kDynamicModel || !std::isfinite(intake))
        return {};
    return energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab",
                                        "Danach halten Sie %1 Kg mit %2 kcal am Tag."))
        .arg(fmt::fixed(results.weightAfterDiet(), 2),
             fmt::integer(static_cast<long long>(std::nearbyint(intake))));
}

QString trendAgainstPlan(const project::Results& results, const diary::TrendStats& stats) {
    const std::optional<double> planned = results.plannedWeight(stats.date);
    if (!planned)
        return {};
    // Compared as shown, so that the sentence never contradicts its figures.
    const QString trendText = fmt::fixed(stats.trend, 2);
    const QString planText = fmt::fixed(*planned, 2);
    double trend = 0;
    double plan = 0;
    fmt::parseNumber(trendText, &trend);
    fmt::parseNumber(planText, &plan);
    const double off = trend - plan;
    const QString start =
        diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab", "Trend %1 Kg, Plan %2 Kg: "))
            .arg(trendText, planText);
    if (std::abs(off) < 0.005)
        return start + diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab", "genau im Plan."));
    return start + (off > 0 ? diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                                          "%1 Kg über dem Plan."))
                            : diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab",
                                                          "%1 Kg unter dem Plan.")))
                       .arg(fmt::fixed(std::abs(off), 2));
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
    const QString diet =
        d.fixedIntake
            ? energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Kalorienzufuhr: %1 kcal"))
                  .arg(fmt::integer(qint64(d.intake)))
            : energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Kaloriendefizit: %1 %"))
                  .arg(fmt::integer(qint64(d.deficit)));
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
    return energyText(QT_TRANSLATE_NOOP("welmora::EnergyTab", "Diät vom %1 bis zum %2"))
        .arg(fmt::date(d.begin), fmt::date(d.begin.addDays(qint64(d.days))));
}

QString diarySpanLine(const project::Project& project) {
    return diaryText(QT_TRANSLATE_NOOP("welmora::DiaryTab", "Ab %1, %2 Tage"))
        .arg(fmt::date(project.view().spanStart), fmt::integer(qint64(project.view().shownDays)));
}

QStringList trendLines(const project::Results& results) {
    const std::optional<diary::TrendStats>& stats = results.trendStats();
    const QString plan = stats ? trendAgainstPlan(results, *stats) : QString();
    if (plan.isEmpty())
        return {};
    return {diary::trendText(*stats), plan};
}

} // namespace welmora::projectwords
