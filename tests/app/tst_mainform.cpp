// The main window's start-up, the BMI and energy tabs and the tab
// synchronisation, driven through the real controls.
#include "widgets/DatePicker.h"
#include "app/tabs/DietPlanModel.h"
#include "dialogs/ZielForm.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/MenuText.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

using welmora::NumericField;
using welmora::TMainForm;
using welmora::test::ProgramFixture;

// Drives a complete main window through its own controls and compares what the fields then show,
// as German-formatted text. Qt Test runs the private slots one by one, and each test builds its
// own ProgramFixture, so a changed field or flag does not carry over into the next test. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row. The
// recurring theme is timing: an edit changes some fields at once, while others follow only when
// PageControl1 changes its tab. Expected numbers mostly build on the start values 1.83 m, 77 kg,
// 33 years, male, activity level 1.
class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    // These values are the baseline for the other tests, which often state only what differs from
    // them. Changing a default here means recalculating expected numbers further down.
    void startValues() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvisk Welmora 1.0"));
        QCOMPARE(fx.text(ui.GrossEd), QStringLiteral("1,83"));
        QCOMPARE(fx.text(ui.GewichtEd), QStringLiteral("77,00"));
        // 77 / 1.83^2 = 77 / 3.3489 = 22.993.
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("22,99"));
        // The limits are BMI 18.5 and 25 turned back into weights: 18.5 * 3.3489 = 61.95 and 25 *
        // 3.3489 = 83.72.
        QCOMPARE(ui.GewSollEd->text(),
                 QStringLiteral("Ihr Gewicht sollte zwischen 61,95 Kg und 83,72 Kg liegen."));
        QCOMPARE(ui.ergebed->text(), QStringLiteral("Sie haben Normalgewicht (BMI 18,5-25)"));
        // Age 33 falls in the group from 31 on: (0.048 * 77 + 3.653) * 239 = 1756.41.
        QCOMPARE(fx.text(ui.GrundEd), QStringLiteral("1756"));
        // The need is taken from the rounded basal rate on display: 1756 * 1.2 = 2107.2 gives
        // 2107, whereas the unrounded 1756.41 * 1.2 = 2107.69 would give 2108. Low and high agree
        // because level 1 has a single factor.
        QCOMPARE(fx.text(ui.KalorienEd), QStringLiteral("2107"));
        QCOMPARE(fx.text(ui.Kalorien2Ed), QStringLiteral("2107"));
        QCOMPARE(fx.text(ui.AlterEd), QStringLiteral("33"));
        QCOMPARE(fx.text(ui.ZufuhrEd), QStringLiteral("1000"));
        QCOMPARE(fx.text(ui.KaloDefPro), QStringLiteral("20"));
        QCOMPARE(fx.text(ui.TageEd), QStringLiteral("30"));
        QCOMPARE(fx.text(ui.AnzTag2Ed), QStringLiteral("30"));
        QCOMPARE(fx.text(ui.GewEd), QStringLiteral("77,00"));
        QCOMPARE(fx.text(ui.KaloEd), QStringLiteral("1000"));
        QVERIFY(ui.MannCheck->isChecked());
        QVERIFY(ui.Tat1Check->isChecked());
        QVERIFY(ui.FixedKaloCheck->isChecked());
        QVERIFY(!ui.SportCheck->isChecked());
        QVERIFY(!ui.ShowKaloCheck->isChecked());
        QCOMPARE(ui.DateTimePicker1->date(), QDate::currentDate());
        QCOMPARE(ui.DateTimePicker2->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(ui.PageControl1->currentIndex(), 0);
        QVERIFY(!ui.Timer1->isActive());
        QCOMPARE(ui.Timer1->interval(), 3000);
        QVERIFY(!ui.donotch());
        QVERIFY(w.property("progpath").toString().endsWith(QLatin1Char('/')));
        // The start-up's need range drew the projection, which filled the plan.
        QCOMPARE(w.dietPlanRows().size(), size_t(31));
    }

    // Lookup is by object name and type, so renaming a control or giving it another class breaks
    // this test. The name is passed as the failure message, which tells which entry of a list was
    // not found.
    void controlsCarryTheirNames() {
        ProgramFixture fx;
        const char* names[] = {"GrossEd",  "GewichtEd",  "BMIEd",      "Gewicht2Ed",
                               "AlterEd",  "GrundEd",    "KalorienEd", "Kalorien2Ed",
                               "ZufuhrEd", "KaloDefPro", "TageEd",     "GewichtZielEd",
                               "GewEd",    "KaloEd",     "AnzTag2Ed"};
        for (const char* n : names)
            QVERIFY2(fx.w.findChild<NumericField*>(QString::fromLatin1(n)), n);
        const char* others[] = {
            "PageControl1", "MannCheck",       "FrauCheck",       "Tat1Check",     "Tat5Check",
            "SportCheck",   "FixedKaloCheck",  "KaloDefCheck",    "ShowKaloCheck", "BitBtn1",
            "BitBtn2",      "BitBtn3",         "BitBtn4",         "BitBtn5",       "BitBtn6",
            "BitBtn7",      "ZielBtn",         "ListView1",       "PaintBox1",     "PaintBox2",
            "PaintBox3",    "DateTimePicker1", "DateTimePicker2", "Timer1",        "GewSollEd",
            "ergebed",      "OpenDialog1",     "SaveDialog1",     "SaveDialog2"};
        // These controls are of many classes, so they are looked up as plain QObject and only the
        // name counts.
        for (const char* n : others)
            QVERIFY2(fx.w.findChild<QObject*>(QString::fromLatin1(n)), n);
        const char* menu[] = {"ffnen1",   "Speichernunter1",    "N3",       "ExportalsCSVDatei1",
                              "N1",       "Druckereinrichten1", "Drucken1", "N2",
                              "Beenden1", "berdasProgramm1"};
        for (const char* n : menu)
            QVERIFY2(fx.w.findChild<QAction*>(QString::fromLatin1(n)), n);
        QCOMPARE(welmora::menus::withoutMarks(fx.ui.Datei1->title()), QStringLiteral("Datei"));
        // The whole File menu is compared as one list, with "-" standing for a separator. Adding,
        // moving or removing an entry therefore needs a change here, even if the entry works.
        QList<QString> captions;
        for (QAction* a : fx.ui.Datei1->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : welmora::menus::withoutMarks(a->text()));
        QCOMPARE(captions,
                 (QList<QString>{"Neu", "Öffnen...", "Zuletzt geöffnet", "Speichern",
                                 "Speichern unter...", "-", "Export als CSV Datei...",
                                 "Werte importieren...", "-", "Drucker einrichten...", "Drucken",
                                 "Als PDF speichern...", "-", "Beenden"}));
        QCOMPARE(fx.ui.PageControl1->tabText(0),
                 QStringLiteral("BMI - Ermitteln Sie Ihr Zielgewicht"));
        QCOMPARE(fx.ui.PageControl1->tabText(1),
                 QStringLiteral("Kalorien - Wie viel benötigen Sie?"));
        QCOMPARE(fx.ui.PageControl1->tabText(2), QStringLiteral("Ihre Gewichtskurve"));
        QCOMPARE(fx.ui.PageControl1->tabText(3), QStringLiteral("Diätplan"));
        // Fields for input and fields for results have different background colours; one of each
        // kind is checked.
        QCOMPARE(fx.ui.GrossEd->palette().color(QPalette::Base), QColor(192, 220, 192));
        QCOMPARE(fx.ui.BMIEd->palette().color(QPalette::Base), QColor(240, 202, 166));
    }

    void dialogsAreCreatedInOrder() {
        ProgramFixture fx;
        QVERIFY(fx.program.zielForm && fx.program.werteListenForm && fx.program.aboutBox &&
                fx.program.wasBerechnenForm);
        // findChild searches below the main window, so this also shows that the dialog is parented
        // to it.
        QCOMPARE(fx.w.findChild<welmora::TZielForm*>(), fx.program.zielForm);
        // Qt returns children in the order of the parent's child list, which follows creation
        // here. Searching direct children only keeps dialogs nested deeper out of the list.
        const QList<QDialog*> dialogs = fx.w.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
        QStringList order;
        // Only names starting with T are kept, so another dialog parented to the window does not
        // disturb the comparison.
        for (QDialog* d : dialogs)
            if (d->objectName().startsWith(QLatin1Char('T')))
                order << d->objectName();
        QCOMPARE(order,
                 (QStringList{"TZielForm", "TWerteListenForm", "TAboutBox", "TWasBerechnenForm"}));
    }

    // The weight is copied to the energy tab's field at once, but the basal rate calculated from
    // it waits for the tab change.
    void weightOnBmiTabReachesEnergyTabAtTabChange() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.GewichtEd->setValue(80);
        QCOMPARE(fx.text(ui.Gewicht2Ed), QStringLiteral("80,00"));
        // 80 / 3.3489 = 23.888.
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("23,89"));
        QCOMPARE(fx.text(ui.GrundEd), QStringLiteral("1756")); // not yet
        ui.PageControl1->setCurrentIndex(1);
        // (0.048 * 80 + 3.653) * 239 = 1790.8...
        QCOMPARE(fx.text(ui.GrundEd), QStringLiteral("1791"));
        // 1791 * 1.2 = 2149.2.
        QCOMPARE(fx.text(ui.KalorienEd), QStringLiteral("2149"));
    }

    // The opposite direction: an edit on the energy tab recalculates the basal rate at once and
    // copies the weight, while BMI and its sentence wait until the BMI tab is opened.
    void weightOnEnergyTabReachesBmiAtTabChange() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.PageControl1->setCurrentIndex(1);
        ui.Gewicht2Ed->setValue(100);
        QCOMPARE(fx.text(ui.GewichtEd), QStringLiteral("100,00"));
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("22,99"));  // BMI follows at the tab change
        QCOMPARE(fx.text(ui.GrundEd), QStringLiteral("2020")); // (4.8 + 3.653) * 239
        ui.PageControl1->setCurrentIndex(0);
        // 100 / 3.3489 = 29.861, just inside the class that ends at 30.
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("29,86"));
        QCOMPARE(ui.ergebed->text(), QStringLiteral("Sie haben Übergewicht (BMI 25-30)"));
    }

    // A weight derived from a typed BMI stays on the BMI tab until the tab change, unlike a typed
    // weight, which is copied immediately.
    void bmiEntrySetsWeightButNotEnergyWeight() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.BMIEd->setValue(30);
        // 30 * 1.83^2 = 100.467
        QCOMPARE(fx.text(ui.GewichtEd), QStringLiteral("100,47"));
        QCOMPARE(fx.text(ui.Gewicht2Ed), QStringLiteral("77,00"));
        QCOMPARE(ui.ergebed->text(), QStringLiteral("Sie haben Übergewicht (BMI 25-30)"));
        ui.PageControl1->setCurrentIndex(1);
        QCOMPARE(fx.text(ui.Gewicht2Ed), QStringLiteral("100,47"));
        QCOMPARE(fx.text(ui.GewichtEd), QStringLiteral("100,47"));
        // Recomputed from the stored two-decimal weight.
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("30,00"));
    }

    // 500 * 3.3489 = 1674.45 lies above the weight field's limit, so the weight stops at 1000. The
    // BMI must not be calculated back from that limited weight, which would turn the entry 500
    // into about 298.6.
    void bmiEntryBeyondWeightRangeKeepsBmi() {
        ProgramFixture fx;
        fx.ui.BMIEd->setValue(500);
        QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("1000,00"));
        QCOMPARE(fx.text(fx.ui.BMIEd), QStringLiteral("500,00"));
        QCOMPARE(fx.ui.ergebed->text(),
                 QStringLiteral("Sie haben starkes Übergewicht Grad III (BMI >=40)"));
    }

    void heightChangeUpdatesRangeAndBmi() {
        ProgramFixture fx;
        fx.ui.GrossEd->setValue(1.70);
        // 77 / 1.70^2 = 77 / 2.89 = 26.644. The weight is kept and the BMI follows.
        QCOMPARE(fx.text(fx.ui.BMIEd), QStringLiteral("26,64"));
        // The lower limit, 18.5 * 2.89 = 53.465, lies exactly between two displayed values, so
        // reordering the multiplication or changing the formatting may turn 53,46 into 53,47. The
        // upper one is 25 * 2.89 = 72.25.
        QCOMPARE(fx.ui.GewSollEd->text(),
                 QStringLiteral("Ihr Gewicht sollte zwischen 53,46 Kg und 72,25 Kg liegen."));
        QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("77,00"));
    }

    // With height 0 the BMI would be a division by zero, so the handlers leave the earlier results
    // standing.
    void heightReadingZeroLeavesResultsAndClearsFlag() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        const QString range = ui.GewSollEd->text();
        ProgramFixture::type(ui.GrossEd, QStringLiteral("0"));
        QCOMPARE(ui.GrossEd->value(), 0.0);
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("22,99"));
        QCOMPARE(ui.GewSollEd->text(), range);
        // The flag must be released on this path too: while it is set the change handlers do
        // nothing, and later edits would go unanswered.
        QVERIFY(!ui.donotch());
        // The same for the weight handler while the height reads 0.
        ui.GewichtEd->setValue(90);
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("22,99"));
        // Only the BMI calculation is left out; the weight still reaches the energy tab.
        QCOMPARE(fx.text(ui.Gewicht2Ed), QStringLiteral("90,00"));
        QVERIFY(!ui.donotch());
    }

    // The flag suppresses the handlers' work, not the edit itself: the field takes its new value,
    // but no other field follows and typing a target weight does not start Timer1.
    void handlersDoNothingWhileFlagIsSet() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.setDonotch(true);
        ui.GewichtEd->setValue(90);
        QCOMPARE(fx.text(ui.Gewicht2Ed), QStringLiteral("77,00"));
        QCOMPARE(fx.text(ui.BMIEd), QStringLiteral("22,99"));
        ProgramFixture::type(ui.GewichtZielEd, QStringLiteral("70"));
        QVERIFY(!ui.Timer1->isActive());
        ui.setDonotch(false);
    }

    // Each limit belongs to the class below it, so the rows come in pairs around a limit: 25.0 is
    // still normal weight, 25.01 is not.
    void categoryBoundaries_data() {
        QTest::addColumn<double>("bmi");
        QTest::addColumn<QString>("sentence");
        // Qt Test requires the type of each value to match its column, so a BMI has to be written
        // 16.0, not 16. The sentences may be plain literals because Qt Test converts them for a
        // QString column.
        QTest::newRow("16") << 16.0 << "Sie haben starkes Untergewicht (BMI <=16)";
        QTest::newRow("16.01") << 16.01 << "Sie haben mäßiges Untergewicht (BMI 16-17)";
        QTest::newRow("17") << 17.0 << "Sie haben mäßiges Untergewicht (BMI 16-17)";
        QTest::newRow("17.01") << 17.01 << "Sie haben leichtes Untergewicht (BMI 17-18,5)";
        QTest::newRow("18.5") << 18.5 << "Sie haben leichtes Untergewicht (BMI 17-18,5)";
        QTest::newRow("18.51") << 18.51 << "Sie haben Normalgewicht (BMI 18,5-25)";
        QTest::newRow("25") << 25.0 << "Sie haben Normalgewicht (BMI 18,5-25)";
        // The value lies below the limit but rounds up to it in the display; both readings give
        // the same class.
        QTest::newRow("24.996 shows 25,00") << 24.996 << "Sie haben Normalgewicht (BMI 18,5-25)";
        QTest::newRow("25.01") << 25.01 << "Sie haben Übergewicht (BMI 25-30)";
        QTest::newRow("30") << 30.0 << "Sie haben Übergewicht (BMI 25-30)";
        QTest::newRow("30.01") << 30.01 << "Sie haben starkes Übergewicht Grad I (BMI 30-35)";
        QTest::newRow("35") << 35.0 << "Sie haben starkes Übergewicht Grad I (BMI 30-35)";
        QTest::newRow("35.01") << 35.01 << "Sie haben starkes Übergewicht Grad II (BMI 35-40)";
        QTest::newRow("40") << 40.0 << "Sie haben starkes Übergewicht Grad II (BMI 35-40)";
        QTest::newRow("40.01") << 40.01 << "Sie haben starkes Übergewicht Grad III (BMI >=40)";
        QTest::newRow("0") << 0.0 << "Sie haben starkes Untergewicht (BMI <=16)";
    }
    void categoryBoundaries() {
        QFETCH(double, bmi);
        QFETCH(QString, sentence);
        ProgramFixture fx;
        fx.ui.BMIEd->setValue(bmi);
        QCOMPARE(fx.ui.ergebed->text(), sentence);
    }

    // The rows sit on both sides of the age limits: one group up to 18, one from 19 to 30, one
    // from 31 on, with separate coefficients for men and women.
    void basalRate_data() {
        QTest::addColumn<bool>("female");
        QTest::addColumn<int>("age");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("basal");
        // (a * W + b) * 239, rounded
        QTest::newRow("woman 25 y 60 kg") << true << 25 << 60.0 << "1376";
        QTest::newRow("man 18 first group") << false << 18 << 77.0 << "2020";  // 0.074/2.754
        QTest::newRow("man 19 second group") << false << 19 << 77.0 << "1852"; // 0.063/2.896
        QTest::newRow("man 30 second group") << false << 30 << 77.0 << "1852";
        QTest::newRow("man 31 third group") << false << 31 << 77.0 << "1756"; // 0.048/3.653
        QTest::newRow("man 75 third group") << false << 75 << 77.0 << "1756";
        QTest::newRow("woman 18") << true << 18 << 77.0 << "1723"; // 0.056/2.898
        QTest::newRow("woman 19") << true << 19 << 77.0 << "1628"; // 0.062/2.036
        QTest::newRow("woman 31") << true << 31 << 77.0 << "1471"; // 0.034/3.538
        // (0.074 * 1000 + 2.754) * 239 = 18344.2, which the field limits to 10000.
        QTest::newRow("man 15 y 1000 kg clamps") << false << 15 << 1000.0 << "10000";
    }
    void basalRate() {
        QFETCH(bool, female);
        QFETCH(int, age);
        QFETCH(double, weight);
        QFETCH(QString, basal);
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        // The tab is changed first, so its synchronisation is over before the entries are made and
        // cannot touch them.
        ui.PageControl1->setCurrentIndex(1);
        (female ? ui.FrauCheck : ui.MannCheck)->setChecked(true);
        ui.AlterEd->setValue(age);
        ui.Gewicht2Ed->setValue(weight);
        QCOMPARE(fx.text(ui.GrundEd), basal);
    }

    // The functions behind the projection calculate with full precision and without the fields'
    // limits, so their results differ from the displayed need.
    void dailyNeedIsNotClampedOrRounded() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        const double basal77 = (0.048 * 77 + 3.653) * 239;
        QCOMPARE(ui.GetGrund(77), basal77);
        QCOMPARE(ui.GetKal(77), basal77 * 1.2);
        // 1756.41 * 1.2 = 2107.69, where the field shows 2107.
        QVERIFY(ui.GetKal(77) > 2107);
        ui.AlterEd->setValue(15);
        // Age 15 selects the first group: 18344.2 * 1.2 is about 22013, beyond the limit of the
        // basal rate field.
        QVERIFY(ui.GetKal(1000) > 10000);
        double a = 0, b = 0, c = 0, f = 0;
        ui.GetGrundfs(a, b, c);
        ui.GetKalf(f);
        QCOMPARE(a, 0.074);
        QCOMPARE(b, 2.754);
        QCOMPARE(c, 239.0);
        QCOMPARE(f, 1.2);
        // The coefficients handed out separately must reproduce GetKal when combined this way:
        // weight times a, plus b, times c, times f.
        QCOMPARE(((1000 * a + b) * c) * f, ui.GetKal(1000));
    }

    // The level column is an index from 0, one less than the number in the row's name. The single
    // factor is the middle of the range, for example (1.4 + 1.5) / 2 = 1.45 for level 2.
    void needRangeFollowsLevelAndSport_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("sport");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("single");
        QTest::newRow("level 1") << 0 << false << 1.2 << 1.2 << 1.2;
        QTest::newRow("level 2") << 1 << false << 1.4 << 1.5 << 1.45;
        QTest::newRow("level 3") << 2 << false << 1.6 << 1.7 << 1.65;
        // Sport moves the range of level 3 from 1.6-1.7 to 1.9-2.0.
        QTest::newRow("level 3 with sport") << 2 << true << 1.9 << 2.0 << 1.95;
        QTest::newRow("level 4") << 3 << false << 1.8 << 1.9 << 1.85;
        QTest::newRow("level 5 with sport") << 4 << true << 2.3 << 2.7 << 2.5;
    }
    void needRangeFollowsLevelAndSport() {
        QFETCH(int, level);
        QFETCH(bool, sport);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, single);
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        QRadioButton* levels[] = {ui.Tat1Check, ui.Tat2Check, ui.Tat3Check, ui.Tat4Check, ui.Tat5Check};
        levels[level]->setChecked(true);
        ui.SportCheck->setChecked(sport);
        QCOMPARE(fx.text(ui.GrundEd), QStringLiteral("1756")); // level and sport leave it
        // The need is again built on the displayed 1756 and rounded to whole numbers: level 2
        // gives 1756 * 1.4 = 2458.4, shown as 2458.
        QCOMPARE(ui.KalorienEd->value(), std::nearbyint(1756 * low));
        QCOMPARE(ui.Kalorien2Ed->value(), std::nearbyint(1756 * high));
        double f = 0;
        ui.GetKalf(f);
        // The factor may come out of an addition, so it is compared with a tolerance and not bit
        // by bit.
        QVERIFY(qFuzzyCompare(f, single));
    }

    // A basal rate typed by hand changes the displayed range, 2000 * 1.2 = 2400, but GetKal keeps
    // calculating from weight, age and sex.
    void typedBasalRateDrivesNeedRangeOnly() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        const double need = ui.GetKal(77);
        ProgramFixture::type(ui.GrundEd, QStringLiteral("2000"));
        QCOMPARE(fx.text(ui.KalorienEd), QStringLiteral("2400"));
        QCOMPARE(fx.text(ui.Kalorien2Ed), QStringLiteral("2400"));
        QCOMPARE(ui.GetKal(77), need);
    }

    // A weight change that keeps the shown basal rate leaves the need range
    // alone; the projection still starts from the new weight, so that the
    // plan never shows another start weight than the field.
    void smallWeightChangeThatKeepsBasalRateKeepsNeedRange() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.PageControl1->setCurrentIndex(1);
        // A copy, not a reference, so it keeps the values from before the edits for the
        // comparisons below.
        const welmora::project::Derived start = w.project().derived();
        const QString low = fx.text(ui.KalorienEd);
        ui.Gewicht2Ed->setValue(76.99); // basal 1756.3 -> still shows 1756
        QCOMPARE(fx.text(ui.GrundEd), QStringLiteral("1756"));
        QCOMPARE(w.project().derived().needLow, start.needLow);
        QCOMPARE(w.project().derived().needHigh, start.needHigh);
        QCOMPARE(fx.text(ui.KalorienEd), low);
        // Day 0 of the plan: 76.99 + (1000 - need(76.99)) / 7000.
        const double first = 76.99 + (1000 - ui.GetKal(76.99)) / 7000;
        // The need at 76.99 kg is about 2107.56, so day 0 ends at 76.99 - 1107.56 / 7000, about
        // 76.83. A plan still starting from 77 would miss this.
        QCOMPARE(w.dietPlanRows().front().weight, first);
        ui.Gewicht2Ed->setValue(79); // basal changes -> need range
        // The displayed basal rate goes from 1756 to 1779, so the lower need becomes 1779 * 1.2 =
        // 2134.8.
        QVERIFY(w.project().derived().needLow != start.needLow);
        QVERIFY(fx.text(ui.KalorienEd) != low);
        QCOMPARE(fx.text(ui.GrundEd), QStringLiteral("1779")); // (0.048 * 79 + 3.653) * 239
    }

    void sexChangeRecomputesBasalRate() {
        ProgramFixture fx;
        fx.ui.FrauCheck->setChecked(true);
        QVERIFY(!fx.ui.MannCheck->isChecked());
        // Age 33 and 77 kg with the women's coefficients: (0.034 * 77 + 3.538) * 239 = 1471.28.
        QCOMPARE(fx.text(fx.ui.GrundEd), QStringLiteral("1471"));
        QVERIFY(fx.ui.Tat1Check->isChecked()); // radio groups are independent
        QVERIFY(fx.ui.FixedKaloCheck->isChecked());
    }
};

// The .moc include has to stay below the class: a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from there, and linking fails without it.
WELMORA_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
