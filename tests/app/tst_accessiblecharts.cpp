// The three charts as a screen reader reads them: each describes what it
// shows (worked out here from the inputs), keeps the description current and
// announces each change; the keys move a chart's read-out from step to step
// as the pointer does; the words follow the language and the project.
#include "charts/ChartLayout.h"
#include "diary/DiaryGrid.h"
#include "project/Rules.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/ScreenReader.h"
#include "support/TestMain.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <vector>

using welmora::DatePicker;
using welmora::NumericField;
using welmora::PaintBox;
using welmora::TMainForm;
using welmora::diary::DiaryGrid;
using welmora::test::child;
using welmora::test::description;
using welmora::test::nameOf;
using welmora::test::press;
using welmora::test::ProgramFixture;
using welmora::test::showTab;
using welmora::test::ShownProgram;

namespace {

// What the charts announce while it lives: each surface's descriptionChanged
// and, where the accessibility of the desktop is on (a session with an
// AT-SPI bus), the DescriptionChanged events themselves, each with the
// description it announced.
class DescriptionEvents {
public:
    explicit DescriptionEvents(TMainForm& w) {
        events().clear();
        for (PaintBox* box : w.findChildren<PaintBox*>())
            QObject::connect(
                box, &PaintBox::descriptionChanged, &receiver_,
                [this, box](const QString& said) { signalled_ << std::pair(box, said); });
        if (QAccessible::isActive())
            QAccessible::installUpdateHandler(&record);
    }
    ~DescriptionEvents() {
        if (QAccessible::isActive())
            QAccessible::installUpdateHandler(nullptr);
    }
    QStringList of(QObject* box) const { return said(signalled_, box); }
    int count(QObject* box) const { return int(of(box).size()); }
    // The events agree with the signals where there are events.
    QString eventsProblem(QObject* box) const {
        if (!QAccessible::isActive() || said(events(), box) == of(box))
            return {};
        return QStringLiteral("events %1, signals %2")
            .arg(said(events(), box).join(QLatin1Char('|')), of(box).join(QLatin1Char('|')));
    }
    void clear() {
        signalled_.clear();
        events().clear();
    }

private:
    using Said = QList<std::pair<QObject*, QString>>;
    static QStringList said(const Said& list, QObject* box) {
        QStringList out;
        for (const auto& [o, text] : list)
            if (o == box)
                out << text;
        return out;
    }
    static Said& events() {
        static Said list;
        return list;
    }
    static void record(QAccessibleEvent* event) {
        if (event->type() == QAccessible::DescriptionChanged)
            events() << std::pair(event->object(),
                                  event->accessibleInterface()->text(QAccessible::Description));
    }
    QObject receiver_;
    Said signalled_;
};

// Each announcement says something new, the last one what the chart says
// now, and the events say the same.
QString announcementsProblem(const DescriptionEvents& events, PaintBox* box) {
    const QStringList said = events.of(box);
    const QString now = box->description();
    for (int i = 1; i < said.size(); ++i)
        if (said[i] == said[i - 1])
            return QStringLiteral("announced twice: ") + said[i];
    if (said.isEmpty() || said.back() != now)
        return QStringLiteral("not announced: ") + now;
    return events.eventsProblem(box);
}

// --- The figures, worked out here from the inputs ------------------------------

QString de(double value, int decimals = 2) {
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(value, 'f', decimals);
}

QString date(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The BMI classes by their upper limits, a limit belonging to its class.
QString bmiClassName(double bmi) {
    const std::vector<std::pair<double, const char*>> classes{
        {16, "starkes Untergewicht"},
        {17, "mäßiges Untergewicht"},
        {18.5, "leichtes Untergewicht"},
        {25, "Normalgewicht"},
        {30, "Übergewicht"},
        {35, "starkes Übergewicht Grad I"},
        {40, "starkes Übergewicht Grad II"},
    };
    for (const auto& [upper, name] : classes)
        if (bmi <= upper)
            return QString::fromUtf8(name);
    return QStringLiteral("starkes Übergewicht Grad III");
}

// A diary's weights by date, with the trend the program describes: from the
// first weight on, each day a tenth of the way to that day's weight, days
// between two weights taking the straight line between them.
struct Weights {
    std::map<QDate, double> days;

    double trendAt(const QDate& day) const {
        auto it = days.begin();
        double trend = it->second;
        QDate d = it->first;
        while (d < day) {
            d = d.addDays(1);
            auto next = days.lower_bound(d);
            auto prev = std::prev(next);
            const double w = next->first == d ? next->second
                                              : prev->second + (next->second - prev->second) *
                                                                   prev->first.daysTo(d) /
                                                                   prev->first.daysTo(next->first);
            trend += 0.1 * (w - trend);
        }
        return trend;
    }
    // The least-squares slope of the trend over the 28 days up to day, per
    // week.
    double weeklyRate(const QDate& day) const {
        QDate from = std::max(day.addDays(-27), days.begin()->first);
        std::vector<double> y;
        for (QDate d = from; d <= day; d = d.addDays(1))
            y.push_back(trendAt(d));
        const double n = double(y.size());
        double meanX = (n - 1) / 2, meanY = 0;
        for (double v : y)
            meanY += v / n;
        double sxy = 0, sxx = 0;
        for (std::size_t i = 0; i < y.size(); ++i) {
            sxy += (double(i) - meanX) * (y[i] - meanY);
            sxx += (double(i) - meanX) * (double(i) - meanX);
        }
        return sxy / sxx * 7;
    }
    // The entered days from first to last.
    std::vector<QDate> within(const QDate& first, const QDate& last) const {
        std::vector<QDate> out;
        for (const auto& [d, w] : days)
            if (d >= first && d <= last)
                out.push_back(d);
        return out;
    }
};

QString signedRate(double rate) {
    const QString text = de(rate);
    if (!text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return de(0);
    return rate > 0 ? QLatin1Char('+') + text : text;
}

// --- Driving the window ---------------------------------------------------------

// Replaces a field's text with the keys: into it, all selected, typed.
void typeInto(NumericField* field, const QString& text) {
    field->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

// A real mouse move over the surface.
void pointAt(PaintBox* box, int x) {
    const QPointF pos(x, box->height() / 2);
    QMouseEvent move(QEvent::MouseMove, pos, box->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
}

QByteArray fingerprint(const QImage& image) {
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Sha1);
}

// The pictures the pointer gives over the plot, from left to right, one per
// step of the axis with a read-out: runs of equal pictures, without the
// picture of no read-out (the pointer left of the plot).
std::vector<QByteArray> pointerSteps(PaintBox* box, int r) {
    pointAt(box, 0);
    const QByteArray none = fingerprint(box->image());
    std::vector<QByteArray> steps;
    for (int x = r; x <= box->width() - r; ++x) {
        pointAt(box, x);
        const QByteArray shown = fingerprint(box->image());
        if (shown != none && (steps.empty() || steps.back() != shown))
            steps.push_back(shown);
    }
    return steps;
}

// Writes a project with these diary days (weights, and calories where not
// 0) and opens it.
void openDiary(TMainForm& w, const QTemporaryDir& dir,
               const std::vector<std::tuple<QDate, double, double>>& days) {
    DiaryGrid grid;
    for (const auto& [d, weight, calories] : days)
        grid.enter(d, calories, weight);
    welmora::test::openWithDiary(w, grid, dir.filePath(QStringLiteral("diary.wlm")));
}

// The diary chart's span from start, days long, set as the user sets it.
void showSpan(TMainForm& w, const QDate& start, int days) {
    showTab(w, 2);
    typeInto(child<NumericField>(&w, "AnzTag2Ed"), QString::number(days));
    child<DatePicker>(&w, "DateTimePicker2")->setDateSilently(start);
    QMetaObject::invokeMethod(welmora::test::handlerOwner(w, "DateTimePicker2Change"),
                              "DateTimePicker2Change");
}

// The diary of the keyboard test: twenty weights and the span around them.
const QDate kSpanStart(2024, 5, 25);
constexpr int kSpanDays = 40;
Weights keyboardDiary() {
    Weights w;
    w.days[QDate(2024, 5, 1)] = 84.0; // before the span: only the trend has it
    for (int i = 0; i < 20; ++i)
        w.days[QDate(2024, 6, 1).addDays(i + i / 3)] = 82.0 - 0.15 * i + (i % 2 ? 0.3 : 0);
    return w;
}

} // namespace

class TestAccessibleCharts : public QObject {
    Q_OBJECT
private slots:
    // Run in a desktop session with an accessibility bus, the charts'
    // announcements are checked as the events themselves: the desktop's
    // accessibility has to come on.
    void initTestCase() {
        if (qEnvironmentVariableIsSet("WELMORA_EXPECT_ACCESSIBILITY_BUS")) {
            ShownProgram s;
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 30000);
        }
    }

    // The BMI chart: its BMI, weight and class, and the highest healthy weight
    // at the height, worked out here from the typed height and weight; a
    // change of the weight in its field changes the words and announces them.
    void bmiDescription_data() {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("weight");
        QTest::newRow("overweight") << "1,68"
                                    << "82";
        QTest::newRow("normal") << "1,80"
                                << "70";
        QTest::newRow("slightly under") << "1,60"
                                        << "45";
        QTest::newRow("grade III") << "1,75"
                                   << "125";
        QTest::newRow("strongly under") << "1,90"
                                        << "55";
    }
    void bmiDescription() {
        QFETCH(QString, height);
        QFETCH(QString, weight);
        ShownProgram s;
        showTab(s.w, 0);
        PaintBox* box = s.ui.PaintBox1;
        const QString before = description(box);
        DescriptionEvents events(s.w);
        typeInto(s.ui.GrossEd, height);
        events.clear();
        typeInto(s.ui.GewichtEd, weight);
        const double h = QLocale(QLocale::German).toDouble(height);
        const double w = QLocale(QLocale::German).toDouble(weight);
        const double bmi = w / (h * h);
        const QString expected = QStringLiteral("BMI %1 bei %2 Kg, %3; Normalgewicht bis %4 Kg")
                                     .arg(de(bmi), de(w), bmiClassName(bmi), de(25 * h * h));
        QCOMPARE(description(box), expected);
        // The field shows the same BMI.
        QCOMPARE(ProgramFixture::text(s.ui.BMIEd), de(bmi));
        QVERIFY(description(box) != before);
        const QString problem = announcementsProblem(events, box);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The projection: its days and its first and last weight, as the fields
    // of the days, the weight and the weight after the diet show them.
    void projectionDescription_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("intake");
        QTest::newRow("30 days, 1500 kcal") << "30"
                                            << "1500";
        QTest::newRow("120 days, 1800 kcal") << "120"
                                             << "1800";
        QTest::newRow("1 day") << "1"
                               << "1500";
        QTest::newRow("gaining") << "45"
                                 << "3500";
    }
    void projectionDescription() {
        QFETCH(QString, days);
        QFETCH(QString, intake);
        ShownProgram s;
        showTab(s.w, 1);
        PaintBox* box = s.ui.PaintBox2;
        const QString before = description(box);
        DescriptionEvents events(s.w);
        typeInto(s.ui.ZufuhrEd, intake);
        typeInto(s.ui.TageEd, days);
        const QString start = ProgramFixture::text(s.ui.Gewicht2Ed);
        const QString end = ProgramFixture::text(s.ui.GewichtZielEd);
        const QString expected =
            days == QLatin1String("1")
                ? QStringLiteral("Diät über 1 Tag: von %1 Kg auf %2 Kg").arg(start, end)
                : QStringLiteral("Diät über %1 Tage: von %2 Kg auf %3 Kg").arg(days, start, end);
        QCOMPARE(description(box), expected);
        QVERIFY(description(box) != before);
        const QString problem = announcementsProblem(events, box);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Eating less than the need loses weight, more gains.
        const double startKg = QLocale(QLocale::German).toDouble(start);
        const double endKg = QLocale(QLocale::German).toDouble(end);
        const double need =
            QLocale(QLocale::German).toDouble(ProgramFixture::text(s.ui.KalorienEd));
        QCOMPARE(endKg < startKg, intake.toDouble() < need);
    }

    // The diary chart: its span, the first and last weight in it with their
    // dates and the trend at the last one, worked out here from the diary;
    // calories when it shows calories, and a sentence for an empty span.
    void diaryDescription() {
        ShownProgram s;
        QTemporaryDir dir;
        Weights weights;
        weights.days = {{QDate(2024, 5, 1), 83.0},  {QDate(2024, 6, 1), 82.0},
                        {QDate(2024, 6, 3), 81.6},  {QDate(2024, 6, 10), 81.0},
                        {QDate(2024, 6, 20), 80.4}, {QDate(2024, 7, 15), 79.0}};
        openDiary(s.w, dir,
                  {{QDate(2024, 5, 1), 83.0, 0},
                   {QDate(2024, 6, 1), 82.0, 0},
                   {QDate(2024, 6, 3), 81.6, 2100},
                   {QDate(2024, 6, 10), 81.0, 1900},
                   {QDate(2024, 6, 20), 80.4, 0},
                   {QDate(2024, 7, 15), 79.0, 0}});
        showSpan(s.w, kSpanStart, kSpanDays);
        PaintBox* box = s.ui.PaintBox3;
        const QDate last = kSpanStart.addDays(kSpanDays);
        auto expectedFor = [&](const QDate& lastWeighed) {
            const std::vector<QDate> in = weights.within(kSpanStart, last);
            return QStringLiteral("Tagebuch vom %1 bis %2: erstes Gewicht %3 Kg am %4, letztes "
                                  "Gewicht %5 Kg am %6; Trend am %6: %7 Kg, %8 Kg pro Woche")
                .arg(date(kSpanStart), date(last), de(weights.days[in.front()]), date(in.front()),
                     de(weights.days[lastWeighed]), date(lastWeighed),
                     de(weights.trendAt(lastWeighed)), signedRate(weights.weeklyRate(lastWeighed)));
        };
        QCOMPARE(description(box), expectedFor(QDate(2024, 6, 20)));

        // A weight entered with the diary's command moves the last one.
        DescriptionEvents events(s.w);
        const QDate added(2024, 6, 25);
        s.ui.DateTimePicker1->setDate(added);
        typeInto(s.ui.GewEd, QStringLiteral("80"));
        QTest::mouseClick(s.ui.BitBtn3, Qt::LeftButton);
        weights.days[added] = 80.0;
        QCOMPARE(description(box), expectedFor(added));
        QCOMPARE(events.count(box), 1);

        // Calories: the first and last calories, no trend.
        QTest::mouseClick(s.ui.ShowKaloCheck, Qt::LeftButton, {},
                          QPoint(6, s.ui.ShowKaloCheck->height() / 2));
        QVERIFY(s.ui.ShowKaloCheck->isChecked());
        // The day entered with the command took the calories field's value too.
        QCOMPARE(description(box),
                 QStringLiteral("Tagebuch vom 25.05.2024 bis 04.07.2024: erster Eintrag 2100 kcal "
                                "am 03.06.2024, letzter Eintrag %1 kcal am 25.06.2024")
                     .arg(ProgramFixture::text(s.ui.KaloEd)));
        QCOMPARE(events.count(box), 2);
        const QString problem = announcementsProblem(events, box);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // A span without entries.
        showSpan(s.w, QDate(2023, 1, 1), 10);
        QCOMPARE(description(box), QStringLiteral("Tagebuch vom 01.01.2023 bis 11.01.2023: keine "
                                                  "Kalorien eingetragen"));
        QTest::mouseClick(s.ui.ShowKaloCheck, Qt::LeftButton, {},
                          QPoint(6, s.ui.ShowKaloCheck->height() / 2));
        QCOMPARE(description(box), QStringLiteral("Tagebuch vom 01.01.2023 bis 11.01.2023: kein "
                                                  "Gewicht eingetragen"));
        // One weight in the span: too few days for a weekly rate.
        showSpan(s.w, QDate(2024, 7, 10), 10);
        QCOMPARE(description(box),
                 QStringLiteral("Tagebuch vom 10.07.2024 bis 20.07.2024: ein Gewicht, 79,00 Kg am "
                                "15.07.2024; Trend am 15.07.2024: %1 Kg, %2 Kg pro Woche")
                     .arg(de(weights.trendAt(QDate(2024, 7, 15))),
                          signedRate(weights.weeklyRate(QDate(2024, 7, 15)))));
    }

    // With a chart focused, Left and Right move the read-out one step along
    // its axis, Page Up and Page Down ten, Home and End to its ends: the
    // picture is the one the pointer gives on that step, and the description
    // reads the read-out and is announced.
    void keysMoveTheReadout_data() {
        QTest::addColumn<int>("chart");
        QTest::newRow("BMI") << 1;
        QTest::newRow("projection") << 2;
        QTest::newRow("diary") << 3;
    }
    void keysMoveTheReadout() {
        QFETCH(int, chart);
        ShownProgram s;
        QTemporaryDir dir;
        const Weights weights = keyboardDiary();
        PaintBox* box = nullptr;
        int r = 0;
        // The read-out each step of the axis should give.
        std::function<QString(int step)> readoutOf;
        if (chart == 1) {
            showTab(s.w, 0);
            box = s.ui.PaintBox1;
            r = welmora::charts::kBmiFrame.r;
            const double h = 1.68;
            typeInto(s.ui.GrossEd, QStringLiteral("1,68"));
            // Whole kilograms from the axis's first one, which the Home key's
            // read-out names.
            box->setFocus();
            press(Qt::Key_Home);
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("Anzeige: (\\d+) Kg")).match(description(box));
            QVERIFY2(m.hasMatch(), qPrintable(description(box)));
            const int first = m.captured(1).toInt();
            readoutOf = [h, first](int step) {
                return QStringLiteral("%1 Kg - BMI: %2")
                    .arg(first + step)
                    .arg(de((first + step) / (h * h)));
            };
        } else if (chart == 2) {
            showTab(s.w, 1);
            box = s.ui.PaintBox2;
            r = welmora::charts::kProjectionFrame.r;
            typeInto(s.ui.TageEd, QStringLiteral("40"));
            // Day d with the weight at its end; the last day's is the weight
            // after the diet the field shows.
            const QString end = ProgramFixture::text(s.ui.GewichtZielEd);
            readoutOf = [end](int step) {
                const QString prefix = QStringLiteral("%1. Diättag ").arg(step);
                return step == 40 ? prefix + end + QStringLiteral(" Kg") : prefix;
            };
        } else {
            std::vector<std::tuple<QDate, double, double>> days;
            for (const auto& [d, w] : weights.days)
                days.emplace_back(d, w, 0.0);
            openDiary(s.w, dir, days);
            showSpan(s.w, kSpanStart, kSpanDays);
            box = s.ui.PaintBox3;
            r = welmora::charts::kDiaryFrame.r;
            QTest::mouseClick(child<QCheckBox>(&s.w, "TrendCheck"), Qt::LeftButton, {},
                              QPoint(6, 6));
            QVERIFY(child<QCheckBox>(&s.w, "TrendCheck")->isChecked());
            // The entered days of the span, each with its trend.
            const std::vector<QDate> in = weights.within(kSpanStart, kSpanStart.addDays(kSpanDays));
            readoutOf = [in, weights](int step) {
                const QDate d = in[std::size_t(step)];
                return QStringLiteral("%1 - %2 Kg, Trend: %3 Kg")
                    .arg(date(d), de(weights.days.at(d)), de(weights.trendAt(d)));
            };
        }
        const std::vector<QByteArray> steps = pointerSteps(box, r);
        const int n = int(steps.size());
        QVERIFY2(n >= 15, qPrintable(QString::number(n)));
        const QString summary = box->summary();
        QCOMPARE(description(box), summary);

        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), box);
        DescriptionEvents events(s.w);
        const struct {
            int key;
            int step;
        } presses[] = {{Qt::Key_End, n - 1},     {Qt::Key_Home, 0},      {Qt::Key_Right, 1},
                       {Qt::Key_Right, 2},       {Qt::Key_Left, 1},      {Qt::Key_PageDown, 11},
                       {Qt::Key_PageUp, 1},      {Qt::Key_Left, 0},      {Qt::Key_Left, 0},
                       {Qt::Key_End, n - 1},     {Qt::Key_Right, n - 1}, {Qt::Key_PageDown, n - 1},
                       {Qt::Key_PageUp, n - 11}, {Qt::Key_Home, 0}};
        int step = -1;
        for (const auto& p : presses) {
            const int announced = events.count(box);
            press(p.key);
            const QString where = QStringLiteral("key %1 to step %2: %3")
                                      .arg(QKeySequence(p.key).toString())
                                      .arg(p.step)
                                      .arg(description(box));
            QVERIFY2(fingerprint(box->image()) == steps[std::size_t(p.step)], qPrintable(where));
            const QString readout = readoutOf(p.step);
            const QString said = description(box);
            QVERIFY2(said.startsWith(summary + QStringLiteral("; Anzeige: ") + readout),
                     qPrintable(where + QStringLiteral(" / ") + readout));
            // Each new read-out is announced, once.
            QCOMPARE(events.count(box) - announced, p.step == step ? 0 : 1);
            step = p.step;
        }
        // The pointer takes the read-out back: the description is the
        // summary again.
        pointAt(box, box->width() / 2);
        QCOMPARE(description(box), summary);
        QCOMPARE(box->keyReadout(), QStringList());
        const QString problem = announcementsProblem(events, box);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The names and descriptions follow the language, and the new words are
    // announced.
    void wordsFollowTheLanguage() {
        ShownProgram s;
        typeInto(s.ui.GrossEd, QStringLiteral("1,68"));
        typeInto(s.ui.GewichtEd, QStringLiteral("82"));
        const QString german = description(s.ui.PaintBox1);
        DescriptionEvents events(s.w);
        child<QAction>(&s.w, "English1")->trigger();
        QTRY_COMPARE(nameOf(s.ui.PaintBox1), QStringLiteral("BMI chart"));
        QTRY_COMPARE(
            description(s.ui.PaintBox1),
            QStringLiteral("BMI 29.05 at 82.00 kg, overweight; normal weight up to 70.56 kg"));
        QCOMPARE(nameOf(s.ui.PaintBox2), QStringLiteral("Weight during the diet"));
        QCOMPARE(nameOf(s.ui.PaintBox3), QStringLiteral("Diary chart"));
        QCOMPARE(nameOf(s.ui.PageControl1), QStringLiteral("Tabs"));
        QCOMPARE(nameOf(s.ui.ListView1), QStringLiteral("Diet plan"));
        // A hidden tab's chart is described anew when its tab is shown.
        showTab(s.w, 1);
        QCOMPARE(description(s.ui.PaintBox2),
                 QStringLiteral("Diet over %1 days: from %2 kg to %3 kg")
                     .arg(ProgramFixture::text(s.ui.TageEd), ProgramFixture::text(s.ui.Gewicht2Ed),
                          ProgramFixture::text(s.ui.GewichtZielEd)));
        QVERIFY(ProgramFixture::text(s.ui.GewichtZielEd).contains(QLatin1Char('.')));
        showTab(s.w, 2);
        QVERIFY2(description(s.ui.PaintBox3).startsWith(QStringLiteral("Diary from ")) &&
                     description(s.ui.PaintBox3).endsWith(QStringLiteral(": no weight entered")),
                 qPrintable(description(s.ui.PaintBox3)));
        for (PaintBox* box : {s.ui.PaintBox1, s.ui.PaintBox2, s.ui.PaintBox3}) {
            const QString problem = announcementsProblem(events, box);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        child<QAction>(&s.w, "Deutsch1")->trigger();
        showTab(s.w, 0);
        QTRY_COMPARE(description(s.ui.PaintBox1), german);
        QCOMPARE(nameOf(s.ui.PaintBox1), QStringLiteral("BMI-Diagramm"));
    }

    // While the keys show a read-out, a change of the project reads it anew.
    void readoutFollowsTheProject() {
        ShownProgram s;
        showTab(s.w, 0);
        PaintBox* box = s.ui.PaintBox1;
        typeInto(s.ui.GrossEd, QStringLiteral("1,60"));
        box->setFocus();
        press(Qt::Key_Home);
        press(Qt::Key_Right);
        const QRegularExpression shown(QStringLiteral("Anzeige: (\\d+) Kg - BMI: ([0-9,]+)$"));
        QRegularExpressionMatch m = shown.match(description(box));
        QVERIFY2(m.hasMatch(), qPrintable(description(box)));
        QCOMPARE(m.captured(2), de(m.captured(1).toInt() / (1.6 * 1.6)));
        // A new height from the project changes the chart under the read-out.
        DescriptionEvents events(s.w);
        welmora::project::Values v = s.w.project().values();
        welmora::project::rules::height(v, 1.9);
        s.w.project().setValues(v);
        QCOMPARE(QApplication::focusWidget(), box);
        m = shown.match(description(box));
        QVERIFY2(m.hasMatch(), qPrintable(description(box)));
        QCOMPARE(m.captured(2), de(m.captured(1).toInt() / (1.9 * 1.9)));
        QVERIFY(description(box).startsWith(box->summary()));
        QVERIFY(box->summary().endsWith(
            QStringLiteral("Normalgewicht bis %1 Kg").arg(de(25 * 1.9 * 1.9))));
        const QString problem = announcementsProblem(events, box);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

WELMORA_TEST_MAIN(TestAccessibleCharts)
#include "tst_accessiblecharts.moc"
