// The shown window as a user meets it, with the event loop running: an idle
// window draws nothing, a mouse move draws its chart once, a typed target
// survives until its question, and the question opens once per target.
#include "widgets/PaintBox.h"
#include "dialogs/WasBerechnenForm.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using welmora::NumericField;
using welmora::PaintBox;
using welmora::TWasBerechnenForm;
using welmora::test::ProgramFixture;

namespace {

struct ShownWindow : ProgramFixture {
    ShownWindow() {
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        QTest::qWait(200);
    }
    template <typename T> T* child(const char* name) {
        return w.findChild<T*>(QLatin1String(name));
    }
    PaintBox* box(int i) { return child<PaintBox>(QByteArray("PaintBox" + QByteArray::number(i))); }
    int drawings() { return box(1)->drawings() + box(2)->drawings() + box(3)->drawings(); }
    void showTab(int index) {
        child<QTabWidget>("PageControl1")->setCurrentIndex(index);
        QTest::qWait(300);
    }
    // Types into GewichtZielEd as a user does: a click into the field, its
    // text selected, then the keys.
    void typeTarget(const QString& keys) {
        auto* field = child<NumericField>("GewichtZielEd");
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, keys);
    }
};

// Counts every opening of the timer route's question over the test's run and
// closes it with Escape, as a user would.
class QuestionWatcher : public QObject {
public:
    QuestionWatcher() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* form = qobject_cast<TWasBerechnenForm*>(QApplication::activeModalWidget());
            if (!form)
                return;
            ++opened;
            QTest::keyClick(form, Qt::Key_Escape);
        });
        timer_.start();
    }
    int opened = 0;

private:
    QTimer timer_;
};

} // namespace

class TestCalmWindow : public QObject {
    Q_OBJECT
private slots:
    void idleWindowDrawsNothing_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("BMI") << 0;
        QTest::newRow("Kalorien") << 1;
        QTest::newRow("Gewichtskurve") << 2;
        QTest::newRow("Diätplan") << 3;
    }
    void idleWindowDrawsNothing() {
        QFETCH(int, tab);
        ShownWindow fx;
        fx.showTab(tab);
        const int before = fx.drawings();
        QTest::qWait(1000);
        QCOMPARE(fx.drawings(), before);
    }

    void oneMouseMoveDrawsItsChartOnce_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("BMI chart") << 0;
        QTest::newRow("projection chart") << 1;
        QTest::newRow("diary chart") << 2;
    }
    void oneMouseMoveDrawsItsChartOnce() {
        QFETCH(int, tab);
        ShownWindow fx;
        fx.showTab(tab);
        PaintBox* box = fx.box(tab + 1);
        const int before = box->drawings();
        const int allBefore = fx.drawings();
        QTest::mouseMove(box, QPoint(300, 150));
        QTest::qWait(300);
        QCOMPARE(box->drawings(), before + 1);
        QCOMPARE(fx.drawings(), allBefore + 1);
        QCOMPARE(fx.ui.mousex(), 300);
    }

    // A chart drawn while its tab was hidden read an old pointer position; its
    // first paint on showing must use the current one.
    void hiddenChartShowsTheCurrentReadOut() {
        ShownWindow fx;
        fx.showTab(1);
        QTest::mouseMove(fx.box(2), QPoint(100, 100));
        QTest::qWait(100);
        fx.showTab(0);
        // Something that draws the projection chart while it is hidden.
        fx.child<NumericField>("ZufuhrEd")->setValue(1500);
        QTest::mouseMove(fx.box(1), QPoint(300, 150));
        QTest::qWait(100);
        fx.showTab(1);
        const QImage shown = fx.box(2)->image().copy();
        // What the chart looks like drawn for x = 300.
        fx.ui.PaintBox2Paint();
        QCOMPARE(shown, fx.box(2)->image());
        // and not what it looked like for x = 100
        fx.ui.setMousex(100);
        fx.ui.PaintBox2Paint();
        QVERIFY(shown != fx.box(2)->image());
    }

    // With the start values, 70 kg is reached after 47 days at 1000 kcal.
    void typedTargetSurvivesUntilItsQuestion() {
        ShownWindow fx;
        fx.showTab(1);
        std::optional<double> asked;
        welmora::test::onNextModal<TWasBerechnenForm>([&](TWasBerechnenForm* f) {
            asked = fx.ui.GewichtZielEd->value();
            f->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
            f->accept();
        });
        auto seen = welmora::test::expectMessage();
        fx.typeTarget(QStringLiteral("70"));
        QTest::qWait(3500);
        QTRY_VERIFY_WITH_TIMEOUT(seen->shown, 2000);
        QCOMPARE(asked.value_or(0), 70.0);
        QCOMPARE(seen->text, QStringLiteral("Sie brauchen 47 Tage, um Ihr Zielgewicht mit den "
                                            "eingestellten Kalorien zu erreichen."));
        QCOMPARE(ProgramFixture::text(fx.ui.TageEd), QStringLiteral("47"));
    }

    void questionOpensOncePerTarget_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("enter");
        QTest::newRow("86, then wait") << "86" << false;
        QTest::newRow("85 and Enter") << "85" << true;
        QTest::newRow("84,00, then wait") << "84,00" << false;
    }
    void questionOpensOncePerTarget() {
        QFETCH(QString, keys);
        QFETCH(bool, enter);
        ShownWindow fx;
        fx.showTab(1);
        QuestionWatcher watcher;
        fx.typeTarget(keys);
        if (enter)
            QTest::keyClick(fx.child<NumericField>("GewichtZielEd"), Qt::Key_Return);
        QTest::qWait(10000);
        QCOMPARE(watcher.opened, 1);
    }
};

WELMORA_TEST_MAIN(TestCalmWindow)
#include "tst_calmwindow.moc"
