// "Fettmasse zeigen": the switch on the diary tab is a step of its own, kept
// with the project; the diary chart gets the measured fat mass and a dated
// dynamic plan's fat from it; and the statistics line says how far the
// span's latest measured fat mass is from the plan's fat of that morning.
// The plan's fat on the diet's first morning is the start fat, weight x
// measured percent / 100, so every figure here is worked out by hand.
#include "app/content/ChartInputs.h"
#include "app/content/ProjectWords.h"
#include "project/Results.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cmath>

using welmora::diary::DiaryGrid;
using welmora::project::Project;
using welmora::project::Results;
using welmora::project::Values;
using welmora::test::child;
using welmora::test::ProgramFixture;

namespace {

const QDate kBegin(2026, 4, 10);

struct Day {
    int offset; // from the diet's first day
    double weight;
    double fat;
};

// A diet from kBegin under the dynamic model, started from 30 % measured fat
// of the energy tab's 77 kg (23,10 kg of fat on the first morning), the
// chart's span from five days before it over 21 days.
void setUp(Project& p, bool dynamic, bool dated, const QList<Day>& days) {
    Values v = p.values();
    v.diet.model = dynamic ? welmora::project::Diet::kDynamicModel : 0;
    v.diet.begin = dated ? kBegin : QDate();
    v.diet.fatMeasured = true;
    v.diet.fatPercent = 30;
    v.view.spanStart = kBegin.addDays(-5);
    v.view.shownDays = 20;
    p.setValues(v);
    std::vector<welmora::project::DiaryEntry> entries;
    for (const Day& d : days)
        entries.push_back({DiaryGrid::index(kBegin.addDays(d.offset)), {0, d.weight}, d.fat});
    p.changeDiary(p.diaryEntryChanges(entries));
}

} // namespace

Q_DECLARE_METATYPE(QList<Day>)

class TestFatChart : public QObject {
    Q_OBJECT
private slots:
    void sentence_data() {
        QTest::addColumn<bool>("dynamic");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QList<Day>>("days");
        QTest::addColumn<QString>("sentence");
        // 80 x 28 % = 22,40 against 23,10.
        QTest::newRow("below") << true << true << QList<Day>{{0, 80, 28}}
                               << "Fett am 10.04.2026: 22,40 Kg, 0,70 Kg unter dem Plan-Fett "
                                  "von 23,10 Kg.";
        // 80 x 30 % = 24,00.
        QTest::newRow("above") << true << true << QList<Day>{{0, 80, 30}}
                               << "Fett am 10.04.2026: 24,00 Kg, 0,90 Kg über dem Plan-Fett "
                                  "von 23,10 Kg.";
        QTest::newRow("on it") << true << true << QList<Day>{{0, 77, 30}}
                               << "Fett am 10.04.2026: 23,10 Kg, genau das Plan-Fett von "
                                  "23,10 Kg.";
        // The latest day with a fat counts; a later weighing without one
        // does not.
        QTest::newRow("the latest fat") << true << true
                                        << QList<Day>{{-2, 80, 28}, {0, 77, 30}, {3, 76, 0}}
                                        << "Fett am 10.04.2026: 23,10 Kg, genau das Plan-Fett "
                                           "von 23,10 Kg.";
        // Before the diet's first morning there is no plan to compare with.
        QTest::newRow("before the plan") << true << true << QList<Day>{{-2, 80, 28}, {1, 76, 0}}
                                         << QString();
        QTest::newRow("simple model") << false << true << QList<Day>{{0, 80, 28}} << QString();
        QTest::newRow("undated") << true << false << QList<Day>{{0, 80, 28}} << QString();
        QTest::newRow("no fat") << true << true << QList<Day>{{0, 80, 0}} << QString();
    }
    void sentence() {
        QFETCH(bool, dynamic);
        QFETCH(bool, dated);
        QFETCH(QList<Day>, days);
        QFETCH(QString, sentence);
        Project p;
        setUp(p, dynamic, dated, days);
        const Results r(p);
        QCOMPARE(welmora::projectwords::fatAgainstPlan(r), sentence);
        // The printout's lines end with it, when there is one.
        const QStringList lines = welmora::projectwords::trendLines(r);
        if (!sentence.isEmpty()) {
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.back(), sentence);
        } else {
            QVERIFY(lines.size() <= 2);
        }
    }

    // What the chart gets: the day's fat mass at its offset, the plan's fat
    // from the first morning on, nothing while the switch is off or the
    // calories are shown.
    void chartInput() {
        Project p;
        setUp(p, true, true, {{0, 80, 28}, {2, 79, 0}});
        const Results r(p);
        QVERIFY(!welmora::chartinputs::diary(p, r).fat);
        QVERIFY(!welmora::chartinputs::diary(p, r).planFat);
        Values v = p.values();
        v.view.showFat = true;
        p.setValues(v);
        welmora::charts::DiaryChartInput in = welmora::chartinputs::diary(p, r);
        QVERIFY(in.fat && in.planFat);
        QCOMPARE(in.fat->size(), std::size_t(21));
        QVERIFY(std::abs((*in.fat)[5] - 22.4) < 1e-12);
        for (std::size_t d : {0u, 4u, 6u, 7u, 20u})
            QVERIFY(std::isnan((*in.fat)[d]));
        for (std::size_t d = 0; d < 5; ++d)
            QVERIFY(std::isnan((*in.planFat)[d]));
        QVERIFY(std::abs((*in.planFat)[5] - 23.1) < 1e-12);
        // The simple model has no fat: the measured stays, the plan's goes.
        v.diet.model = 0;
        p.setValues(v);
        in = welmora::chartinputs::diary(p, r);
        QVERIFY(in.fat && !in.planFat);
        v.view.showCalories = true;
        p.setValues(v);
        in = welmora::chartinputs::diary(p, r);
        QVERIFY(!in.fat && !in.planFat);
    }

    // The box: a step named after it, undone and done again; kept with the
    // project in the block after the trailer, and a file without it opens
    // with it off.
    void switchIsAStepAndKept() {
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("fett.wlm"));
        const QString plain = dir.filePath(QStringLiteral("ohne.wlm"));
        {
            ProgramFixture fx;
            auto* box = child<QCheckBox>(&fx.w, "FettZeigenCheck");
            QCOMPARE(box->text(), QStringLiteral("Fettmasse zeigen"));
            QVERIFY(!box->isChecked());
            QVERIFY(fx.w.savefile(plain));
            box->click();
            QVERIFY(fx.w.project().view().showFat);
            QCOMPARE(fx.w.history().undoText(), QStringLiteral("Fettmasse zeigen ändern"));
            fx.w.history().undo();
            QVERIFY(!fx.w.project().view().showFat);
            QVERIFY(!box->isChecked());
            fx.w.history().redo();
            QVERIFY(box->isChecked());
            QVERIFY(fx.w.savefile(saved));
        }
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.mid(welmora::files::kFileSize).contains(QByteArray("FMAS\1\0\0\0\1", 9)));
        QFile other(plain);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QVERIFY(!other.readAll().contains("FMAS"));

        ProgramFixture fx;
        fx.w.openfile(saved, true);
        QVERIFY(fx.w.project().view().showFat);
        QVERIFY(child<QCheckBox>(&fx.w, "FettZeigenCheck")->isChecked());
        fx.w.openfile(plain, true);
        QVERIFY(!fx.w.project().view().showFat);
        QVERIFY(!child<QCheckBox>(&fx.w, "FettZeigenCheck")->isChecked());
    }

    // The statistics line on the tab ends with the sentence.
    void trendLabelSaysIt() {
        welmora::test::ShownProgram fx;
        setUp(fx.w.project(), true, true, {{0, 80, 28}});
        fx.ui.PageControl1->setCurrentIndex(2);
        QCoreApplication::processEvents();
        const QString text = child<QLabel>(&fx.w, "TrendLabel")->text();
        QVERIFY2(text.endsWith(QStringLiteral(
                     "Fett am 10.04.2026: 22,40 Kg, 0,70 Kg unter dem Plan-Fett von 23,10 Kg.")),
                 qPrintable(text));
    }
};

WELMORA_TEST_MAIN(TestFatChart)
#include "tst_fatchart.moc"
