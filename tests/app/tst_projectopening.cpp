// Opening a project through the window: the fields a file fills, files that
// are refused whole (unreadable, missing, damaged) and leave the shown project
// as it was, files at the fields' limits, the open dialog and the command line.
#include "widgets/DatePicker.h"
#include "files/ProjectFile.h"
#include "support/FileDialogInput.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/ProjectFileFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <limits>

#include <sys/stat.h>

using welmora::NumericField;
using welmora::files::ProjectData;
using namespace welmora::test;
namespace files = welmora::files;
namespace offset = welmora::files::offset;

namespace {

// The message for a file that cannot be opened, naming it and the reason.
QString openError(const QString& name, const QString& why) {
    // Both placeholders are filled in one pass, so a "%2" inside a file name stays as it is. The
    // template ends the sentence itself, so reasons are passed without a full stop.
    return QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden: %2.").arg(name, why);
}
// The message for a file that could be read but is refused for its contents; what names the first
// bad value or the unreadable part, again without a full stop.
QString damagedError(const QString& name, const QString& what) {
    return QStringLiteral("Die Datei „%1“ ist beschädigt: %2.").arg(name, what);
}
// The reasons are halves of a sentence that fit behind the colon of openError().
const QString kTooShort = QStringLiteral("sie ist zu kurz für ein Welmora-Projekt");
const QString kMissing = QStringLiteral("es gibt sie nicht");
const QString kNotRegular = QStringLiteral("sie ist keine gewöhnliche Datei");

// An entry of the block after the trailer, and the block.
QByteArray extrasEntry(const char* tag, const QByteArray& data) {
    // Exactly four bytes of the tag are taken, without its terminating zero, so a tag needs at
    // least four characters. The length counts the data alone, not the tag or itself.
    return QByteArray(tag, 4) + i32(int32_t(data.size())) + data;
}
QByteArray extrasBlock(const QByteArray& entries) {
    // The explicit length 2 keeps the zero byte of "\1\0", at which a plain C string would end.
    // The size that follows counts the entries only, not the header.
    return QByteArray("WLMX") + QByteArray("\1\0", 2) + i32(int32_t(entries.size())) + entries;
}

} // namespace

// Each test builds its own program with a ProgramFixture, writes a file into dir_ and opens it
// with openfile(), whose second argument says whether a failure is told in a message box. Refusals
// are checked by comparing stateOf() before and after. The folder is shared by all tests of the
// class, so a test that needs a file to be missing must use a name that no other test writes.
class TestProjectOpening : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Places a name in the temporary folder, which goes with everything in it when the test object
    // is destroyed.
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // A file that ends right after the fixed part is accepted. It says nothing about the deficit
    // and the calorie mode, so these two keep what the window holds instead of going back to start
    // values.
    void oldFormFileKeepsDeficitAndMode() {
        {
            // The block ends this program before the next one is created, so the second window can
            // know the project only from the file.
            ProgramFixture fx;
            QVERIFY(fx.w.savefile(path("old.wlm")));
        }
        QByteArray bytes = readAll(path("old.wlm"));
        // Cutting at kFixedPartSize drops the whole trailer, which is where the deficit and the
        // mode are stored.
        bytes.truncate(files::kFixedPartSize);
        writeAll(path("old.wlm"), bytes);
        ProgramFixture fx;
        // The deficit and the mode are set away from a new window's 20 and fixed calories, so
        // keeping them can be told from resetting them. The height 2 is set to be overwritten by
        // the file's 1.83.
        fx.ui.KaloDefPro->setValue(35);
        fx.ui.KaloDefCheck->setChecked(true);
        fx.ui.GrossEd->setValue(2);
        fx.w.openfile(path("old.wlm"), true);
        QCOMPARE(fx.text(fx.ui.GrossEd), QStringLiteral("1,83")); // the fixed part applied
        QCOMPARE(fx.text(fx.ui.KaloDefPro), QStringLiteral("35"));
        QVERIFY(fx.ui.KaloDefCheck->isChecked());
    }

    // Values inside their fields' ranges are shown as the fields show them;
    // values outside them are damage (damagedProjectsAreRefused).
    void fieldsGoThroughTheirControls_data() {
        // Each row puts raw bytes at one offset of an otherwise default project and names the
        // control and the text it must then show.
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("age rounds") << int(offset::age) << dbl(33.7) << "AlterEd"
                                    << "34";
        QTest::newRow("height rounds") << int(offset::height) << dbl(1.834) << "GrossEd"
                                       << "1,83";
        // The upper limits themselves still belong to the range: 3 is taken here, while 5 is
        // refused in damagedProjectsAreRefused.
        QTest::newRow("the highest height") << int(offset::height) << dbl(3) << "GrossEd"
                                            << "3,00";
        QTest::newRow("the longest diet") << int(offset::days) << i32(30000) << "TageEd"
                                          << "30000";
        // Minus zero compares equal to 0 and so lies in the range, but its sign bit is set;
        // printed directly it could appear as "-0".
        QTest::newRow("a deficit of -0") << int(offset::deficit) << dbl(-0.0) << "KaloDefPro"
                                         << "0";
    }
    void fieldsGoThroughTheirControls() {
        QFETCH(int, at);
        QFETCH(QByteArray, value);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QByteArray bytes = files::serializeProject(ProjectData{});
        // As many bytes are replaced as are put in, so the file keeps its size and the later
        // fields keep their offsets.
        bytes.replace(at, value.size(), value);
        writeAll(path("f.wlm"), bytes);
        ProgramFixture fx;
        // Values the defaults of the file would not give.
        fx.ui.GrossEd->setValue(1.6);
        fx.ui.GewichtEd->setValue(66);
        fx.ui.KaloDefPro->setValue(40);
        fx.w.openfile(path("f.wlm"), true);
        QCOMPARE(fx.text(fx.w.findChild<NumericField*>(control)), shown);
    }

    void sexFlags() {
        ProjectData p;
        QByteArray bytes = files::serializeProject(p);
        // The byte 0 stands for a woman. Everything else in the file keeps its default, among it
        // the activity level 0.
        bytes[offset::sex] = 0;
        writeAll(path("s.wlm"), bytes);
        ProgramFixture fx;
        // Another level is chosen first, so that Tat1Check can become checked only through the
        // file.
        fx.ui.Tat3Check->setChecked(true);
        fx.w.openfile(path("s.wlm"), true);
        QVERIFY(fx.ui.FrauCheck->isChecked());
        QVERIFY(!fx.ui.MannCheck->isChecked());
        QVERIFY(fx.ui.Tat1Check->isChecked());                    // the file's level 0
        QCOMPARE(fx.text(fx.ui.GrundEd), QStringLiteral("1471")); // a woman's basal rate

        // A man is saved as 1, but 2 is read as a man too. The second open uses the same window,
        // which shows a woman at this point, so the check sees a real change.
        bytes[offset::sex] = 2;
        writeAll(path("s.wlm"), bytes);
        fx.w.openfile(path("s.wlm"), true);
        QVERIFY(fx.ui.MannCheck->isChecked());
    }

    void unreadableFilesChangeNothing_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << 0 << QStringLiteral("sie ist leer");
        QTest::newRow("one byte") << 1 << kTooShort;
        // This is the largest size that is refused; one byte more is the old form that
        // oldFormFileKeepsDeficitAndMode opens.
        QTest::newRow("fixed part minus one") << int(files::kFixedPartSize - 1) << kTooShort;
    }
    void unreadableFilesChangeNothing() {
        QFETCH(int, size);
        QFETCH(QString, why);
        QByteArray bytes = files::serializeProject(ProjectData{});
        // The window starts with a man, so a file applied in part would show up in the state
        // compared below.
        bytes[offset::sex] = 0;
        bytes.truncate(size);
        writeAll(path("bad.wlm"), bytes);
        ProgramFixture fx;
        fx.ui.GrossEd->setValue(1.7);
        const QString before = stateOf(fx);
        // The watch is set before the call because the box comes up while openfile() is still
        // running; set afterwards it would miss it.
        auto seen = expectMessage();
        fx.w.openfile(path("bad.wlm"), true);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, openError(QStringLiteral("bad.wlm"), why));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(stateOf(fx), before);
    }

    // A file with a value that no field can hold is refused whole, with its
    // name and the first such value's place; the project shown, its file and
    // "geändert" stay as they were. The file would change every field if it
    // were taken, extras included.
    void damagedProjectsAreRefused_data() {
        QTest::addColumn<int>("at"); // -1: after the trailer
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("what");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const double denormal = std::numeric_limits<double>::denorm_min();
        // arg() returns a new string and leaves the template alone, so every row can fill in its
        // own field name.
        const QString field = QStringLiteral("ungültiger Wert für %1");
        // The person.
        QTest::newRow("height NaN") << int(offset::height) << dbl(nan) << field.arg("Größe");
        QTest::newRow("height 5") << int(offset::height) << dbl(5) << field.arg("Größe");
        QTest::newRow("weight +inf") << int(offset::weight) << dbl(inf) << field.arg("Gewicht");
        QTest::newRow("weight negative") << int(offset::weight) << dbl(-77) << field.arg("Gewicht");
        // The smallest positive double is above zero and finite, so a check for sign, NaN and
        // infinity alone would let it through.
        QTest::newRow("weight subnormal") << int(offset::weight) << dbl(denormal)
                                          << field.arg("Gewicht");
        QTest::newRow("activity 7") << int(offset::activity) << i32(7) << field.arg("Tätigkeit");
        QTest::newRow("age 250") << int(offset::age) << dbl(250) << field.arg("Alter");
        // The diet.
        QTest::newRow("intake -inf") << int(offset::intake) << dbl(-inf)
                                     << field.arg("Kalorienzufuhr");
        // The days are refused on both sides of their range, with 0 below it and the largest int
        // above it; 30000 is still accepted in fieldsGoThroughTheirControls.
        QTest::newRow("days 0") << int(offset::days) << i32(0)
                                << field.arg("Anzahl der Tage der Diät");
        QTest::newRow("days of int max") << int(offset::days) << i32(2147483647)
                                         << field.arg("Anzahl der Tage der Diät");
        QTest::newRow("deficit NaN") << int(offset::deficit) << dbl(nan)
                                     << field.arg("Kaloriendefizit");
        // The diary: the flipped bytes of a real report.
        QTest::newRow("diary weight 7.06E-304") << int(cellOffset(1987, 7, 1) + 8)
                                                << dbl(7.06327445644526e-304)
                                                << QStringLiteral("ungültiger Wert am 01.07.1987");
        QTest::newRow("diary weight -5.49E+300") << int(cellOffset(1952, 3, 14) + 8)
                                                 << dbl(-5.48612406879369e300)
                                                 << QStringLiteral("ungültiger Wert am 14.03.1952");
        // A day's cell starts with the calories, and the weight follows 8 bytes later, hence the
        // "+ 8" in the weight rows. This day is the last one the diary can hold.
        QTest::newRow("diary calories NaN") << int(cellOffset(2150, 12, 31)) << dbl(nan)
                                            << QStringLiteral("ungültiger Wert am 31.12.2150");
        QTest::newRow("diary calories subnormal") << int(cellOffset(2024, 2, 29)) << dbl(denormal)
                                                  << QStringLiteral("ungültiger Wert am 29.02.2024");
        // An ordinary finite number, refused only because it is above 1000, the highest weight.
        QTest::newRow("diary weight 1200") << int(cellOffset(1987, 6, 30) + 8) << dbl(1200)
                                           << QStringLiteral("ungültiger Wert am 30.06.1987");
        // The file has a cell for 30 February although there is no such day. The weight 80 would
        // be fine on any real date, so it is the day that is refused, and the message cannot name
        // a date.
        QTest::newRow("diary, 30 February")
            << int(cellOffset(2000, 2, 30) + 8) << dbl(80)
            << QStringLiteral("ungültiger Wert im Tagebuch an einem Tag, den es nicht gibt");
        // The diary tab's fields.
        QTest::newRow("entry weight 2") << int(offset::entryWeight) << dbl(2)
                                        << field.arg("Gewicht der Tagebuch-Eingabe");
        // The number of shown days is stored as a double, unlike the days of the diet, which are
        // an integer.
        QTest::newRow("shown days 0") << int(offset::shownDays) << dbl(0)
                                      << field.arg("Anzahl der angezeigten Tage");
        // The block after the trailer.
        QTest::newRow("model 7") << -1 << extrasBlock(extrasEntry("MODL", i32(7)))
                                 << field.arg("Vorausberechnung");
        // The date is stored as a Julian day number. The first day of 2151 is one day past the
        // diary's end on 31.12.2150.
        QTest::newRow("diet begin 2151")
            << -1 << extrasBlock(extrasEntry("BEGN", i32(int32_t(QDate(2151, 1, 1).toJulianDay()))))
            << field.arg("Diätbeginn");
        QTest::newRow("need factor NaN") << -1 << extrasBlock(extrasEntry("NEED", dbl(nan)))
                                         << field.arg("Bedarfsanpassung");
        // The block is valid until its last byte is taken away; then the stored lengths promise
        // one byte more than the file has.
        QTest::newRow("a block cut short")
            << -1 << extrasBlock(extrasEntry("MODL", i32(1))).chopped(1)
            << QStringLiteral("die Zusatzangaben nach den Projektdaten sind unlesbar");
    }
    void damagedProjectsAreRefused() {
        QFETCH(int, at);
        QFETCH(QByteArray, value);
        QFETCH(QString, what);
        ProgramFixture fx;
        saveChangedProject(fx, path("shown.wlm"));
        // Both changes come after the save, so the shown project has a file name and unsaved
        // changes at once, and a refused open must leave both alone.
        child<QCheckBox>(fx.w, "TrendCheck")->click();
        fx.ui.KaloEd->setValue(1750);
        // Updates still waiting in the event queue are run before the state is taken; otherwise
        // they could change it later and look like an effect of the open.
        QCoreApplication::processEvents();
        const QString before = stateOf(fx);
        const QString label = child<QLabel>(fx.w, "ProjektLabel")->text();
        QCOMPARE(label, QStringLiteral("shown.wlm – geändert"));
        // The diary chart's span, which an opened diary moves to its entries.
        const QDate span = fx.ui.DateTimePicker2->date();

        // A project that differs from the shown one in every value.
        ProjectData other;
        other.height = 1.6;
        other.weight = 60;
        other.activityLevel = 1;
        other.age = 70;
        other.intake = 2400;
        other.days = 7;
        welmora::diary::DiaryGrid grid;
        // The entries cover 30 June and 1 July 1987, so those rows damage a cell that is in use.
        // The other diary rows hit cells that are otherwise empty, which must be checked just the
        // same.
        for (QDate d(1987, 6, 1); d <= QDate(1987, 8, 31); d = d.addDays(1))
            grid.enter(d, 2222, 66.6);
        other.setDiary(grid);
        other.entryWeight = 66;
        other.entryCalories = 2222;
        other.shownDays = 400;
        other.deficit = 5;
        const files::ProjectExtras extras{1, QDate(1987, 6, 1), 1.1, false, true};
        QByteArray bytes = files::serializeProject(other) + files::serializeExtras(extras);
        // A negative offset is no position: the valid extras are cut off at kFileSize and the
        // row's block takes their place. Otherwise the value overwrites bytes within the project
        // data and the extras stay valid.
        if (at < 0)
            bytes = bytes.left(files::kFileSize) + value;
        else
            bytes.replace(at, value.size(), value);
        writeAll(path("kaputt.wlm"), bytes);

        auto seen = expectMessage();
        fx.w.openfile(path("kaputt.wlm"), true);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, damagedError(QStringLiteral("kaputt.wlm"), what));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCoreApplication::processEvents();
        QCOMPARE(stateOf(fx), before);
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), label);
        // The project behind the window is asked as well, since fields that look unchanged do not
        // prove that its values are.
        QCOMPARE(fx.w.project().view().entryCalories, 1750.0);
        QCOMPARE(fx.ui.DateTimePicker2->date(), span);
        QVERIFY(fx.w.document().isChanged());

        // The same file undamaged opens.
        bytes = files::serializeProject(other) + files::serializeExtras(extras);
        // This is the counter-check: with the row's bytes put right the file is accepted, so the
        // refusal above was due to them and not to another value of this project. The label then
        // loses "geändert" as well.
        writeAll(path("heil.wlm"), bytes);
        fx.w.openfile(path("heil.wlm"), true);
        QCOMPARE(fx.text(fx.ui.GrossEd), QStringLiteral("1,60"));
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("heil.wlm"));
    }

    // A project the program wrote opens without a word, at each field's
    // lowest and highest value, with every day of the diary entered.
    void projectAtItsLimitsOpens_data() {
        QTest::addColumn<bool>("highest");
        QTest::newRow("lowest") << false;
        QTest::newRow("highest") << true;
    }
    void projectAtItsLimitsOpens() {
        QFETCH(bool, highest);
        // The limits are asked from the field itself, so the test follows when a range is changed.
        auto edge = [highest](NumericField* f) { return highest ? f->maxValue() : f->minValue(); };
        QString saved;
        {
            ProgramFixture fx;
            welmora::test::WindowAccess& ui = fx.ui;
            for (NumericField* f : {ui.GrossEd, ui.GewichtEd, ui.AlterEd, ui.ZufuhrEd, ui.TageEd,
                                    ui.GewEd, ui.KaloEd, ui.AnzTag2Ed, ui.KaloDefPro})
                f->setValue(edge(f));
            (highest ? ui.Tat5Check : ui.Tat1Check)->setChecked(true);
            (highest ? ui.FrauCheck : ui.MannCheck)->setChecked(true);
            (highest ? ui.KaloDefCheck : ui.FixedKaloCheck)->setChecked(true);
            // The diary is filled with the limits of its two entry fields, which ties the range
            // the file check accepts for a cell to what can be entered by hand.
            const double calories = edge(ui.KaloEd);
            const double weight = edge(ui.GewEd);
            fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) {
                // From the first to the last day the diary has, both included. The loop walks real
                // dates, so the cells of days such as 30 February stay empty.
                for (QDate d(1950, 1, 1); d <= QDate(2150, 12, 31); d = d.addDays(1))
                    grid.enter(d, calories, weight);
            });
            child<QCheckBox>(fx.w, "DiaetBeginnCheck")->click();
            child<QCheckBox>(fx.w, "TrendCheck")->click();
            child<QCheckBox>(fx.w, "PlanZeigenCheck")->click();
            if (highest)
                child<QComboBox>(fx.w, "ModellCombo")->setCurrentIndex(1);
            QVERIFY(fx.w.savefile(path("grenzen.wlm")));
            // The state is taken with the second tab open, here and after loading, because
            // changing the tab can fill fields there; see weightReachesBothFieldsAfterTabChange in
            // the saving tests.
            fx.ui.PageControl1->setCurrentIndex(1);
            saved = stateOf(fx);
        }
        ProgramFixture fx;
        bool shown = false;
        // No box is expected. If one comes all the same, it is accepted and noted, so the test
        // fails at the check below instead of waiting for a click.
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&](QMessageBox* b) {
            shown = true;
            b->accept();
        });
        fx.w.openfile(path("grenzen.wlm"), true);
        QVERIFY(!shown);
        // The watch is still waiting, as no box came, and holds a reference to the local variable
        // shown; it must not outlive it or catch a later box. If it is already gone, the QPointer
        // is null and the delete does nothing.
        delete watch.data();
        fx.ui.PageControl1->setCurrentIndex(1);
        QCOMPARE(stateOf(fx), saved);
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("grenzen.wlm"));
    }

    void fileEndingInsideTrailerAppliesFixedPart() {
        ProjectData p;
        p.height = 1.9;
        p.deficit = 50;
        p.fixedIntake = false;
        QByteArray bytes = files::serializeProject(p);
        // The file ends four bytes into the trailer. Such a trailer counts as absent: the height
        // 1.9 comes from the fixed part, while the file's deficit of 50 and its calorie mode are
        // dropped, leaving 20 and fixed calories.
        bytes.truncate(files::kFixedPartSize + 4);
        writeAll(path("t.wlm"), bytes);
        ProgramFixture fx;
        fx.w.openfile(path("t.wlm"), true);
        QCOMPARE(fx.text(fx.ui.GrossEd), QStringLiteral("1,90"));
        QCOMPARE(fx.text(fx.ui.KaloDefPro), QStringLiteral("20"));
        QVERIFY(fx.ui.FixedKaloCheck->isChecked());
    }

    void missingFile() {
        ProgramFixture fx;
        const QString before = stateOf(fx);
        auto seen = expectMessage();
        fx.w.openfile(path("does-not-exist.wlm"), true);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, openError(QStringLiteral("does-not-exist.wlm"), kMissing));
        QCOMPARE(stateOf(fx), before);
        // Silently without the message (the settings file at start).
        bool shown = false;
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&](QMessageBox* b) {
            shown = true;
            b->accept();
        });
        fx.w.openfile(path("does-not-exist.wlm"), false);
        // Waiting runs the event loop, so a box that is only opened after openfile() has returned
        // would be noticed too.
        QTest::qWait(50);
        QVERIFY(!shown);
        delete watch.data();
        // A folder of a project's name.
        QDir(dir_.path()).mkpath(QStringLiteral("ordner.wlm"));
        // A folder does exist, so the reason for a missing file would be wrong here; it gets one
        // of its own.
        auto folder = expectMessage();
        fx.w.openfile(path("ordner.wlm"), true);
        QVERIFY(folder->shown);
        QCOMPARE(folder->text, openError(QStringLiteral("ordner.wlm"),
                                         QStringLiteral("sie ist ein Ordner")));
        QCOMPARE(stateOf(fx), before);
    }

    void commandLineProjectOpensWhenShown() {
        {
            ProgramFixture fx;
            fx.ui.GrossEd->setValue(1.66);
            QVERIFY(fx.w.savefile(path("cl.wlm")));
        }
        welmora::Program program = welmora::createProgram({path("cl.wlm")});
        // Creating the program does not open the file yet: the height is still the start value
        // 1.83, not the saved 1.66.
        QCOMPARE(ProgramFixture::text(welmora::test::WindowAccess(*program.mainForm).GrossEd), QStringLiteral("1,83"));
        program.mainForm->show();
        // Opened once the window is on the screen, so that a message about
        // the file comes over it.
        QTRY_COMPARE(ProgramFixture::text(welmora::test::WindowAccess(*program.mainForm).GrossEd), QStringLiteral("1,66"));

        welmora::Program broken = welmora::createProgram({path("nothing-here.wlm")});
        // Set between creating and showing, since the message belongs to the moment the window
        // appears.
        auto seen = expectMessage();
        broken.mainForm->show();
        // The file is opened from the event loop some time after show() has returned, so the check
        // is repeated until the message is there.
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, openError(QStringLiteral("nothing-here.wlm"), kMissing));
    }

    void cancelledOpenChangesNothing() {
        ProgramFixture fx;
        const QString before = stateOf(fx);
        // The dialog is modal and holds the click handler until it is closed, so the answer has to
        // be prepared first.
        onNextModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        fx.ui.ffnen1Click();
        QCOMPARE(stateOf(fx), before);
    }

    // A name typed into the open dialog reaches the open command, which
    // answers with the program's own message; the dialog refuses nothing.
    void openDialogHandsOverUnopenableNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringLiteral("fehlt.wlm")
                                      << openError(QStringLiteral("fehlt.wlm"), kMissing);
        // The open command adds the extension before it looks for the file, so the message names
        // fehlt2.wlm and not the typed fehlt2.
        QTest::newRow("missing without extension")
            << QStringLiteral("fehlt2") << openError(QStringLiteral("fehlt2.wlm"), kMissing);
        // Opening a pipe for reading can block until something writes to it, so the kind of file
        // has to be known before it is read. A regression may therefore show as a test that hangs.
        QTest::newRow("fifo") << QStringLiteral("rohr.wlm")
                              << openError(QStringLiteral("rohr.wlm"), kNotRegular);
    }
    void openDialogHandsOverUnopenableNames() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // The function runs once for each row in the same folder, and mkfifo() fails if the name
        // is already there.
        QFile::remove(path("rohr.wlm"));
        QCOMPARE(::mkfifo(QFile::encodeName(path("rohr.wlm")).constData(), 0600), 0);
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        const QString before = stateOf(fx);
        const QString dirPath = dir_.path();
        // The flag is shared with the callback, which may still run after a failed check has left
        // this function; a reference to a local variable would then dangle.
        auto taken = std::make_shared<bool>(false);
        onNextModal<QFileDialog>([dirPath, name, taken](QFileDialog* d) {
            // The folder is set before the name is typed, so that the bare name is looked up in
            // the test's folder.
            d->setDirectory(dirPath);
            *taken = welmora::test::typeFileName(d, name);
        });
        // Two watches wait at the same time, one for the file dialog and one for the message that
        // follows it. Both must stand before the click, which runs through the dialog.
        auto seen = expectMessage();
        fx.ui.ffnen1Click();
        QVERIFY(*taken);
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, message);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(stateOf(fx), before);
    }
};

WELMORA_TEST_MAIN(TestProjectOpening)
#include "tst_projectopening.moc"
