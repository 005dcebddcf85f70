/*
 * Puts what the charts show into sentences and read-out lists. A read-out runs a chart's own hover
 * drawing against a recording canvas and keeps only the texts, so its words come from the drawing
 * code itself. The three summaries take their figures from the project and its results, format
 * them through fmt and translate the sentence around them. The diary summary is built up in
 * pieces: the span, its first and last entry, then for weights the trend, the weighings left out
 * and the comparison with the plan.
 */
#include "app/content/ChartDescription.h"

#include "app/content/ProjectWords.h"
#include "calc/Bmi.h"
#include "charts/RecordingCanvas.h"
#include "diary/SpanSeries.h"
#include "project/Project.h"
#include "project/Results.h"
#include "text/Format.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSize>

#include <optional>

namespace welmora::chartwords {
namespace {

QString kg(double value) {
    return fmt::fixed(value, 2);
}

// A weekly change with its sign: "+0,20", "-0,45", "0,00".
QString signedKg(double value) {
    const QString text = kg(value);
    // The test is on the rounded text, not the value: 0.004 becomes "0,00" and would otherwise
    // read "+0,00", and a small negative change could keep a minus before zeros.
    const bool zero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (zero)
        return kg(0);
    return value > 0 ? QStringLiteral("+") + text : text;
}

} // namespace

PaintBox::Readout readout(const QSize& size, int r, Hover hover) {
    const int width = size.width();
    const int height = size.height();
    // The size is copied into the closure because the reference need not outlive this call.
    // Whatever the hover itself refers to must still exist when the read-out is asked for.
    return [width, height, r, hover = std::move(hover)](int x) {
        QStringList texts;
        // Both edges belong to the plot: with a width of 635 and r of 20, x from 20 to 615 is
        // answered, while 19 and 616 give an empty list without running the hover.
        if (x < r || x > width - r)
            return texts;
        charts::RecordingCanvas canvas;
        hover(canvas, width, height, x);
        for (const charts::RecordingCanvas::Text& t : canvas.texts())
            texts << t.text;
        return texts;
    };
}

QString bmiSummary(const project::Project& project) {
    const double bmi = project.derived().bmi;
    const double height = project.person().height;
    // One arg() call with four texts fills all places in a single pass, so an inserted text is not
    // searched for place markers again. The class name has its own translation context, "Bmi".
    return QCoreApplication::translate("ChartDescription",
                                       "BMI %1 bei %2 Kg, %3; Normalgewicht bis %4 Kg")
        .arg(fmt::fixed(bmi, 2), kg(project.person().weight),
             QCoreApplication::translate("Bmi", calc::bmiClass(bmi).name),
             kg(calc::healthyHigh(height)));
}

QString projectionSummary(const project::Results& results) {
    const std::vector<double>& w = results.projection();
    // w(0) is the start, w(N + 1) the weight after the diet; the chart's days
    // are 0..N, N the days field (fewer where the projection stopped early).
    const long long days = static_cast<long long>(w.size()) - 2;
    QString text;
    // Each branch reads front(), so the projection must hold at least the start weight.
    if (days < 0)
        text = QCoreApplication::translate("ChartDescription", "Keine Diättage: %1 Kg")
                   .arg(kg(w.front()));
    else if (days == 1)
        text =
            QCoreApplication::translate("ChartDescription", "Diät über 1 Tag: von %1 Kg auf %2 Kg")
                .arg(kg(w.front()), kg(w.back()));
    else
        text = QCoreApplication::translate("ChartDescription",
                                           "Diät über %1 Tage: von %2 Kg auf %3 Kg")
                   .arg(fmt::integer(days), kg(w.front()), kg(w.back()));
    if (results.projectionStoppedEarly())
        text += QCoreApplication::translate("ChartDescription",
                                            "; die Vorausberechnung endet vorzeitig");
    return text;
}

QString diarySummary(const project::Project& project, const project::Results& results) {
    const diary::DiarySpan span = results.shownSpan();
    if (span.empty())
        return QCoreApplication::translate("ChartDescription", "Tagebuch: kein Zeitraum");
    const bool calories = project.view().showCalories;
    const diary::SpanSeries series = diary::readSpan(
        project.diary(), span, calories ? diary::DayValue::Calories : diary::DayValue::Weight);
    std::optional<long long> first;
    std::optional<long long> last;
    // A weighing the trend leaves out is no part of the line either.
    const diary::TrendSeries& trend = results.trend();
    // Looks at each day instead of taking the ends of the series, because days may have no entry
    // and a weighing may be left out. The left-out test wants an absolute day, hence the sum of
    // three: span.first 1000, series.first 3 and i 2 make day 1005. Calories skip that test.
    for (std::size_t i = 0; i < series.values.size(); ++i)
        if (diary::isEntered(series.values[i]) &&
            (calories || !trend.isLeftOut(span.first + series.first + static_cast<long long>(i)))) {
            // Counted from the span's first day, not from the start of the series; date() and
            // value() below both expect this offset.
            const long long offset = series.first + static_cast<long long>(i);
            if (!first)
                first = offset;
            last = offset;
        }
    auto date = [&span](long long offset) {
        return fmt::date(diary::dateOfDay(span.first + offset));
    };
    auto value = [&series, calories](long long offset) {
        const double v = series.at(offset);
        return calories ? fmt::general(v) : kg(v);
    };
    QString text =
        QCoreApplication::translate("ChartDescription", "Tagebuch vom %1 bis %2: ")
            .arg(fmt::date(diary::dateOfDay(span.first)), fmt::date(diary::dateOfDay(span.last)));
    // A single match leaves first and last equal, which picks the sentence with one entry instead
    // of naming the same day twice.
    if (!first)
        text += calories
                    ? QCoreApplication::translate("ChartDescription", "keine Kalorien eingetragen")
                    : QCoreApplication::translate("ChartDescription", "kein Gewicht eingetragen");
    else if (*first == *last)
        text += (calories
                     ? QCoreApplication::translate("ChartDescription", "ein Eintrag, %1 kcal am %2")
                     : QCoreApplication::translate("ChartDescription", "ein Gewicht, %1 Kg am %2"))
                    .arg(value(*first), date(*first));
    else
        text += (calories ? QCoreApplication::translate(
                                "ChartDescription",
                                "erster Eintrag %1 kcal am %2, letzter Eintrag %3 kcal am %4")
                          : QCoreApplication::translate(
                                "ChartDescription",
                                "erstes Gewicht %1 Kg am %2, letztes Gewicht %3 Kg am %4"))
                    .arg(value(*first), date(*first), value(*last), date(*last));
    // The trend is one of weights.
    const std::optional<diary::TrendStats>& stats = results.trendStats();
    if (!calories && stats) {
        text += QCoreApplication::translate("ChartDescription", "; Trend am %1: %2 Kg")
                    .arg(fmt::date(stats->date), kg(stats->trend));
        // The rate is optional on its own: without it the sentence ends after the trend's weight.
        if (stats->weeklyRate)
            text += QCoreApplication::translate("ChartDescription", ", %1 Kg pro Woche")
                        .arg(signedKg(*stats->weeklyRate));
    }
    if (!calories) {
        const int leftOut = trend.leftOutWithin(span.first, span.last);
        if (leftOut == 1)
            text += QCoreApplication::translate("ChartDescription",
                                                "; 1 Gewicht nicht berücksichtigt");
        else if (leftOut > 1)
            text += QCoreApplication::translate("ChartDescription",
                                                "; %1 Gewichte nicht berücksichtigt")
                        .arg(fmt::integer(leftOut));
        // The plan as the statistics line compares it, from its first morning.
        const QString plan = projectwords::trendAgainstPlan(results);
        // The comparison is empty when there is nothing to compare, and then the separator must be
        // left out as well.
        if (!plan.isEmpty())
            text += QStringLiteral("; ") + plan;
    }
    return text;
}

} // namespace welmora::chartwords
