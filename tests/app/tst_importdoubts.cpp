// What the import preview marks "bitte prüfen", through the shown window: the
// file dialog answered by typing, the preview read and answered with the
// keyboard and the mouse, the diary read back through a saved project.
#include "dialogs/ImportForm.h"
#include "files/ProjectFile.h"
#include "support/ImportDialogInput.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTreeWidget>

using welmora::TImportForm;
using welmora::TMainForm;
using welmora::diary::DiaryGrid;
using welmora::test::onNextModal;
using welmora::test::openWithDiary;
using welmora::test::ProgramFixture;
namespace files = welmora::files;

namespace {

using welmora::test::answerFileDialog;
using welmora::test::child;
using welmora::test::chooseByMouse;

// One known fixture is looked up and its folder returned, because answerFileDialog() takes the
// folder and the file name separately.
QString fixtureDir() {
    return QFileInfo(QFINDTESTDATA("../files/data/import_outliers.csv")).absolutePath();
}

// The window's diary as its saved project holds it.
DiaryGrid diaryOf(TMainForm& w, const QString& scratch) {
    DiaryGrid grid;
    // A failure ends the program through qFatal(): the helper returns a grid, so QVERIFY, which
    // returns nothing, cannot be used here.
    if (!w.savefile(scratch))
        qFatal("cannot save %s", qPrintable(scratch));
    const std::optional<QByteArray> bytes = files::readWholeFile(scratch);
    // A file that cannot be read and one that cannot be parsed both leave p empty, so the one test
    // below covers both.
    const std::optional<files::ProjectData> p = bytes ? files::parseProject(*bytes) : std::nullopt;
    if (!p)
        qFatal("cannot read %s", qPrintable(scratch));
    p->copyDiaryTo(grid);
    return grid;
}

// A diary of about 85 kg in the weeks before the fixtures' days.
DiaryGrid diaryOf85() {
    DiaryGrid g;
    // Runs from 85.4 kg on 1 May down to 84.45 kg on 20 May (85.4 - 19 * 0.05), with 0 for the
    // calories.
    for (int i = 0; i < 20; ++i)
        g.enter(QDate(2024, 5, 1).addDays(i), 0, 85.4 - i * 0.05);
    return g;
}

// One entry for each top-level row, in the order shown. An empty cell gives an empty string, so an
// index in the result is also the row's index.
QStringList columnTexts(QTreeWidget* rows, int column) {
    QStringList out;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        out << rows->topLevelItem(i)->text(column);
    return out;
}

// One mark for each row: "x" for a checked box, "-" for any other state, so that a whole list
// compares in one line.
QStringList checks(QTreeWidget* view) {
    QStringList out;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        out << (view->topLevelItem(i)->checkState(0) == Qt::Checked ? "x" : "-");
    return out;
}

// A click on the check box of the row's first column.
void clickCheck(QTreeWidget* view, QTreeWidgetItem* item) {
    // The view has no widget for the check box, so its place is asked of the style: the option
    // gets the cell's rectangle and the flag that it has a check indicator, and the style answers
    // with the square. visualRect() counts in the viewport's coordinates, so the click goes to the
    // viewport and not to the view.
    const QModelIndex index = view->indexFromItem(item, 0);
    QStyleOptionViewItem opt;
    opt.initFrom(view->viewport());
    opt.rect = view->visualRect(index);
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

// Each test prepares the answer to the file dialog and the handler for the preview before it
// triggers Import1, since the dialogs run inside trigger(). The handler copies what it sees into
// local variables and the test compares them afterwards, when the dialog has been answered.
class TestImportDoubts : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // One file for all tests of the class; each diaryOf() writes it anew. The folder goes away
    // with the test object.
    QString scratch() const { return dir_.filePath(QStringLiteral("scratch.wlm")); }

private slots:
    // Qt Test runs this before each test function and each data row. The choices of an earlier
    // import are remembered in the settings and would otherwise preset the next preview.
    void init() { QSettings().remove(QStringLiteral("Import")); }

    // 500 kg, 8,2 kg, 846 kg and 66 kg among weights of 85: listed with the
    // reason and left out; the ones checked (by key and by mouse) come in.
    void doubtedWeightsComeInOnlyWhenChecked() {
        ProgramFixture fx;
        fx.w.show();
        answerFileDialog(fixtureDir(), QStringLiteral("import_outliers.csv"));
        QStringList lines, reasons, statusBefore, checksBefore, checksAfter;
        QString leftOutBefore, leftOutAfter, newAfter, caption, tip;
        bool captionShown = false;
        onNextModal<TImportForm>([&](TImportForm* f) {
            auto* view = child<QTreeWidget>(*f, "PruefenView");
            auto* rows = child<QTreeWidget>(*f, "RowsView");
            // The status is the last column, counted from the end rather than by a fixed number.
            const int status = rows->columnCount() - 1;
            lines = columnTexts(view, 1);
            reasons = columnTexts(view, 4);
            checksBefore = checks(view);
            statusBefore = columnTexts(rows, status);
            tip = rows->topLevelItem(4)->toolTip(status);
            leftOutBefore = child<QLabel>(*f, "NichtUebernommenLabel")->text();
            captionShown = child<QLabel>(*f, "PruefenLabel")->isVisible();
            caption = child<QLabel>(*f, "PruefenLabel")->text();
            // Line 11 kept with the keyboard, line 14 with the mouse.
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Space);
            clickCheck(view, view->topLevelItem(2));
            checksAfter = checks(view);
            leftOutAfter = child<QLabel>(*f, "NichtUebernommenLabel")->text();
            newAfter = child<QLabel>(*f, "NeueTageLabel")->text();
            QTest::mouseClick(child<QPushButton>(*f, "ImportierenBtn"), Qt::LeftButton);
        });
        child<QAction>(fx.w, "Import1")->trigger();

        QCOMPARE(lines, QStringList({"6", "11", "14", "18"}));
        // The reasons go on with a figure in brackets, so only their beginnings are compared.
        // Beside about 85 kg, 500 is neither a tenth nor ten times as much and gets the general
        // reason, while 8,2 is near 8,5 and 846 near 850.
        QVERIFY(reasons[0].startsWith(QStringLiteral("mehr als 20 % entfernt von den Tagen daneben (")));
        QVERIFY(reasons[1].startsWith(QStringLiteral("ein Zehntel der Tage daneben (")));
        QVERIFY(reasons[2].startsWith(QStringLiteral("zehnmal so viel wie an den Tagen daneben (")));
        QVERIFY(captionShown);
        QVERIFY(caption.startsWith(QStringLiteral("Bitte prüfen")));
        QCOMPARE(checksBefore, QStringList({"-", "-", "-", "-"}));
        QCOMPARE(leftOutBefore, QStringLiteral("4"));
        const QString leftOut = QStringLiteral("bitte prüfen – wird nicht übernommen");
        for (int i : {4, 9, 12, 16})
            QCOMPARE(statusBefore.at(i), leftOut);
        QCOMPARE(statusBefore.count(leftOut), 4);
        // The row left out shows no weight to be stored; its tip tells the file's.
        QVERIFY2(tip.startsWith(QStringLiteral("In der Datei: 500 kg, mehr als 20 % entfernt")),
                 qPrintable(tip));
        QCOMPARE(checksAfter, QStringList({"-", "x", "x", "-"}));
        // Two of the four doubted rows were checked, so two are still left out.
        QCOMPARE(leftOutAfter, QStringLiteral("2"));
        QCOMPARE(newAfter, QStringLiteral("16"));

        const DiaryGrid after = diaryOf(fx.w, scratch());
        QCOMPARE(after.find(QDate(2025, 3, 10))->weight, 8.2);
        QCOMPARE(after.find(QDate(2025, 3, 13))->weight, 846.0);
        // find() gives a cell for a day without values too; entered() tells whether anything is
        // stored there.
        QVERIFY(!after.find(QDate(2025, 3, 5))->entered());
        QVERIFY(!after.find(QDate(2025, 3, 17))->entered());
        // 70 kg is about 18 % below 85 and stays inside the limit of 20 %, so it came in without
        // being checked; the 66 kg of the next day are about 22 % below and were left out.
        QCOMPARE(after.find(QDate(2025, 3, 16))->weight, 70.0);
        QCOMPARE(after.find(QDate(2025, 3, 18))->weight, 84.2);
    }

    // A kept row stays kept when another choice reads the file again.
    void keptRowsSurviveAnotherChoice() {
        ProgramFixture fx;
        fx.w.show();
        answerFileDialog(fixtureDir(), QStringLiteral("import_outliers.csv"));
        QStringList before, after;
        onNextModal<TImportForm>([&](TImportForm* f) {
            auto* view = child<QTreeWidget>(*f, "PruefenView");
            clickCheck(view, view->topLevelItem(3));
            before = checks(view);
            auto* order = child<QComboBox>(*f, "DatumsformatCombo");
            // Each change of the entry reads the file again. Going to the second entry and back to
            // the first ends with the first order's rows, in which the mark has to be found again.
            order->setCurrentIndex(1);
            order->setCurrentIndex(0);
            // The view is looked up again instead of using the earlier pointer, so the test does
            // not depend on the same widget surviving the new reading.
            after = checks(child<QTreeWidget>(*f, "PruefenView"));
            f->reject();
        });
        child<QAction>(fx.w, "Import1")->trigger();
        // Compared with the expected marks first: two empty lists would be equal as well.
        QCOMPARE(before, QStringList({"-", "-", "-", "x"}));
        QCOMPARE(after, before);
    }

    // "Date,Weight" with values around 189: pounds into a diary of 85 kg,
    // kg into an empty one; marked either way, and the unit can be changed.
    void unitFromTheDiary_data() {
        QTest::addColumn<bool>("diary");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("note");
        QTest::addColumn<double>("stored"); // 1 October 2024, as imported
        // The file's value for the day is 189.6. Read as pounds it is 189.6 * 0.45359237 = 86.00
        // kg, about 1 kg from the diary; read as kg it would be more than 100 kg away. With an
        // empty diary there is nothing to compare with and kg stays.
        QTest::newRow("diary of 85 kg")
            << true << "Pfund (lb)"
            << "Die Datei nennt keine Einheit; in Pfund (lb) liegen die Werte näher an den "
               "Gewichten im Tagebuch – bitte prüfen."
            << 86.0;
        QTest::newRow("empty diary")
            << false << "kg"
            << "Die Datei nennt keine Einheit; die Werte passen zu kg wie zu Pfund (lb) – bitte "
               "prüfen."
            << 189.6;
    }
    void unitFromTheDiary() {
        QFETCH(bool, diary);
        QFETCH(QString, unit);
        QFETCH(QString, note);
        QFETCH(double, stored);
        ProgramFixture fx;
        // The diary is opened before the import, as the preset unit depends on it. Its days are in
        // May 2024 and the day checked is in October, so that day is new in both cases.
        openWithDiary(fx.w, diary ? diaryOf85() : DiaryGrid(), dir_.filePath("mine.wlm"));
        fx.w.show();
        answerFileDialog(fixtureDir(), QStringLiteral("import_unit_diary.csv"));
        QString unitShown, noteShown;
        bool noteVisible = false;
        onNextModal<TImportForm>([&](TImportForm* f) {
            unitShown = child<QComboBox>(*f, "EinheitCombo")->currentText();
            auto* label = child<QLabel>(*f, "EinheitHinweisLabel");
            // Asked while the dialog is open: a label in a closed dialog is not visible, whatever
            // it showed before.
            noteVisible = label->isVisible();
            noteShown = label->text();
            // Return presses the default button, so the import runs with the preset unit
            // untouched.
            QTest::keyClick(f, Qt::Key_Return);
        });
        child<QAction>(fx.w, "Import1")->trigger();
        QCOMPARE(unitShown, unit);
        QVERIFY(noteVisible);
        QCOMPARE(noteShown, note);
        QCOMPARE(diaryOf(fx.w, scratch()).find(QDate(2024, 10, 1))->weight, stored);
    }

    // 09/01/2026 … 09/10/2026 come in as September 1–10; the date order's
    // note shows where the dates read both ways, and only there.
    void datesThatReadBothWays_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QStringList>("dates"); // the first two rows
        // In 09/01/2026 to 09/10/2026 both numbers are at most 12, so either order gives valid
        // dates. The other file reaches the 18th, which cannot be a month.
        QTest::newRow("month first") << "import_month_first.csv" << "Monat vor Tag (MM/TT/JJJJ)"
                                     << true << QStringList{"01.09.2026", "02.09.2026"};
        QTest::newRow("German dates") << "import_outliers.csv"
                                      << "Tag vor Monat (TT.MM.JJJJ, TT/MM/JJJJ)" << false
                                      << QStringList{"01.03.2025", "02.03.2025"};
    }
    void datesThatReadBothWays() {
        QFETCH(QString, file);
        QFETCH(QString, order);
        QFETCH(bool, note);
        QFETCH(QStringList, dates);
        ProgramFixture fx;
        fx.w.show();
        answerFileDialog(fixtureDir(), file);
        QString orderShown, noteText;
        // Starts as the opposite of what is expected, so the comparison fails if the handler never
        // ran.
        bool noteShown = !note;
        QStringList datesShown;
        onNextModal<TImportForm>([&](TImportForm* f) {
            orderShown = child<QComboBox>(*f, "DatumsformatCombo")->currentText();
            noteShown = child<QLabel>(*f, "DatumHinweisLabel")->isVisible();
            noteText = child<QLabel>(*f, "DatumHinweisLabel")->text();
            datesShown = columnTexts(child<QTreeWidget>(*f, "RowsView"), 1).mid(0, 2);
            f->reject();
        });
        child<QAction>(fx.w, "Import1")->trigger();
        QCOMPARE(orderShown, order);
        QCOMPARE(noteShown, note);
        // Holds for both data rows: the label has its text even where it is hidden, and only its
        // visibility tells the two cases apart.
        QVERIFY(noteText.endsWith(QStringLiteral("bitte prüfen.")));
        QCOMPARE(datesShown, dates);
    }

    // 99 999 kcal beside 84,1 kg: the row is listed with its reason, its
    // weight comes in and the day keeps the diary's calories.
    void droppedCaloriesAreListed() {
        ProgramFixture fx;
        DiaryGrid mine;
        // The day has values in the diary that differ from the file's, which is why overwriting is
        // checked in the dialog below; without it the day would keep its 85 kg.
        mine.enter(QDate(2024, 6, 7), 1700, 85);
        openWithDiary(fx.w, mine, dir_.filePath("mine.wlm"));
        fx.w.show();
        answerFileDialog(fixtureDir(), QStringLiteral("import_calories_out_of_range.csv"));
        QStringList listed;
        QString skipped;
        onNextModal<TImportForm>([&](TImportForm* f) {
            auto* list = child<QListWidget>(*f, "SkippedList");
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            skipped = child<QLabel>(*f, "UebersprungenLabel")->text();
            QTest::mouseClick(child<QCheckBox>(*f, "UeberschreibenCheck"), Qt::LeftButton, {},
                              QPoint(6, 6));
            QTest::mouseClick(child<QPushButton>(*f, "ImportierenBtn"), Qt::LeftButton);
        });
        child<QAction>(fx.w, "Import1")->trigger();
        const QString dropped = QStringLiteral(
            "Die Kalorien liegen nicht zwischen 0 und 10000 und werden weggelassen; das Gewicht "
            "wird übernommen.");
        QCOMPARE(listed,
                 QStringList({QStringLiteral("Zeile 8: ") + dropped,
                              QStringLiteral("Zeile 9: Die Kalorien liegen nicht zwischen 0 und "
                                             "10000."),
                              QStringLiteral("Zeile 10: ") + dropped}));
        QCOMPARE(skipped, QStringLiteral("1"));
        const DiaryGrid after = diaryOf(fx.w, scratch());
        QCOMPARE(after.find(QDate(2024, 6, 7))->weight, 84.1);
        // Dropped calories count as not given: the diary's 1700 stay and are not replaced by 0,
        // although the weight of the same day is overwritten.
        QCOMPARE(after.find(QDate(2024, 6, 7))->calories, 1700.0);
        QCOMPARE(after.find(QDate(2024, 6, 9))->weight, 83.9);
        QCOMPARE(after.find(QDate(2024, 6, 10))->calories, 2200.0);
    }
};

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included below, after the class.
WELMORA_TEST_MAIN(TestImportDoubts)
#include "tst_importdoubts.moc"
