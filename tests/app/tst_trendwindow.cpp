// The diary trend's controls and the energy tab's hints, through the real
// shown window: the trend switch, the statistics line, the button to the last
// entries, the hint line, and the chart surfaces' sizes with all of them.
#include "diary/DiaryGrid.h"
#include "files/ProjectFile.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using welmora::DatePicker;
using welmora::NumericField;
using welmora::PaintBox;
using welmora::TMainForm;
using welmora::diary::DiaryGrid;
using welmora::test::ProgramFixture;

namespace {

template <typename T> T* control(TMainForm& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Replaces a field's text by typing, as a user does after selecting it all.
void typeInto(NumericField* field, const QString& text) {
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

void showTab(TMainForm& w, int index) {
    QTabBar* bar = control<QTabWidget>(w, "PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

// Clicks a button where it takes clicks: a check box or radio button only
// on its indicator and text, which may be narrower than the widget.
void click(QAbstractButton* button) {
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QPoint at = indicator ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// A shown window that has opened a project with the start values and the
// given diary.
struct Shown {
    ProgramFixture fx;
    TMainForm& w = fx.w;
    QTemporaryDir dir;

    Shown() {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qFatal("window not shown");
    }
    void open(const DiaryGrid& grid) {
        welmora::test::openWithDiary(w, grid, dir.filePath(QStringLiteral("diary.wlm")));
    }
    // The line as its tab shows it: a look at the diary tab and back.
    QString trendText() {
        auto* tabs = control<QTabWidget>(w, "PageControl1");
        const int shown = tabs->currentIndex();
        tabs->setCurrentIndex(2);
        const QString text = control<QLabel>(w, "TrendLabel")->text();
        tabs->setCurrentIndex(shown);
        return text;
    }
    QLabel* hint() { return control<QLabel>(w, "HinweisLabel"); }
};

// 40 days of 80 kg and 2500 kcal, the last on 30 June 2024.
const QDate kLastDay(2024, 6, 30);
DiaryGrid steadyDiary() {
    DiaryGrid grid;
    for (int i = 0; i < 40; ++i)
        grid.enter(kLastDay.addDays(-i), 2500, 80);
    return grid;
}

} // namespace

class TestTrendWindow : public QObject {
    Q_OBJECT
private slots:
    // Off at start, so the chart is the plain one; each click redraws it.
    void trendCheckStartsOffAndRedraws() {
        Shown s;
        showTab(s.w, 2);
        auto* check = control<QCheckBox>(s.w, "TrendCheck");
        QCOMPARE(check->text(), QStringLiteral("Trend zeigen"));
        QVERIFY(!check->isChecked());
        auto* chart = control<PaintBox>(s.w, "PaintBox3");
        const int before = chart->drawings();
        click(check);
        QVERIFY(check->isChecked());
        QVERIFY(chart->drawings() > before);
        const int on = chart->drawings();
        click(check);
        QVERIFY(!check->isChecked());
        QVERIFY(chart->drawings() > on);
    }

    // The statistics line follows the diary, the span, the need range and the
    // weight after the diet, and a replaced diary.
    void statisticsLine() {
        Shown s;
        s.open(steadyDiary());
        showTab(s.w, 2);
        // The start-up's span (the last 30 days before today) holds no weight,
        // so the opened project shows its last entries. Level at 80 kg on 2500
        // kcal: the diary's own need is 2500 kcal, above the start values'
        // range of 2107 kcal; the projection's 72,24 kg is not where the trend
        // goes.
        const QString level =
            QStringLiteral("Trend: 80,00 Kg · ±0,00 Kg pro Woche · tatsächlicher Bedarf ≈ "
                           "2500 kcal (über dem berechneten Bereich) · Trend entfernt sich "
                           "vom Ziel 72,24 Kg");
        QCOMPARE(s.trendText(), level);
        auto* start = control<DatePicker>(s.w, "DateTimePicker2");
        start->setDateSilently(QDate::currentDate().addDays(-30));
        QMetaObject::invokeMethod(welmora::test::handlerOwner(s.w, "DateTimePicker2Change"),
                                  "DateTimePicker2Change");
        QCOMPARE(s.trendText(), QStringLiteral("Trend: kein Gewicht im gezeigten Zeitraum"));
        click(control<QPushButton>(s.w, "LetzteBtn"));
        QCOMPARE(s.trendText(),
                 QStringLiteral("Trend: 80,00 Kg · ±0,00 Kg pro Woche · tatsächlicher Bedarf ≈ "
                                "2500 kcal (über dem berechneten Bereich) · Trend entfernt sich "
                                "vom Ziel 72,24 Kg"));

        // The second level's range, 2458 to 2634 kcal, takes the real need in.
        showTab(s.w, 1);
        click(control<QRadioButton>(s.w, "Tat2Check"));
        QVERIFY2(s.trendText().contains(QStringLiteral("2500 kcal (im berechneten Bereich)")),
                 qPrintable(s.trendText()));
        click(control<QRadioButton>(s.w, "Tat1Check"));
        QVERIFY(s.trendText().contains(QStringLiteral("2500 kcal (über dem berechneten Bereich)")));

        // The last day's weight entered anew with the diary command: the trend
        // moves a tenth of the way to it and heads for the goal.
        showTab(s.w, 2);
        control<DatePicker>(s.w, "DateTimePicker1")->setDate(kLastDay);
        typeInto(control<NumericField>(s.w, "GewEd"), QStringLiteral("79"));
        click(control<QPushButton>(s.w, "BitBtn3"));
        QVERIFY2(s.trendText().startsWith(QStringLiteral("Trend: 79,90 Kg · −")),
                 qPrintable(s.trendText()));
        QVERIFY2(s.trendText().contains(QStringLiteral(" · Ziel 72,24 Kg am ")),
                 qPrintable(s.trendText()));

        // A diet that gains moves the weight after the diet, and the line with
        // it.
        showTab(s.w, 1);
        auto* goal = control<NumericField>(s.w, "GewichtZielEd");
        typeInto(control<NumericField>(s.w, "ZufuhrEd"), QStringLiteral("2500"));
        const QString goalText = goal->lineEdit()->text();
        QVERIFY(goalText != QStringLiteral("72,24"));
        QVERIFY2(s.trendText().contains(QStringLiteral(" · Ziel ") + goalText +
                                        QStringLiteral(" Kg am ")),
                 qPrintable(s.trendText()));

        // A shorter span that ends before the diary.
        showTab(s.w, 2);
        typeInto(control<NumericField>(s.w, "AnzTag2Ed"), QStringLiteral("1"));
        QVERIFY(s.trendText().startsWith(QStringLiteral("Trend: ")));
        control<DatePicker>(s.w, "DateTimePicker2")->setDateSilently(kLastDay.addDays(-60));
        QMetaObject::invokeMethod(welmora::test::handlerOwner(s.w, "DateTimePicker2Change"),
                                  "DateTimePicker2Change");
        QCOMPARE(s.trendText(), QStringLiteral("Trend: kein Gewicht im gezeigten Zeitraum"));

        // Another project replaces the diary: the old trend is gone.
        click(control<QPushButton>(s.w, "LetzteBtn"));
        QVERIFY(s.trendText().startsWith(QStringLiteral("Trend: 79,90 Kg")));
        DiaryGrid other;
        other.enter(kLastDay, 0, 70);
        s.open(other);
        QVERIFY2(s.trendText().startsWith(QStringLiteral("Trend: 70,00 Kg")),
                 qPrintable(s.trendText()));
        // A single day has no rate and no need: no day with a weight and
        // calories of the 14 it needs.
        QCOMPARE(s.trendText(),
                 QStringLiteral("Trend: 70,00 Kg · tatsächlicher Bedarf: zu wenige Einträge: 0 "
                                "von 14 Tagen mit Gewicht und Kalorien"));
    }

    // The span ends on the last entered day, whatever its length; an empty
    // diary leaves the span as it is.
    void letzteBtnMovesTheSpan_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("back");
        QTest::newRow("30 days") << QStringLiteral("30") << 30;
        QTest::newRow("7 days") << QStringLiteral("7") << 7;
        QTest::newRow("1 day") << QStringLiteral("1") << 1;
    }
    void letzteBtnMovesTheSpan() {
        QFETCH(QString, days);
        QFETCH(int, back);
        Shown s;
        showTab(s.w, 2);
        auto* span = control<DatePicker>(s.w, "DateTimePicker2");
        auto* button = control<QPushButton>(s.w, "LetzteBtn");
        QCOMPARE(button->text(), QStringLiteral("Letzte Einträge"));
        const QDate start = span->date();
        click(button);
        QCOMPARE(span->date(), start);

        DiaryGrid grid = steadyDiary();
        // Calories alone make a day entered too.
        grid.enter(kLastDay.addDays(3), 1800, 0);
        s.open(grid);
        typeInto(control<NumericField>(s.w, "AnzTag2Ed"), days);
        // Looking elsewhere first, so that the button has somewhere to go.
        span->setDateSilently(start);
        QMetaObject::invokeMethod(s.w.findChild<QObject*>(QStringLiteral("TabSheet3")),
                                  "DateTimePicker2Change");
        auto* chart = control<PaintBox>(s.w, "PaintBox3");
        const int drawn = chart->drawings();
        click(button);
        QCOMPARE(span->date(), kLastDay.addDays(3 - back));
        QVERIFY(chart->drawings() > drawn);
    }

    // The start values plan 1000 kcal for a man whose basal rate is 1756 kcal.
    void hintWithTheStartValues() {
        Shown s;
        showTab(s.w, 1);
        QLabel* hint = s.hint();
        QVERIFY(hint->isVisible());
        const QStringList lines = hint->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("Die geplante Zufuhr von 1000 kcal liegt unter "
                                                "Ihrem Grundumsatz von 1756 kcal."));
        QCOMPARE(lines.value(1), QStringLiteral("Weniger als 1500 kcal am Tag sind für Männer ohne "
                                                "ärztliche Begleitung nicht zu empfehlen."));
        // 77 kg to 72,24 kg in 31 days.
        QCOMPARE(lines.value(2), QStringLiteral("Die Prognose verliert im Schnitt 1,40 % des "
                                                "Startgewichts pro Woche, mehr als 1 %."));
        QCOMPARE(lines.size(), 3);
        QVERIFY(hint->palette().color(QPalette::WindowText) != QColor(Qt::black));
    }

    // A safe plan hides the line; a change of mode, sex or height brings back
    // what applies.
    void hintFollowsThePlan() {
        Shown s;
        showTab(s.w, 1);
        QLabel* hint = s.hint();
        typeInto(control<NumericField>(s.w, "ZufuhrEd"), QStringLiteral("2000"));
        QVERIFY(!hint->isVisible());
        QVERIFY(hint->text().isEmpty());

        // 20 % below the need: the first day's intake of the plan.
        click(control<QRadioButton>(s.w, "KaloDefCheck"));
        const double firstDay = s.w.dietPlanRows().front().intake;
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Die Zufuhr am ersten Tag von ") +
                                   QString::number(qRound(firstDay)) +
                                   QStringLiteral(" kcal liegt unter Ihrem Grundumsatz von 1756 "
                                                  "kcal."));
        click(control<QRadioButton>(s.w, "FixedKaloCheck"));
        QVERIFY(!hint->isVisible());

        // 1400 kcal: below a man's basal rate and least intake; for a woman
        // only below her basal rate of 1471 kcal.
        typeInto(control<NumericField>(s.w, "ZufuhrEd"), QStringLiteral("1400"));
        QCOMPARE(hint->text().count(QLatin1Char('\n')), 1);
        click(control<QRadioButton>(s.w, "FrauCheck"));
        QCOMPARE(control<NumericField>(s.w, "GrundEd")->lineEdit()->text(), QStringLiteral("1471"));
        QCOMPARE(hint->text(), QStringLiteral("Die geplante Zufuhr von 1400 kcal liegt unter "
                                              "Ihrem Grundumsatz von 1471 kcal."));
        typeInto(control<NumericField>(s.w, "ZufuhrEd"), QStringLiteral("1500"));
        QVERIFY(!hint->isVisible());

        // A tall person at 77 kg is below the healthy range already; the
        // slight loss of the plan takes the weight further down.
        showTab(s.w, 0);
        typeInto(control<NumericField>(s.w, "GrossEd"), QStringLiteral("2,4"));
        showTab(s.w, 1);
        QVERIFY(hint->isVisible());
        QVERIFY2(hint->text().endsWith(QStringLiteral(", unter das gesunde Mindestgewicht von "
                                                      "106,56 Kg für Ihre Größe.")),
                 qPrintable(hint->text()));
    }

    // The new controls make the window larger; the charts keep their sizes,
    // also when the window is made as small as it goes.
    void chartsKeepTheirDesignSizes() {
        Shown s;
        // All four hints and a statistics line of two lines.
        DiaryGrid grid = steadyDiary();
        grid.enter(kLastDay.addDays(1), 2500, 79);
        s.open(grid);
        showTab(s.w, 2);
        click(control<QPushButton>(s.w, "LetzteBtn"));
        showTab(s.w, 1);
        typeInto(control<NumericField>(s.w, "ZufuhrEd"), QStringLiteral("90"));
        typeInto(control<NumericField>(s.w, "TageEd"), QStringLiteral("100"));
        QCOMPARE(s.hint()->text().count(QLatin1Char('\n')), 3);

        const struct {
            const char* name;
            int tab;
            QSize design;
        } charts[] = {{"PaintBox1", 0, {635, 354}},
                      {"PaintBox2", 1, {635, 230}},
                      {"PaintBox3", 2, {635, 314}}};
        for (const QSize windowSize : {s.w.size(), QSize(200, 150)}) {
            s.w.resize(windowSize);
            for (const auto& c : charts) {
                showTab(s.w, c.tab);
                const QSize size = control<PaintBox>(s.w, c.name)->size();
                QVERIFY2(size.width() >= c.design.width() && size.height() >= c.design.height(),
                         qPrintable(QStringLiteral("%1 is %2x%3")
                                        .arg(QLatin1String(c.name))
                                        .arg(size.width())
                                        .arg(size.height())));
            }
        }
        // Nothing of the line is cut off: the label is as tall as its text.
        showTab(s.w, 2);
        QLabel* line = control<QLabel>(s.w, "TrendLabel");
        QVERIFY(line->height() >= line->heightForWidth(line->width()));
        showTab(s.w, 1);
        QVERIFY(s.hint()->height() >= s.hint()->sizeHint().height());
    }
};

WELMORA_TEST_MAIN(TestTrendWindow)
#include "tst_trendwindow.moc"
