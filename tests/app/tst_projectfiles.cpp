// Projects, the settings file, the command line and the output commands,
// through the window.
#include "widgets/DatePicker.h"
#include "widgets/FileDialog.h"
#include "dialogs/AboutBox.h"
#include "files/ProjectFile.h"
#include "support/FileDialogInput.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstring>
#include <limits>

#include <sys/stat.h>

using welmora::NumericField;
using welmora::TMainForm;
using welmora::files::ProjectData;
using welmora::test::expectMessage;
using welmora::test::onNextModal;
using welmora::test::ProgramFixture;
namespace files = welmora::files;
namespace offset = welmora::files::offset;

namespace {

// A control of the window by its object name.
template <class T> T* child(QWidget& w, const char* name) {
    // findChild searches the whole tree of children and gives null for an unknown name or a type
    // that does not match. qFatal ends the test program at that point, so callers use the result
    // without a check of their own.
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}


// The message for a file that cannot be opened, naming it and the reason.
QString openError(const QString& name, const QString& why) {
    // Both texts go into one arg call, so a "%1" or "%2" inside a file name is not taken for a
    // place to fill. The pattern brings the closing full stop; the reason is passed without one.
    return QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden: %2.").arg(name, why);
}
QString damagedError(const QString& name, const QString& what) {
    // Built like openError, but for a file that was read and then refused for its content. The
    // text passed in is the part after the colon, again without a full stop.
    return QStringLiteral("Die Datei „%1“ ist beschädigt: %2.").arg(name, what);
}
// These reasons are the middle of a sentence: lower case and no full stop, because openError adds
// both the start and the end.
const QString kTooShort = QStringLiteral("sie ist zu kurz für ein Welmora-Projekt");
const QString kMissing = QStringLiteral("es gibt sie nicht");
const QString kNotRegular = QStringLiteral("sie ist keine gewöhnliche Datei");

// Copies the eight bytes as they lie in memory. The bit pattern stays exact, so NaN, -0 and
// subnormal numbers reach the file unchanged, which a way through text would not promise.
QByteArray dbl(double d) {
    return QByteArray(reinterpret_cast<const char*>(&d), 8);
}
// The four bytes of a 32-bit number, in the machine's own byte order, as dbl does for doubles.
QByteArray i32(int32_t i) {
    return QByteArray(reinterpret_cast<const char*>(&i), 4);
}

// A day takes 16 bytes: the calories as a double, then the weight 8 bytes further on, which is why
// the weight cases add 8. Year, month and day are plain numbers and not a QDate, because an
// invalid QDate could not name the slot of 30 February.
qsizetype cellOffset(int year, int month, int day) {
    return offset::grid + 16 * qsizetype(welmora::diary::DiaryGrid::index(year, month, day));
}

// An entry of the block after the trailer, and the block.
QByteArray extrasEntry(const char* tag, const QByteArray& data) {
    // Four bytes of tag, four bytes of length, then the data. The length counts the data alone: a
    // MODL entry with one 32-bit number says 4 and takes 12 bytes in all.
    return QByteArray(tag, 4) + i32(int32_t(data.size())) + data;
}
QByteArray extrasBlock(const QByteArray& entries) {
    // The two bytes after the mark need their explicit length, since the second is zero and would
    // end a C string. Then come the length of all entries together and the entries: one MODL entry
    // of 12 bytes makes a block of 4 + 2 + 4 + 12 = 22 bytes.
    return QByteArray("WLMX") + QByteArray("\1\0", 2) + i32(int32_t(entries.size())) + entries;
}
const QString kSaveError = QStringLiteral("Die Datei konnte nicht gespeichert werden.");

// A file that cannot be opened gives the same empty array as an empty file. Comparisons with
// expected bytes then fail in the test instead of stopping it here.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check here marks the running test as failed but returns only from this helper, so the
// test itself goes on. Opening for writing cuts an existing file to nothing first, and the QFile
// closes at the end of the function, so the bytes are complete for the next reader.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

template <typename T> void put(QByteArray& bytes, qsizetype at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Everything the window shows that a file can change, as one comparable text.
QString stateOf(ProgramFixture& fx) {
    // Fields are compared by their shown text, so rounding and the decimal comma count too. Two
    // states are equal only if each listed field, button and box agrees; the name in front of each
    // value shows in a failed comparison which control differs.
    TMainForm& w = fx.w;
    welmora::test::WindowAccess& ui = fx.ui;
    QStringList s;
    for (NumericField* f : {ui.GrossEd, ui.GewichtEd, ui.BMIEd, ui.Gewicht2Ed, ui.AlterEd, ui.GrundEd,
                            ui.KalorienEd, ui.Kalorien2Ed, ui.ZufuhrEd, ui.KaloDefPro, ui.TageEd,
                            ui.GewichtZielEd, ui.GewEd, ui.KaloEd, ui.AnzTag2Ed})
        s << f->objectName() + QLatin1Char('=') + ProgramFixture::text(f);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             ui.MannCheck, ui.FrauCheck, ui.Tat1Check, ui.Tat2Check, ui.Tat3Check, ui.Tat4Check,
             ui.Tat5Check, ui.SportCheck, ui.FixedKaloCheck, ui.KaloDefCheck, ui.ShowKaloCheck})
        s << b->objectName() + QLatin1Char('=') + (b->isChecked() ? "1" : "0");
    for (const char* name : {"TrendCheck", "PlanZeigenCheck", "DiaetBeginnCheck"})
        s << QLatin1String(name) + QLatin1Char('=') + (child<QCheckBox>(fx.w, name)->isChecked() ? "1" : "0");
    s << QStringLiteral("ModellCombo=%1").arg(child<QComboBox>(fx.w, "ModellCombo")->currentIndex());
    // The diary goes in as one hash over the raw bytes of the whole grid. That notices a change on
    // any day and still keeps the text short enough to read when a comparison fails.
    s << QString::number(qHashBits(w.diary().bytes(), welmora::diary::DiaryGrid::kBytes));
    return s.join(QLatin1Char('\n'));
}

// A project changed in every stored field, saved to path.
void saveChangedProject(ProgramFixture& fx, const QString& path) {
    TMainForm& w = fx.w;
    welmora::test::WindowAccess& ui = fx.ui;
    // The values differ from those of a new window, for example 1.75 m against 1.83 m. A field
    // that saving or loading forgot would come back with its start value and be noticed in the
    // comparison.
    ui.GrossEd->setValue(1.75);
    ui.GewichtEd->setValue(90.5);
    ui.FrauCheck->setChecked(true);
    ui.SportCheck->setChecked(true);
    ui.Tat4Check->setChecked(true);
    ui.AlterEd->setValue(45);
    ui.ZufuhrEd->setValue(1500);
    ui.TageEd->setValue(60);
    // The diary is written directly and not as a step of the history. The two days are a leap day
    // and the first day of the grid, and the second has a weight but 0 for the calories, so a
    // half-filled day is stored as well.
    w.project().writeDiary([](welmora::diary::DiaryGrid& grid) {
        grid.enter(QDate(2024, 2, 29), 1800, 88.25);
        grid.enter(QDate(1950, 1, 1), 0, 70);
    });
    ui.GewEd->setValue(70.25);
    ui.KaloEd->setValue(1800);
    ui.AnzTag2Ed->setValue(45);
    ui.ShowKaloCheck->setChecked(true);
    ui.KaloDefPro->setValue(25);
    ui.KaloDefCheck->setChecked(true);
    // A failed save marks the test as failed but ends only this helper; the caller carries on and
    // would then meet a missing file.
    QVERIFY(w.savefile(path));
}

} // namespace

// A slot with a partner ending in _data runs once for each of its rows. Most state is fresh, as
// windows are built inside the tests, but two things last between them: the temporary folder and
// welmora.dat in the data directory. Each new window reads the latter at its start, so a test that
// writes it has to remove it again.
class TestProjectFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // One folder serves all tests of the class and is deleted with the test object. A name used
    // twice means the same file, so tests pick their own names or overwrite what an earlier row
    // left.
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void savedFileHasFullSize() {
        ProgramFixture fx;
        QVERIFY(fx.w.savefile(path("a.wlm")));
        // The exact size holds for a project without additional data. A block after the trailer
        // makes the file longer, and a window in its start state must not write one.
        QCOMPARE(QFileInfo(path("a.wlm")).size(), qint64(1196428));
        const QByteArray bytes = readAll(path("a.wlm"));
        double height = 0;
        // Copied out with memcpy because the offset need not be aligned for a double. The two
        // flags below are single bytes, where 1 stands for a man and for the fixed intake.
        std::memcpy(&height, bytes.constData() + offset::height, 8);
        QCOMPARE(height, 1.83);
        QCOMPARE(bytes.at(offset::sex), char(1));
        QCOMPARE(bytes.at(offset::fixedFlag), char(1));
    }

    void roundTripRestoresEveryStoredField() {
        QString saved;
        {
            // The first window is gone before the second is built, so what the second shows can
            // come only from the file.
            ProgramFixture fx;
            saveChangedProject(fx, path("b.wlm"));
            saved = stateOf(fx);
        }
        ProgramFixture fx;
        const QDate picker1 = fx.ui.DateTimePicker1->date();
        fx.w.openfile(path("b.wlm"), true);
        // The change to the diet tab carries the weight into the second weight field;
        // weightReachesBothFieldsAfterTabChange tests this alone. Comparing before it could meet a
        // second field that is not up to date.
        fx.ui.PageControl1->setCurrentIndex(1);
        QCOMPARE(stateOf(fx), saved);
        QVERIFY(fx.ui.FrauCheck->isChecked());
        QVERIFY(fx.ui.Tat4Check->isChecked());
        QCOMPARE(fx.w.diary().find(QDate(2024, 2, 29))->weight, 88.25);
        QCOMPARE(fx.text(fx.ui.GewEd), QStringLiteral("70,25"));
        QCOMPARE(fx.ui.DateTimePicker1->date(), picker1); // not stored
        // The results were recomputed from the loaded values.
        QCOMPARE(fx.text(fx.ui.BMIEd), QStringLiteral("29,55"));
        // The BMI above is 90.5 / (1.75 x 1.75) = 29.55. The plan counts from day 0, so a diet of
        // 60 days has the rows 0 to 60, which are 61.
        QCOMPARE(fx.w.dietPlanRows().size(), size_t(61));
    }

    void weightReachesBothFieldsAfterTabChange() {
        {
            ProgramFixture fx;
            // Only the first weight field is set. The file holds one weight, and after loading and
            // the tab change both fields must show it.
            fx.ui.GewichtEd->setValue(91);
            QVERIFY(fx.w.savefile(path("w.wlm")));
        }
        ProgramFixture fx;
        fx.w.openfile(path("w.wlm"), true);
        fx.ui.PageControl1->setCurrentIndex(1);
        QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("91,00"));
        QCOMPARE(fx.text(fx.ui.Gewicht2Ed), QStringLiteral("91,00"));
    }

    void oldFormFileKeepsDeficitAndMode() {
        {
            ProgramFixture fx;
            QVERIFY(fx.w.savefile(path("old.wlm")));
        }
        QByteArray bytes = readAll(path("old.wlm"));
        // Cutting at the end of the fixed part leaves a valid file with no trailer, and the
        // deficit and the choice between deficit and fixed intake are stored in that trailer. With
        // nothing to read for them, the window's 35 % and its mode have to stay.
        bytes.truncate(files::kFixedPartSize);
        writeAll(path("old.wlm"), bytes);
        ProgramFixture fx;
        fx.ui.KaloDefPro->setValue(35);
        fx.ui.KaloDefCheck->setChecked(true);
        // The height is set to 2 so that the 1,83 of the file is visible as a change. Without it,
        // a load that did nothing at all would pass the checks on the kept values.
        fx.ui.GrossEd->setValue(2);
        fx.w.openfile(path("old.wlm"), true);
        QCOMPARE(fx.text(fx.ui.GrossEd), QStringLiteral("1,83")); // the fixed part applied
        QCOMPARE(fx.text(fx.ui.KaloDefPro), QStringLiteral("35"));
        QVERIFY(fx.ui.KaloDefCheck->isChecked());
    }

    // Values inside their fields' ranges are shown as the fields show them;
    // values outside them are damage (damagedProjectsAreRefused).
    void fieldsGoThroughTheirControls_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("age rounds") << int(offset::age) << dbl(33.7) << "AlterEd"
                                    << "34";
        QTest::newRow("height rounds") << int(offset::height) << dbl(1.834) << "GrossEd"
                                       << "1,83";
        QTest::newRow("the highest height") << int(offset::height) << dbl(3) << "GrossEd"
                                            << "3,00";
        QTest::newRow("the longest diet") << int(offset::days) << i32(30000) << "TageEd"
                                          << "30000";
        // -0 equals 0 and so lies inside the range, but formatted as it is it could show a minus
        // sign. The field must read "0".
        QTest::newRow("a deficit of -0") << int(offset::deficit) << dbl(-0.0) << "KaloDefPro"
                                         << "0";
    }
    void fieldsGoThroughTheirControls() {
        QFETCH(int, at);
        QFETCH(QByteArray, value);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QByteArray bytes = files::serializeProject(ProjectData{});
        // The new bytes replace exactly as many old ones. A different length would shift
        // everything behind them, and the file would be damaged in more than the one field.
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
        // 0 is the flag of a woman. Level 3 is chosen in the window beforehand, so that the lowest
        // level, checked below, is known to come from the file and not from the start state.
        bytes[offset::sex] = 0;
        writeAll(path("s.wlm"), bytes);
        ProgramFixture fx;
        fx.ui.Tat3Check->setChecked(true);
        fx.w.openfile(path("s.wlm"), true);
        QVERIFY(fx.ui.FrauCheck->isChecked());
        QVERIFY(!fx.ui.MannCheck->isChecked());
        QVERIFY(fx.ui.Tat1Check->isChecked());                    // the file's level 0
        QCOMPARE(fx.text(fx.ui.GrundEd), QStringLiteral("1471")); // a woman's basal rate

        // The program writes 1 for a man, but 2 is read as a man too. It is opened in the window
        // that now shows a woman, so the button has to change back.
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
        // The largest size that is still refused. One byte more is the complete fixed part, which
        // oldFormFileKeepsDeficitAndMode opens without complaint.
        QTest::newRow("fixed part minus one") << int(files::kFixedPartSize - 1) << kTooShort;
    }
    void unreadableFilesChangeNothing() {
        QFETCH(int, size);
        QFETCH(QString, why);
        QByteArray bytes = files::serializeProject(ProjectData{});
        // The flag is changed before the cut, so the longest of these files differs visibly from
        // the window: if any of it were applied before the size is judged, the window would switch
        // to a woman and the state would no longer match.
        bytes[offset::sex] = 0;
        bytes.truncate(size);
        writeAll(path("bad.wlm"), bytes);
        ProgramFixture fx;
        fx.ui.GrossEd->setValue(1.7);
        const QString before = stateOf(fx);
        // The expectation is set up before the file is opened, because the message box is modal
        // and must be answered while openfile is still running. The result is filled in then and
        // read afterwards.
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
        // The smallest positive double, about 4.9E-324. It is neither zero nor negative nor NaN,
        // so a test for those alone would let it through; it has to fail against the lowest value
        // of the field.
        const double denormal = std::numeric_limits<double>::denorm_min();
        const QString field = QStringLiteral("ungültiger Wert für %1");
        // The person.
        QTest::newRow("height NaN") << int(offset::height) << dbl(nan) << field.arg("Größe");
        // A finite number and still too much: the height goes up to 3, which
        // fieldsGoThroughTheirControls opens.
        QTest::newRow("height 5") << int(offset::height) << dbl(5) << field.arg("Größe");
        QTest::newRow("weight +inf") << int(offset::weight) << dbl(inf) << field.arg("Gewicht");
        QTest::newRow("weight negative") << int(offset::weight) << dbl(-77) << field.arg("Gewicht");
        QTest::newRow("weight subnormal") << int(offset::weight) << dbl(denormal)
                                          << field.arg("Gewicht");
        // There are five activity buttons and the lowest level is stored as 0, so 7 has no button
        // to check.
        QTest::newRow("activity 7") << int(offset::activity) << i32(7) << field.arg("Tätigkeit");
        QTest::newRow("age 250") << int(offset::age) << dbl(250) << field.arg("Alter");
        // The diet.
        QTest::newRow("intake -inf") << int(offset::intake) << dbl(-inf)
                                     << field.arg("Kalorienzufuhr");
        QTest::newRow("days 0") << int(offset::days) << i32(0)
                                << field.arg("Anzahl der Tage der Diät");
        // Far above the 30000 days that are still accepted. Taken as it is, a plan with one row
        // more than the number of days would also overflow a 32-bit count.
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
        QTest::newRow("diary calories NaN") << int(cellOffset(2150, 12, 31)) << dbl(nan)
                                            << QStringLiteral("ungültiger Wert am 31.12.2150");
        QTest::newRow("diary calories subnormal") << int(cellOffset(2024, 2, 29)) << dbl(denormal)
                                                  << QStringLiteral("ungültiger Wert am 29.02.2024");
        QTest::newRow("diary weight 1200") << int(cellOffset(1987, 6, 30) + 8) << dbl(1200)
                                           << QStringLiteral("ungültiger Wert am 30.06.1987");
        // The grid has a slot for this day although the calendar does not, so a file can carry a
        // value there. No date can be formed for the message, which therefore has its own wording.
        QTest::newRow("diary, 30 February")
            << int(cellOffset(2000, 2, 30) + 8) << dbl(80)
            << QStringLiteral("ungültiger Wert im Tagebuch an einem Tag, den es nicht gibt");
        // The diary tab's fields.
        QTest::newRow("entry weight 2") << int(offset::entryWeight) << dbl(2)
                                        << field.arg("Gewicht der Tagebuch-Eingabe");
        QTest::newRow("shown days 0") << int(offset::shownDays) << dbl(0)
                                      << field.arg("Anzahl der angezeigten Tage");
        // The block after the trailer.
        QTest::newRow("model 7") << -1 << extrasBlock(extrasEntry("MODL", i32(7)))
                                 << field.arg("Vorausberechnung");
        // The first day after the diary's range, which ends on 31.12.2150. The date is stored as a
        // Julian day number in 32 bits.
        QTest::newRow("diet begin 2151")
            << -1 << extrasBlock(extrasEntry("BEGN", i32(int32_t(QDate(2151, 1, 1).toJulianDay()))))
            << field.arg("Diätbeginn");
        QTest::newRow("need factor NaN") << -1 << extrasBlock(extrasEntry("NEED", dbl(nan)))
                                         << field.arg("Bedarfsanpassung");
        // The last byte is missing, so the entry announces four bytes of data and only three
        // follow. The block as a whole is unreadable then, and the message names no single field.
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
        // The trend is switched and the calories are changed after the save. The project shown
        // thus differs from its file, and a refused open that reset the "geändert" mark or
        // reloaded the saved values would be noticed.
        child<QCheckBox>(fx.w, "TrendCheck")->click();
        fx.ui.KaloEd->setValue(1750);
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
        // Three months of entries far from today. If the diary were taken over even for a moment,
        // the chart's date would move to 1987 and the check of the span would see it.
        for (QDate d(1987, 6, 1); d <= QDate(1987, 8, 31); d = d.addDays(1))
            grid.enter(d, 2222, 66.6);
        other.setDiary(grid);
        other.entryWeight = 66;
        other.entryCalories = 2222;
        other.shownDays = 400;
        other.deficit = 5;
        const files::ProjectExtras extras{1, QDate(1987, 6, 1), 1.1, false, true};
        QByteArray bytes = files::serializeProject(other) + files::serializeExtras(extras);
        // For -1 the valid block is cut off and the damaged one put in its place, directly after
        // the trailer. Otherwise the value overwrites bytes of the same number in the project
        // data, and the valid block behind it stays.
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
        // Updates that wait in the event queue run first. A change that came only after openfile
        // returned would otherwise be missed by the comparisons below.
        QCoreApplication::processEvents();
        QCOMPARE(stateOf(fx), before);
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), label);
        QCOMPARE(fx.w.project().view().entryCalories, 1750.0);
        QCOMPARE(fx.ui.DateTimePicker2->date(), span);
        QVERIFY(fx.w.document().isChanged());

        // The same file undamaged opens.
        bytes = files::serializeProject(other) + files::serializeExtras(extras);
        // The counterpart to the refusal: with the same values and the same block, but without the
        // planted one, the file opens. So it was the planted value that was refused and nothing
        // else in the project.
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
        // The limits are asked from the fields themselves, so the test keeps to the real ranges
        // when these change.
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
            const double calories = edge(ui.KaloEd);
            const double weight = edge(ui.GewEd);
            fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) {
                // The whole range of the diary, 201 years with 49 leap days, makes 73,414 entries.
                // The year 2100 is not a leap year, while 2000 is.
                for (QDate d(1950, 1, 1); d <= QDate(2150, 12, 31); d = d.addDays(1))
                    grid.enter(d, calories, weight);
            });
            // The begin of the diet is switched on before the plan is. Without a begin the plan's
            // box is disabled, and click() on a disabled box does nothing, so the other order
            // would save a file without the plan.
            child<QCheckBox>(fx.w, "DiaetBeginnCheck")->click();
            child<QCheckBox>(fx.w, "TrendCheck")->click();
            child<QCheckBox>(fx.w, "PlanZeigenCheck")->click();
            if (highest)
                child<QComboBox>(fx.w, "ModellCombo")->setCurrentIndex(1);
            QVERIFY(fx.w.savefile(path("grenzen.wlm")));
            // The state is taken on the same tab as after loading below. The second weight field
            // takes over its value at the tab change, so both sides have to have made it.
            fx.ui.PageControl1->setCurrentIndex(1);
            saved = stateOf(fx);
        }
        ProgramFixture fx;
        bool shown = false;
        // The watcher closes a box that should not appear. An unexpected message then fails the
        // test through the flag instead of waiting for an answer without end.
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&](QMessageBox* b) {
            shown = true;
            b->accept();
        });
        fx.w.openfile(path("grenzen.wlm"), true);
        QVERIFY(!shown);
        // The watcher holds a reference to the local flag and must not fire in a later test, so it
        // is removed here. If it has already gone, the QPointer is null and the delete does
        // nothing.
        delete watch.data();
        fx.ui.PageControl1->setCurrentIndex(1);
        QCOMPARE(stateOf(fx), saved);
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("grenzen.wlm"));
    }

    // A value still being typed (not yet clamped by leaving the field) is
    // written as the field will hold it, so the file is no damaged one.
    void valueBeingTypedIsSavedAsItsFieldHoldsIt() {
        {
            ProgramFixture fx;
            ProgramFixture::type(fx.ui.GewichtEd, QStringLiteral("5000"));
            ProgramFixture::type(fx.ui.GrossEd, QStringLiteral("0"));
            // Saved while the typed text still stands in the fields. 5000 kg has to be written as
            // the field's highest value, 1000, and 0 m as its lowest, 0,50; written raw, both
            // would make the file a damaged one at the next opening.
            QVERIFY(fx.w.savefile(path("getippt.wlm")));
        }
        ProgramFixture fx;
        bool shown = false;
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&](QMessageBox* b) {
            shown = true;
            b->accept();
        });
        fx.w.openfile(path("getippt.wlm"), true);
        QVERIFY(!shown);
        delete watch.data();
        QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("1000,00"));
        QCOMPARE(fx.text(fx.ui.GrossEd), QStringLiteral("0,50"));
    }

    void fileEndingInsideTrailerAppliesFixedPart() {
        ProjectData p;
        p.height = 1.9;
        p.deficit = 50;
        p.fixedIntake = false;
        QByteArray bytes = files::serializeProject(p);
        // Four bytes of the trailer remain. A part of a trailer counts as none: the deficit of 50
        // % and the deficit mode of the file are not applied, and the window keeps its 20 % and
        // the fixed intake, while the height of the fixed part is taken.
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
        // A box might also be opened from the event loop after the call, so the loop runs for a
        // short while before the flag is read.
        QTest::qWait(50);
        QVERIFY(!shown);
        delete watch.data();
        // A folder of a project's name.
        QDir(dir_.path()).mkpath(QStringLiteral("ordner.wlm"));
        auto folder = expectMessage();
        fx.w.openfile(path("ordner.wlm"), true);
        QVERIFY(folder->shown);
        QCOMPARE(folder->text, openError(QStringLiteral("ordner.wlm"),
                                         QStringLiteral("sie ist ein Ordner")));
        QCOMPARE(stateOf(fx), before);
    }

    void failedSaveKeepsPreviousFile() {
        ProgramFixture fx;
        writeAll(path("keep.wlm"), QByteArray("previous"));
        // A directory cannot be replaced by a file.
        QDir(dir_.path()).mkpath(QStringLiteral("sub.wlm"));
        auto seen = expectMessage();
        QVERIFY(!fx.w.savefile(path("sub.wlm")));
        QCOMPARE(seen->text, kSaveError);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        // A parent that is a file.
        auto again = expectMessage();
        // The path leads through a regular file as if it were a folder, so nothing can be created
        // there. The file in its way must keep its content, which is checked after the refusal.
        QVERIFY(!fx.w.savefile(path("keep.wlm") + QStringLiteral("/x.wlm")));
        QVERIFY(again->shown);
        QCOMPARE(readAll(path("keep.wlm")), QByteArray("previous"));
    }

    void settingsFileIsReadAtStartAndWrittenAtClose() {
        const QString settings =
            welmora::files::programDataDirectory(true, QString()) + QStringLiteral("welmora.dat");
        QVERIFY(settings.endsWith(QStringLiteral("Tarvisk/Welmora 1/welmora.dat")));
        // Checked before the remove below: if the path were outside the data directory set for the
        // tests, the test would end here and not delete a file there.
        QVERIFY(settings.startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
        QFile::remove(settings);
        {
            ProgramFixture fx;
            QCOMPARE(fx.ui.GetProgramDir(false) + QStringLiteral("welmora.dat"), settings);
            fx.ui.GewichtEd->setValue(88);
            fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) { grid.enter(QDate(2020, 5, 5), 2000, 87); });
            fx.w.show();
            // The untitled project's changes are kept, unasked.
            QVERIFY(fx.w.close());
        }
        QCOMPARE(QFileInfo(settings).size(), qint64(1196428));
        {
            ProgramFixture fx;
            // No file is opened by this test: the values can only have been read while the window
            // was being built. Both weight fields are filled at once here, without a change of
            // tab.
            QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("88,00"));
            QCOMPARE(fx.text(fx.ui.Gewicht2Ed), QStringLiteral("88,00"));
            QCOMPARE(fx.w.diary().find(QDate(2020, 5, 5))->weight, 87.0);
        }
        // Each window built later reads this file. Left in place, it would give the following
        // tests 88 kg where they count on the start values.
        QFile::remove(settings);
    }

    // A settings file that is no project the program wrote is never shown:
    // the start shows the start values, says so in the status bar (no box
    // at the start) and keeps the file under another name for a look.
    void damagedSettingsFileIsKeptAside_data() {
        QTest::addColumn<int>("at"); // -1: after the trailer; -2: the file cut short
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("what");
        QTest::newRow("diary weight NaN")
            << int(cellOffset(1987, 7, 1) + 8) << dbl(std::numeric_limits<double>::quiet_NaN())
            << QStringLiteral("ist beschädigt: ungültiger Wert am 01.07.1987.");
        QTest::newRow("height 0") << int(offset::height) << dbl(0)
                                  << QStringLiteral("ist beschädigt: ungültiger Wert für Größe.");
        QTest::newRow("a broken block")
            << -1 << QByteArray("WLMX")
            << QStringLiteral("ist beschädigt: die Zusatzangaben nach den Projektdaten sind unlesbar.");
        QTest::newRow("two bytes") << -2 << QByteArray("xx")
                                   << QStringLiteral("konnte nicht geöffnet werden: sie ist zu kurz "
                                                     "für ein Welmora-Projekt.");
    }
    void damagedSettingsFileIsKeptAside() {
        QFETCH(int, at);
        QFETCH(QByteArray, value);
        QFETCH(QString, what);
        const QString folder = welmora::files::programDataDirectory(true, QString());
        const QString settings = folder + QStringLiteral("welmora.dat");
        QString start;
        {
            // The state to compare with must come from a start without a settings file, so one
            // left over is removed before the window is built.
            QFile::remove(settings);
            ProgramFixture fx;
            start = stateOf(fx);
        }
        ProjectData kept;
        kept.weight = 95;
        welmora::diary::DiaryGrid grid;
        grid.enter(QDate(1987, 6, 30), 2000, 95);
        kept.setDiary(grid);
        QByteArray bytes = files::serializeProject(kept);
        // -1 appends the bytes to a valid project, -2 takes them as the whole file, and any other
        // number overwrites the value at that place. In each case the valid part has 95 kg, which
        // would show if it were applied.
        if (at == -1)
            bytes += value;
        else if (at == -2)
            bytes = value;
        else
            bytes.replace(at, value.size(), value);
        writeAll(settings, bytes);

        bool shown = false;
        // Set up before the window, as the settings file is read while the window is built and a
        // box would appear then.
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&](QMessageBox* b) {
            shown = true;
            b->accept();
        });
        {
            ProgramFixture fx;
            QVERIFY(!shown);
            QCOMPARE(stateOf(fx), start);
            QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("Unbenannt"));
            const QStringList aside =
                QDir(folder).entryList({QStringLiteral("welmora-defekt-*.dat")});
            // Exactly one file may have been put aside, with the bytes unchanged, and the original
            // name must be free: the file is moved and not copied. The count is right only if
            // earlier rows left nothing, so each row deletes its file at the end.
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readAll(folder + aside.first()), bytes);
            QVERIFY(!QFileInfo::exists(settings));
            const QString message = fx.w.statusBar()->currentMessage();
            QVERIFY2(message.startsWith(QStringLiteral("Die Datei „welmora.dat“ ") + what),
                     qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("„%1“").arg(aside.first())),
                     qPrintable(message));
            QVERIFY(QFile::remove(folder + aside.first()));
        }
        delete watch.data();
    }

    // welmora.dat written by the program, at the fields' highest values with
    // a full diary, is the next start's state.
    void settingsFileAtItsLimitsIsRead() {
        const QString settings =
            welmora::files::programDataDirectory(true, QString()) + QStringLiteral("welmora.dat");
        QString state;
        {
            ProgramFixture fx;
            welmora::test::WindowAccess& ui = fx.ui;
            for (NumericField* f : {ui.GrossEd, ui.GewichtEd, ui.AlterEd, ui.ZufuhrEd, ui.TageEd,
                                    ui.GewEd, ui.KaloEd, ui.AnzTag2Ed, ui.KaloDefPro})
                f->setValue(f->maxValue());
            fx.w.project().writeDiary([](welmora::diary::DiaryGrid& grid) {
                for (QDate d(1950, 1, 1); d <= QDate(2150, 12, 31); d = d.addDays(1))
                    grid.enter(d, 10000, 1000);
            });
            child<QCheckBox>(fx.w, "TrendCheck")->click();
            // Saved straight to the settings path instead of closing the window. For the next
            // start it is the same as a file written at closing.
            QVERIFY(fx.w.savefile(settings));
            state = stateOf(fx);
        }
        ProgramFixture fx;
        QCOMPARE(stateOf(fx), state);
        QVERIFY(fx.w.statusBar()->currentMessage().isEmpty());
        QFile::remove(settings);
    }

    // "Trend zeigen" and "Plan anzeigen" are kept with the project and come
    // back as saved; a file without them opens with both off.
    void trendAndPlanAreKeptWithTheProject_data() {
        QTest::addColumn<bool>("trend");
        QTest::addColumn<bool>("plan");
        QTest::newRow("trend") << true << false;
        QTest::newRow("plan") << false << true;
        QTest::newRow("both") << true << true;
    }
    void trendAndPlanAreKeptWithTheProject() {
        QFETCH(bool, trend);
        QFETCH(bool, plan);
        {
            ProgramFixture fx;
            // Needed for the plan's box to be enabled at all. The second click further down
            // switches the begin off again, which gives a second file with the view settings the
            // same but no begin.
            child<QCheckBox>(fx.w, "DiaetBeginnCheck")->click();
            if (trend)
                child<QCheckBox>(fx.w, "TrendCheck")->click();
            if (plan)
                child<QCheckBox>(fx.w, "PlanZeigenCheck")->click();
            QVERIFY(fx.w.savefile(path("ansicht.wlm")));
            child<QCheckBox>(fx.w, "DiaetBeginnCheck")->click();
            QVERIFY(fx.w.savefile(path("ohne-beginn.wlm")));
        }
        ProgramFixture fx;
        fx.w.openfile(path("ansicht.wlm"), true);
        QCOMPARE(child<QCheckBox>(fx.w, "TrendCheck")->isChecked(), trend);
        QCOMPARE(child<QCheckBox>(fx.w, "PlanZeigenCheck")->isChecked(), plan);
        QCOMPARE(fx.w.project().view().trend, trend);
        QCOMPARE(fx.w.project().view().showPlan, plan);
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("ansicht.wlm"));
        // A plan switched on with no diet begin left stays as it was saved.
        fx.w.openfile(path("ohne-beginn.wlm"), true);
        // Asked from the project and not from the box: without a begin the box is disabled, but
        // the stored setting has to survive for the time a begin is set again.
        QCOMPARE(fx.w.project().view().showPlan, plan);
        QCOMPARE(fx.w.project().view().trend, trend);

        // A file of the classic layout has neither: both off, and its bytes
        // stay as they are when it is opened and saved again.
        ProjectData classic;
        classic.height = 1.71;
        classic.weight = 68.5;
        classic.male = false;
        classic.deficit = 30;
        classic.fixedIntake = false;
        welmora::diary::DiaryGrid grid;
        grid.enter(QDate(2026, 9, 1), 1800, 68.4);
        grid.enter(QDate(2026, 9, 2), 0, 68.2);
        classic.setDiary(grid);
        const QByteArray bytes = files::serializeProject(classic);
        writeAll(path("klassisch.wlm"), bytes);
        // Opened in a window whose trend or plan is still on from the file before. Both must go
        // off, as a file that does not mention them means off and not "leave as it is".
        fx.w.openfile(path("klassisch.wlm"), true);
        QVERIFY(!child<QCheckBox>(fx.w, "TrendCheck")->isChecked());
        QVERIFY(!child<QCheckBox>(fx.w, "PlanZeigenCheck")->isChecked());
        QVERIFY(fx.w.savefile(path("klassisch-wieder.wlm")));
        // Equal byte for byte, so saving adds no block when its settings are all at their
        // defaults, and a project of the classic layout does not change its form by being opened.
        QCOMPARE(readAll(path("klassisch-wieder.wlm")), bytes);
    }

    // The switches are undo steps that make the project "geändert", and
    // what undo brings back is what is saved.
    void trendSwitchIsAStepThatIsSaved() {
        ProgramFixture fx;
        QVERIFY(fx.w.savefile(path("schritt.wlm")));
        const QByteArray plain = readAll(path("schritt.wlm"));
        child<QCheckBox>(fx.w, "TrendCheck")->click();
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("schritt.wlm – geändert"));
        QVERIFY(fx.w.savefile(path("schritt.wlm")));
        // The trend has no place in the fixed layout, so switching it on adds a block and the file
        // grows.
        QVERIFY(readAll(path("schritt.wlm")).size() > plain.size());
        fx.w.document().history().undo();
        QVERIFY(!child<QCheckBox>(fx.w, "TrendCheck")->isChecked());
        QVERIFY(fx.w.savefile(path("schritt.wlm")));
        // After undo the block is gone again and the bytes are the first ones. The file depends on
        // the project's present values and not on the steps that led there.
        QCOMPARE(readAll(path("schritt.wlm")), plain);
    }

    void commandLineProjectOpensWhenShown() {
        {
            ProgramFixture fx;
            fx.ui.GrossEd->setValue(1.66);
            QVERIFY(fx.w.savefile(path("cl.wlm")));
        }
        welmora::Program program = welmora::createProgram({path("cl.wlm")});
        // Still the start value: the file named on the command line has been noted but not read.
        // The loading is awaited below with QTRY, which keeps the event loop running until the
        // value is there or the time is up.
        QCOMPARE(ProgramFixture::text(welmora::test::WindowAccess(*program.mainForm).GrossEd), QStringLiteral("1,83"));
        program.mainForm->show();
        // Opened once the window is on the screen, so that a message about
        // the file comes over it.
        QTRY_COMPARE(ProgramFixture::text(welmora::test::WindowAccess(*program.mainForm).GrossEd), QStringLiteral("1,66"));

        welmora::Program broken = welmora::createProgram({path("nothing-here.wlm")});
        // Set up before the window is shown, as showing it is what starts the opening and with it
        // the message.
        auto seen = expectMessage();
        broken.mainForm->show();
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, openError(QStringLiteral("nothing-here.wlm"), kMissing));
    }

    void saveDialogAddsExtension_data() {
        QTest::addColumn<bool>("csv");
        QTest::newRow("project") << false;
        QTest::newRow("csv") << true;
    }
    void saveDialogAddsExtension() {
        QFETCH(bool, csv);
        ProgramFixture fx;
        const QString dirPath = dir_.path();
        onNextModal<QFileDialog>([dirPath](QFileDialog* d) {
            // The handler runs inside the modal dialog. The name field is found by the object name
            // it has in Qt's own file dialog, so a dialog of the desktop would not do here. accept
            // is protected in QFileDialog, which is why it is invoked by its name.
            d->setDirectory(dirPath);
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("plan"));
            QMetaObject::invokeMethod(d, "accept");
        });
        // Both files are removed first, since a file from an earlier test would satisfy the check
        // below or make the dialog ask whether to overwrite it.
        QFile::remove(path("plan.wlm"));
        QFile::remove(path("plan.csv"));
        if (csv)
            fx.ui.BitBtn7Click();
        else
            fx.ui.Speichernunter1Click();
        QVERIFY(QFileInfo::exists(path(csv ? "plan.csv" : "plan.wlm")));
        // The file must not exist under the bare name as typed either: the extension is added
        // before writing and not by a second file.
        QVERIFY(!QFileInfo::exists(path("plan")));
    }

    void cancelledOpenChangesNothing() {
        ProgramFixture fx;
        const QString before = stateOf(fx);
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
        // The extension is added on opening too, so the message names fehlt2.wlm although fehlt2
        // was typed.
        QTest::newRow("missing without extension")
            << QStringLiteral("fehlt2") << openError(QStringLiteral("fehlt2.wlm"), kMissing);
        QTest::newRow("fifo") << QStringLiteral("rohr.wlm")
                              << openError(QStringLiteral("rohr.wlm"), kNotRegular);
    }
    void openDialogHandsOverUnopenableNames() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFile::remove(path("rohr.wlm"));
        // mkfifo fails if the name exists, hence the remove before it for each row. A pipe blocks
        // a reader that opens it until a writer comes, so the program has to recognise it by its
        // kind; otherwise this test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(path("rohr.wlm")).constData(), 0600), 0);
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        const QString before = stateOf(fx);
        const QString dirPath = dir_.path();
        // The flag is shared with the handler, which is copied into the helper and runs during the
        // dialog. It tells a name that was really entered apart from a message that came for
        // another reason.
        auto taken = std::make_shared<bool>(false);
        onNextModal<QFileDialog>([dirPath, name, taken](QFileDialog* d) {
            d->setDirectory(dirPath);
            *taken = welmora::test::typeFileName(d, name);
        });
        auto seen = expectMessage();
        fx.ui.ffnen1Click();
        QVERIFY(*taken);
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, message);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(stateOf(fx), before);
    }

    void csvExports() {
        ProgramFixture fx;
        QVERIFY(fx.ui.ExportToFile2(path("plan.csv")));
        const QList<QByteArray> lines = readAll(path("plan.csv")).split('\n');
        QCOMPARE(lines.first(), QByteArray("Tag Nr;Gewicht;Kalorien"));
        // A diet of 30 days has the rows 0 to 30, which are 31. With the header and the empty
        // piece after the last line feed the split gives 33.
        QCOMPARE(lines.size(), 31 + 2); // header, 31 rows, empty after the last newline
        QVERIFY(lines.at(1).startsWith("0;76,"));
        QVERIFY(lines.at(1).endsWith(";1000"));

        fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) { grid.enter(QDate(2026, 1, 2), 0, 77.5); });
        QVERIFY(fx.ui.ExportToFile(path("diary.csv")));
        // Calories of 0 mean that nothing was entered and are written as an empty column, not as
        // "0". The weight has a decimal comma and no filling zeros: 77,5 and not 77,50.
        QCOMPARE(readAll(path("diary.csv")),
                 QByteArray("Datum;Gewicht;Kalorien\n02.01.2026;77,5;\n"));

        auto seen = expectMessage();
        // The target is a folder, so the file cannot be written. The export has to say so by its
        // result as well as by the message.
        QVERIFY(!fx.ui.ExportToFile(dir_.path()));
        QCOMPARE(seen->text, kSaveError);
    }

    void printingMakesTwoPages() {
        ProgramFixture fx;
        fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) { grid.enter(QDate::currentDate(), 1900, 76.5); });
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path("print.pdf"));
        fx.w.printTo(pdf);
        const QByteArray bytes = readAll(path("print.pdf"));
        QVERIFY(bytes.startsWith("%PDF"));
        // Pages are counted by their type entry in the PDF. The character after "Page" is part of
        // each pattern so that "/Type /Pages", the node that holds the page tree, is not counted
        // as a page.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 qsizetype(2));
    }

    void aboutBoxShowsCurrentYear() {
        ProgramFixture fx;
        welmora::TAboutBox* about = fx.program.aboutBox;
        QCOMPARE(about->windowTitle(), QStringLiteral("Info"));
        QVERIFY(about->Copyright->text().contains(QString::number(QDate::currentDate().year())));
        // The text is made with XXXX in the year's place; none of it may be left once the year has
        // been put in.
        QVERIFY(!about->Copyright->text().contains(QStringLiteral("XXXX")));
        QCOMPARE(about->BitBtnXP1->text(), welmora::TAboutBox::webAddress());
        // The program's icon is the window icon and the About box's picture.
        QVERIFY(!about->ProgramIcon->pixmap().isNull());
        QCOMPARE(QApplication::windowIcon().availableSizes().size(), qsizetype(6));
        // The button is pressed from inside the modal box, so the command below returns only after
        // the box was closed. That it is hidden afterwards shows that this button closes it.
        onNextModal<welmora::TAboutBox>([](welmora::TAboutBox* b) { b->BitBtn1->click(); });
        fx.ui.berdasProgramm1Click();
        QVERIFY(!about->isVisible());
    }
};

WELMORA_TEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
