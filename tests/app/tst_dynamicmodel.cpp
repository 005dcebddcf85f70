// The projection under the dynamic body-composition model, chosen through the
// window: the chart, the weight after the diet, the plan list, the sentence
// about holding the weight and the solver follow the choice; it is a step of
// the history and goes into the project file, which still opens as before
// without it.
#include "calc/HallSolver.h"
#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "text/Format.h"
#include "widgets/PaintBox.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace welmora;
using welmora::test::ShownProgram;

namespace {

struct Window : ShownProgram {
    Window() {
        w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    template <typename T> T* get(const char* name) {
        T* c = w.findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no %s", name);
        return c;
    }
    // The dynamic model chosen with the keyboard, as a user does in the list.
    void chooseDynamic() {
        auto* combo = get<QComboBox>("ModellCombo");
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_Down);
    }
    // The man of the start values, 1.83 m, as the model takes him.
    calc::Person person() const {
        calc::Person p;
        p.female = false;
        p.age = 33;
        p.activityLevel = 0;
        return p;
    }
    calc::Diet diet() const {
        calc::Diet d;
        d.startWeight = 77;
        d.days = 30;
        d.intake = 1000;
        return d;
    }
};

} // namespace

class TestDynamicModel : public QObject {
    Q_OBJECT
private slots:
    void choiceFollowsEverywhere() {
        Window s;
        auto* combo = s.get<QComboBox>("ModellCombo");
        QCOMPARE(combo->currentText(), QStringLiteral("Einfaches Modell"));
        QVERIFY(s.get<QLabel>("HaltenLabel")->isHidden());
        const std::vector<calc::DietPlanRow> simple = s.w.dietPlanRows();
        const int drawn = s.get<PaintBox>("PaintBox2")->drawings();

        s.chooseDynamic();
        QCOMPARE(combo->currentText(), QStringLiteral("Dynamisches Modell (Hall)"));
        const calc::EnergyModel model = calc::EnergyModel::of(s.person());
        const calc::HallProjection hall = calc::hallTrajectory(model, s.person(), 1.83, s.diet());
        const std::vector<calc::DietPlanRow>& rows = s.w.dietPlanRows();
        QCOMPARE(rows.size(), simple.size());
        QCOMPARE(rows.front().weight, hall.weights[1]);
        QCOMPARE(rows.back().weight, hall.weights.back());
        // Early on the dynamic model loses faster (glycogen and water).
        QVERIFY(rows.front().weight < simple.front().weight);
        // Drawn anew by its next paint.
        QTRY_VERIFY(s.get<PaintBox>("PaintBox2")->drawings() > drawn);
        QCOMPARE(s.get<NumericField>("GewichtZielEd")->lineEdit()->text(),
                 fmt::fixed(hall.weights.back(), 2));
        auto* holding = s.get<QLabel>("HaltenLabel");
        QVERIFY(holding->isVisible());
        const double intake =
            calc::hallMaintenanceIntake(model, s.person(), 1.83, 77, hall.weights.back());
        QCOMPARE(holding->text(), QStringLiteral("Danach halten Sie %1 Kg mit %2 kcal am Tag.")
                                      .arg(fmt::fixed(hall.weights.back(), 2),
                                           fmt::integer(qRound64(intake))));

        // A step like any other.
        QTest::keyClick(s.w.focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), QStringLiteral("Einfaches Modell"));
        QCOMPARE(s.w.dietPlanRows().front().weight, simple.front().weight);
        QVERIFY(s.get<QLabel>("HaltenLabel")->isHidden());
    }

    // The timer route's period search answers for the dynamic model.
    void solverUsesTheChosenModel() {
        Window s;
        s.chooseDynamic();
        auto* target = s.get<NumericField>("GewichtZielEd");
        target->setFocus();
        QTRY_VERIFY(target->lineEdit()->hasFocus());
        target->lineEdit()->selectAll();
        QTest::keyClicks(target->lineEdit(), QStringLiteral("75"));
        auto answered = std::make_shared<QString>();
        test::onNextModal<QDialog>([answered](QDialog* d) {
            test::onNextModal<QMessageBox>([answered](QMessageBox* box) {
                *answered = box->text();
                box->accept();
            });
            QTest::mouseClick(test::child<QRadioButton>(d, "RadioButton2"), Qt::LeftButton, {},
                              QPoint(6, 6));
            QTest::mouseClick(test::child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        QTest::keyClick(target->lineEdit(), Qt::Key_Return);
        const calc::IntakeAnswer expected = calc::hallPeriodSearch(
            calc::EnergyModel::of(s.person()), s.person(), 1.83, 77, 30, 75);
        QTRY_VERIFY(!answered->isEmpty());
        QVERIFY2(answered->contains(fmt::integer(expected.intake)), qPrintable(*answered));
        QCOMPARE(s.get<NumericField>("ZufuhrEd")->value(), double(expected.intake));
    }

    // Saved with the project after the trailer; a plain file opens with the
    // simple model; a block that cannot be read is left out with a word in the
    // status bar.
    void storedWithTheProject() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hall.wlm"));
        const QString plain = dir.filePath(QStringLiteral("plain.wlm"));
        {
            Window s;
            QVERIFY(s.w.savefile(plain));
            QCOMPARE(QFileInfo(plain).size(), files::kFileSize);
            s.chooseDynamic();
            QVERIFY(s.w.savefile(file));
        }
        QVERIFY(QFileInfo(file).size() > files::kFileSize);
        Window s;
        s.w.openfile(file, true);
        QCOMPARE(s.get<QComboBox>("ModellCombo")->currentIndex(), 1);
        s.w.openfile(plain, true);
        QCOMPARE(s.get<QComboBox>("ModellCombo")->currentIndex(), 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        f.write("damaged");
        f.close();
        QFile g(file);
        QVERIFY(g.open(QIODevice::ReadWrite));
        g.seek(files::kFileSize);
        g.write("XXXX");
        g.close();
        // A block after the trailer that cannot be read is damage: the file
        // is refused, and the model shown (chosen here) stays.
        s.chooseDynamic();
        auto seen = welmora::test::expectMessage();
        s.w.openfile(file, true);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, QStringLiteral("Die Datei „hall.wlm“ ist beschädigt: die Zusatzangaben "
                                            "nach den Projektdaten sind unlesbar."));
        QCOMPARE(s.get<QComboBox>("ModellCombo")->currentIndex(), 1);
    }
};

WELMORA_TEST_MAIN(TestDynamicModel)
#include "tst_dynamicmodel.moc"
