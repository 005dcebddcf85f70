// The printed report of the project: page 1 the summary with the BMI and
// projection charts; then the diary chart at the page's width, the diet plan
// and the shown span's diary values as tables, over as many pages as they take.
#include "app/report/ProjectReport.h"

#include "app/content/ChartInputs.h"
#include "app/content/ProjectWords.h"
#include "app/report/Report.h"
#include "charts/ChartLayout.h"
#include "files/CsvExport.h"
#include "files/ReportTables.h"
#include "diary/Trend.h"
#include "text/Format.h"

#include <QCoreApplication>

namespace welmora {

bool printProjectReport(QPrinter& target, const project::Project& project,
                        const project::Results& results) {
    // Page 1 the summary with the BMI and projection charts; then the diary
    // chart at the page's width, the diet plan and the shown span's diary
    // values as tables, over as many pages as they take.
    ReportDocument report;
    report.setFooter(
        QCoreApplication::translate("welmora::TMainForm", "Welmora - Diätplanung, gedruckt am %1").arg(fmt::date(QDate::currentDate())));
    report.heading(QCoreApplication::translate("welmora::TMainForm", "Welmora - Diätplanung"));
    report.text(QCoreApplication::translate("welmora::TMainForm", "Datum: %1").arg(fmt::date(QDate::currentDate())));
    report.space(3);

    for (const QString& l : projectwords::summaryLines(project, results))
        report.text(l);
    report.space(4);

    // The charts as the tabs draw them, without the pointer's read-out.
    const QSize printed = charts::kPrintedChartSize;
    report.charts({[&project](charts::Canvas& c, int w, int h) {
                       const charts::ChartFrameStyle& s = charts::kBmiFrame;
                       charts::drawBmiChart(c, w, h, s.r, s.l1, s.l2, s.l3, false,
                                            chartinputs::bmi(project));
                   },
                   [&project, &results](charts::Canvas& c, int w, int h) {
                       const charts::ChartFrameStyle& s = charts::kProjectionFrame;
                       charts::drawProjectionChart(c, w, h, s.r, s.l1, s.l2, s.l3, false,
                                                   chartinputs::projection(project, results));
                   }},
                  double(printed.height()) / printed.width(), true);

    report.pageBreak();
    report.heading(QCoreApplication::translate("welmora::TMainForm", "Ihre Gewichtskurve"));
    report.text(projectwords::diarySpanLine(project));
    // Where the trend stands, and against the plan of a diet with a date.
    for (const QString& line : projectwords::trendLines(results))
        report.text(line);
    report.space(2);
    const QSize diarySize = charts::kDiaryDesignSize;
    report.charts({[&project, &results](charts::Canvas& c, int w, int h) {
                      const charts::ChartFrameStyle& s = charts::kDiaryFrame;
                      charts::drawDiaryChart(c, w, h, s.r, s.l1, s.l2, s.l3, false,
                                             chartinputs::diary(project, results));
                  }},
                  double(diarySize.height()) / diarySize.width(), false);

    const std::vector<calc::DietPlanRow>& plan = results.planRows();
    ReportDocument::Table planTable;
    const bool weekly = plan.size() > std::size_t(files::kReportDailyPlanDays) + 1;
    planTable.title = weekly ? QCoreApplication::translate("welmora::TMainForm", "Diätplan (wöchentlich)") : QCoreApplication::translate("welmora::TMainForm", "Diätplan");
    // A diet with a date has its dates, weighed weights and differences; the
    // dynamic model its fat and lean mass.
    const files::PlanDates dates{project.diet().begin, &project.diary(),
                                 project.diet().model == project::Diet::kDynamicModel};
    const int columns = files::dietPlanColumnCount(dates);
    for (int c = 0; c < columns; ++c)
        planTable.columns << files::dietPlanTitle(c, dates);
    for (std::size_t i : files::reportPlanRows(plan.size())) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << files::dietPlanCellText(plan[i], c, dates);
        planTable.rows.push_back(std::move(cells));
    }
    planTable.emptyText = QCoreApplication::translate("welmora::TMainForm", "Der Diätplan ist leer.");
    report.table(std::move(planTable));

    const diary::DiarySpan span = results.shownSpan();
    ReportDocument::Table values;
    values.title = span.empty() ? QCoreApplication::translate("welmora::TMainForm", "Eingetragene Werte")
                                : QCoreApplication::translate("welmora::TMainForm", "Werte vom %1 bis %2")
                                      .arg(fmt::date(diary::dateOfDay(span.first)),
                                           fmt::date(diary::dateOfDay(span.last)));
    values.columns = {QCoreApplication::translate("welmora::TMainForm", "Datum"), QCoreApplication::translate("welmora::TMainForm", "Gewicht"), QCoreApplication::translate("welmora::TMainForm", "Kalorien")};
    values.alignLeft = {true};
    // The body fat where the diary has some, as in the CSV export.
    const project::BodyFat& fat = project.bodyFat();
    if (!fat.empty())
        values.columns << QCoreApplication::translate("welmora::TMainForm", "Körperfett");
    // A value of 0 is one not entered, as in the CSV export.
    for (const diary::DiaryGrid::Entry& e : files::reportDiaryRows(project.diary(), span)) {
        QStringList cells = {fmt::date(e.date), fmt::cellValue(e.day.weight),
                             fmt::cellValue(e.day.calories)};
        if (!fat.empty()) {
            const double percent = project.bodyFatAt(diary::DiaryGrid::index(e.date));
            cells << (percent != 0 ? fmt::fixed(percent, 2) : QString());
        }
        values.rows.push_back(std::move(cells));
    }
    values.emptyText = QCoreApplication::translate("welmora::TMainForm", "Im angezeigten Zeitraum sind keine Werte eingetragen.");
    report.table(std::move(values));

    return report.print(target) != 0;
}

} // namespace welmora
