// Saving a project through the window and what comes back of it, the
// settings file read at the start and written at the close (kept aside when
// damaged), the save dialog, the CSV exports, the printout and the About box.
#include "widgets/DatePicker.h"
#include "widgets/FileDialog.h"
#include "dialogs/AboutBox.h"
#include "files/ProjectFile.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/ProjectFileFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QStatusBar>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <limits>

using welmora::NumericField;
using welmora::files::ProjectData;
using namespace welmora::test;
namespace files = welmora::files;
namespace offset = welmora::files::offset;

namespace {

// One text serves for projects and CSV exports and does not tell the cause, so the tests cannot
// tell failures apart by it.
const QString kSaveError = QStringLiteral("Die Datei konnte nicht gespeichert werden.");

} // namespace

// Most tests save in one program and look at the result in a second one, so that nothing but the
// file can carry a value over. Project files lie in dir_, but welmora.dat lies in the program's
// data folder, where every new ProgramFixture reads it. Tests that write it therefore remove it
// again, or later tests would begin with their values instead of the start values.
class TestProjectSaving : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The folder is shared by the tests of this class, so their file names are kept apart.
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void savedFileHasFullSize() {
        ProgramFixture fx;
        QVERIFY(fx.w.savefile(path("a.wlm")));
        // The size does not depend on how much is entered:
        // settingsFileIsReadAtStartAndWrittenAtClose expects the same number with a diary entry.
        QCOMPARE(QFileInfo(path("a.wlm")).size(), qint64(1196428));
        const QByteArray bytes = readAll(path("a.wlm"));
        double height = 0;
        // The double is copied out because its place in the byte array need not be aligned for
        // reading it directly.
        std::memcpy(&height, bytes.constData() + offset::height, 8);
        QCOMPARE(height, 1.83);
        QCOMPARE(bytes.at(offset::sex), char(1));
        QCOMPARE(bytes.at(offset::fixedFlag), char(1));
    }

    // The state is compared as a whole first; the single checks after it make sure that the values
    // really are the changed ones and not start values on both sides.
    void roundTripRestoresEveryStoredField() {
        QString saved;
        {
            ProgramFixture fx;
            saveChangedProject(fx, path("b.wlm"));
            saved = stateOf(fx);
        }
        ProgramFixture fx;
        // The date is noted before the open, because this picker must keep what the new window
        // gave it.
        const QDate picker1 = fx.ui.DateTimePicker1->date();
        fx.w.openfile(path("b.wlm"), true);
        fx.ui.PageControl1->setCurrentIndex(1);
        QCOMPARE(stateOf(fx), saved);
        QVERIFY(fx.ui.FrauCheck->isChecked());
        QVERIFY(fx.ui.Tat4Check->isChecked());
        QCOMPARE(fx.w.diary().find(QDate(2024, 2, 29))->weight, 88.25);
        QCOMPARE(fx.text(fx.ui.GewEd), QStringLiteral("70,25"));
        QCOMPARE(fx.ui.DateTimePicker1->date(), picker1); // not stored
        // The results were recomputed from the loaded values.
        QCOMPARE(fx.text(fx.ui.BMIEd), QStringLiteral("29,55"));
        // The plan begins with day 0, so a diet of 60 days has 61 rows.
        QCOMPARE(fx.w.dietPlanRows().size(), size_t(61));
    }

    void weightReachesBothFieldsAfterTabChange() {
        {
            ProgramFixture fx;
            fx.ui.GewichtEd->setValue(91);
            QVERIFY(fx.w.savefile(path("w.wlm")));
        }
        ProgramFixture fx;
        fx.w.openfile(path("w.wlm"), true);
        // Gewicht2Ed is on the other tab and is checked only after the change to it, as the test's
        // name says.
        fx.ui.PageControl1->setCurrentIndex(1);
        QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("91,00"));
        QCOMPARE(fx.text(fx.ui.Gewicht2Ed), QStringLiteral("91,00"));
    }

    // A value still being typed (not yet clamped by leaving the field) is
    // written as the field will hold it, so the file is no damaged one.
    void valueBeingTypedIsSavedAsItsFieldHoldsIt() {
        {
            ProgramFixture fx;
            // type() leaves the text in the field unclamped, as it is while the user is still
            // typing. 5000 is above the highest weight and has to be saved as 1000.
            ProgramFixture::type(fx.ui.GewichtEd, QStringLiteral("5000"));
            // The height 0 written as typed would make the file a damaged one, as the row "height
            // 0" of damagedSettingsFileIsKeptAside shows; it is saved as the lowest height, 0.5.
            ProgramFixture::type(fx.ui.GrossEd, QStringLiteral("0"));
            QVERIFY(fx.w.savefile(path("getippt.wlm")));
        }
        ProgramFixture fx;
        bool shown = false;
        // Accepts and notes a box that should not come, so that a refused file fails the test
        // instead of blocking it.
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

    void failedSaveKeepsPreviousFile() {
        ProgramFixture fx;
        // The content is no project on purpose: the test only has to see whether these bytes are
        // still there at the end.
        writeAll(path("keep.wlm"), QByteArray("previous"));
        // A directory cannot be replaced by a file.
        QDir(dir_.path()).mkpath(QStringLiteral("sub.wlm"));
        auto seen = expectMessage();
        QVERIFY(!fx.w.savefile(path("sub.wlm")));
        QCOMPARE(seen->text, kSaveError);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        // A parent that is a file.
        auto again = expectMessage();
        // Here keep.wlm is used as if it were a folder. The save must fail without replacing or
        // emptying it on the way.
        QVERIFY(!fx.w.savefile(path("keep.wlm") + QStringLiteral("/x.wlm")));
        QVERIFY(again->shown);
        QCOMPARE(readAll(path("keep.wlm")), QByteArray("previous"));
    }

    void settingsFileIsReadAtStartAndWrittenAtClose() {
        const QString settings =
            welmora::files::programDataDirectory(true, QString()) + QStringLiteral("welmora.dat");
        // The path is checked before anything is deleted: it must lie below the XDG_DATA_HOME set
        // for this process.
        QVERIFY(settings.endsWith(QStringLiteral("Tarvisk/Welmora 1/welmora.dat")));
        QVERIFY(settings.startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
        QFile::remove(settings);
        {
            ProgramFixture fx;
            // The window and the file functions find the folder on separate ways; if they
            // differed, the checks below would look at the wrong file.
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
            QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("88,00"));
            QCOMPARE(fx.text(fx.ui.Gewicht2Ed), QStringLiteral("88,00"));
            QCOMPARE(fx.w.diary().find(QDate(2020, 5, 5))->weight, 87.0);
        }
        // Left in place, the weight 88 would be the start value of every program created later.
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
        // The offset rows overwrite bytes in a full project, so the size is right and only the
        // value can give the file away.
        QTest::newRow("height 0") << int(offset::height) << dbl(0)
                                  << QStringLiteral("ist beschädigt: ungültiger Wert für Größe.");
        // The block's first four bytes with nothing behind them: the file is longer than the plain
        // project data, but what follows cannot be read.
        QTest::newRow("a broken block")
            << -1 << QByteArray("WLMX")
            << QStringLiteral("ist beschädigt: die Zusatzangaben nach den Projektdaten sind unlesbar.");
        // Too short for a project at all, which gives the wording for files that cannot be opened,
        // not the one for damaged files.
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
            // The state to compare with has to come from a start without a settings file.
            QFile::remove(settings);
            ProgramFixture fx;
            start = stateOf(fx);
        }
        // The weight 95 and the diary entry differ from the start values, so a file taken in spite
        // of its damage would be seen in the state.
        ProjectData kept;
        kept.weight = 95;
        welmora::diary::DiaryGrid grid;
        grid.enter(QDate(1987, 6, 30), 2000, 95);
        kept.setDiary(grid);
        QByteArray bytes = files::serializeProject(kept);
        if (at == -1)
            bytes += value;
        else if (at == -2)
            bytes = value;
        else
            bytes.replace(at, value.size(), value);
        writeAll(settings, bytes);

        bool shown = false;
        // The watch stands before the program is created, because the settings file is read while
        // the fixture is being built.
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&](QMessageBox* b) {
            shown = true;
            b->accept();
        });
        {
            ProgramFixture fx;
            QVERIFY(!shown);
            QCOMPARE(stateOf(fx), start);
            QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("Unbenannt"));
            // The middle part of the name is left open. Exactly one match also shows that earlier
            // rows have cleaned up after themselves.
            const QStringList aside =
                QDir(folder).entryList({QStringLiteral("welmora-defekt-*.dat")});
            QCOMPARE(aside.size(), 1);
            // The kept file is the damaged one byte for byte, so nothing in it was put right or
            // lost.
            QCOMPARE(readAll(folder + aside.first()), bytes);
            // The file is moved and not copied; were it still here, the next start would find the
            // same damage again.
            QVERIFY(!QFileInfo::exists(settings));
            const QString message = fx.w.statusBar()->currentMessage();
            QVERIFY2(message.startsWith(QStringLiteral("Die Datei „welmora.dat“ ") + what),
                     qPrintable(message));
            // The message must also give the new name, as the user has no other hint where the
            // file went.
            QVERIFY2(message.contains(QStringLiteral("„%1“").arg(aside.first())),
                     qPrintable(message));
            // The next row counts the kept files again and expects one.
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
            // Both numbers are the highest values of the entry fields. Every day from 1950 to 2150
            // gets them, so a file check stricter than the fields would reject at least one cell.
            fx.w.project().writeDiary([](welmora::diary::DiaryGrid& grid) {
                for (QDate d(1950, 1, 1); d <= QDate(2150, 12, 31); d = d.addDays(1))
                    grid.enter(d, 10000, 1000);
            });
            child<QCheckBox>(fx.w, "TrendCheck")->click();
            // The file is written straight to the settings path instead of by closing the window,
            // so the state can be taken right after the save.
            QVERIFY(fx.w.savefile(settings));
            state = stateOf(fx);
        }
        ProgramFixture fx;
        QCOMPARE(stateOf(fx), state);
        // An empty status bar means no complaint: a rejected settings file would be reported
        // there.
        QVERIFY(fx.w.statusBar()->currentMessage().isEmpty());
        QFile::remove(settings);
    }

    // "Trend zeigen" and "Plan anzeigen" are kept with the project and come
    // back as saved; a file without them opens with both off.
    void trendAndPlanAreKeptWithTheProject_data() {
        QTest::addColumn<bool>("trend");
        QTest::addColumn<bool>("plan");
        // There is no row with both switches off; the classic file at the end of the test covers
        // that case.
        QTest::newRow("trend") << true << false;
        QTest::newRow("plan") << false << true;
        QTest::newRow("both") << true << true;
    }
    void trendAndPlanAreKeptWithTheProject() {
        QFETCH(bool, trend);
        QFETCH(bool, plan);
        {
            ProgramFixture fx;
            child<QCheckBox>(fx.w, "DiaetBeginnCheck")->click();
            if (trend)
                child<QCheckBox>(fx.w, "TrendCheck")->click();
            if (plan)
                child<QCheckBox>(fx.w, "PlanZeigenCheck")->click();
            QVERIFY(fx.w.savefile(path("ansicht.wlm")));
            // The second click takes the diet begin away again, so this file has the same switches
            // as the first but no begin.
            child<QCheckBox>(fx.w, "DiaetBeginnCheck")->click();
            QVERIFY(fx.w.savefile(path("ohne-beginn.wlm")));
        }
        ProgramFixture fx;
        fx.w.openfile(path("ansicht.wlm"), true);
        QCOMPARE(child<QCheckBox>(fx.w, "TrendCheck")->isChecked(), trend);
        QCOMPARE(child<QCheckBox>(fx.w, "PlanZeigenCheck")->isChecked(), plan);
        // The check box and the stored view are compared separately, since either could be right
        // without the other.
        QCOMPARE(fx.w.project().view().trend, trend);
        QCOMPARE(fx.w.project().view().showPlan, plan);
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("ansicht.wlm"));
        // A plan switched on with no diet begin left stays as it was saved.
        fx.w.openfile(path("ohne-beginn.wlm"), true);
        // The plan's stored value is compared here and not its check box: the switch must survive
        // in the project even while there is no begin to draw from.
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
        // A day with a weight but no calories, stored as 0; it must come back as such an entry for
        // the bytes to match.
        grid.enter(QDate(2026, 9, 2), 0, 68.2);
        classic.setDiary(grid);
        // No extras are appended, so the file ends with the project data.
        const QByteArray bytes = files::serializeProject(classic);
        writeAll(path("klassisch.wlm"), bytes);
        // The window has just shown a project with a switch on, so both boxes being off proves
        // that opening resets what the file does not mention.
        fx.w.openfile(path("klassisch.wlm"), true);
        QVERIFY(!child<QCheckBox>(fx.w, "TrendCheck")->isChecked());
        QVERIFY(!child<QCheckBox>(fx.w, "PlanZeigenCheck")->isChecked());
        QVERIFY(fx.w.savefile(path("klassisch-wieder.wlm")));
        // With all extras at their defaults no block may be written; even an empty one would
        // change the bytes.
        QCOMPARE(readAll(path("klassisch-wieder.wlm")), bytes);
    }

    // The switches are undo steps that make the project "geändert", and
    // what undo brings back is what is saved.
    void trendSwitchIsAStepThatIsSaved() {
        ProgramFixture fx;
        QVERIFY(fx.w.savefile(path("schritt.wlm")));
        // The file before the switch serves as the measure for the one saved after the undo.
        const QByteArray plain = readAll(path("schritt.wlm"));
        child<QCheckBox>(fx.w, "TrendCheck")->click();
        QCOMPARE(child<QLabel>(fx.w, "ProjektLabel")->text(), QStringLiteral("schritt.wlm – geändert"));
        QVERIFY(fx.w.savefile(path("schritt.wlm")));
        // The trend has no place in the project data itself, so switching it on appends the block
        // and the file grows.
        QVERIFY(readAll(path("schritt.wlm")).size() > plain.size());
        // The save in between does not clear the history: the step can still be undone, and the
        // next save drops the block again.
        fx.w.document().history().undo();
        QVERIFY(!child<QCheckBox>(fx.w, "TrendCheck")->isChecked());
        QVERIFY(fx.w.savefile(path("schritt.wlm")));
        QCOMPARE(readAll(path("schritt.wlm")), plain);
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
            d->setDirectory(dirPath);
            // This line edit belongs to Qt's own file dialog, so the callback relies on the
            // system's native dialog not being used. The name has no extension, which is what the
            // test is about.
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("plan"));
            // accept() is protected in QFileDialog, but as a slot it can be called by its name.
            QMetaObject::invokeMethod(d, "accept");
        });
        // Both names are removed first, so a file found later is new and no question about
        // overwriting can come up.
        QFile::remove(path("plan.wlm"));
        QFile::remove(path("plan.csv"));
        if (csv)
            fx.ui.BitBtn7Click();
        else
            fx.ui.Speichernunter1Click();
        QVERIFY(QFileInfo::exists(path(csv ? "plan.csv" : "plan.wlm")));
        // The extension is added before the file is written, so no second file under the bare name
        // may be left.
        QVERIFY(!QFileInfo::exists(path("plan")));
    }

    void csvExports() {
        ProgramFixture fx;
        QVERIFY(fx.ui.ExportToFile2(path("plan.csv")));
        const QList<QByteArray> lines = readAll(path("plan.csv")).split('\n');
        QCOMPARE(lines.first(), QByteArray("Tag Nr;Gewicht;Kalorien"));
        QCOMPARE(lines.size(), 31 + 2); // header, 31 rows, empty after the last newline
        // The plan starts at day 0. The weight has a decimal comma, which is why the columns are
        // separated by semicolons.
        QVERIFY(lines.at(1).startsWith("0;76,"));
        QVERIFY(lines.at(1).endsWith(";1000"));

        fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) { grid.enter(QDate(2026, 1, 2), 0, 77.5); });
        QVERIFY(fx.ui.ExportToFile(path("diary.csv")));
        // Calories of 0 mean that none were entered and leave the column empty. Days without an
        // entry get no line, so one entry makes a file of two lines.
        QCOMPARE(readAll(path("diary.csv")),
                 QByteArray("Datum;Gewicht;Kalorien\n02.01.2026;77,5;\n"));

        auto seen = expectMessage();
        // A folder as the target makes the export fail, which has to be reported by the return
        // value and by the message.
        QVERIFY(!fx.ui.ExportToFile(dir_.path()));
        QCOMPARE(seen->text, kSaveError);
    }

    void printingMakesTwoPages() {
        ProgramFixture fx;
        fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) { grid.enter(QDate::currentDate(), 1900, 76.5); });
        // Printing to a PDF file needs no printer and leaves something whose pages can be counted.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path("print.pdf"));
        fx.w.printTo(pdf);
        const QByteArray bytes = readAll(path("print.pdf"));
        QVERIFY(bytes.startsWith("%PDF"));
        // The character after "/Page" is part of each pattern, so that the "/Type /Pages" entry of
        // the page tree is not counted as a page.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 qsizetype(2));
    }

    void aboutBoxShowsCurrentYear() {
        ProgramFixture fx;
        welmora::TAboutBox* about = fx.program.aboutBox;
        QCOMPARE(about->windowTitle(), QStringLiteral("Info"));
        QVERIFY(about->Copyright->text().contains(QString::number(QDate::currentDate().year())));
        // The text carries a placeholder for the year; a second one left unfilled would pass the
        // check above.
        QVERIFY(!about->Copyright->text().contains(QStringLiteral("XXXX")));
        QCOMPARE(about->BitBtnXP1->text(), welmora::TAboutBox::webAddress());
        // The program's icon is the window icon and the About box's picture.
        QVERIFY(!about->ProgramIcon->pixmap().isNull());
        QCOMPARE(QApplication::windowIcon().availableSizes().size(), qsizetype(6));
        // The About box is modal, so the click that closes it has to be prepared before the
        // command opens it.
        onNextModal<welmora::TAboutBox>([](welmora::TAboutBox* b) { b->BitBtn1->click(); });
        fx.ui.berdasProgramm1Click();
        QVERIFY(!about->isVisible());
    }
};

WELMORA_TEST_MAIN(TestProjectSaving)
#include "tst_projectsaving.moc"
