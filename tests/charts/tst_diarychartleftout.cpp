// The diary chart and the weighings the trend leaves out: no part of the line
// or of the value axis, each marked by a red cross, the read-out saying so;
// and the plan drawn from its first morning only.
#include "charts/DiaryChart.h"
#include "charts/RecordingCanvas.h"
#include "diary/DiaryGrid.h"
#include "diary/SpanSeries.h"
#include "text/Format.h"

#include <QtTest>

#include <cmath>

using namespace welmora;
using namespace welmora::charts;

namespace {

constexpr int kW = 635;
constexpr int kH = 314;
constexpr int kR = 40;

// Ten days from 1 May 2024 at 80 kg, one of them (day 4) written 800.
struct Diary {
    diary::DiaryGrid grid;
    diary::DiarySpan span;
    diary::SpanSeries series;
    diary::TrendSeries trend;
    Diary() {
        const QDate first(2024, 5, 1);
        for (int d = 0; d < 10; ++d)
            grid.enter(first.addDays(d), 0, d == 4 ? 800 : 80);
        span = diary::DiarySpan::ofChart(first, 9);
        series = diary::readSpan(grid, span, diary::DayValue::Weight);
        trend = diary::TrendSeries::compute(grid);
    }
    DiaryChartInput input(int mousex = 0) const {
        DiaryChartInput in{span, false, &series, 80, 80, mousex};
        in.leftOut = &trend.leftOut();
        return in;
    }
};

int dayX(long long d) {
    return kR + int(d * (kW - 2 * kR) / 10);
}

} // namespace

class TestDiaryChartLeftOut : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void leftOutIsMarkedNotDrawn() {
        const Diary d;
        QCOMPARE(d.trend.leftOut().size(), std::size_t(1));
        RecordingCanvas rc;
        drawDiaryChart(rc, kW, kH, kR, 5, 4, 2, false, d.input());
        // The axis keeps to the weighings it takes: 80 - 5 .. 80 + 5, 11 steps;
        // 800 would have given a range of hundreds.
        QVERIFY(rc.findText(QStringLiteral("75")));
        QVERIFY(rc.findText(QStringLiteral("85")));
        QVERIFY(!rc.findText(QStringLiteral("800")));
        // The line runs straight from day 3 to day 5 at 80 kg, bridging day 4.
        const int y80 = kH - kR - int((80 - 75) * (kH - 2 * kR) / 11.0);
        QVERIFY(rc.hasLine({dayX(3), y80}, {dayX(5), y80}, clBlack));
        // The cross at day 4, at the top of the plot where 800 lies beyond it:
        // y of 85, the axis' end.
        const int yTop = kH - kR - int((85 - 75) * (kH - 2 * kR) / 11.0);
        QVERIFY(rc.hasLine({dayX(4) - 2, yTop - 2}, {dayX(4) + 3, yTop + 3}, clRed));
        QVERIFY(rc.hasLine({dayX(4) + 2, yTop - 2}, {dayX(4) - 3, yTop + 3}, clRed));
        // Without the list of left-out days, 800 is a value like any other.
        DiaryChartInput all = d.input();
        all.leftOut = nullptr;
        RecordingCanvas plain;
        drawDiaryChart(plain, kW, kH, kR, 5, 4, 2, false, all);
        QVERIFY(plain.findText(QStringLiteral("800")));
        // The kept layer differs with the marks.
        QVERIFY(diaryLayerKey(d.input(), kDiaryFrame) != diaryLayerKey(all, kDiaryFrame));
    }

    void readOutSaysLeftOut() {
        const Diary d;
        // The pointer over day 4: (4 x 555 + 9) / 10 past the axis selects it.
        RecordingCanvas rc;
        drawDiaryHover(rc, kW, kH, kR, d.input(kR + (4 * (kW - 2 * kR) + 9) / 10));
        QVERIFY2(rc.findText(QStringLiteral("05.05.2024 - 800,00 Kg (nicht berücksichtigt)")),
                 rc.texts().empty() ? "no text" : qPrintable(rc.texts().front().text));
    }

    void planFromItsFirstMorning() {
        const Diary d;
        // Days 0..5 before the diet: no plan; its first morning day 6.
        std::vector<double> plan(10, std::nan(""));
        for (int k = 6; k < 10; ++k)
            plan[std::size_t(k)] = 79 - 0.1 * (k - 6);
        DiaryChartInput in = d.input();
        in.plan = &plan;
        RecordingCanvas rc;
        drawDiaryLayer(rc, kW, kH, kR, 5, 4, 2, in);
        int green = 0;
        for (const RecordingCanvas::Line& l : rc.lines())
            if (l.pen == clGreen) {
                ++green;
                QVERIFY(l.from.x() >= dayX(6));
            }
        QCOMPARE(green, 3); // days 6-7, 7-8, 8-9
        // A plan whose first morning is the span's last day is one mark.
        std::vector<double> last(10, std::nan(""));
        last[9] = 79;
        in.plan = &last;
        RecordingCanvas one;
        drawDiaryLayer(one, kW, kH, kR, 5, 4, 2, in);
        bool marked = false;
        for (const RecordingCanvas::Rect& r : one.rects())
            marked = marked || (r.brush == clGreen && r.x1 == dayX(9) - 2);
        QVERIFY(marked);
    }
};

QTEST_APPLESS_MAIN(TestDiaryChartLeftOut)
#include "tst_diarychartleftout.moc"
