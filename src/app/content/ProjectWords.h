#pragma once
// The project's values in words, in the language of the moment, as the tabs
// show them and as the printout prints them: the names of the sex, the
// activity levels and the projection's models (the energy tab's captions and
// the printout's words come from one table), the sentences the tabs show, and
// the printout's lines. Each text keeps the translation context of the tab
// that shows it.
#include <QString>
#include <QStringList>

namespace welmora {

namespace diary {
struct TrendStats;
}
namespace project {
class Project;
class Results;
} // namespace project

namespace projectwords {

inline constexpr int kActivityLevels = 5;
inline constexpr int kModels = 2;
// The context the names below are translated in, the energy tab's.
inline constexpr char kNamesContext[] = "welmora::EnergyTab";

// The untranslated names, for a control that shows them in the language of
// the moment (TranslatedTexts of kNamesContext); null outside the range.
const char* sexSource(bool male);
const char* activityLevelSource(int level);
const char* modelSource(int model);
// The names translated; empty outside the range.
QString sexName(bool male);
QString activityLevelName(int level);
QString modelName(int model);

// The BMI tab's sentence of the healthy weight range.
QString healthyRange(const project::Results& results);
// Under the dynamic model, what holds the weight reached; empty otherwise or
// when no intake holds it.
QString holding(const project::Project& project, const project::Results& results);
// Where the trend of the span's last weighing stands against the plan of a
// diet with a date, smoothed as the trend is; empty without one, and before
// the diet's first day. Within kOnPlanKg it reads as on the plan.
inline constexpr double kOnPlanKg = 0.3;
QString trendAgainstPlan(const project::Results& results);
// The span's latest measured fat mass against the plan's fat of that morning,
// for a dated diet under the dynamic model; empty when the day has no plan.
QString fatAgainstPlan(const project::Results& results);
// What "Gemessenen Bedarf übernehmen" changed: the lower end of the need
// range against the formula's, in kcal and percent as the field shows it;
// empty while the formula's need is used.
QString needAdjustment(const project::Project& project);
// The measured need in words, its window and its days.
QString measuredNeedWords(const project::Results& results);

// The printout's lines under the date: the BMI tab's values, then the energy
// tab's.
QStringList summaryLines(const project::Project& project, const project::Results& results);
// The line under the diary chart's heading: its first day and its days.
// When a dated diet runs, "Diät vom 01.03.2027 bis zum 30.06.2027" (its
// first day and its end: the first day plus its days); empty undated.
QString dietSpan(const project::Project& project);
QString diarySpanLine(const project::Project& project);
// Where the trend stands and against the plan, only for a diet with a date
// (the printout of any other stays as it was), and the fat against the
// plan's when there is a measured one to compare.
QStringList trendLines(const project::Results& results);

} // namespace projectwords
} // namespace welmora
