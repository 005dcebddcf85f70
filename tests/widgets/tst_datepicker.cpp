// The date picker as a user types into it: real clicks and key presses on a
// shown window.
#include "support/TestMain.h"
#include "text/Format.h"
#include "widgets/DatePicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

using welmora::DatePicker;

namespace {

// No test types this very date, so a date that was taken can be told from one that was kept. The
// day is above 12 and can't pass for a month.
const QDate kStart(2025, 1, 15);

// A shown window with a picker on 15.01.2025 and a button to move the focus to.
struct Fixture {
    // Owns the picker and the buttons as their parent, so they go when the fixture does and are
    // never deleted by hand.
    QWidget window;
    DatePicker* picker;
    QPushButton* other;

    Fixture() {
        auto* layout = new QVBoxLayout(&window);
        // Made before the picker, because Tab follows the order of creation: from this button Tab
        // leads into the picker, which Start::TabIn relies on.
        other = new QPushButton(QStringLiteral("x"), &window);
        picker = new DatePicker(&window);
        layout->addWidget(other);
        layout->addWidget(picker);
        // Set without a notice, as the start date is no entry by the user.
        picker->setDateSilently(kStart);
        window.show();
        // The window has to be active before any key is sent: without an active window
        // focusWidget() is null, and typeText and press send their keys there.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        // Each test starts with the focus outside the picker, so entering the field is part of
        // what it tests.
        other->setFocus();
    }
    QLineEdit* edit() const { return picker->findChild<QLineEdit*>(); }
    // A click into the text at a fraction of its width.
    void clickAt(double fraction) {
        // In a text field 200 pixels wide, 0.05 clicks at x = 10, over the day, and 0.9 at x =
        // 180, near the right end.
        const QRect r = edit()->rect();
        QTest::mouseClick(edit(), Qt::LeftButton, {},
                          QPoint(int(r.width() * fraction), r.center().y()));
    }
    // Takes the focus away from the picker, which is when it has to accept or refuse the typed
    // text.
    void leave() { QTest::mouseClick(other, Qt::LeftButton); }
};

// Keys go where the keyboard focus is, as a user's do.
void typeText(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The ways into the field before typing. After the first five the old date is still whole and the
// first key typed replaces it; after YearErased a part of it is left and the typed text is added
// to that.
enum class Start { ClickLeft, ClickMiddle, ClickRight, SelectAll, TabIn, YearErased };

// A failed QCOMPARE in here returns from begin, not from the test that called it: the failure is
// recorded, but the caller's next lines may still run.
void begin(Fixture& fx, Start how) {
    switch (how) {
    case Start::ClickLeft:
        fx.clickAt(0.05);
        break;
    case Start::ClickMiddle:
        fx.clickAt(0.45);
        break;
    case Start::ClickRight:
        fx.clickAt(0.9);
        break;
    case Start::SelectAll:
        // The click comes first because press sends Ctrl+A to whatever has the focus, which until
        // then is the button.
        fx.clickAt(0.3);
        press(Qt::Key_A, Qt::ControlModifier);
        break;
    case Start::TabIn:
        QTest::keyClick(fx.other, Qt::Key_Tab);
        break;
    case Start::YearErased:
        fx.clickAt(0.5);
        // End puts the cursor behind the year, so the four Backspaces take off 2025 digit by digit
        // and leave the day and month with their dots.
        press(Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Backspace);
        QCOMPARE(fx.edit()->text(), QStringLiteral("15.01."));
        break;
    }
    // The focus widget is the picker itself, not the line edit inside it, even after a click into
    // the text.
    QCOMPARE(QApplication::focusWidget(), fx.picker);
}

} // namespace

// Lets Start be stored in the test table's columns and fetched again. The macro has to stand
// outside every namespace.
Q_DECLARE_METATYPE(Start)

class TestDatePicker : public QObject {
    Q_OBJECT
private slots:
    void typedDateIsTaken_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const struct {
            const char* name;
            Start start;
        } starts[] = {{"click left", Start::ClickLeft},   {"click middle", Start::ClickMiddle},
                      {"click right", Start::ClickRight}, {"select all", Start::SelectAll},
                      {"tab in", Start::TabIn},           {"year erased", Start::YearErased}};
        // Each of the six starts is combined with three spellings of one date, 18 rows in all.
        // With the year erased the text becomes, for example, "15.01.10.12.2026", and still the
        // date typed last is expected, not the rest in front of it.
        for (const auto& s : starts) {
            const QByteArray n(s.name);
            QTest::newRow(n + ", dots") << s.start << "10.12.2026" << QDate(2026, 12, 10);
            QTest::newRow(n + ", no dots") << s.start << "10122026" << QDate(2026, 12, 10);
            QTest::newRow(n + ", short year") << s.start << "10.12.26" << QDate(2026, 12, 10);
        }
        // Split in pairs as 03, 04 and 10: 3 April 2010.
        QTest::newRow("six digits") << Start::ClickMiddle << "030410" << QDate(2010, 4, 3);
        QTest::newRow("one-digit day and month")
            << Start::ClickLeft << "1.2.60" << QDate(1960, 2, 1);
        // This row and the next hold the border for two-digit years: up to 49 they belong to the
        // 2000s, from 50 on to the 1900s, where the picker's range begins.
        QTest::newRow("49 is 2049") << Start::ClickRight << "28.2.49" << QDate(2049, 2, 28);
        QTest::newRow("50 is 1950") << Start::ClickRight << "1.1.50" << QDate(1950, 1, 1);
        QTest::newRow("last day") << Start::SelectAll << "31.12.2150" << QDate(2150, 12, 31);
        QTest::newRow("leap day") << Start::TabIn << "29022024" << QDate(2024, 2, 29);
        // The digits complete what was left: "15.01." and "26" make 15 January 2026.
        QTest::newRow("short year after erased year")
            << Start::YearErased << "26" << QDate(2026, 1, 15);
    }
    void typedDateIsTaken() {
        QFETCH(Start, start);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        Fixture fx;
        // Set up before the field is entered, so a notice sent too early, by the click or by
        // erasing the year, would be counted as well.
        QSignalSpy changed(fx.picker, &DatePicker::userChanged);
        begin(fx, start);
        typeText(typed);
        QCOMPARE(fx.edit()->text(), start == Start::YearErased ? "15.01." + typed : typed);
        fx.leave();
        QCOMPARE(fx.picker->date(), date);
        // Once taken, the date is written out in full: "1.2.60" becomes "01.02.1960".
        QCOMPARE(fx.edit()->text(), welmora::fmt::date(date));
        // One notice for the whole entry, not one for each key.
        QCOMPARE(changed.count(), 1);
    }

    // Enter takes the date without leaving the field, and the next date typed
    // right after it starts anew.
    void enterTakesTheDate() {
        Fixture fx;
        fx.clickAt(0.5);
        typeText(QStringLiteral("3.3.2033"));
        // Return is the key of the main block, Enter below that of the number pad; both have to
        // take the date.
        press(Qt::Key_Return);
        QCOMPARE(fx.picker->date(), QDate(2033, 3, 3));
        QCOMPARE(QApplication::focusWidget(), fx.picker);
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("04.04.2044"));
        press(Qt::Key_Enter);
        QCOMPARE(fx.picker->date(), QDate(2044, 4, 4));
    }

    void incompleteOrOutOfRangeKeepsTheDate_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("day only") << "10";
        QTest::newRow("no year") << "10.12.";
        // Day and month without a year: no year is filled in.
        QTest::newRow("four digits") << "1012";
        // A year of three digits is neither short nor full, so it isn't guessed at.
        QTest::newRow("three-digit year") << "10.12.202";
        QTest::newRow("no such day") << "31.02.2026";
        QTest::newRow("month 13") << "01.13.2026";
        // A real date, one day before the range begins; the next row is one day past its end. Only
        // the range can refuse these two.
        QTest::newRow("before 1950") << "31.12.1949";
        QTest::newRow("after 2150") << "01.01.2151";
    }
    // Text that is no date is never replaced in silence: it stays, marked,
    // the date stays what it was, and Escape brings the date back.
    void incompleteOrOutOfRangeKeepsTheDate() {
        QFETCH(QString, typed);
        Fixture fx;
        QSignalSpy changed(fx.picker, &DatePicker::userChanged);
        QSignalSpy validity(fx.picker, &DatePicker::validityChanged);
        // Kept from before the typing, to show that the mark changes the colour and that Escape
        // brings back the same one.
        const QColor text = fx.edit()->palette().color(QPalette::Text);
        fx.clickAt(0.5);
        typeText(typed);
        fx.leave();
        QCOMPARE(fx.picker->date(), kStart);
        QCOMPARE(fx.edit()->text(), typed);
        QVERIFY(fx.picker->hasInvalidText());
        QVERIFY(fx.edit()->palette().color(QPalette::Text) != text);
        QVERIFY(!fx.picker->toolTip().isEmpty());
        // The change from valid to invalid is announced once, and the date counts as unchanged, so
        // userChanged stays silent.
        QCOMPARE(validity.count(), 1);
        QCOMPARE(changed.count(), 0);
        // Back in the field, Escape shows the date again.
        fx.picker->setFocus();
        press(Qt::Key_Escape);
        QCOMPARE(fx.edit()->text(), QStringLiteral("15.01.2025"));
        QVERIFY(!fx.picker->hasInvalidText());
        QCOMPARE(fx.edit()->palette().color(QPalette::Text), text);
        // The second notice is for the way back to valid. Going back to the old date is still no
        // change of the date.
        QCOMPARE(validity.count(), 2);
        QCOMPARE(changed.count(), 0);
    }

    // Corrected, the text is a date again.
    void invalidTextCorrected() {
        Fixture fx;
        QSignalSpy changed(fx.picker, &DatePicker::userChanged);
        fx.clickAt(0.5);
        typeText(QStringLiteral("31.02.2027"));
        press(Qt::Key_Return);
        QVERIFY(fx.picker->hasInvalidText());
        QCOMPARE(fx.edit()->text(), QStringLiteral("31.02.2027"));
        // The day erased and typed anew, the rest kept.
        press(Qt::Key_Home);
        // The two Deletes turn "31.02.2027" into ".02.2027", and typing 28 in front gives a day
        // that exists. The text has to stay editable although it is marked.
        press(Qt::Key_Delete);
        press(Qt::Key_Delete);
        typeText(QStringLiteral("28"));
        press(Qt::Key_Return);
        QVERIFY(!fx.picker->hasInvalidText());
        QCOMPARE(fx.picker->date(), QDate(2027, 2, 28));
        QVERIFY(changed.count() > 0);
    }

    void lettersAreRefused() {
        Fixture fx;
        fx.clickAt(0.5);
        // Without x, a and b the keys spell 10.12.2026; a refused letter must not disturb the
        // digits around it.
        typeText(QStringLiteral("1x0.1a2.2b026"));
        QCOMPARE(fx.edit()->text(), QStringLiteral("10.12.2026"));
        fx.leave();
        QCOMPARE(fx.picker->date(), QDate(2026, 12, 10));
    }

    void escapeDropsTheTypedText() {
        Fixture fx;
        fx.clickAt(0.5);
        typeText(QStringLiteral("10.12.2026"));
        press(Qt::Key_Escape);
        QCOMPARE(fx.edit()->text(), QStringLiteral("15.01.2025"));
        // Leaving after Escape must not bring the dropped text back as a date.
        fx.leave();
        QCOMPARE(fx.picker->date(), kStart);
    }

    // Backspace and the arrows edit the typed text like any text field.
    void typedTextCanBeCorrected() {
        Fixture fx;
        fx.clickAt(0.5);
        typeText(QStringLiteral("10.12.2027"));
        // The text goes from "10.12.2027" over "10.12.202" to "10.12.2026", then over "0.12.2026"
        // to "20.12.2026". The steps between are no dates and must not be refused or rewritten
        // while the user types.
        press(Qt::Key_Backspace);
        typeText(QStringLiteral("6"));
        press(Qt::Key_Home);
        press(Qt::Key_Delete);
        typeText(QStringLiteral("2"));
        QCOMPARE(fx.edit()->text(), QStringLiteral("20.12.2026"));
        fx.leave();
        QCOMPARE(fx.picker->date(), QDate(2026, 12, 20));
    }

    // The arrow keys still step the date; text being typed is taken first.
    void arrowStepsFromTheTypedDate() {
        Fixture fx;
        fx.clickAt(0.05);
        typeText(QStringLiteral("10.12.2026"));
        press(Qt::Key_Up);
        // Whether the day, the month or the year steps is left open: 11.12.2026, 10.01.2027 and
        // 10.12.2027 all pass. A step from the old date would reach 15.01.2026 at most and fail.
        QVERIFY(fx.picker->date() > QDate(2026, 12, 10));
        QVERIFY(fx.picker->date() <= QDate(2027, 12, 10));
    }

    void tabLeavesTheField() {
        Fixture fx;
        auto* after = new QPushButton(QStringLiteral("y"), &fx.window);
        fx.window.layout()->addWidget(after);
        // The window is already shown, so the new button is shown by hand; Tab passes over hidden
        // widgets.
        after->show();
        QTest::keyClick(fx.other, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fx.picker);
        typeText(QStringLiteral("1.6.1999"));
        press(Qt::Key_Tab);
        // A single Tab leaves the whole field and doesn't stop at the month or the year, as it can
        // in a plain QDateEdit.
        QCOMPARE(QApplication::focusWidget(), after);
        QCOMPARE(fx.picker->date(), QDate(1999, 6, 1));
    }

    void rangeIsTheDiary() {
        Fixture fx;
        QCOMPARE(fx.picker->minimumDate(), QDate(1950, 1, 1));
        QCOMPARE(fx.picker->maximumDate(), QDate(2150, 12, 31));
    }

    void programSetsWithoutNotifying() {
        Fixture fx;
        QSignalSpy changed(fx.picker, &DatePicker::userChanged);
        fx.clickAt(0.5);
        typeText(QStringLiteral("10.12"));
        // Comes in while half a date is typed. The new date replaces that text, and leaving the
        // field afterwards must not take up the old typing.
        fx.picker->setDateSilently(QDate(2000, 5, 6));
        QCOMPARE(fx.edit()->text(), QStringLiteral("06.05.2000"));
        fx.leave();
        QCOMPARE(fx.picker->date(), QDate(2000, 5, 6));
        QCOMPARE(changed.count(), 0);
    }

    // The pop-up opens on the arrow and picks a day with the keyboard.
    void calendarPopupPicksADay() {
        Fixture fx;
        QSignalSpy changed(fx.picker, &DatePicker::userChanged);
        fx.clickAt(0.5);
        typeText(QStringLiteral("10.12.2026"));
        // The arrow is at the right end, beside the text.
        const QPoint at(fx.picker->width() - 6, fx.picker->height() / 2);
        // Makes sure that the click below lands on the arrow and not in the text, where no
        // calendar would open.
        QVERIFY(!fx.edit()->geometry().contains(at));
        QTest::mouseClick(fx.picker, Qt::LeftButton, {}, at);
        QCalendarWidget* calendar = fx.picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        // The calendar opens on the typed date, so the text was taken before the pop-up appeared.
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 10));
        QWidget* view = calendar->findChild<QAbstractItemView*>();
        QVERIFY(view);
        // One day to the right of the 10th is the 11th; Return picks it and closes the pop-up. The
        // keys go to the table inside the calendar.
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(fx.picker->date(), QDate(2026, 12, 11));
        // One notice for the typed 10.12.2026 and one for the picked 11.12.2026.
        QCOMPARE(changed.count(), 2);
    }

    // F4 and Alt+Down open the pop-up from the keyboard, as on a combo box.
    void calendarPopupFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void calendarPopupFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture fx;
        QSignalSpy changed(fx.picker, &DatePicker::userChanged);
        // Set silently, so that only the day picked in the calendar is counted at the end.
        fx.picker->setDateSilently(QDate(2026, 12, 10));
        fx.picker->setFocus();
        QTest::keyClick(fx.picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCalendarWidget* calendar = fx.picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 10));
        QWidget* view = calendar->findChild<QAbstractItemView*>();
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(fx.picker->date(), QDate(2026, 12, 9));
        QCOMPARE(changed.count(), 1);
    }

    // The order of day, month and year follows the locale's format.
    void parseFollowsTheFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Spaces around the date don't matter. The valid rows all mean 7 August 1999: with day and
        // month swapped it would be 8 July, so a wrong order can't go unnoticed.
        QTest::newRow("German") << "dd.MM.yyyy"
                                << " 7.8.1999 " << QDate(1999, 8, 7);
        QTest::newRow("US") << "M/d/yyyy"
                            << "8/7/99" << QDate(1999, 8, 7);
        QTest::newRow("US digits") << "MM/dd/yyyy"
                                   << "08071999" << QDate(1999, 8, 7);
        QTest::newRow("ISO") << "yyyy-MM-dd"
                             << "1999-08-07" << QDate(1999, 8, 7);
        // Six digits follow the format's order too: 99, 08 and 07 are year, month and day.
        QTest::newRow("ISO digits") << "yyyy-MM-dd"
                                    << "990807" << QDate(1999, 8, 7);
        QTest::newRow("empty") << "dd.MM.yyyy"
                               << "" << QDate();
        // Five digits can't be split into day, month and year without guessing, so the result is
        // the invalid date.
        QTest::newRow("five digits") << "dd.MM.yyyy"
                                     << "10126" << QDate();
        QTest::newRow("four parts") << "dd.MM.yyyy"
                                    << "1.2.3.2000" << QDate();
        QTest::newRow("three-digit day") << "dd.MM.yyyy"
                                         << "001.2.2000" << QDate();
    }
    void parseFollowsTheFormat() {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // Calls the static parser without a window, so this covers the reading of the text apart
        // from focus and keys.
        QCOMPARE(DatePicker::parseTyped(text, format), date);
    }
};

// Sets the German locale before the tests run, which the dotted dates in the checks above depend
// on.
WELMORA_TEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
