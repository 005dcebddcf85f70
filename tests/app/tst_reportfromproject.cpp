// The printout is the project's and its results': a window whose diary and
// plan tabs were never built prints what a window built whole prints, and the
// printed lines and charts are the ones the tabs show. Read back from a PDF
// with poppler's pdftotext.
#include "app/Application.h"
#include "app/tabs/BmiTab.h"
#include "app/content/ChartInputs.h"
#include "app/tabs/DiaryTab.h"
#include "app/tabs/EnergyTab.h"
#include "app/Language.h"
#include "app/window/MainForm.h"
#include "charts/BmiChart.h"
#include "charts/ChartLayout.h"
#include "charts/DiaryChart.h"
#include "charts/ProjectionChart.h"
#include "charts/RecordingCanvas.h"
#include "project/Document.h"
#include "project/Rules.h"
#include "support/ModalHelper.h"
#include "support/PdfText.h"
#include "support/TestMain.h"
#include "text/Format.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using welmora::Language;
using welmora::Program;
using welmora::TMainForm;
namespace charts = welmora::charts;
namespace chartinputs = welmora::chartinputs;
namespace project = welmora::project;

Q_DECLARE_METATYPE(welmora::Language)

namespace {

using welmora::test::child;

bool built(const TMainForm& w, const char* tab) {
    return w.findChild<QWidget*>(QString::fromLatin1(tab)) != nullptr;
}

// A project whose printout has every line: a woman of the third activity
// level with sport, under the dynamic model, a diet with a date begun 20 days
// ago, and the diary of those days with the trend and the plan over it.
void fill(project::Project& p) {
    const QDate today = QDate::currentDate();
    p.writeDiary([&](welmora::diary::DiaryGrid& grid) {
        for (int i = 0; i <= 20; ++i)
            grid.enter(today.addDays(-i), 1500 + 10 * i, 84 - 0.15 * (20 - i));
    });
    project::Values v = p.values();
    v.person.height = 1.68;
    v.person.weight = 84;
    v.person.age = 47;
    v.person.male = false;
    v.person.activityLevel = 2;
    v.person.sport = true;
    v.diet.model = project::Diet::kDynamicModel;
    v.diet.begin = today.addDays(-20);
    v.diet.days = 90;
    v.diet.intake = 1500;
    v.view.spanStart = today.addDays(-29);
    v.view.shownDays = 30;
    v.view.trend = true;
    v.view.showPlan = true;
    project::rules::deriveAll(v);
    p.setValues(v);
}

// Runs of white space as one space: pdftotext lays a line's gaps out anew.
QString simple(const QString& text) {
    return text.simplified();
}

} // namespace

class TestReportFromProject : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QStringList print(TMainForm& w, const QString& name) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir_.filePath(name));
        w.printTo(pdf);
        return welmora::test::pdfPages(dir_.filePath(name));
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }
    void cleanup() { welmora::applyLanguage(Language::German); }

    // The window a start shows first, its diary and plan tabs not built, prints
    // the same pages as a window built whole, and stays as it is; the
    // printout's words are the ones the whole window's controls show, in the
    // language of the moment of printing.
    void unbuiltTabsPrintAsBuiltOnes_data() {
        QTest::addColumn<Language>("madeIn");
        QTest::addColumn<Language>("printedIn");
        QTest::newRow("German") << Language::German << Language::German;
        QTest::newRow("English") << Language::English << Language::English;
        QTest::newRow("made in German, printed in English")
            << Language::German << Language::English;
    }
    void unbuiltTabsPrintAsBuiltOnes() {
        QFETCH(Language, madeIn);
        QFETCH(Language, printedIn);
        welmora::applyLanguage(madeIn);
        Program lazy = welmora::createMainWindow({});
        Program whole = welmora::createProgram({});
        fill(lazy.mainForm->project());
        fill(whole.mainForm->project());
        QVERIFY(!built(*lazy.mainForm, "TabSheet3"));
        QVERIFY(!built(*lazy.mainForm, "TabSheet4"));
        welmora::applyLanguage(printedIn);
        QCoreApplication::processEvents();

        const QStringList fromLazy = print(*lazy.mainForm, QStringLiteral("lazy.pdf"));
        QVERIFY(fromLazy.size() >= 2);
        // Printing built nothing.
        QVERIFY(!built(*lazy.mainForm, "TabSheet3"));
        QVERIFY(!built(*lazy.mainForm, "TabSheet4"));
        QCOMPARE(print(*whole.mainForm, QStringLiteral("whole.pdf")), fromLazy);

        // What the whole window shows, once its tabs have taken the language.
        TMainForm& w = *whole.mainForm;
        const QString summary = simple(fromLazy[0]);
        const QString diaryPage = simple(fromLazy[1]);
        auto shown = [&](const QString& text, const QString& page) {
            return !simple(text).isEmpty() && page.contains(simple(text));
        };
        QTRY_VERIFY2(shown(child<QComboBox>(w, "ModellCombo")->currentText(), summary),
                     qPrintable(child<QComboBox>(w, "ModellCombo")->currentText()));
        for (const char* name : {"Tat3Check", "FrauCheck"})
            QVERIFY2(shown(child<QRadioButton>(w, name)->text(), summary), name);
        for (const char* name : {"GewSollEd", "ergebed", "HaltenLabel"})
            QTRY_VERIFY2(shown(child<QLabel>(w, name)->text(), summary), name);
        // The trend and where it stands against the plan, each a line.
        auto* trendLabel = child<QLabel>(w, "TrendLabel");
        auto trendPrinted = [&] {
            const QStringList lines = trendLabel->text().split(QLatin1Char('\n'));
            return lines.size() == 2 && shown(lines[0], diaryPage) && shown(lines[1], diaryPage);
        };
        QTRY_VERIFY2(trendPrinted(), qPrintable(trendLabel->text()));
        // The sex not chosen is not printed.
        QVERIFY(!summary.contains(simple(child<QRadioButton>(w, "MannCheck")->text())));
    }

    // The diary's values in the printout name the body fat where the diary
    // has some: a column of its own, empty on the days without; a diary
    // without it prints its three columns as before.
    void bodyFatIsPrinted() {
        Program whole = welmora::createProgram({});
        project::Project& p = whole.mainForm->project();
        fill(p);
        const QStringList without = print(*whole.mainForm, QStringLiteral("ohne.pdf"));
        QVERIFY(without.size() >= 2);
        QVERIFY(!without.join(QString()).contains(QStringLiteral("Körperfett")));
        const QDate today = QDate::currentDate();
        const int cell = welmora::diary::DiaryGrid::index(today.addDays(-3));
        p.changeDiary(p.diaryEntryChanges({{cell, p.diary().at(cell), 24.5}}));
        const QStringList with = print(*whole.mainForm, QStringLiteral("mit.pdf"));
        const QString all = with.join(QString());
        QVERIFY(all.contains(QStringLiteral("Körperfett")));
        // The day's line ends with its fat.
        const QString day = welmora::fmt::date(today.addDays(-3));
        bool found = false;
        for (const QString& line : all.split(QLatin1Char('\n')))
            if (line.contains(day)) {
                const QString rest = simple(line.mid(line.indexOf(day)));
                found = found || rest.startsWith(day + QLatin1Char(' ')) &&
                                     rest.section(QLatin1Char(' '), 3, 3) == QStringLiteral("24,50");
            }
        QVERIFY2(found, qPrintable(all));
    }

    // Each tab's chart and the printout's are drawn from the same input: the
    // tab's chart as a whole (what the export writes) is operation for
    // operation the chart drawn from the project and its results.
    void tabsDrawThePrintedCharts_data() {
        QTest::addColumn<QString>("tab");
        QTest::newRow("BMI") << QStringLiteral("TabSheet1");
        QTest::newRow("projection") << QStringLiteral("TabSheet2");
        QTest::newRow("diary") << QStringLiteral("TabSheet3");
    }
    void tabsDrawThePrintedCharts() {
        QFETCH(QString, tab);
        Program program = welmora::createProgram({});
        TMainForm& w = *program.mainForm;
        fill(w.project());
        const project::Project& p = w.project();
        const project::Results& r = w.results();
        const QSize size = charts::kPrintedChartSize;
        charts::RecordingCanvas fromTab;
        charts::RecordingCanvas fromProject;
        QObject* page = w.findChild<QObject*>(tab);
        QVERIFY(page);
        if (auto* bmi = qobject_cast<welmora::BmiTab*>(page)) {
            bmi->drawChart(fromTab, size.width(), size.height());
            const charts::ChartFrameStyle& s = charts::kBmiFrame;
            charts::drawBmiChart(fromProject, size.width(), size.height(), s.r, s.l1, s.l2, s.l3,
                                 false, chartinputs::bmi(p));
        } else if (auto* energy = qobject_cast<welmora::EnergyTab*>(page)) {
            energy->drawChart(fromTab, size.width(), size.height());
            const charts::ChartFrameStyle& s = charts::kProjectionFrame;
            charts::drawProjectionChart(fromProject, size.width(), size.height(), s.r, s.l1, s.l2,
                                        s.l3, false, chartinputs::projection(p, r));
        } else if (auto* diary = qobject_cast<welmora::DiaryTab*>(page)) {
            diary->drawChart(fromTab, size.width(), size.height());
            const charts::ChartFrameStyle& s = charts::kDiaryFrame;
            const charts::DiaryChartInput in = chartinputs::diary(p, r);
            // The project draws both of the diary chart's extra lines.
            QVERIFY(in.plan && in.showTrend);
            charts::drawDiaryChart(fromProject, size.width(), size.height(), s.r, s.l1, s.l2,
                                   s.l3, false, in);
        } else {
            QFAIL("not a tab with a chart");
        }
        QVERIFY(fromTab.lines().size() > 10);
        QCOMPARE(fromTab.ops().size(), fromProject.ops().size());
        QCOMPARE(fromTab.lines().size(), fromProject.lines().size());
        for (std::size_t i = 0; i < fromTab.lines().size(); ++i) {
            QCOMPARE(fromTab.lines()[i].from, fromProject.lines()[i].from);
            QCOMPARE(fromTab.lines()[i].to, fromProject.lines()[i].to);
        }
        QCOMPARE(fromTab.texts().size(), fromProject.texts().size());
        for (std::size_t i = 0; i < fromTab.texts().size(); ++i) {
            QCOMPARE(fromTab.texts()[i].text, fromProject.texts()[i].text);
            QCOMPARE(fromTab.texts()[i].pos, fromProject.texts()[i].pos);
        }
    }
};

WELMORA_TEST_MAIN(TestReportFromProject)
#include "tst_reportfromproject.moc"
