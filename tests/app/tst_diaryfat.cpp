// A day's body fat through the window, with real keys: typed into FettTagEd
// with the weight and the calories and entered by Return as one step, named
// on the tab, fetched back with the day, listed, and refused with a message
// where it is no body's fat.
#include "dialogs/DiaryListModel.h"
#include "dialogs/WerteListenForm.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

using welmora::NumericField;
using welmora::diary::DiaryGrid;
using welmora::test::expectMessage;
using welmora::test::ShownProgram;

namespace {

struct FatWindow : ShownProgram {
    FatWindow() {
        ui.PageControl1->setCurrentIndex(2);
        QCoreApplication::processEvents();
    }
    NumericField* fat() const { return w.findChild<NumericField*>(QStringLiteral("FettTagEd")); }
    QLabel* info() const { return w.findChild<QLabel*>(QStringLiteral("TagInfoLabel")); }
    // Into the field by a click, its text replaced by typing (emptied for
    // no text).
    static void typeOver(NumericField* field, const QString& text) {
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
    }
    double fatOf(const QDate& day) const {
        return w.project().bodyFatAt(DiaryGrid::index(day));
    }
};

bool holdsFocus(const QWidget* control) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == control || control->isAncestorOf(f));
}

} // namespace

class TestDiaryFat : public QObject {
    Q_OBJECT
private slots:
    // Weight, date, calories and then the body fat, each by Tab; Return in
    // the body fat enters all three as one step, which undo and redo take
    // back and do again whole.
    void enteredByTheKeyboard() {
        FatWindow s;
        QVERIFY(s.fat());
        s.ui.GewEd->setFocus();
        s.ui.GewEd->lineEdit()->selectAll();
        QTest::keyClicks(s.ui.GewEd->lineEdit(), QStringLiteral("83,2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(holdsFocus(s.ui.DateTimePicker1));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10022027"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(holdsFocus(s.ui.KaloEd));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1800"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(holdsFocus(s.fat()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("24,5"));
        const std::size_t steps = s.w.history().count();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        const QDate day(2027, 2, 10);
        const auto days = s.w.diary().enteredDays();
        QCOMPARE(days.size(), std::size_t(1));
        QCOMPARE(days.front().date, day);
        QCOMPARE(days.front().day.weight, 83.2);
        QCOMPARE(days.front().day.calories, 1800.0);
        QCOMPARE(s.fatOf(day), 24.5);
        QCOMPARE(s.w.project().bodyFat().size(), std::size_t(1));
        QCOMPARE(s.info()->text(), QStringLiteral("Eingetragen: 83,20 Kg, 1800 kcal, 24,50 % Fett"));
        // The field's typing and the day are steps of their own; the day one.
        QVERIFY(s.w.history().count() > steps);
        QCOMPARE(s.w.history().undoText(), QStringLiteral("Tag eintragen"));

        QTest::keyClick(s.fat(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(s.info()->text(), QStringLiteral("noch nichts eingetragen"));
        QCOMPARE(s.fatOf(day), 0.0);
        QVERIFY(s.w.project().bodyFat().empty());
        QTest::keyClick(s.fat(), Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(s.fatOf(day), 24.5);
        QCOMPARE(s.w.diary().find(day)->weight, 83.2);
    }

    // "Werte für diesen Tag abrufen..." by the keyboard brings the day's body
    // fat into its field with the weight and calories; a day without one
    // empties it. The list names it in its column.
    void fetchedAndListed() {
        FatWindow s;
        const QDate withFat(2026, 11, 3);
        const QDate without(2026, 11, 4);
        s.ui.DateTimePicker1->setDate(withFat);
        FatWindow::typeOver(s.ui.GewEd, QStringLiteral("91,4"));
        FatWindow::typeOver(s.ui.KaloEd, QStringLiteral("2100"));
        FatWindow::typeOver(s.fat(), QStringLiteral("31,25"));
        QTest::keyClick(s.fat()->lineEdit(), Qt::Key_Return);
        s.ui.DateTimePicker1->setDate(without);
        FatWindow::typeOver(s.fat(), QString());
        FatWindow::typeOver(s.ui.GewEd, QStringLiteral("91"));
        QTest::keyClick(s.ui.GewEd->lineEdit(), Qt::Key_Return);
        QCOMPARE(s.fatOf(withFat), 31.25);
        QCOMPARE(s.fatOf(without), 0.0);
        QCOMPARE(s.info()->text(), QStringLiteral("Eingetragen: 91,00 Kg, 2100 kcal"));

        // Other values in the fields, then the first day fetched.
        FatWindow::typeOver(s.fat(), QStringLiteral("12"));
        FatWindow::typeOver(s.ui.GewEd, QStringLiteral("70"));
        s.ui.DateTimePicker1->setDate(withFat);
        s.ui.BitBtn4->setFocus();
        QTest::keyClick(s.ui.BitBtn4, Qt::Key_Space);
        QTRY_COMPARE(s.fat()->text(), QStringLiteral("31,25"));
        QCOMPARE(s.ui.GewEd->text(), QStringLiteral("91,40"));
        QCOMPARE(s.w.project().view().entryFat, 31.25);
        s.ui.DateTimePicker1->setDate(without);
        QTest::keyClick(s.ui.BitBtn4, Qt::Key_Space);
        QTRY_COMPARE(s.fat()->text(), QStringLiteral("0,00"));
        QCOMPARE(s.ui.GewEd->text(), QStringLiteral("91,00"));

        welmora::TWerteListenForm list;
        list.fill(s.w.diary(), s.w.project().bodyFat());
        const QAbstractItemModel* m = list.ListView1->model();
        QCOMPARE(m->headerData(welmora::DiaryListModel::FatColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Körperfett"));
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, welmora::DiaryListModel::FatColumn).data().toString(),
                 QStringLiteral("31,25"));
        QCOMPARE(m->index(1, welmora::DiaryListModel::FatColumn).data().toString(), QString());
    }

    // A body fat between none and 3 % is refused with a message, and
    // nothing is entered; 3 and 75 are taken, more is clamped by the field.
    void noBodysFatIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored"); // -1: refused
        QTest::newRow("2,99") << "2,99" << -1.0;
        QTest::newRow("0,5") << "0,5" << -1.0;
        QTest::newRow("3") << "3" << 3.0;
        QTest::newRow("75") << "75" << 75.0;
        QTest::newRow("80, left by Return") << "80" << 75.0;
    }
    void noBodysFatIsRefused() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        FatWindow s;
        const QDate day(2027, 5, 1);
        s.ui.DateTimePicker1->setDate(day);
        FatWindow::typeOver(s.fat(), typed);
        if (stored < 0) {
            auto seen = expectMessage();
            QTest::keyClick(s.fat()->lineEdit(), Qt::Key_Return);
            QTRY_VERIFY(seen->shown);
            QCOMPARE(seen->icon, QMessageBox::Critical);
            QVERIFY2(seen->text.contains(QStringLiteral("3,00 bis 75,00 %")), qPrintable(seen->text));
            QVERIFY(s.w.diary().enteredDays().empty());
            QVERIFY(s.w.project().bodyFat().empty());
        } else {
            QTest::keyClick(s.fat()->lineEdit(), Qt::Key_Return);
            QCOMPARE(s.w.diary().enteredDays().size(), std::size_t(1));
            QCOMPARE(s.fatOf(day), stored);
        }
    }
};

WELMORA_TEST_MAIN(TestDiaryFat)
#include "tst_diaryfat.moc"
