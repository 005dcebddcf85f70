// The diary's entry day through the window, with real keys: a typed date that
// cannot be is never taken for another day, and the tab says what the diary
// holds for the day shown before "Eintragen..." overwrites it.
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

using welmora::DatePicker;
using welmora::test::expectMessage;
using welmora::test::ShownProgram;

namespace {

const QDate kShown(2027, 2, 10);

struct DiaryWindow : ShownProgram {
    DiaryWindow() {
        ui.PageControl1->setCurrentIndex(2);
        QCoreApplication::processEvents();
        ui.DateTimePicker1->setDate(kShown);
    }
    QLabel* info() const { return w.findChild<QLabel*>(QStringLiteral("TagInfoLabel")); }
    // Clicks into the field, replaces its text by typing and leaves it by Tab.
    static void typeInto(QWidget* field, QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    void typeDate(const QString& text) {
        typeInto(ui.DateTimePicker1, ui.DateTimePicker1->findChild<QLineEdit*>(), text);
    }
    void typeWeight(const QString& text) { typeInto(ui.GewEd, ui.GewEd->lineEdit(), text); }
    std::vector<welmora::diary::DiaryGrid::Entry> entered() const {
        return w.diary().enteredDays();
    }
};

// The keyboard focus is in the control (or on a part of it).
bool holdsFocus(const QWidget* control) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == control || control->isAncestorOf(f));
}

} // namespace

class TestEntryDate : public QObject {
    Q_OBJECT
private slots:
    void impossibleDatesWriteNoDay_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("31 February") << "31.02.2027";
        QTest::newRow("before 1950") << "15.03.1949";
        QTest::newRow("after 2150") << "15.03.2151";
        QTest::newRow("no year") << "10.12.";
        QTest::newRow("month 13") << "01.13.2027";
    }
    // The text stays, marked, the entry day is still the one shown before;
    // "Eintragen..." refuses with a message and writes nothing, and after
    // Escape it writes the day shown, and only that one.
    void impossibleDatesWriteNoDay() {
        QFETCH(QString, typed);
        DiaryWindow s;
        s.typeWeight(QStringLiteral("82,4"));
        s.typeDate(typed);
        auto* picker = s.ui.DateTimePicker1;
        QVERIFY(picker->hasInvalidText());
        QCOMPARE(picker->findChild<QLineEdit*>()->text(), typed);
        QCOMPARE(s.w.document().entryDate(), kShown);
        QCOMPARE(s.info()->text(), QStringLiteral("kein gültiges Datum"));

        auto seen = expectMessage();
        QTest::mouseClick(s.ui.BitBtn3, Qt::LeftButton);
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QVERIFY2(seen->text.contains(typed), qPrintable(seen->text));
        QVERIFY(s.entered().empty());
        // Fetching refuses too, and changes nothing.
        auto fetched = expectMessage();
        QTest::mouseClick(s.ui.BitBtn4, Qt::LeftButton);
        QTRY_VERIFY(fetched->shown);
        QCOMPARE(s.text(s.ui.GewEd), QStringLiteral("82,40"));

        // Escape in the field brings the shown day back.
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(!picker->hasInvalidText());
        QCOMPARE(picker->date(), kShown);
        // What it shows is that day, not a day typed over its month.
        QCOMPARE(picker->findChild<QLineEdit*>()->text(), QStringLiteral("10.02.2027"));
        QTest::mouseClick(s.ui.BitBtn3, Qt::LeftButton);
        const auto days = s.entered();
        QCOMPARE(days.size(), std::size_t(1));
        QCOMPARE(days.front().date, kShown);
        QCOMPARE(days.front().day.weight, 82.4);
    }

    // What is stored for the entry day stands beside it: an overwrite is
    // seen before it happens, and after it.
    void theDayShowsWhatItHolds() {
        DiaryWindow s;
        QCOMPARE(s.info()->text(), QStringLiteral("noch nichts eingetragen"));
        s.typeWeight(QStringLiteral("83,2"));
        s.typeInto(s.ui.KaloEd, s.ui.KaloEd->lineEdit(), QStringLiteral("1800"));
        QTest::mouseClick(s.ui.BitBtn3, Qt::LeftButton);
        QCOMPARE(s.info()->text(), QStringLiteral("Eingetragen: 83,20 Kg, 1800 kcal"));
        // Another day, typed: nothing there; back to the first one.
        s.typeDate(QStringLiteral("11.02.2027"));
        QCOMPARE(s.w.document().entryDate(), QDate(2027, 2, 11));
        QCOMPARE(s.info()->text(), QStringLiteral("noch nichts eingetragen"));
        s.typeDate(QStringLiteral("10.02.2027"));
        QCOMPARE(s.info()->text(), QStringLiteral("Eingetragen: 83,20 Kg, 1800 kcal"));
        // Undone, the day is empty again and says so.
        QTest::keyClick(s.ui.GewEd, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(s.info()->text(), QStringLiteral("noch nichts eingetragen"));
    }

    // The keyboard alone: the weight, Tab into the date, the date's digits,
    // Tab to the calories and Return enters the day; Return in the weight
    // enters it too.
    void aDayByTheKeyboard() {
        DiaryWindow s;
        QLineEdit* weight = s.ui.GewEd->lineEdit();
        s.ui.GewEd->setFocus();
        weight->selectAll();
        QTest::keyClicks(weight, QStringLiteral("81,6"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(holdsFocus(s.ui.DateTimePicker1));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12032027"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(s.w.document().entryDate(), QDate(2027, 3, 12));
        QVERIFY(holdsFocus(s.ui.KaloEd));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1800"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto days = s.entered();
        QCOMPARE(days.size(), std::size_t(1));
        QCOMPARE(days.front().date, QDate(2027, 3, 12));
        QCOMPARE(days.front().day.weight, 81.6);
        QCOMPARE(days.front().day.calories, 1800.0);
        QCOMPARE(s.info()->text(), QStringLiteral("Eingetragen: 81,60 Kg, 1800 kcal"));
        // Return in the weight field, after a new weight.
        s.ui.GewEd->setFocus();
        weight->selectAll();
        QTest::keyClicks(weight, QStringLiteral("81,2"));
        QTest::keyClick(weight, Qt::Key_Enter, Qt::KeypadModifier);
        days = s.entered();
        QCOMPARE(days.size(), std::size_t(1));
        QCOMPARE(days.front().day.weight, 81.2);
        QCOMPARE(s.w.history().undoText(), QStringLiteral("Tag eintragen"));
    }
};

WELMORA_TEST_MAIN(TestEntryDate)
#include "tst_entrydate.moc"
