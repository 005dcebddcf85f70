// The diary commands of the third tab and the values dialog, driven through the
// real main window and its real dialog.
#include "widgets/DatePicker.h"
#include "text/Format.h"
#include "dialogs/DiaryListModel.h"
#include "dialogs/WerteListenForm.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <limits>

using welmora::NumericField;
using welmora::TMainForm;
using welmora::TWerteListenForm;
using welmora::diary::DiaryDay;
using welmora::diary::DiaryGrid;
using welmora::test::ProgramFixture;

namespace {

// Runs open(), which is expected to show a modal window and wait in it. Once
// the window is up, inside() gets it (nullptr when none opened); whatever
// inside() leaves open is closed afterwards, so a faulty command cannot hang
// the test.
// The timer lives only as long as open() runs: when open() shows nothing, it
// never fires and cannot touch a later window.
void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
    QTimer timer;
    timer.setSingleShot(true);
    // With a zero interval the timer fires on the first pass of whichever event loop runs next,
    // and that is the one the modal window starts inside open().
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&inside] {
        // The pointer is guarded because inside() may close the window, and a window destroyed by
        // that leaves null here instead of a dangling address.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        inside(modal);
        // Closing a dialog that is still visible rejects it, so its result tells a forced close
        // from its own OK. A dialog that inside() has already closed is left alone and keeps its
        // result.
        if (modal && modal->isVisible())
            modal->close();
    });
    // The timer has to be running before open() is called, since open() does not return until the
    // modal window is gone.
    timer.start();
    open();
}

// The content of one message box, copied out while the box exists so that it can be compared after
// it has closed. shown stays false when no box appeared, and the other members then keep their
// defaults.
struct Message {
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Runs action, which is expected to show a message box, records the box and
// closes it with its OK button.
Message messageFrom(const std::function<void()>& action) {
    Message m;
    withModal(action, [&m](QWidget* w) {
        // The cast gives null both when no window opened and when the window is something other
        // than a message box. Either way nothing is recorded, and withModal() closes whatever is
        // up.
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        m.shown = true;
        m.text = box->text();
        m.title = box->windowTitle();
        m.icon = box->icon();
        m.buttons = box->standardButtons();
        // button() returns null for a box without an OK button. Such a box is closed by
        // withModal() instead, and the recorded buttons show the difference.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
    });
    return m;
}

using Rows = QList<QStringList>;

// Every column of the list: date, weight, calories, body fat.
Rows rowsOf(const QTreeView* view) {
    Rows rows;
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        // data() without a role asks for the display text, so the rows hold what the user reads. A
        // cell without data becomes an empty string, which is how a day without body fat appears
        // in the expected rows.
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->index(r, c).data().toString();
        rows << row;
    }
    return rows;
}

enum class Means { Button, DoubleClick };

struct DiaryFixture : ProgramFixture {
    // The program's own dialog, the same object for each opening, so its result and visibility can
    // still be read after it has closed.
    TWerteListenForm& dialog = *program.werteListenForm;

    // As the user picks a day.
    void setDay(const QDate& d) { ui.DateTimePicker1->setDate(d); }
    // Goes through the picker, the two fields and the button, so the picker's and the fields'
    // limits apply to the values. Body fat is not touched, which is why the rows expected after it
    // end in an empty column. Tests that need values beyond the limits write to the grid directly.
    void enter(const QDate& d, double weight, double calories) {
        setDay(d);
        ui.GewEd->setValue(weight);
        ui.KaloEd->setValue(calories);
        ui.BitBtn3->click();
    }
    // The day is set first because the button fetches the day the picker shows at that moment.
    void fetch(const QDate& d) {
        setDay(d);
        ui.BitBtn4->click();
    }
    // Opens the values dialog from the main window; inside() runs while it is
    // open.
    bool openList(const std::function<void(TWerteListenForm&)>& inside) {
        // Stays false when the click opens nothing or opens another kind of window, so callers
        // wrap the call in QVERIFY to be sure that inside() really ran.
        bool opened = false;
        withModal([this] { ui.BitBtn6->click(); },
                  [&](QWidget* m) {
                      auto* d = qobject_cast<TWerteListenForm*>(m);
                      if (!d)
                          return;
                      // Checked before inside() runs, because inside() usually closes the dialog
                      // and it would no longer be visible afterwards.
                      opened = d == &dialog && d->isVisible();
                      inside(*d);
                  });
        return opened;
    }
    // The rows the dialog lists, closed with its OK button.
    Rows listed() {
        Rows rows;
        const bool opened = openList([&rows](TWerteListenForm& d) {
            rows = rowsOf(d.ListView1);
            d.BitBtn1->click();
        });
        // A single one-cell row stands for failure. It equals no expected list, not even the empty
        // one, so a dialog that failed to open cannot pass for an empty diary, and the reason
        // shows up in the comparison output.
        if (!opened || dialog.result() != QDialog::Accepted || dialog.isVisible())
            return {QStringList{QStringLiteral("dialog did not open or close with OK")}};
        return rows;
    }
    // Takes row back by the dialog's button or a double click on it.
    static void takeBack(TWerteListenForm& d, int row, Means means) {
        QTreeView* view = d.ListView1;
        // visualRect() is in viewport coordinates, so the clicks below go to the viewport and not
        // to the view. The row must be scrolled into sight, or the point would miss it; the
        // callers here use rows 0 and 1 of short lists.
        const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
        if (means == Means::Button) {
            // The button works on the selected row, so a single click selects it first. The double
            // click below needs no such step.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            d.BitBtn4->click();
        } else {
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        }
    }
    QString weightText() const { return text(ui.GewEd); }
    QString caloriesText() const { return text(ui.KaloEd); }
};

bool allZero(const DiaryGrid& grid) {
    const std::byte* b = grid.bytes();
    return std::all_of(b, b + DiaryGrid::kBytes, [](std::byte x) { return x == std::byte{0}; });
}

} // namespace

// Lets Means be used as a test data column and be read back by QFETCH. The macro has to stand at
// global scope, outside the namespace that holds the enum.
Q_DECLARE_METATYPE(Means)

class TestDiaryCommands : public QObject {
    Q_OBJECT
private slots:
    // The date picker holds only the diary's days: a date outside them is
    // the nearest end, where Enter and Fetch work on that day.
    void datesOutsideTheDiaryAreNotPicked_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("picked");
        // Each row lies exactly one day beyond an end of the range: the day before 01.01.1950 and
        // the day after 31.12.2150.
        QTest::newRow("31.12.1949") << QDate(1949, 12, 31) << QDate(1950, 1, 1);
        QTest::newRow("01.01.2151") << QDate(2151, 1, 1) << QDate(2150, 12, 31);
    }
    void datesOutsideTheDiaryAreNotPicked() {
        QFETCH(QDate, date);
        QFETCH(QDate, picked);
        DiaryFixture fx;
        fx.enter(date, 82.5, 2300);
        QCOMPARE(fx.ui.DateTimePicker1->date(), picked);
        // One row with the nearest end as its date shows that the entry was stored on the day the
        // picker moved to and was not dropped.
        QCOMPARE(fx.listed(), (Rows{{welmora::fmt::date(picked), "82,5", "2300", ""}}));
    }

    void enterStoresTheFieldsInTheDaysCell() {
        DiaryFixture fx;
        fx.enter(QDate(1990, 3, 17), 82.25, 2345);
        const DiaryDay* cell = fx.w.diary().find(QDate(1990, 3, 17));
        // QVERIFY leaves the test function on failure, so the pointer is not dereferenced below
        // when the day has no entry.
        QVERIFY(cell);
        QCOMPARE(cell->calories, 2345.0);
        QCOMPARE(cell->weight, 82.25);
        QCOMPARE(fx.w.diary().enteredDays().size(), std::size_t(1));
        // The fields keep what was entered.
        QCOMPARE(fx.weightText(), QStringLiteral("82,25"));
        QCOMPARE(fx.caloriesText(), QStringLiteral("2345"));
    }

    void listShowsEnteredDaysInDateOrder() {
        DiaryFixture fx;
        // The days are entered last, first, middle, so the sorted result cannot come from the
        // order of entry. They also cover both ends of the range and a leap day.
        fx.enter(QDate(2150, 12, 31), 90, 2200);
        fx.enter(QDate(1950, 1, 1), 70, 1900);
        fx.enter(QDate(2000, 2, 29), 75.75, 2050);
        const DiaryDay* last = fx.w.diary().find(QDate(2150, 12, 31));
        QVERIFY(last);
        QCOMPARE(last->weight, 90.0);
        QCOMPARE(fx.listed(), (Rows{{"01.01.1950", "70", "1900", ""},
                                    {"29.02.2000", "75,75", "2050", ""},
                                    {"31.12.2150", "90", "2200", ""}}));
    }

    // The list and the fields format the same value differently. The list drops trailing zeros, so
    // 80.0 reads "80", while the weight field has two decimals and reads "80,00"; calories have
    // none in the field.
    void listedTextsAndFetchedFields_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("calories");
        QTest::addColumn<QString>("listedWeight");
        QTest::addColumn<QString>("listedCalories");
        QTest::addColumn<QString>("fetchedWeight");
        QTest::addColumn<QString>("fetchedCalories");
        QTest::newRow("77,5 kg 0 kcal") << 77.5 << 0.0 << "77,5"
                                        << "0"
                                        << "77,50"
                                        << "0";
        QTest::newRow("whole numbers") << 80.0 << 2500.0 << "80"
                                       << "2500"
                                       << "80,00"
                                       << "2500";
        QTest::newRow("two decimals") << 63.25 << 1.0 << "63,25"
                                      << "1"
                                      << "63,25"
                                      << "1";
        QTest::newRow("upper ends") << 1000.0 << 10000.0 << "1000"
                                    << "10000"
                                    << "1000,00"
                                    << "10000";
        // 4 is the lower end of the weight field, and with 0 kcal beside it this is the smallest
        // pair that can be entered. The day still counts as entered and is listed.
        QTest::newRow("lowest weight") << 4.0 << 0.0 << "4"
                                       << "0"
                                       << "4,00"
                                       << "0";
    }
    void listedTextsAndFetchedFields() {
        QFETCH(double, weight);
        QFETCH(double, calories);
        QFETCH(QString, listedWeight);
        QFETCH(QString, listedCalories);
        QFETCH(QString, fetchedWeight);
        QFETCH(QString, fetchedCalories);
        DiaryFixture fx;
        const QDate day(2024, 11, 5);
        fx.enter(day, weight, calories);
        QCOMPARE(fx.listed(), (Rows{{"05.11.2024", listedWeight, listedCalories, ""}}));
        // Both fields are moved to other values first. Otherwise the entered values would still be
        // standing there and the test would pass even if fetching did nothing.
        fx.ui.GewEd->setValue(50);
        fx.ui.KaloEd->setValue(999);
        fx.fetch(day);
        QCOMPARE(fx.caloriesText(), fetchedCalories);
        QCOMPARE(fx.weightText(), fetchedWeight);
    }

    void fetchingADayNeverEnteredShowsTheMinimums() {
        DiaryFixture fx;
        fx.enter(QDate(2010, 1, 1), 88, 2100);
        // The day after the entered one has no values. The weight field cannot go below 4, so it
        // shows "4,00" where the calories show "0".
        fx.fetch(QDate(2010, 1, 2));
        QCOMPARE(fx.caloriesText(), QStringLiteral("0"));
        QCOMPARE(fx.weightText(), QStringLiteral("4,00"));
        // Fetching the first day again shows that the fetch of the empty day left its neighbour's
        // values as they were.
        fx.fetch(QDate(2010, 1, 1));
        QCOMPARE(fx.caloriesText(), QStringLiteral("2100"));
        QCOMPARE(fx.weightText(), QStringLiteral("88,00"));
    }

    void enteringADayAgainKeepsTheSecondPair() {
        DiaryFixture fx;
        const QDate day(1999, 12, 31);
        fx.enter(day, 80, 2000);
        // The second pair has 0 calories on purpose: a zero replaces the earlier 2000 and is not
        // taken as "leave the old value".
        fx.enter(day, 79.5, 0);
        const DiaryDay* cell = fx.w.diary().find(day);
        QVERIFY(cell);
        QCOMPARE(cell->calories, 0.0);
        QCOMPARE(cell->weight, 79.5);
        QCOMPARE(fx.listed(), (Rows{{"31.12.1999", "79,5", "0", ""}}));
    }

    // Clicking the button moves the focus off the field being edited, which
    // clamps it; Enter then stores the clamped value.
    void fieldBeingEditedIsClampedBeforeEnter_data() {
        // field is the object name used to find the control, and typed is what goes into it.
        // weight and calories are the stored pair, shown the edited field's text afterwards. The
        // field not being edited keeps its starting value, hence 1000 calories in the weight rows
        // and a weight of 77 in the calories rows.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("calories");
        QTest::addColumn<QString>("shown");
        QTest::newRow("weight above range") << "GewEd"
                                            << "2000" << 1000.0 << 1000.0 << "1000,00";
        // A field left empty falls back to its minimum, so the day is stored with 4 kg.
        QTest::newRow("weight cleared") << "GewEd"
                                        << "" << 4.0 << 1000.0 << "4,00";
        QTest::newRow("calories above range") << "KaloEd"
                                              << "20000" << 77.0 << 10000.0 << "10000";
        QTest::newRow("calories negative") << "KaloEd"
                                           << "-5" << 77.0 << 0.0 << "0";
    }
    void fieldBeingEditedIsClampedBeforeEnter() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, weight);
        QFETCH(double, calories);
        QFETCH(QString, shown);
        DiaryFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        auto* edit = w.findChild<NumericField*>(field);
        QVERIFY(edit);
        // Focus only moves in an active window, so the window is shown and activated before
        // anything is typed. The other tests here use click() and setValue() and do without it.
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The diary controls sit on the third tab, and a control on a hidden page cannot take the
        // focus.
        ui.PageControl1->setCurrentIndex(2);
        const QDate day(2023, 6, 1);
        fx.setDay(day);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->lineEdit()->selectAll();
        // keyClicks() with an empty text sends no key and would leave the selected old value in
        // place, so the cleared case needs a Backspace.
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, typed);
        // The out-of-range text must still stand unchanged here. This shows that the clamping seen
        // below happens on leaving the field and not during typing.
        QCOMPARE(fx.text(edit), typed);
        // A real mouse click is needed, since QPushButton::click() would run the command without
        // moving the focus, and the field would not be left first.
        QTest::mouseClick(ui.BitBtn3, Qt::LeftButton);
        const DiaryDay* cell = w.diary().find(day);
        QVERIFY(cell);
        QCOMPARE(cell->weight, weight);
        QCOMPARE(cell->calories, calories);
        QCOMPARE(fx.text(edit), shown);
    }

    void dialogLayout() {
        DiaryFixture fx;
        TWerteListenForm& d = fx.dialog;
        QCOMPARE(d.parentWidget(), static_cast<QWidget*>(&fx.w));
        QCOMPARE(d.objectName(), QStringLiteral("TWerteListenForm"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Eingetragene Werte"));
        QCOMPARE(d.BitBtn1->text(), QStringLiteral("OK"));
        QCOMPARE(d.BitBtn4->text(), QStringLiteral("Werte für diesen Tag abrufen..."));
        QTreeView* v = d.ListView1;
        QCOMPARE(v->objectName(), QStringLiteral("ListView1"));
        // One model row per day, no widget item per row.
        QVERIFY(qobject_cast<QAbstractTableModel*>(v->model()));
        QStringList headers;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            headers << v->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Datum", "Gewicht", "Kalorien", "Körperfett"}));
        QCOMPARE(v->columnWidth(0), 100);
        QCOMPARE(v->columnWidth(1), 150);
        QCOMPARE(v->columnWidth(2), 150);
        QCOMPARE(v->columnWidth(3), 100);
        // Several rows at once, for deleting them.
        QCOMPARE(v->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(v->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Equal row heights spare the view from measuring each row, which matters for a list that
        // can reach 73414 days.
        QVERIFY(v->uniformRowHeights());
        QVERIFY(!v->rootIsDecorated());
        QVERIFY(!v->isHeaderHidden());
        const QPalette p = v->palette();
        // The selection has the same colours in an inactive window, so a selected row looks no
        // different while another window has the focus.
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
                 p.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText),
                 p.color(QPalette::Active, QPalette::HighlightedText));

        // One day is entered so that the list has a row; index(0, 0) of an empty model would be
        // invalid and its flags would say nothing.
        fx.enter(QDate(2001, 1, 1), 70, 1800);
        QRect geometry;
        QRect frame;
        QRect buttons;
        QRect list;
        Qt::ItemFlags flags;
        // The lambda only collects values and the checks follow after it. The geometry has to be
        // read while the dialog is open, and a failing QCOMPARE inside the lambda would return
        // from the lambda alone and let the test run on.
        QVERIFY(fx.openList([&](TWerteListenForm& open) {
            geometry = open.geometry();
            frame = open.frameGeometry();
            // Unites both buttons into one rectangle in the dialog's coordinates. mapTo() keeps
            // this right even if the buttons sit in a container of their own.
            for (const QPushButton* b : {open.BitBtn1, open.BitBtn4})
                buttons |= QRect(b->mapTo(&open, QPoint(0, 0)), b->size());
            list = open.ListView1->geometry();
            flags = open.ListView1->model()->index(0, 0).flags();
            open.BitBtn1->click();
        }));
        // The buttons across the top, the list filling the rest.
        QVERIFY(buttons.bottom() < list.top());
        // QRect::bottom() is top + height - 1, so a list that reaches the lower edge of the 337
        // pixel high dialog ends at 336.
        QCOMPARE(list.bottom(), geometry.height() - 1);
        QCOMPARE(list.width(), geometry.width());
        QCOMPARE(geometry.size(), QSize(468, 337));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Centred up to the width of the window frame.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 3);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 3);
        QVERIFY(!(flags & Qt::ItemIsEditable));
        QVERIFY(flags & Qt::ItemIsSelectable);
        QCOMPARE(fx.dialog.result(), int(QDialog::Accepted));
    }

    void listIsRebuiltOnEveryOpening() {
        DiaryFixture fx;
        fx.enter(QDate(2005, 5, 5), 70, 1800);
        // Select a row, then leave with OK without taking it.
        QVERIFY(fx.openList([](TWerteListenForm& d) {
            // Making the row current also selects it, which leaves behind a selection that the
            // next opening could wrongly keep.
            d.ListView1->setCurrentIndex(d.ListView1->model()->index(0, 0));
            d.BitBtn1->click();
        }));
        QCOMPARE(fx.caloriesText(), QStringLiteral("1800"));
        // The new day lies before the listed one, so the rebuilt list has to put it on top and not
        // append it.
        fx.enter(QDate(2005, 5, 4), 71, 1700);
        Rows rows;
        Message m;
        QVERIFY(fx.openList([&](TWerteListenForm& d) {
            rows = rowsOf(d.ListView1);
            // The earlier selection does not survive the rebuild.
            m = messageFrom([&d] { d.BitBtn4->click(); });
        }));
        QCOMPARE(rows, (Rows{{"04.05.2005", "71", "1700", ""}, {"05.05.2005", "70", "1800", ""}}));
        // The message about a missing selection is the proof that no row was selected after
        // reopening. Had the old selection survived, the button would have taken a row back
        // without a message.
        QVERIFY(m.shown);
        // A project replacing the diary empties the list.
        fx.w.project().writeDiary([&](DiaryGrid& grid) { grid.clear(); });
        QCOMPARE(fx.listed(), Rows{});
    }

    void takingBackWithoutSelectionShowsMessage_data() {
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<Means>("means");
        QTest::newRow("empty list, button") << false << Means::Button;
        QTest::newRow("empty list, double click") << false << Means::DoubleClick;
        QTest::newRow("rows, none selected, button") << true << Means::Button;
        QTest::newRow("rows, double click below them") << true << Means::DoubleClick;
    }
    void takingBackWithoutSelectionShowsMessage() {
        QFETCH(bool, withRows);
        QFETCH(Means, means);
        DiaryFixture fx;
        if (withRows) {
            fx.enter(QDate(2012, 4, 1), 66, 1600);
            fx.enter(QDate(2012, 4, 2), 65, 1500);
        }
        const QDate picked(2030, 1, 15);
        fx.setDay(picked);
        // Date, weight and calories match none of the entered days, so any value written into the
        // main window by mistake would show in the checks at the end.
        fx.ui.GewEd->setValue(91);
        fx.ui.KaloEd->setValue(2900);
        Message m;
        // Starts at -1, which neither case expects, so a lambda that did not run cannot pass for
        // an empty list.
        int rowCount = -1;
        bool openAfter = false;
        QVERIFY(fx.openList([&](TWerteListenForm& d) {
            rowCount = d.ListView1->model()->rowCount();
            // A second modal window opens on top of the dialog here. messageFrom() returns once
            // the box is closed, while the dialog below it is still waiting.
            m = messageFrom([&d, means] {
                if (means == Means::Button)
                    d.BitBtn4->click();
                else
                    QTest::mouseDClick(d.ListView1->viewport(), Qt::LeftButton, {},
                                       QPoint(20, d.ListView1->viewport()->height() - 5));
            });
            // Has to be read inside the lambda, because withModal() closes the dialog as soon as
            // the lambda returns.
            openAfter = d.isVisible();
        }));
        QCOMPARE(rowCount, withRows ? 2 : 0);
        QVERIFY(m.shown);
        QCOMPARE(m.text, QStringLiteral("Es ist keine Zeile ausgewählt."));
        QCOMPARE(m.icon, QMessageBox::Critical);
        QCOMPARE(m.title, QApplication::applicationDisplayName());
        QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(openAfter);
        QCOMPARE(fx.ui.DateTimePicker1->date(), picked);
        QCOMPARE(fx.weightText(), QStringLiteral("91,00"));
        QCOMPARE(fx.caloriesText(), QStringLiteral("2900"));
    }

    // Taking a row back writes its texts into the fields under their rules; the
    // date goes to the picker, so a following fetch shows the same values.
    void takingBackARowThenFetching_data() {
        // The largest finite double, used with both signs for the extreme rows below.
        const double kLargest = std::numeric_limits<double>::max();
        QTest::addColumn<Means>("means");
        QTest::addColumn<double>("calories");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("listedWeight");
        QTest::addColumn<QString>("listedCalories");
        QTest::addColumn<QString>("weightShown");
        QTest::addColumn<QString>("caloriesShown");
        for (Means m : {Means::Button, Means::DoubleClick}) {
            const char* how = m == Means::Button ? "button" : "double click";
            // A day with calories but no weight is listed with "0". Taken back, the 0 is raised to
            // the weight field's minimum, "4,00".
            QTest::addRow("%s, calories only", how) << m << 1800.0 << 0.0 << "0"
                                                    << "1800"
                                                    << "4,00"
                                                    << "1800";
            // The list keeps the decimals while the fields round: 81.237 becomes "81,24" and
            // 1950.6 becomes "1951".
            QTest::addRow("%s, more decimals than the fields", how)
                << m << 1950.6 << 81.237 << "81,237"
                << "1950,6"
                << "81,24"
                << "1951";
            QTest::addRow("%s, plain values", how) << m << 2200.0 << 77.5 << "77,5"
                                                   << "2200"
                                                   << "77,50"
                                                   << "2200";
            // Fifteen digits round the largest double above it; the text still
            // reads back, as the largest value, and is clamped by the field.
            QTest::addRow("%s, largest weight", how)
                << m << 2500.0 << kLargest << "1,79769313486232E+308"
                << "2500"
                << "1000,00"
                << "2500";
            QTest::addRow("%s, most negative values", how)
                << m << -kLargest << -kLargest << "-1,79769313486232E+308"
                << "-1,79769313486232E+308"
                << "4,00"
                << "0";
        }
    }
    void takingBackARowThenFetching() {
        QFETCH(Means, means);
        QFETCH(double, calories);
        QFETCH(double, weight);
        QFETCH(QString, listedWeight);
        QFETCH(QString, listedCalories);
        QFETCH(QString, weightShown);
        QFETCH(QString, caloriesShown);
        DiaryFixture fx;
        const QDate day(1975, 8, 20);
        // As a loaded file may hold them: values the fields could not produce.
        fx.w.project().writeDiary([&](DiaryGrid& grid) {
            // DiaryGrid::enter() takes the calories before the weight, the reverse of
            // DiaryFixture::enter(). The days before and after put the tested day in row 1, so
            // taking back the first or the last row instead would be noticed.
            grid.enter(day.addDays(-1), 1000, 60);
            grid.enter(day, calories, weight);
            grid.enter(day.addYears(100), 3000, 100);
        });
        fx.setDay(QDate(2020, 2, 2));
        fx.ui.GewEd->setValue(99);
        fx.ui.KaloEd->setValue(999);

        QStringList row;
        QVERIFY(fx.openList([&](TWerteListenForm& d) {
            // Read before takeBack() closes the dialog. value(1) gives an empty row when the list
            // is too short, so the comparison fails without an out-of-range access.
            row = rowsOf(d.ListView1).value(1);
            DiaryFixture::takeBack(d, 1, means);
        }));
        QCOMPARE(row, (QStringList{"20.08.1975", listedWeight, listedCalories, ""}));
        QVERIFY(!fx.dialog.isVisible());
        QCOMPARE(fx.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fx.ui.DateTimePicker1->date(), day);
        QCOMPARE(fx.weightText(), weightShown);
        QCOMPARE(fx.caloriesText(), caloriesShown);
        // The grid is not changed by taking back.
        QCOMPARE(fx.w.diary().find(day)->calories, calories);
        QCOMPARE(fx.w.diary().find(day)->weight, weight);

        fx.ui.GewEd->setValue(50);
        fx.ui.KaloEd->setValue(500);
        // The date is not set again, so this fetch works on the day that taking back left in the
        // picker. The fields were changed just before, so equal texts can only come from the
        // fetch.
        fx.ui.BitBtn4->click();
        QCOMPARE(fx.weightText(), weightShown);
        QCOMPARE(fx.caloriesText(), caloriesShown);
    }

    // A text that does not parse (a loaded file may hold values that are no
    // numbers) stops the taking back there, silently; the dialog still closes
    // with OK.
    void takingBackStopsAtTextThatDoesNotParse_data() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<bool>("validDate");
        QTest::addColumn<double>("calories");
        QTest::addColumn<double>("weight");
        QTest::addColumn<bool>("dateTaken");
        QTest::addColumn<QString>("weightShown");
        QTest::addColumn<QString>("caloriesShown");
        // The parts are taken in the order date, weight, calories, and what was taken before the
        // bad text stays. A bad date changes nothing, a bad weight leaves only the new date, and
        // bad calories leave the new date and 70,00 beside the old 1111.
        QTest::newRow("date") << false << 1500.0 << 70.0 << false << "66,00"
                              << "1111";
        QTest::newRow("weight not a number") << true << 1500.0 << nan << true << "66,00"
                                             << "1111";
        QTest::newRow("weight infinite") << true << 1500.0 << inf << true << "66,00"
                                         << "1111";
        QTest::newRow("calories not a number") << true << nan << 70.0 << true << "70,00"
                                               << "1111";
    }
    void takingBackStopsAtTextThatDoesNotParse() {
        QFETCH(bool, validDate);
        QFETCH(double, calories);
        QFETCH(double, weight);
        QFETCH(bool, dateTaken);
        QFETCH(QString, weightShown);
        QFETCH(QString, caloriesShown);
        DiaryFixture fx;
        const QDate day(2040, 7, 20);
        const QDate before(2021, 3, 3);
        fx.w.project().writeDiary([&](DiaryGrid& grid) { grid.enter(day, calories, weight); });
        fx.setDay(before);
        fx.ui.GewEd->setValue(66);
        fx.ui.KaloEd->setValue(1111);
        Message m;
        QVERIFY(fx.openList([&](TWerteListenForm& d) {
            // No grid cell yields a date that does not parse; stand in for one.
            if (!validDate)
                d.model()->setEntries({{QDate(), DiaryDay{calories, weight}}});
            // messageFrom() serves here to show that no box appears; one that did would be
            // recorded and closed, and the check of shown would fail.
            m = messageFrom([&d] { DiaryFixture::takeBack(d, 0, Means::Button); });
        }));
        QVERIFY(!m.shown);
        QCOMPARE(fx.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!fx.dialog.isVisible());
        QCOMPARE(fx.ui.DateTimePicker1->date(), dateTaken ? day : before);
        QCOMPARE(fx.weightText(), weightShown);
        QCOMPARE(fx.caloriesText(), caloriesShown);
    }

    void everyDayEnteredIsListed() {
        DiaryFixture fx;
        fx.w.project().writeDiary([](DiaryGrid& grid) {
            // Fills the cells directly, since going through the window for each day would be slow.
            // DiaryDay holds the calories first, then the weight.
            for (int i = 0; i < DiaryGrid::kCells; ++i)
                grid.at(i) = DiaryDay{2000, 75.5};
        });
        const Rows rows = fx.listed();
        // 1950 to 2150 are 201 years of 365 days, 73365, plus 49 leap days, since 2100 is not a
        // leap year: 73414.
        QCOMPARE(rows.size(), 73414);
        QCOMPARE(rows.first(), (QStringList{"01.01.1950", "75,5", "2000", ""}));
        // 50 years of 365 days and 12 leap days put 01.01.2000 at row 18262; 59 days later is
        // 29.02.2000, row 18321.
        QCOMPARE(rows.at(18321), (QStringList{"29.02.2000", "75,5", "2000", ""}));
        QCOMPARE(rows.last(), (QStringList{"31.12.2150", "75,5", "2000", ""}));
    }
};

// The moc include below is required because the Q_OBJECT class is defined in this .cpp and not in
// a header.
WELMORA_TEST_MAIN(TestDiaryCommands)
#include "tst_diarycommands.moc"
