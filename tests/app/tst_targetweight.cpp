// The target-weight solver through the window: both dialogs, the writes into
// the diet inputs, the messages and the timer route.
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/ZielForm.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using welmora::NumericField;
using welmora::TMainForm;
using welmora::TWasBerechnenForm;
using welmora::TZielForm;
using welmora::test::child;
using welmora::test::expectMessage;
using welmora::test::MessageSeen;
using welmora::test::onNextModal;
using welmora::test::ProgramFixture;

namespace {

// Compared whole with the message text, so each space and umlaut counts. Adjacent literals are
// joined without a separator, which is why the first piece ends in a space.
const QString kPeriodFailure = QStringLiteral(
    "In dem eingestellten Zeitraum können Sie Ihr Zielgewicht nicht erreichen. Vergrößern Sie den "
    "Zeitraum.");
const QString kDurationFailure = QStringLiteral(
    "Mit den eingestellten Kalorien können Sie Ihr Zielgewicht nicht erreichen. Verringern Sie "
    "die Kalorienzufuhr.");

// Runs the button route: the dialog gets the target and the search, OK.
std::shared_ptr<MessageSeen> runButtonRoute(ProgramFixture& fx, double target, int search) {
    // The dialog is modal and has come and gone by the time ZielBtnClick returns, so its handler
    // has to be installed before the click.
    onNextModal<TZielForm>([target, search](TZielForm* f) {
        child<NumericField>(f, "ZielGewichtEd")->setValue(target);
        // The search argument indexes this array and must be 0, 1 or 2: 0 finds the intake that
        // holds the target, 1 the intake that reaches it within the set period, 2 the number of
        // days at the set calories.
        QRadioButton* radios[] = {child<QRadioButton>(f, "RadioButton1"), child<QRadioButton>(f, "RadioButton2"), child<QRadioButton>(f, "RadioButton3")};
        radios[search]->setChecked(true);
        child<QPushButton>(f, "BitBtn1")->click();
    });
    // The record is filled in when the message appears. It is shared, so the caller can still read
    // it after this function has returned.
    auto seen = expectMessage();
    fx.ui.ZielBtnClick();
    return seen;
}

} // namespace

// Each test builds its own ProgramFixture and so starts from the same project: 1000 kcal, 30 days
// and FixedKaloCheck ticked. The expected numbers below depend on those starting values.
class TestTargetWeight : public QObject {
    Q_OBJECT
private slots:
    // The keep search writes both diet inputs: the intake that holds 70 kg and a period of 3000
    // days, long enough for the projection to level out there.
    void keepSearch() {
        ProgramFixture fx;
        auto seen = runButtonRoute(fx, 70, 0);
        QCOMPARE(fx.text(fx.ui.ZufuhrEd), QStringLiteral("2011"));
        QCOMPARE(fx.text(fx.ui.TageEd), QStringLiteral("3000"));
        QVERIFY(seen->shown);
        QCOMPARE(seen->icon, QMessageBox::Information);
        QCOMPARE(seen->title, QStringLiteral("Benötigte Kalorien"));
        QCOMPARE(seen->text, QStringLiteral("Sie müssen 2011 Kalorien dauerhaft zu sich nehmen, "
                                            "um Ihr Zielgewicht dauerhaft zu halten."));
        // The projection followed: 3000 days settle at the target.
        QCOMPARE(fx.w.dietPlanRows().size(), size_t(3001));
        // The intake is shown in whole calories, so the projected weight comes close to 70 without
        // having to match it exactly.
        QVERIFY(qAbs(fx.ui.GewichtZielEd->value() - 70) < 0.1);
    }

    // No intake up to 10000 holds 1000 kg. The search stops at that limit and still reports it
    // with the information icon, unlike the other two searches, which have a failure message.
    void keepSearchAboveMaximumIntakeIsASuccess() {
        ProgramFixture fx;
        fx.ui.Tat5Check->setChecked(true);
        fx.ui.SportCheck->setChecked(true);
        auto seen = runButtonRoute(fx, 1000, 0);
        QCOMPARE(fx.text(fx.ui.ZufuhrEd), QStringLiteral("10000"));
        QCOMPARE(seen->icon, QMessageBox::Information);
        // The spaces on both sides make the match cover the whole number, so 100000 would not
        // pass.
        QVERIFY(seen->text.contains(QStringLiteral(" 10000 ")));
    }

    // The plain literals in the intake column are stored as QString by QTest. In the 40 kg row
    // even 0 kcal is not enough within 30 days, and that 0 is still expected in the intake field.
    void periodSearch_data() {
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("intake");
        QTest::addColumn<bool>("reached");
        QTest::newRow("70 kg") << 70.0 << "480" << true;
        QTest::newRow("75 kg") << 75.0 << "1643" << true;
        QTest::newRow("40 kg out of reach") << 40.0 << "0" << false;
    }
    void periodSearch() {
        QFETCH(double, target);
        QFETCH(QString, intake);
        QFETCH(bool, reached);
        ProgramFixture fx;
        // The fixture starts with fixed calories, so deficit mode is set first. Otherwise the
        // FixedKaloCheck test below would pass even if the search never switched the mode.
        fx.ui.KaloDefCheck->setChecked(true);
        auto seen = runButtonRoute(fx, target, 1);
        QVERIFY(fx.ui.FixedKaloCheck->isChecked());
        QCOMPARE(fx.text(fx.ui.ZufuhrEd), intake);
        // The period is an input to this search and keeps its 30 days, whether or not the target
        // is reached.
        QCOMPARE(fx.text(fx.ui.TageEd), QStringLiteral("30"));
        QVERIFY(seen->shown);
        if (reached) {
            QCOMPARE(seen->icon, QMessageBox::Information);
            QCOMPARE(seen->title, QStringLiteral("Benötigte Kalorien"));
            QCOMPARE(seen->text, QStringLiteral("Sie müssen ") + intake +
                                     QStringLiteral(" Kalorien zu sich nehmen, um Ihr Zielgewicht "
                                                    "im eingestellten Zeitraum zu erreichen."));
            // The projection's weight after the diet is the answer's final weight.
            QVERIFY(qAbs(fx.ui.GewichtZielEd->value() - target) <= 1.0);
        } else {
            // A failure differs from a success in icon, title and text; its title is the program's
            // display name.
            QCOMPARE(seen->icon, QMessageBox::Critical);
            QCOMPARE(seen->title, QApplication::applicationDisplayName());
            QCOMPARE(seen->text, kPeriodFailure);
        }
    }

    // Holding 70 kg takes 2011 kcal, as keepSearch finds, so 2100 kcal levels out above it and
    // never gets there. A target already met on the first day gives 1, not 0.
    void durationSearch_data() {
        QTest::addColumn<bool>("deficitMode");
        QTest::addColumn<int>("intake");
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("days"); // empty: out of reach
        QTest::newRow("1000 kcal to 75 kg") << false << 1000 << 75.0 << "13";
        QTest::newRow("1000 kcal to 70 kg") << false << 1000 << 70.0 << "47";
        QTest::newRow("2100 kcal never reach 70 kg") << false << 2100 << 70.0 << "";
        QTest::newRow("20 % deficit to 75 kg") << true << 1000 << 75.0 << "34";
        QTest::newRow("target above first day") << true << 1000 << 80.0 << "1";
    }
    void durationSearch() {
        QFETCH(bool, deficitMode);
        QFETCH(int, intake);
        QFETCH(double, target);
        QFETCH(QString, days);
        ProgramFixture fx;
        // 1000 is also the starting value, so only the 2100 row really changes the field.
        fx.ui.ZufuhrEd->setValue(intake);
        if (deficitMode)
            fx.ui.KaloDefCheck->setChecked(true);
        auto seen = runButtonRoute(fx, target, 2);
        QCOMPARE(fx.ui.KaloDefCheck->isChecked(), deficitMode); // the mode is kept
        QVERIFY(seen->shown);
        if (days.isEmpty()) {
            // Out of reach, the duration search leaves the days as they were, whereas the period
            // search writes its 0 kcal.
            QCOMPARE(fx.text(fx.ui.TageEd), QStringLiteral("30"));
            QCOMPARE(seen->icon, QMessageBox::Critical);
            QCOMPARE(seen->text, kDurationFailure);
        } else {
            QCOMPARE(fx.text(fx.ui.TageEd), days);
            QCOMPARE(seen->icon, QMessageBox::Information);
            QCOMPARE(seen->title, QStringLiteral("Benötigte Zeit"));
            QCOMPARE(seen->text, QStringLiteral("Sie brauchen ") + days +
                                     QStringLiteral(" Tage, um Ihr Zielgewicht mit den "
                                                    "eingestellten Kalorien zu erreichen."));
        }
    }

    // The target is preset afresh at each opening, while the chosen search stays even after the
    // dialog was rejected. The 60 entered the first time must therefore be gone the second time.
    void dialogIsPresetAndKeepsItsChoice() {
        ProgramFixture fx;
        double preset = 0;
        onNextModal<TZielForm>([&](TZielForm* f) {
            preset = child<NumericField>(f, "ZielGewichtEd")->value();
            child<NumericField>(f, "ZielGewichtEd")->setValue(60);
            child<QRadioButton>(f, "RadioButton3")->setChecked(true);
            f->reject(); // the close box
        });
        fx.ui.ZielBtnClick();
        QCOMPARE(preset, 72.84);
        QCOMPARE(fx.text(fx.ui.ZufuhrEd), QStringLiteral("1000"));
        QCOMPARE(fx.text(fx.ui.TageEd), QStringLiteral("30"));

        // Starts as false so that a second dialog that never opens fails the test; preset alone
        // would still hold 72.84 from the first opening.
        bool thirdStillChosen = false;
        onNextModal<TZielForm>([&](TZielForm* f) {
            preset = child<NumericField>(f, "ZielGewichtEd")->value();
            thirdStillChosen = child<QRadioButton>(f, "RadioButton3")->isChecked();
            f->reject();
        });
        fx.ui.ZielBtnClick();
        QCOMPARE(preset, 72.84);
        QVERIFY(thirdStillChosen);
        QCOMPARE(fx.program.zielForm->windowTitle(), QStringLiteral("Zielgewicht"));
        const QSize size = fx.program.zielForm->size();
        QVERIFY(size.width() >= 428 && size.height() >= 147);
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(fx.program.zielForm->minimumSize(), fx.program.zielForm->maximumSize());
    }

    // The projection writes its result into the same field the user types a target into. If that
    // write started the timer, a mere change of the intake would bring up the question.
    void userEditStartsTimerProjectionDoesNot() {
        ProgramFixture fx;
        fx.ui.ZufuhrEd->setValue(1200); // redraws and rewrites the weight after the diet
        QVERIFY(!fx.ui.Timer1->isActive());
        ProgramFixture::type(fx.ui.GewichtZielEd, QStringLiteral("70"));
        QVERIFY(fx.ui.Timer1->isActive());
        QCOMPARE(fx.ui.Timer1->interval(), 3000);
    }

    void enterRunsTheTimerRouteAtOnce() {
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        // The page is switched before the focus is set, since a widget on a hidden page cannot
        // take it.
        fx.ui.PageControl1->setCurrentIndex(1);
        fx.ui.GewichtZielEd->setFocus();
        ProgramFixture::type(fx.ui.GewichtZielEd, QStringLiteral("75"));
        QVERIFY(fx.ui.Timer1->isActive());
        int opened = 0;
        onNextModal<TWasBerechnenForm>([&](TWasBerechnenForm* f) {
            ++opened;
            f->reject();
        });
        QTest::keyClick(fx.ui.GewichtZielEd, Qt::Key_Return);
        // Checked straight after the key press, with no waiting, so the dialog cannot have come
        // from the 3000 ms delay.
        QCOMPARE(opened, 1);
        QVERIFY(!fx.ui.Timer1->isActive()); // the pending delay is cancelled
    }

    // Reaches the same 1643 kcal for 75 kg as periodSearch, but through the other dialog, and
    // likewise ends with fixed calories.
    void timerRouteInDeficitModeUsesTheTypedTarget() {
        ProgramFixture fx;
        fx.ui.KaloDefCheck->setChecked(true);
        ProgramFixture::type(fx.ui.GewichtZielEd, QStringLiteral("75"));
        onNextModal<TWasBerechnenForm>([](TWasBerechnenForm* f) {
            // The buttons are numbered differently here: RadioButton2 searches the intake and
            // RadioButton1 the days, which in TZielForm is RadioButton3.
            child<QRadioButton>(f, "RadioButton2")->setChecked(true);
            child<QPushButton>(f, "BitBtn1")->click();
        });
        auto seen = expectMessage();
        // Calling the handler directly saves the wait; it must also stop the timer that the typing
        // started.
        fx.ui.Timer1Timer();
        QVERIFY(!fx.ui.Timer1->isActive());
        QVERIFY(fx.ui.FixedKaloCheck->isChecked());
        QCOMPARE(fx.text(fx.ui.ZufuhrEd), QStringLiteral("1643"));
        QCOMPARE(seen->icon, QMessageBox::Information);
    }

    // At the starting 1000 kcal, 70 kg takes 47 days, the same answer durationSearch expects from
    // the button route.
    void timerRouteDurationSearch() {
        ProgramFixture fx;
        ProgramFixture::type(fx.ui.GewichtZielEd, QStringLiteral("70"));
        onNextModal<TWasBerechnenForm>([](TWasBerechnenForm* f) {
            child<QRadioButton>(f, "RadioButton1")->setChecked(true);
            child<QPushButton>(f, "BitBtn1")->click();
        });
        auto seen = expectMessage();
        fx.ui.Timer1Timer();
        QCOMPARE(fx.text(fx.ui.TageEd), QStringLiteral("47"));
        QCOMPARE(seen->title, QStringLiteral("Benötigte Zeit"));
    }

    // A target typed with the keys, then the pointer over the projection
    // chart while the question waits: the chart's read-out moves, the field
    // keeps the target, and the question answers for it (70 kg in 47 days,
    // as timerRouteDurationSearch finds it).
    void typedTargetSurvivesThePointerOverTheChart() {
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        fx.ui.PageControl1->setCurrentIndex(1);
        QLineEdit* edit = fx.ui.GewichtZielEd->lineEdit();
        fx.ui.GewichtZielEd->setFocus();
        // Selecting the old weight first makes the keys replace it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("70"));
        QVERIFY(fx.ui.Timer1->isActive());
        const int drawn = fx.ui.PaintBox2->drawings();
        for (int x = 40; x < fx.ui.PaintBox2->width(); x += 30) {
            QTest::mouseMove(fx.ui.PaintBox2, QPoint(x, fx.ui.PaintBox2->height() / 2));
            // Lets the chart handle each move and repaint before the next one; repaints still
            // pending together could be merged into one.
            QCoreApplication::processEvents();
        }
        // Proves that the pointer really redrew the chart; without this, the unchanged field would
        // show nothing.
        QVERIFY(fx.ui.PaintBox2->drawings() > drawn);
        QCOMPARE(edit->text(), QStringLiteral("70"));
        bool asked = false;
        onNextModal<TWasBerechnenForm>([&](TWasBerechnenForm* f) {
            asked = true;
            child<QRadioButton>(f, "RadioButton1")->setChecked(true);
            child<QPushButton>(f, "BitBtn1")->click();
        });
        auto seen = expectMessage();
        // Here the timer runs out by itself. Its delay is 3000 ms, so 15000 leaves room for a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(asked, 15000);
        // The handler sets asked before it clicks the button, and the message comes only after
        // that, so it is waited for separately.
        QTRY_VERIFY(seen->shown);
        QCOMPARE(fx.text(fx.ui.TageEd), QStringLiteral("47"));
        QVERIFY2(seen->text.contains(QStringLiteral("47 Tage")), qPrintable(seen->text));
    }

    // Rejecting the question must leave days, intake and mode at the fixture's starting values,
    // although a target of 70 was typed.
    void closingTheQuestionChangesNothing() {
        ProgramFixture fx;
        ProgramFixture::type(fx.ui.GewichtZielEd, QStringLiteral("70"));
        onNextModal<TWasBerechnenForm>([](TWasBerechnenForm* f) { f->reject(); });
        fx.ui.Timer1Timer();
        QCOMPARE(fx.text(fx.ui.TageEd), QStringLiteral("30"));
        QCOMPARE(fx.text(fx.ui.ZufuhrEd), QStringLiteral("1000"));
        QVERIFY(fx.ui.FixedKaloCheck->isChecked());
    }
};

WELMORA_TEST_MAIN(TestTargetWeight)
#include "tst_targetweight.moc"
