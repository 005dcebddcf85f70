// Editing through the shown window and real key and mouse events: diary
// dates typed into "Datum:", fetching an empty day, deleting diary rows in
// the values list, and undoing and redoing every kind of step with the
// "Bearbeiten" menu's keys.
#include "dialogs/DiaryListModel.h"
#include "dialogs/WerteListenForm.h"
#include "files/ProjectFile.h"
#include "support/DesktopFixture.h"
#include "support/TestMain.h"
#include "widgets/DatePicker.h"
#include "widgets/MenuText.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <functional>

using welmora::DatePicker;
using welmora::NumericField;
using welmora::PaintBox;
using welmora::TMainForm;
using welmora::TWerteListenForm;
using namespace welmora::test;
namespace files = welmora::files;

namespace {

// What the window shows and holds: every field's text, every choice, the
// diary and the diet plan.
struct WindowState {
    // One entry per widget, as "name=text" for a number field and "name an" or "name aus" for a
    // checkable button.
    QStringList controls;
    // The SHA-1 digest of the diary's memory, not the bytes themselves.
    QByteArray diary;
    QStringList plan;
    // Compares all three members, so a step that touches only the diary or only the plan still
    // counts as a change.
    bool operator==(const WindowState&) const = default;
};

WindowState stateOf(TMainForm& w) {
    WindowState s;
    // The search goes through all descendants of the central widget, so fields on tabs that aren't
    // in front are recorded too.
    for (NumericField* f : w.centralWidget()->findChildren<NumericField*>())
        s.controls << f->objectName() + QLatin1Char('=') + f->lineEdit()->text();
    // Plain push buttons have no state to record and are left out by the isCheckable() test.
    for (QAbstractButton* b : w.centralWidget()->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            s.controls << b->objectName() + (b->isChecked() ? QStringLiteral(" an")
                                                            : QStringLiteral(" aus"));
    // findChildren() follows the order of the child lists, which raising a widget can change.
    // Sorting keeps that order out of the comparison.
    s.controls.sort();
    // Hashes all kBytes of the grid, so a difference in any entry counts even when no control
    // displays it.
    s.diary = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(w.diary().bytes()),
                       qsizetype(welmora::diary::DiaryGrid::kBytes)),
        QCryptographicHash::Sha1);
    // 17 significant digits tell any two different doubles apart, so a plan that is off by a
    // rounding error doesn't pass as restored.
    for (const welmora::calc::DietPlanRow& r : w.dietPlanRows())
        s.plan << QString::number(r.weight, 'g', 17);
    return s;
}

// Ctrl+Z or Ctrl+Y where the keyboard focus is.
void history(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    // With no focused widget the key goes to the active window, from where the menu's shortcuts
    // can still be reached.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                  : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// Clicks the rows of the values list, the further ones with Ctrl held.
void selectListRows(TWerteListenForm* dialog, std::initializer_list<int> rows) {
    QTreeView* view = dialog->findChild<QTreeView*>(QStringLiteral("ListView1"));
    // Callers press Delete right after selecting, so the keyboard focus has to be in the list.
    view->setFocus();
    // The first click carries no modifier and replaces an earlier selection; the Ctrl clicks add
    // to it. For {1, 3} a plain second click would leave row 3 alone. Ctrl toggles, so a row given
    // twice would end up unselected.
    bool first = true;
    for (int r : rows) {
        // visualRect() answers in viewport coordinates, which is why the click goes to viewport()
        // and not to the view. The row has to be scrolled into sight for the click to hit it.
        const QPoint at = view->visualRect(view->model()->index(r, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton,
                          first ? Qt::NoModifier : Qt::ControlModifier, at);
        first = false;
    }
}

// Rows of the values list as "date weight".
QStringList listed(TWerteListenForm& d) {
    // Read from the model, not from the painted view, so this also works after the dialog has been
    // closed. A row looks like "01.05.2024 70".
    QStringList rows;
    const auto* m = d.model();
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, 0).data().toString() + QLatin1Char(' ') +
                    m->index(r, 1).data().toString();
    return rows;
}

} // namespace

// Each test builds its own Shown window, while the temporary directory is shared by the whole run
// and removed with the object.
class TestDesktopEditing : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // A file written by one test or data row is still there for the next, so names must differ or
    // the file be removed first.
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init() { startAsTheFirstStart(); }

    void fetchingAnEmptyDaySaysSo() {
        Shown s;
        s.enterDay(QStringLiteral("3.3.2023"), QStringLiteral("81"));
        auto* picker = find<DatePicker>(&s.w, "DateTimePicker1");
        auto* edit = picker->findChild<QLineEdit*>();
        // The typed keys go to whichever widget has the focus, so the date's line edit is clicked
        // first.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4.3.2023"));
        s.click("BitBtn4");
        QStatusBar* bar = find<QStatusBar>(&s.w, "StatusBar1");
        QCOMPARE(bar->currentMessage(), QStringLiteral("Für diesen Tag ist nichts eingetragen."));
        QTest::mouseClick(edit, Qt::LeftButton);
        // Six digits without dots, read as 03.03.2023, the day that was entered above.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("030323"));
        s.click("BitBtn4");
        // A successful fetch must also take away the message left by the failed one.
        QCOMPARE(bar->currentMessage(), QString());
        // Typed as "81", the weight comes back with two decimals and a comma.
        QCOMPARE(s.text("GewEd"), QStringLiteral("81,00"));
    }

    // Four days typed into "Datum:" land on four days.
    void typedDiaryDaysLandOnTheirDays() {
        Shown s;
        // The four forms are dotted, eight digits without dots, a two-digit year (26 becomes
        // 2026), and day and month without leading zeros. The oldest day is entered last but
        // expected first, so the list's sorting is checked as well.
        s.enterDay(QStringLiteral("10.12.2026"), QStringLiteral("80"));
        s.enterDay(QStringLiteral("11122026"), QStringLiteral("81"));
        s.enterDay(QStringLiteral("12.12.26"), QStringLiteral("82"));
        s.enterDay(QStringLiteral("1.1.1999"), QStringLiteral("83"));
        auto* dialog = s.program.werteListenForm;
        QStringList rows;
        // The list is modal: the handler runs while the click is still waiting, copies the rows
        // out and closes the dialog with accept(). The comparison follows once the click has
        // returned.
        runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                          rows = listed(*dialog);
                          dialog->accept();
                      }});
        QCOMPARE(rows,
                 (QStringList{"01.01.1999 83", "10.12.2026 80", "11.12.2026 81", "12.12.2026 82"}));
    }

    // Several rows selected in the values list go with one question, by the
    // Delete key and by the button; "Nein" keeps them.
    void deletingSelectedDiaryRows() {
        Shown s;
        const char* days[] = {"1.5.2024", "2.5.2024", "3.5.2024", "4.5.2024", "5.5.2024"};
        int weight = 70;
        // Weights run from 70 on 1.5. to 74 on 5.5., so each weight identifies its day in the
        // lists below.
        for (const char* d : days)
            s.enterDay(QString::fromLatin1(d), QString::number(weight++));
        // Saving first gives the project a file name and an unmarked status, against which the
        // later change shows.
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); },
                      {chooseFile(path("tagebuch.wlm"))});
        QCOMPARE(s.status(), QStringLiteral("tagebuch.wlm"));
        auto* chart = find<PaintBox>(&s.w, "PaintBox3");
        // Taken before any deletion, to show later that the chart was drawn again.
        const int drawings = chart->drawings();

        TWerteListenForm* dialog = s.program.werteListenForm;
        QStringList afterNo;
        QStringList afterYes;
        QStringList afterButton;
        QStringList questions;
        auto select = [dialog](std::initializer_list<int> rows) { selectListRows(dialog, rows); };
        // Collects the lists and questions while the dialog is open; they are compared after it
        // has closed.
        auto inDialog = [&](QWidget*) {
            // Keys reach the dialog once the window system has activated it
            // (without a window manager, the test asks for that itself).
            dialog->activateWindow();
            // Keeps processing events until the dialog is active or the wait times out.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog));
            // Rows count from 0, so these are 02.05. and 04.05.
            select({1, 3});
            questions << runWithModals([] { press(Qt::Key_Delete); },
                                       {answer(QStringLiteral("Nein"))});
            afterNo = listed(*dialog);
            // No new selection is made here: "Nein" must have left both rows selected for this
            // Delete to remove them.
            questions << runWithModals([] { press(Qt::Key_Delete); },
                                       {answer(QStringLiteral("Ja"))});
            afterYes = listed(*dialog);
            // The remaining rows have moved up; row 0 is 01.05.2024.
            select({0});
            questions << runWithModals(
                [&] {
                    QTest::mouseClick(find<QPushButton>(dialog, "LoeschenBtn"), Qt::LeftButton);
                },
                {answer(QStringLiteral("Ja"))});
            afterButton = listed(*dialog);
            dialog->accept();
        };
        runWithModals([&] { s.click("BitBtn6"); }, {inDialog});

        const QString asked =
            QStringLiteral("message: Sollen die ausgewählten Einträge gelöscht werden? [Ja,Nein]");
        // Exactly three entries: one question per attempt, even when two rows are selected, and
        // the same wording for key and button.
        QCOMPARE(questions, (QStringList{asked, asked, asked}));
        QCOMPARE(afterNo, (QStringList{"01.05.2024 70", "02.05.2024 71", "03.05.2024 72",
                                       "04.05.2024 73", "05.05.2024 74"}));
        QCOMPARE(afterYes, (QStringList{"01.05.2024 70", "03.05.2024 72", "05.05.2024 74"}));
        QCOMPARE(afterButton, (QStringList{"03.05.2024 72", "05.05.2024 74"}));
        QCOMPARE(find<QPushButton>(dialog, "LoeschenBtn")->text(), QStringLiteral("Löschen"));
        // Only an increase is required, because the window system may cause repaints of its own.
        QVERIFY(chart->drawings() > drawings);
        QCOMPARE(s.status(), QStringLiteral("tagebuch.wlm") + kChanged);

        // The diary itself lost the days: the list, filled anew, and the file.
        QStringList again;
        runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                          again = listed(*dialog);
                          dialog->accept();
                      }});
        QCOMPARE(again, afterButton);
        // No handlers are given: the project already has its file, so saving must not open a
        // dialog.
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        const std::optional<files::ProjectData> saved =
            files::parseProject(readAll(path("tagebuch.wlm")));
        QVERIFY(saved);
        welmora::diary::DiaryGrid grid;
        saved->copyDiaryTo(grid);
        // Five days, less two by key and one by button, leave two in the file.
        QCOMPARE(grid.enteredDays().size(), std::size_t(2));
    }

    void deletingWithNothingSelectedSaysSo() {
        Shown s;
        s.enterDay(QStringLiteral("1.5.2024"), QStringLiteral("70"));
        TWerteListenForm* dialog = s.program.werteListenForm;
        QStringList seen;
        runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                          // A nested call: the outer handler is still inside the list when the
                          // message box opens and has to be answered.
                          seen = runWithModals(
                              [&] {
                                  QTest::mouseClick(find<QPushButton>(dialog, "LoeschenBtn"),
                                                    Qt::LeftButton);
                              },
                              {answer(QStringLiteral("OK"))});
                          dialog->accept();
                      }});
        QCOMPARE(seen, QStringList{"message: Es ist keine Zeile ausgewählt. [OK]"});
        // The closed dialog's model still holds the one day, so nothing was deleted.
        QCOMPARE(listed(*dialog).size(), 1);
    }

    // Every kind of step, done through the window as a user does it: Ctrl+Z
    // brings back exactly the earlier state (the controls, the diary, the
    // plan and the saved file's bytes) and clears "geändert" back at the
    // saved state; Ctrl+Y does the step again.
    void undoAndRedoEveryKindOfStep_data() {
        // "kind" picks the branch that performs the step; "step" is the wording expected after
        // "Rückgängig: " and "Wiederherstellen: ".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("step");
        QTest::newRow("typed field") << "field" << "Alter ändern";
        QTest::newRow("choice") << "choice" << "Aktivität ändern";
        QTest::newRow("Eintragen") << "enter" << "Tag eintragen";
        QTest::newRow("deleted rows") << "delete" << "2 Tage löschen";
        QTest::newRow("taken-back row") << "takeBack" << "Werte übernehmen";
        QTest::newRow("solver result") << "solver" << "Kalorien für Zielgewicht berechnen";
        QTest::newRow("import") << "import" << "3 Tage importieren";
    }
    void undoAndRedoEveryKindOfStep() {
        QFETCH(QString, kind);
        QFETCH(QString, step);
        // The directory outlives each data row, so the previous row's file would otherwise still
        // exist when this one saves.
        QFile::remove(path("undo.wlm"));
        Shown s;
        s.enterDay(QStringLiteral("1.5.2024"), QStringLiteral("70"));
        s.enterDay(QStringLiteral("2.5.2024"), QStringLiteral("71"));
        s.enterDay(QStringLiteral("3.5.2024"), QStringLiteral("72"));
        // Typed before the save and the first snapshot. Typed later, the weight would be a change
        // of its own, and one Ctrl+Z would not lead back to "before".
        if (kind == QLatin1String("enter"))
            s.typeInto("GewEd", QStringLiteral("69,5"));
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); },
                      {chooseFile(path("undo.wlm"))});
        QCOMPARE(s.status(), QStringLiteral("undo.wlm"));
        // Taken right after saving, so this state and the saved file belong together.
        const WindowState before = stateOf(s.w);
        const QByteArray savedBefore = readAll(path("undo.wlm"));
        TWerteListenForm* list = s.program.werteListenForm;
        // Opens the list, waits until it is active and runs "work" inside it. The work has to see
        // to the closing: deleting ends with accept(), while taking a row back ends with its
        // button click.
        const auto inList = [&](const std::function<void()>& work) {
            runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                              list->activateWindow();
                              QTRY_COMPARE(QApplication::activeWindow(),
                                           static_cast<QWidget*>(list));
                              work();
                          }});
        };
        const auto selectRows = [list](std::initializer_list<int> rows) {
            selectListRows(list, rows);
        };

        if (kind == QLatin1String("field")) {
            s.typeInto("AlterEd", QStringLiteral("45"));
        } else if (kind == QLatin1String("choice")) {
            s.click("Tat3Check");
        } else if (kind == QLatin1String("enter")) {
            s.enterDay(QStringLiteral("4.5.2024"));
        } else if (kind == QLatin1String("delete")) {
            inList([&] {
                // The first and third day, 1.5. and 3.5., which gives the "2 Tage" in the step's
                // name.
                selectRows({0, 2});
                runWithModals([] { press(Qt::Key_Delete); }, {answer(QStringLiteral("Ja"))});
                list->accept();
            });
        } else if (kind == QLatin1String("takeBack")) {
            inList([&] {
                selectRows({1});
                QTest::mouseClick(find<QPushButton>(list, "BitBtn4"), Qt::LeftButton);
            });
        } else if (kind == QLatin1String("solver")) {
            NumericField* target = s.field("GewichtZielEd");
            s.showTabOf(target);
            QTest::mouseClick(target->lineEdit(), Qt::LeftButton);
            // Selects the old target weight so that 74 replaces it. The snapshots include this
            // field, so a single Ctrl+Z has to bring back its earlier text along with the
            // calculated result.
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("74"));
            // Return leads to two modal windows in turn: the first handler makes the choice and
            // confirms, the second accepts the box that follows.
            runWithModals([] { press(Qt::Key_Return); },
                          {[](QWidget* d) {
                               // A radio button reacts only on its indicator and label. The centre
                               // of a wide one can miss both, so the click lands near the left
                               // edge.
                               QTest::mouseClick(find<QRadioButton>(d, "RadioButton2"),
                                                 Qt::LeftButton, {}, QPoint(6, 6));
                               QTest::mouseClick(find<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
                           },
                           [](QWidget* box) { QMetaObject::invokeMethod(box, "accept"); }});
        } else if (kind == QLatin1String("import")) {
            QFile csv(path("waage.csv"));
            QVERIFY(csv.open(QIODevice::WriteOnly));
            // 02.05.2024 already has an entry of 71, the other two days are new. All three count
            // in "3 Tage importieren".
            csv.write("Datum;Gewicht (kg)\n02.05.2024;70,5\n06.05.2024;69,8\n07.05.2024;69,6\n");
            csv.close();
            runWithModals(
                [&] { find<QAction>(&s.w, "Import1")->trigger(); },
                {chooseFile(path("waage.csv")), [](QWidget* preview) {
                     // Lets the file's 70,5 replace the 71 already entered for 02.05.2024.
                     find<QCheckBox>(preview, "UeberschreibenCheck")->setChecked(true);
                     QTest::mouseClick(find<QPushButton>(preview, "ImportierenBtn"),
                                       Qt::LeftButton);
                 }});
        }
        const WindowState after = stateOf(s.w);
        // A step without effect would make the undo comparison below pass for nothing.
        QVERIFY(after != before);
        QCOMPARE(s.status(), QStringLiteral("undo.wlm") + kChanged);
        // As the menu shows it once the event that made the change is done.
        QCoreApplication::processEvents();
        auto* undo = find<QAction>(&s.w, "Rueckgaengig1");
        QCOMPARE(welmora::menus::withoutMarks(undo->text()), QStringLiteral("Rückgängig: ") + step);

        history(Qt::Key_Z);
        // Compared on its own first, because QCOMPARE reports the differing entry while QVERIFY on
        // the whole state only reports that it failed.
        QCOMPARE(stateOf(s.w).controls, before.controls);
        QVERIFY(stateOf(s.w) == before);
        // Being back at the saved state must remove the change mark without another save.
        QCOMPARE(s.status(), QStringLiteral("undo.wlm"));
        QCOMPARE(welmora::menus::withoutMarks(find<QAction>(&s.w, "Wiederherstellen1")->text()),
                 QStringLiteral("Wiederherstellen: ") + step);

        history(Qt::Key_Y);
        QCOMPARE(stateOf(s.w).controls, after.controls);
        QVERIFY(stateOf(s.w) == after);
        QCOMPARE(s.status(), QStringLiteral("undo.wlm") + kChanged);

        // Back once more, by Ctrl+Shift+Z's opposite, and saved: the file's
        // bytes are the earlier ones.
        history(Qt::Key_Z);
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        // Equal bytes show that doing, undoing and redoing the step left no trace in what is
        // saved.
        QCOMPARE(readAll(path("undo.wlm")), savedBefore);
        // The second redo key. It also shows that saving after an undo keeps the undone step
        // available.
        history(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(stateOf(s.w) == after);
    }

    // Typing on in one field is one step; a field typed into again after
    // leaving it is another; opening a project clears the history.
    void typingMergesAndOpeningClears() {
        writeProject(path("leer.wlm"), 40);
        Shown s;
        // The starting text is read from the window, so the test doesn't depend on a particular
        // default.
        const QString start = s.text("AlterEd");
        NumericField* age = s.field("AlterEd");
        s.showTabOf(age);
        QTest::mouseClick(age->lineEdit(), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        // Two separate key events that must merge: undoing them may not stop at "5".
        for (QChar c : QStringLiteral("51"))
            QTest::keyClicks(QApplication::focusWidget(), c);
        // Leaving the field ends the merging, so the 52 typed next becomes a second step.
        press(Qt::Key_Tab);
        s.typeInto("AlterEd", QStringLiteral("52"));
        history(Qt::Key_Z);
        QCOMPARE(s.text("AlterEd"), QStringLiteral("51"));
        history(Qt::Key_Z);
        QCOMPARE(s.text("AlterEd"), start);
        // Two undos used up the history, so exactly two steps were recorded.
        QVERIFY(!find<QAction>(&s.w, "Rueckgaengig1")->isEnabled());

        // Puts a step into the history again, so that opening a project has something to clear.
        s.typeInto("AlterEd", QStringLiteral("60"));
        QVERIFY(find<QAction>(&s.w, "Rueckgaengig1")->isEnabled());
        // The unsaved 60 brings up a question first; after "Verwerfen" the file dialog follows, so
        // the handlers stand in that order.
        runWithModals([] { press(Qt::Key_O, Qt::ControlModifier); },
                      {answer(QStringLiteral("Verwerfen")), chooseFile(path("leer.wlm"))});
        QCOMPARE(s.text("AlterEd"), QStringLiteral("40"));
        QVERIFY(!find<QAction>(&s.w, "Rueckgaengig1")->isEnabled());
        QVERIFY(!find<QAction>(&s.w, "Wiederherstellen1")->isEnabled());
        // With an empty history the key must leave the loaded value alone.
        history(Qt::Key_Z);
        QCOMPARE(s.text("AlterEd"), QStringLiteral("40"));
    }

    // "Bearbeiten", "Ansicht" and "Hilfe" stand between "Datei" and "Über das Programm...".
    void editMenuHasItsPlace() {
        Shown s;
        QStringList titles;
        for (QAction* a : find<QMenuBar>(&s.w, "MainMenu1")->actions())
            titles << welmora::menus::withoutMarks(a->text());
        QCOMPARE(titles,
                 (QStringList{"Datei", "Bearbeiten", "Ansicht", "Hilfe", "Über das Programm..."}));
        auto* undo = find<QAction>(&s.w, "Rueckgaengig1");
        auto* redo = find<QAction>(&s.w, "Wiederherstellen1");
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
        // The order counts in this comparison: Ctrl+Y comes first, as the action's primary
        // shortcut.
        QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                         QKeySequence(Qt::CTRL | Qt::SHIFT |
                                                                      Qt::Key_Z)}));
        // With nothing to undo, the text carries neither a colon nor a step name.
        QCOMPARE(welmora::menus::withoutMarks(undo->text()), QStringLiteral("Rückgängig"));
        QVERIFY(!undo->isEnabled());
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included here, after its definition.
WELMORA_TEST_MAIN(TestDesktopEditing)
#include "tst_desktopediting.moc"
