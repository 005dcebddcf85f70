// "Werte importieren..." through the shown window: the file dialog answered by
// typing, the preview dialog read and answered with the mouse and the keyboard,
// and the diary read back through a saved project.
#include "app/window/ImportCommand.h"
#include "dialogs/ImportForm.h"
#include "files/CsvImport.h"
#include "files/ProjectFile.h"
#include "support/FileDialogInput.h"
#include "support/ImportDialogInput.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "support/ThreadGate.h"
#include "text/Format.h"
#include "widgets/DatePicker.h"
#include "widgets/MenuText.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/stat.h>

#include <thread>

using welmora::DatePicker;
using welmora::PaintBox;
using welmora::TImportForm;
using welmora::TMainForm;
using welmora::diary::DiaryGrid;
using welmora::test::expectMessage;
using welmora::test::onNextModal;
using welmora::test::ProgramFixture;
namespace files = welmora::files;

namespace {

using welmora::test::answerFileDialog;
using welmora::test::child;
using welmora::test::chooseByMouse;

// Any fixture in the folder would serve to find it; the tests then name the file they want in the
// file dialog.
QString fixtureDir() {
    return QFileInfo(QFINDTESTDATA("../files/data/import_welmora.csv")).absolutePath();
}

// The window's diary as its saved project holds it.
DiaryGrid diaryOf(TMainForm& w, const QString& scratch) {
    // Reading the diary through a saved file checks what would really be stored, not only what the
    // window holds. Every failure ends the program, since there would be no grid to return.
    DiaryGrid grid;
    if (!w.savefile(scratch))
        qFatal("cannot save %s", qPrintable(scratch));
    const std::optional<QByteArray> bytes = files::readWholeFile(scratch);
    const std::optional<files::ProjectData> p = bytes ? files::parseProject(*bytes) : std::nullopt;
    if (!p)
        qFatal("cannot read %s", qPrintable(scratch));
    p->copyDiaryTo(grid);
    return grid;
}

// Replaces the window's diary by opening its own project with that diary.
void setDiary(TMainForm& w, const DiaryGrid& grid, const QString& scratch) {
    // The window's own project is saved first and only its diary is replaced in the file, so
    // everything else comes back unchanged when the file is opened. The file at scratch is
    // overwritten twice on the way.
    if (!w.savefile(scratch))
        qFatal("cannot save %s", qPrintable(scratch));
    std::optional<files::ProjectData> p = files::parseProject(*files::readWholeFile(scratch));
    p->setDiary(grid);
    if (!files::writeFileAtomically(scratch, files::serializeProject(*p)))
        qFatal("cannot write %s", qPrintable(scratch));
    w.openfile(scratch, true);
}

// Compares the whole grid byte by byte, so every day counts, also those without values, and
// weights must agree to the last bit. There is no tolerance for rounding.
bool sameDiary(const DiaryGrid& a, const DiaryGrid& b) {
    return std::memcmp(a.bytes(), b.bytes(), DiaryGrid::kBytes) == 0;
}

// What the preview dialog showed.
struct Seen {
    // Stays false when read() was never called, which tells a dialog that did not appear from one
    // that was empty.
    bool shown = false;
    QString title;
    QString format;
    // In the order new, changed, unchanged, kept, skipped. read() and both countsOf() have to keep
    // to it, since the tests compare them by position.
    QString counts[5];
    QStringList skipped;
    int rows = 0;
    QStringList firstRow;
};

// Copies everything as text while the dialog is open, so that the comparisons can wait until it
// has been answered.
Seen read(TImportForm* f) {
    Seen s;
    s.shown = true;
    s.title = f->windowTitle();
    s.format = child<QLabel>(*f, "FormatLabel")->text();
    const char* counts[] = {"NeueTageLabel", "GeaenderteTageLabel", "UnveraenderteTageLabel",
                            "BehalteneTageLabel", "UebersprungenLabel"};
    for (int i = 0; i < 5; ++i)
        s.counts[i] = child<QLabel>(*f, counts[i])->text();
    auto* list = child<QListWidget>(*f, "SkippedList");
    for (int i = 0; i < list->count(); ++i)
        s.skipped << list->item(i)->text();
    auto* rows = child<QTreeWidget>(*f, "RowsView");
    s.rows = rows->topLevelItemCount();
    // An empty list has no first row to ask; firstRow then stays empty.
    if (s.rows > 0)
        for (int c = 0; c < rows->columnCount(); ++c)
            s.firstRow << rows->topLevelItem(0)->text(c);
    return s;
}

// The preview worked out by the test itself, in the same order and as plain digits, to be compared
// with the labels of the dialog.
QStringList countsOf(const files::ImportPreview& p) {
    return {QString::number(p.newDays), QString::number(p.changedDays),
            QString::number(p.unchangedDays), QString::number(p.keptDays),
            QString::number(p.skippedRows)};
}

QStringList countsOf(const Seen& s) {
    return {s.counts[0], s.counts[1], s.counts[2], s.counts[3], s.counts[4]};
}

// A click on the check box's square.
void clickBox(QCheckBox* box) {
    // The square sits at the left end of the widget, so half the height serves for both
    // coordinates: a box 20 pixels high is clicked at (10, 10), not in the middle of its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

void writeAll(const QString& path, const QByteArray& bytes) {
    // Opening for writing alone empties an existing file. The file is closed when f goes out of
    // scope, so the bytes are on their way to disk before a test lets the program read them.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// One text for each row, from top to bottom, with empty cells kept as empty strings.
QStringList columnTexts(QTreeWidget* rows, int column) {
    QStringList out;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        out << rows->topLevelItem(i)->text(column);
    return out;
}

} // namespace

// Most tests follow one pattern: prepare the file dialog's answer and the handler for the preview,
// trigger the import, then compare what the handler copied and what diaryOf() reads back. The
// preparation has to come first, because triggering returns only after the dialogs have been
// answered. The temporary folder is shared by all tests, so their files have different names,
// apart from scratch.wlm, which is rewritten each time.
class TestImportWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // The shown window on its diary tab, with the chart showing from start on.
    void showDiary(ProgramFixture& fx, const QDate& start) {
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        child<QTabWidget>(fx.w, "PageControl1")->setCurrentIndex(2);
        // Setting the date silently does not run the program's own reaction to a change, so the
        // slot is called by its name right after. Without that call the chart would keep its old
        // start.
        child<DatePicker>(fx.w, "DateTimePicker2")->setDateSilently(start);
        QMetaObject::invokeMethod(welmora::test::handlerOwner(fx.w, "DateTimePicker2Change"),
                                  "DateTimePicker2Change");
        // Pending events are handled here, so that a drawing still waiting from this set-up is not
        // taken later for an effect of the import.
        QCoreApplication::processEvents();
    }

private slots:
    void menuItemFollowsDiaryExport() {
        ProgramFixture fx;
        auto* menu = child<QMenu>(fx.w, "Datei1");
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(child<QAction>(fx.w, "Import1"));
        // indexOf() gives -1 for a missing item, and an item at 0 would have none before it to
        // compare; both are ruled out before at - 1 is used.
        QVERIFY(at > 0);
        QCOMPARE(actions.at(at - 1)->objectName(), QStringLiteral("ExportalsCSVDatei1"));
        QCOMPARE(welmora::menus::withoutMarks(actions.at(at)->text()), QStringLiteral("Werte importieren..."));
    }

    // Each format, opened from the menu by mouse; "Importieren" clicked.
    void importsEachFormat_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("calories");
        QTest::newRow("welmora") << "import_welmora.csv" << QDate(2024, 1, 5) << 76.8 << 1999.5;
        QTest::newRow("openscale, earliest of the day")
            << "import_openscale.csv" << QDate(2024, 3, 1) << 80.4 << 2350.0;
        QTest::newRow("pounds") << "import_pounds.csv" << QDate(2024, 2, 15) << 74.39
                                << 2050.0; // 164 lb to the hundredth of a kg
        QTest::newRow("tabs, day first")
            << "import_tabs.tsv" << QDate(2024, 1, 31) << 69.9 << 1750.5;
        QTest::newRow("utf-8 with bom") << "import_bom.csv" << QDate(2024, 4, 2) << 72.1 << 0.0;
        QTest::newRow("windows-1252") << "import_cp1252.csv" << QDate(2024, 2, 2) << 88.0 << 2400.0;
    }
    void importsEachFormat() {
        QFETCH(QString, file);
        QFETCH(QDate, day);
        QFETCH(double, weight);
        QFETCH(double, calories);
        // The test reads the file itself as well; the result is the measure for what the dialog
        // shows and what the window stores.
        const files::ImportParseResult parsed = files::readImportCsv(fixtureDir() + '/' + file);
        QVERIFY(parsed.ok());

        ProgramFixture fx;
        // The chart starts 20 days before the day checked, near the days that the import brings
        // in.
        showDiary(fx, day.addDays(-20));
        const DiaryGrid before = diaryOf(fx.w, path("scratch.wlm"));
        // The same diary once more: before stays as it is for the preview's counts, while expected
        // gets the import applied by the test.
        DiaryGrid expected = diaryOf(fx.w, path("scratch.wlm"));
        auto* chart = child<PaintBox>(fx.w, "PaintBox3");
        // The count and the image are taken after showDiary() and before the import. The image is
        // a copy, so a later drawing does not change it.
        const int drawings = chart->drawings();
        const QImage shownBefore = chart->image();

        answerFileDialog(fixtureDir(), file);
        Seen seen;
        onNextModal<TImportForm>([&seen](TImportForm* f) {
            seen = read(f);
            QTest::mouseClick(child<QPushButton>(*f, "ImportierenBtn"), Qt::LeftButton);
        });
        // Datei, then the item, with the mouse.
        auto* bar = child<QMenuBar>(fx.w, "MainMenu1");
        auto* menu = child<QMenu>(fx.w, "Datei1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // The item's place in the menu is asked for only once the menu is open; the click below
        // goes to the middle of it.
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(child<QAction>(fx.w, "Import1")).center());

        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Werte importieren"));
        QVERIFY(seen.format.endsWith(parsed.table.format));
        // The dialog opens with overwriting off, so the preview to compare with is made with false
        // and from the diary as it was before.
        QCOMPARE(countsOf(seen), countsOf(files::previewImport(parsed.table, before, false)));
        // The list shows at most kImportPreviewRows rows; the smaller of the two numbers is
        // expected.
        QCOMPARE(seen.rows, int(std::min(parsed.table.rows.size(), files::kImportPreviewRows)));
        QCOMPARE(seen.skipped.size(), qsizetype(parsed.table.skipped.size()));

        const DiaryGrid after = diaryOf(fx.w, path("scratch.wlm"));
        files::applyImport(parsed.table, expected, false);
        QVERIFY(sameDiary(after, expected));
        // The comparison above would also pass if the reader misread the file, since both sides
        // use it. The fixed values of one day rule that out.
        QCOMPARE(after.find(day)->weight, weight);
        QCOMPARE(after.find(day)->calories, calories);
        // The chart was drawn again and shows the new days.
        QTRY_VERIFY(chart->drawings() > drawings);
        QVERIFY(chart->image() != shownBefore);
    }

    void skippedRowsAreListedWithReasons() {
        ProgramFixture fx;
        fx.w.show();
        // This file has times, so the preview has a column for them and the weight is the fourth
        // column. In files without times it is the third.
        answerFileDialog(fixtureDir(), QStringLiteral("import_pounds.csv"));
        Seen seen;
        onNextModal<TImportForm>([&seen](TImportForm* f) {
            seen = read(f);
            f->reject();
        });
        child<QAction>(fx.w, "Import1")->trigger();
        QVERIFY(seen.shown);
        // The later measurement of the 14th (line 3) and the word for a weight (line 6).
        QCOMPARE(seen.skipped,
                 QStringList({QStringLiteral("Zeile 3: Für diesen Tag gilt eine frühere Messung."),
                              QStringLiteral("Zeile 6: Das Gewicht ist keine Zahl.")}));
        // The first row as it will be stored: the earlier weight of the 14th, in kg.
        QCOMPARE(seen.firstRow.mid(1, 3),
                 QStringList({QStringLiteral("14.02.2024"), QStringLiteral("06:45"),
                              QStringLiteral("74,75")}));
    }

    void longSkippedListIsCut() {
        QByteArray csv("Datum;Gewicht\n01.01.2024;80\n");
        for (int i = 0; i < 250; ++i)
            csv += "kein Datum;80\n";
        writeAll(path("viele.csv"), csv);
        ProgramFixture fx;
        fx.w.show();
        answerFileDialog(dir_.path(), QStringLiteral("viele.csv"));
        Seen seen;
        onNextModal<TImportForm>([&seen](TImportForm* f) {
            seen = read(f);
            f->reject();
        });
        child<QAction>(fx.w, "Import1")->trigger();
        QCOMPARE(seen.counts[4], QStringLiteral("250"));
        // The list stops after kListedSkippedRows entries and adds one line for the rest: 250 bad
        // rows with 50 left over means 200 are listed. The count in the label above is still the
        // full 250.
        QCOMPARE(seen.skipped.size(), qsizetype(TImportForm::kListedSkippedRows + 1));
        QVERIFY(seen.skipped.first().startsWith(QStringLiteral("Zeile 3: ")));
        QCOMPARE(seen.skipped.last(), QStringLiteral("… und 50 weitere übersprungene Zeilen"));
    }

    // Cancel, Escape and the close box leave the diary and the chart alone.
    void leavingThePreviewChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Abbrechen") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void leavingThePreviewChangesNothing() {
        QFETCH(QString, how);
        ProgramFixture fx;
        // The span begins shortly before the file's days of January 2024, so an import applied by
        // mistake would show in the chart.
        showDiary(fx, QDate(2023, 12, 20));
        const DiaryGrid before = diaryOf(fx.w, path("scratch.wlm"));
        auto* chart = child<PaintBox>(fx.w, "PaintBox3");
        const QImage shown = chart->image();
        const int drawings = chart->drawings();
        answerFileDialog(fixtureDir(), QStringLiteral("import_welmora.csv"));
        bool reached = false;
        onNextModal<TImportForm>([&](TImportForm* f) {
            reached = true;
            // Toggled on and off again: still nothing applied.
            clickBox(child<QCheckBox>(*f, "UeberschreibenCheck"));
            // The three ways of leaving go through different code: a click on the button, a key
            // sent to the dialog, and closing the window.
            if (how == QLatin1String("button"))
                QTest::mouseClick(child<QPushButton>(*f, "AbbrechenBtn"), Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(f, Qt::Key_Escape);
            else
                f->close();
        });
        child<QAction>(fx.w, "Import1")->trigger();
        // Without this the test would pass if the preview had never opened, since nothing would
        // have changed then either.
        QVERIFY(reached);
        QVERIFY(sameDiary(diaryOf(fx.w, path("scratch.wlm")), before));
        // The number of drawings has to be the same too: the chart was not even drawn again with
        // the same content.
        QCOMPARE(chart->drawings(), drawings);
        QCOMPARE(chart->image(), shown);
    }

    // An existing day with other values: kept unless overwriting is checked,
    // and the preview follows the check box.
    void overwriteChoice_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("kept") << false;
        QTest::newRow("overwritten") << true;
    }
    void overwriteChoice() {
        QFETCH(bool, overwrite);
        ProgramFixture fx;
        DiaryGrid mine;
        // Each of the three days stands for one case: a day to be kept or changed, a day counted
        // as unchanged, and a day that the import must not touch. The file's other two days, 3 and
        // 5 January, are new.
        mine.enter(QDate(2024, 1, 1), 1500, 90);   // differs from the file
        mine.enter(QDate(2024, 1, 2), 0, 77);      // as in the file
        mine.enter(QDate(2023, 12, 31), 1600, 91); // not in the file
        setDiary(fx.w, mine, path("scratch.wlm"));
        fx.w.show();
        answerFileDialog(fixtureDir(), QStringLiteral("import_welmora.csv"));
        Seen off, on;
        QString statusOff, statusOn;
        onNextModal<TImportForm>([&](TImportForm* f) {
            auto* rows = child<QTreeWidget>(*f, "RowsView");
            const int status = rows->columnCount() - 1;
            // The state with overwriting off is read first; the same row is read again after the
            // click, from the list as it is then.
            off = read(f);
            statusOff = rows->topLevelItem(0)->text(status);
            auto* check = child<QCheckBox>(*f, "UeberschreibenCheck");
            QVERIFY(!check->isChecked());
            clickBox(check);
            on = read(f);
            statusOn = rows->topLevelItem(0)->text(status);
            // In the "kept" case the box is clicked a second time, so the import has to follow the
            // last state of the box and not the one that was previewed in between.
            if (!overwrite)
                clickBox(check);
            // Enter presses the default button, "Importieren".
            QTest::keyClick(f, Qt::Key_Return);
        });
        child<QAction>(fx.w, "Import1")->trigger();
        // new, changed, unchanged, kept, skipped
        QCOMPARE(countsOf(off), QStringList({"2", "0", "1", "1", "0"}));
        // The day counted as kept has moved to changed; the other numbers stay the same, so the
        // five still add up to the same four days.
        QCOMPARE(countsOf(on), QStringList({"2", "1", "1", "0", "0"}));
        QCOMPARE(statusOff, QStringLiteral("bleibt erhalten"));
        QCOMPARE(statusOn, QStringLiteral("wird überschrieben"));
        // Shown as stored: the diary's value while kept, the file's otherwise.
        QCOMPARE(off.firstRow.at(2), QStringLiteral("90"));
        QCOMPARE(on.firstRow.at(2), QStringLiteral("77,5"));

        const DiaryGrid after = diaryOf(fx.w, path("scratch.wlm"));
        // Weight and calories of a day go together: with overwriting both are the file's, without
        // it both stay the diary's.
        QCOMPARE(after.find(QDate(2024, 1, 1))->weight, overwrite ? 77.5 : 90.0);
        QCOMPARE(after.find(QDate(2024, 1, 1))->calories, overwrite ? 2100.0 : 1500.0);
        // A day that is not in the file stays even when overwriting is chosen.
        QCOMPARE(after.find(QDate(2023, 12, 31))->weight, 91.0);
        QCOMPARE(after.find(QDate(2024, 1, 5))->weight, 76.8);
        QCOMPARE(after.find(QDate(2024, 1, 3))->calories, 1850.0);
    }

    // Files that are no such table get the program's message instead of the
    // preview, and change nothing.
    void unreadableFilesGetAMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << "leer.csv" << QByteArray();
        // The length is given because the data contain zero bytes: without it QByteArray would end
        // at the first of them, after 8 of the 16.
        QTest::newRow("binary") << "bild.csv" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("no date column") << "ohne.csv" << QByteArray("Name;Wert\nAnna;3\nBert;4\n");
        QTest::newRow("missing") << "fehlt.csv" << QByteArray();
        QTest::newRow("fifo") << "rohr.csv" << QByteArray();
    }
    void unreadableFilesGetAMessage() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // mkfifo() fails if the name is already taken, and the "missing" case needs a name without
        // a file, so anything left over is removed first.
        QFile::remove(path(name));
        // Opening a pipe for reading normally waits until someone writes to it, and here nobody
        // does. The reader has to turn it down without waiting, or the test would hang.
        if (name == QLatin1String("rohr.csv"))
            QCOMPARE(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        else if (name != QLatin1String("fehlt.csv"))
            writeAll(path(name), bytes);
        // Read directly to get the error text that the window's message has to end with.
        const files::ImportParseResult parsed = files::readImportCsv(path(name));
        QVERIFY(!parsed.ok());

        ProgramFixture fx;
        fx.w.show();
        const DiaryGrid before = diaryOf(fx.w, path("scratch.wlm"));
        answerFileDialog(dir_.path(), name);
        bool preview = false;
        // Prepared only to notice a preview that should not come; it accepts it, so that the test
        // goes on and fails below instead of hanging. The QPointer becomes null if the timer is
        // deleted before the test does so.
        QPointer<QTimer> watch = onNextModal<TImportForm>([&preview](TImportForm* f) {
            preview = true;
            f->accept();
        });
        auto seen = expectMessage();
        child<QAction>(fx.w, "Import1")->trigger();
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QVERIFY(seen->text.contains(name));
        QVERIFY(seen->text.endsWith(parsed.error));
        // The preview never came, so the timer is still waiting. Deleting it keeps it from
        // answering the preview of a later test.
        delete watch.data();
        QVERIFY(!preview);
        QVERIFY(sameDiary(diaryOf(fx.w, path("scratch.wlm")), before));
    }

    // While the file is read the cursor is busy and the window takes no
    // input, though it still handles its events; the file is read on another
    // thread. The preview, or the message for a file that is no table, comes
    // with the cursor as it was, and the days are those of the file.
    void busyWhileReading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("table");
        QTest::newRow("a table") << QByteArray("Datum;Gewicht\n01.03.2024;80,5\n03.03.2024;79,75\n")
                                 << true;
        QTest::newRow("no table") << QByteArray("Name;Wert\nAnna;3\n") << false;
    }
    void busyWhileReading() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, table);
        writeAll(path("lang.csv"), bytes);
        // A plain window with a field and a button takes the place of the main window: the field
        // shows whether keys arrive, the counter whether clicks do.
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("Importieren"), &window);
        button->move(0, 40);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        welmora::test::ThreadGate gate;
        std::thread::id readerThread;
        // Wraps the real reader: it notes the thread it runs on and waits at the gate, so that
        // reading lasts until the test has looked at the window, however short the file is.
        const welmora::ImportReader read = [&](const QString& name) {
            readerThread = std::this_thread::get_id();
            gate.pass();
            return files::readImportCsv(name);
        };
        // Once the reader waits at its gate: the cursor, a key and a click.
        struct During {
            bool seen = false;
            bool busy = false;
            QString typed;
        } during;
        // The timer runs on the window's thread, so its tick during the reading is itself the
        // proof that events are still handled.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            // Does nothing until the reader has reached the gate, and nothing more after the first
            // look.
            if (during.seen || gate.arrivals() == 0)
                return;
            during.seen = true;
            // Without an override cursor the pointer is null, so that is asked before its shape.
            during.busy = QApplication::overrideCursor() &&
                          QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            QTest::keyClicks(edit, QStringLiteral("12"));
            QTest::mouseClick(button, Qt::LeftButton);
            // The text is taken before the gate opens. Afterwards the reading could end and the
            // window take input again, which would make the result depend on timing.
            during.typed = edit->text();
            gate.open();
        });
        watch.start(5);
        // Starts as true, so the check below fails if neither the preview nor the message was
        // reached.
        bool cursorAfter = true;
        answerFileDialog(dir_.path(), QStringLiteral("lang.csv"));
        if (table)
            onNextModal<TImportForm>([&cursorAfter](TImportForm* f) {
                cursorAfter = QApplication::overrideCursor() != nullptr;
                f->accept();
            });
        else
            onNextModal<QMessageBox>([&cursorAfter](QMessageBox* box) {
                cursorAfter = QApplication::overrideCursor() != nullptr;
                box->accept();
            });
        welmora::FileDialog* dialog = nullptr;
        DiaryGrid diary;
        // The program's own import function is called directly, with the waiting reader in place
        // of the usual one. It returns after the dialogs, with no value when the file was no
        // table.
        const std::optional<welmora::ImportedDays> imported =
            welmora::askImport(&window, dialog, diary, read);
        watch.stop();

        QVERIFY(during.seen);
        QVERIFY(during.busy);
        QCOMPARE(during.typed, QString());
        QCOMPARE(clicks, 0);
        // A default id belongs to no thread and would mean that the reader never ran; the next
        // line then rules out the window's own thread.
        QVERIFY(readerThread != std::thread::id());
        QVERIFY(readerThread != std::this_thread::get_id());
        QVERIFY(!cursorAfter);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(imported.has_value(), table);
        // Only a table has a value to look into. The file has 1 and 3 March, so there are two
        // changes in the order of the days, and none for the 2nd between them.
        if (table) {
            QCOMPARE(imported->changes.size(), std::size_t(2));
            QCOMPARE(imported->changes[0].cell, DiaryGrid::index(2024, 3, 1));
            QCOMPARE(imported->changes[0].after.weight, 80.5);
            QCOMPARE(imported->changes[1].cell, DiaryGrid::index(2024, 3, 3));
            QCOMPARE(imported->changes[1].after.weight, 79.75);
            QCOMPARE(imported->latest, QDate(2024, 3, 3));
        }
        // The window takes input again.
        QTest::keyClicks(edit, QStringLiteral("3"));
        // Only the new key is there: the "12" typed during the reading was dropped and not kept
        // back for later.
        QCOMPARE(edit->text(), QStringLiteral("3"));
    }

    // The diary exported from the menu and imported into another window's
    // empty diary is the same diary.
    void exportThenImportRestoresTheDiary() {
        DiaryGrid mine;
        // Days far apart, and days with only a weight or only calories. The calories of the last
        // one, 10000, are the most that the import accepts.
        mine.enter(QDate(1950, 1, 1), 0, 70);
        mine.enter(QDate(2024, 2, 29), 1800, 88.25);
        mine.enter(QDate(2024, 3, 1), 2222.5, 0);
        mine.enter(QDate(2150, 12, 31), 10000, 1000);
        // 400 days in a row, from 1 January 2020 to 3 February 2021. Steps of an eighth of a kg
        // are exact in binary and need at most three decimals, as in 60.125, so they can come back
        // from the text without a difference, as the comparison byte by byte demands.
        for (int i = 0; i < 400; ++i)
            mine.enter(QDate(2020, 1, 1).addDays(i), 1500 + i, 60 + i / 8.0);
        // An export left over from before would satisfy the check for the file below.
        QFile::remove(path("tagebuch.csv"));
        {
            // The block ends the first window before the second is created, so that only the file
            // carries the days over.
            ProgramFixture fx;
            setDiary(fx.w, mine, path("scratch.wlm"));
            fx.w.show();
            // Typed without an ending; the check below for tagebuch.csv shows that the export adds
            // it.
            answerFileDialog(dir_.path(), QStringLiteral("tagebuch"));
            child<QAction>(fx.w, "ExportalsCSVDatei1")->trigger();
        }
        QVERIFY(QFileInfo::exists(path("tagebuch.csv")));
        ProgramFixture fx;
        // The second window starts from an empty diary, so every day found at the end has come
        // from the file.
        setDiary(fx.w, DiaryGrid(), path("scratch.wlm"));
        fx.w.show();
        answerFileDialog(dir_.path(), QStringLiteral("tagebuch.csv"));
        onNextModal<TImportForm>([](TImportForm* f) {
            QTest::mouseClick(child<QPushButton>(*f, "ImportierenBtn"), Qt::LeftButton);
        });
        child<QAction>(fx.w, "Import1")->trigger();
        QVERIFY(sameDiary(diaryOf(fx.w, path("scratch.wlm")), mine));
    }
    // The columns, the unit and the calories chosen in the preview with the
    // mouse: each choice reads the file again and the rows and counts follow
    // before anything is imported.
    void choicesInThePreview() {
        // The test begins with the presets of a first import, and its last part relies on the
        // choices made here being the ones remembered.
        QSettings().remove(QStringLiteral("Import"));
        // The first day has both weights, the second only the first column's and the third only
        // the evening's, so the column in use can be told from which cells are empty.
        writeAll(path("zwei.csv"), "Datum;Gewicht;Gewicht abends;Kalorien\n"
                                   "01.03.2024;150;152;1800\n"
                                   "02.03.2024;149;;1750\n"
                                   "03.03.2024;;151;1700\n");
        ProgramFixture fx;
        showDiary(fx, QDate(2024, 2, 1));
        answerFileDialog(dir_.path(), QStringLiteral("zwei.csv"));
        QStringList weights[4];
        QStringList counts[4];
        bool noteShown = false;
        QString unitShown;
        onNextModal<TImportForm>([&](TImportForm* f) {
            auto* rows = child<QTreeWidget>(*f, "RowsView");
            // Keeps the weight column and the counts after each choice under the step's number.
            // The file has no times, so the weight is column 2.
            const auto look = [&](int step) {
                weights[step] = columnTexts(rows, 2);
                counts[step] = countsOf(read(f));
            };
            // Read before any choice is made, as these are the presets.
            noteShown = child<QLabel>(*f, "EinheitHinweisLabel")->isVisible();
            unitShown = child<QComboBox>(*f, "EinheitCombo")->currentText();
            look(0);
            chooseByMouse(child<QComboBox>(*f, "GewichtSpalteCombo"),
                          QStringLiteral("Gewicht abends"));
            look(1);
            chooseByMouse(child<QComboBox>(*f, "EinheitCombo"), QStringLiteral("Pfund (lb)"));
            look(2);
            // Without calories the second day has nothing left: its evening weight is empty and
            // only its 1750 kcal had kept it in the list.
            chooseByMouse(child<QComboBox>(*f, "KalorienSpalteCombo"), QStringLiteral("keine"));
            look(3);
            QTest::mouseClick(child<QPushButton>(*f, "ImportierenBtn"), Qt::LeftButton);
        });
        child<QAction>(fx.w, "Import1")->trigger();
        // The file names no unit: kg is preset and the note asks to check it.
        QVERIFY(noteShown);
        QCOMPARE(unitShown, QStringLiteral("kg"));
        QCOMPARE(weights[0], QStringList({"150", "149", ""}));
        QCOMPARE(weights[1], QStringList({"152", "", "151"}));
        // The numbers of the evening column taken as pounds: 152 * 0.45359237 = 68.95 and 151 *
        // 0.45359237 = 68.49, shown with a decimal comma.
        QCOMPARE(weights[2], QStringList({"68,95", "", "68,49"}));
        QCOMPARE(weights[3], QStringList({"68,95", "68,49"}));
        // new, changed, unchanged, kept, skipped
        QCOMPARE(counts[0], QStringList({"3", "0", "0", "0", "0"}));
        QCOMPARE(counts[2], QStringList({"3", "0", "0", "0", "0"}));
        // The day that disappeared from the rows is now counted as skipped, and the new days go
        // down from 3 to 2.
        QCOMPARE(counts[3], QStringList({"2", "0", "0", "0", "1"}));

        const DiaryGrid after = diaryOf(fx.w, path("scratch.wlm"));
        QCOMPARE(after.find(QDate(2024, 3, 1))->weight, 68.95);
        // The file has 1800 for this day; it stays out because no column was chosen for the
        // calories.
        QCOMPARE(after.find(QDate(2024, 3, 1))->calories, 0.0);
        QVERIFY(!after.find(QDate(2024, 3, 2))->entered());
        QCOMPARE(after.find(QDate(2024, 3, 3))->weight, 68.49);
        // The diary chart moved to the imported days: its span ends on the
        // last of them.
        auto* start = child<DatePicker>(fx.w, "DateTimePicker2");
        // The length of the span is read from its field and not assumed. With 30 days, for
        // example, the start would be 2 February 2024.
        const double days = child<welmora::NumericField>(fx.w, "AnzTag2Ed")->value();
        QCOMPARE(start->date(), QDate(2024, 3, 3).addDays(-qint64(days)));

        // The same kind of file again: the choices come back by themselves.
        writeAll(path("weitere.csv"), "Datum;Gewicht;Gewicht abends;Kalorien\n"
                                        "04.03.2024;148;150;1650\n");
        answerFileDialog(dir_.path(), QStringLiteral("weitere.csv"));
        QStringList again;
        onNextModal<TImportForm>([&](TImportForm* f) {
            // Nothing is chosen this time; the three boxes are only read, followed by the weight
            // that results from them.
            for (const char* name : {"GewichtSpalteCombo", "EinheitCombo", "KalorienSpalteCombo"})
                again << child<QComboBox>(*f, name)->currentText();
            again << columnTexts(child<QTreeWidget>(*f, "RowsView"), 2);
            f->reject();
        });
        child<QAction>(fx.w, "Import1")->trigger();
        // 68,04 is the evening's 150 taken as pounds (150 * 0.45359237). The other column's 148
        // would give 67,13, so the value shows that the choices are applied and not only
        // displayed.
        QCOMPARE(again, QStringList({"Gewicht abends", "Pfund (lb)", "keine", "68,04"}));
    }

    // A file that names its unit shows no note, and energy used is not
    // offered as calories eaten.
    void statedUnitAndEnergyUsed() {
        writeAll(path("waage.csv"), "Time, Weight(kg), BMR(kcal), Kalorien\n"
                                    "2024-05-02 07:10:00, 81.4, 1702, 1900\n");
        ProgramFixture fx;
        fx.w.show();
        answerFileDialog(dir_.path(), QStringLiteral("waage.csv"));
        // Starts as true, so a preview that never opened does not pass for one without the note.
        bool noteShown = true;
        QStringList offered;
        onNextModal<TImportForm>([&](TImportForm* f) {
            noteShown = child<QLabel>(*f, "EinheitHinweisLabel")->isVisible();
            auto* calories = child<QComboBox>(*f, "KalorienSpalteCombo");
            for (int i = 0; i < calories->count(); ++i)
                offered << calories->itemText(i);
            f->reject();
        });
        child<QAction>(fx.w, "Import1")->trigger();
        QVERIFY(!noteShown);
        // The energy column BMR(kcal) is missing from the list, while the others are offered in
        // the order of the file, after "keine".
        QCOMPARE(offered, QStringList({"keine", "Time", "Weight(kg)", "Kalorien"}));
    }

    // A project whose diary lies outside the shown span opens on its last
    // entries; one with entries in the span stays where it is.
    void openingMovesAnEmptySpanToTheEntries() {
        DiaryGrid old;
        // Ten days, 1 to 10 June 2021, from 80 kg down to 79.1.
        for (int i = 0; i < 10; ++i)
            old.enter(QDate(2021, 6, 1).addDays(i), 1800, 80 - i / 10.0);
        ProgramFixture fx;
        showDiary(fx, QDate(2024, 1, 1));
        auto* start = child<DatePicker>(fx.w, "DateTimePicker2");
        // The length of the span is read before the project is opened and used to work out the
        // expected start: the last entry, 10 June, minus that many days.
        const double days = child<welmora::NumericField>(fx.w, "AnzTag2Ed")->value();
        setDiary(fx.w, old, path("alt.wlm"));
        QCOMPARE(start->date(), QDate(2021, 6, 10).addDays(-qint64(days)));
        // Now the span starts among the entries, with those from 5 June on inside it. Opening the
        // same file again must leave this start alone and not jump to the last entries.
        start->setDateSilently(QDate(2021, 6, 5));
        QMetaObject::invokeMethod(welmora::test::handlerOwner(fx.w, "DateTimePicker2Change"),
                                  "DateTimePicker2Change");
        fx.w.openfile(path("alt.wlm"), true);
        QCOMPARE(start->date(), QDate(2021, 6, 5));
    }
};

// As the class is defined in this source file, its moc code is included after it; without that the
// meta-object would be missing when linking.
WELMORA_TEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
