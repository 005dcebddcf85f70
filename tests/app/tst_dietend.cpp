// A diet to a date: with a first day, "Diät endet am" and the days follow
// each other (the end is the first day plus the days), the solver's answers
// name the date, and the plan and the printout show it. An undated diet is as
// it always was.
#include "app/content/ProjectWords.h"
#include "dialogs/WasBerechnenForm.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using welmora::DatePicker;
using welmora::TWasBerechnenForm;
using welmora::test::child;
using welmora::test::expectMessage;
using welmora::test::onNextModal;
using welmora::test::ProgramFixture;

namespace {

const QDate kBegin(2027, 3, 1);

struct Dated : ProgramFixture {
    DatePicker* end = w.findChild<DatePicker*>(QStringLiteral("DiaetEndePicker"));
    DatePicker* begin = w.findChild<DatePicker*>(QStringLiteral("DiaetBeginnPicker"));
    QCheckBox* dated = w.findChild<QCheckBox*>(QStringLiteral("DiaetBeginnCheck"));
    Dated() {
        dated->setChecked(true);
        begin->setDate(kBegin); // as the user picks it
    }
};

} // namespace

class TestDietEnd : public QObject {
    Q_OBJECT
private slots:
    void undatedDietHasNoEnd() {
        ProgramFixture fx;
        auto* end = fx.w.findChild<DatePicker*>(QStringLiteral("DiaetEndePicker"));
        QVERIFY(end);
        QVERIFY(!end->isEnabled());
        QVERIFY(!welmora::projectwords::summaryLines(fx.w.project(), fx.w.results())
                     .join(QLatin1Char('\n'))
                     .contains(QStringLiteral("Diät vom")));
    }

    // The days give the end, the end gives the days; each is one step.
    void endAndDaysFollowEachOther() {
        Dated s;
        QVERIFY(s.end->isEnabled());
        QCOMPARE(s.end->date(), QDate(2027, 3, 31)); // 30 days
        s.ui.TageEd->setValue(121);
        QCOMPARE(s.end->date(), QDate(2027, 6, 30));
        s.end->setDate(QDate(2027, 5, 1));
        QCOMPARE(ProgramFixture::text(s.ui.TageEd), QStringLiteral("61"));
        QCOMPARE(s.w.project().diet().days, 61.0);
        QCOMPARE(s.w.history().undoText(), QStringLiteral("Diätende ändern"));
        // A later first day moves the end with it; the days stay.
        s.begin->setDate(QDate(2027, 3, 11));
        QCOMPARE(s.end->date(), QDate(2027, 5, 11));
        QCOMPARE(ProgramFixture::text(s.ui.TageEd), QStringLiteral("61"));
        // An end on or before the first day is the shortest diet, one day.
        s.end->setDate(QDate(2027, 3, 1));
        QCOMPARE(ProgramFixture::text(s.ui.TageEd), QStringLiteral("1"));
        QCOMPARE(s.end->date(), QDate(2027, 3, 12));
        s.w.history().undo();
        QCOMPARE(s.end->date(), QDate(2027, 5, 11));
    }

    // The solver's answer names the date the target is reached by.
    void solverAnswersNameTheDate_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");
        // 70 kg in 47 days from the start values: 01.03.2027 + 47 days.
        QTest::newRow("duration") << "RadioButton1"
                                  << "Sie brauchen 47 Tage, um Ihr Zielgewicht mit den "
                                     "eingestellten Kalorien bis zum 17.04.2027 zu erreichen.";
        QTest::newRow("intake over the days") << "RadioButton2" << "bis zum 31.03.2027 zu erreichen.";
    }
    void solverAnswersNameTheDate() {
        QFETCH(QString, search);
        QFETCH(QString, expected);
        Dated s;
        ProgramFixture::type(s.ui.GewichtZielEd, QStringLiteral("70"));
        onNextModal<TWasBerechnenForm>([search](TWasBerechnenForm* f) {
            child<QRadioButton>(f, qPrintable(search))->setChecked(true);
            child<QPushButton>(f, "BitBtn1")->click();
        });
        auto seen = expectMessage();
        s.ui.Timer1Timer();
        QVERIFY(seen->shown);
        QVERIFY2(seen->text.endsWith(expected), qPrintable(seen->text));
    }

    // The plan tab and the printout say when the diet runs.
    void planAndPrintoutShowIt() {
        Dated s;
        s.ui.TageEd->setValue(121);
        const QString span = QStringLiteral("Diät vom 01.03.2027 bis zum 30.06.2027");
        QVERIFY(welmora::projectwords::summaryLines(s.w.project(), s.w.results()).contains(span));
        QCOMPARE(s.w.findChild<QLabel*>(QStringLiteral("PlanZeitraumLabel"))->text(), span);
    }
};

WELMORA_TEST_MAIN(TestDietEnd)
#include "tst_dietend.moc"
