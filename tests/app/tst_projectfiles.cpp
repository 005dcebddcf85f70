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

const QString kOpenError = QStringLiteral("Die Datei konnte nicht geöffnet werden.");
const QString kSaveError = QStringLiteral("Die Datei konnte nicht gespeichert werden.");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    s << QString::number(qHashBits(w.diary().bytes(), welmora::diary::DiaryGrid::kBytes));
    return s.join(QLatin1Char('\n'));
}

// A project changed in every stored field, saved to path.
void saveChangedProject(ProgramFixture& fx, const QString& path) {
    TMainForm& w = fx.w;
    welmora::test::WindowAccess& ui = fx.ui;
    ui.GrossEd->setValue(1.75);
    ui.GewichtEd->setValue(90.5);
    ui.FrauCheck->setChecked(true);
    ui.SportCheck->setChecked(true);
    ui.Tat4Check->setChecked(true);
    ui.AlterEd->setValue(45);
    ui.ZufuhrEd->setValue(1500);
    ui.TageEd->setValue(60);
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
    QVERIFY(w.savefile(path));
}

} // namespace

class TestProjectFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void savedFileHasFullSize() {
        ProgramFixture fx;
        QVERIFY(fx.w.savefile(path("a.wlm")));
        QCOMPARE(QFileInfo(path("a.wlm")).size(), qint64(1196428));
        const QByteArray bytes = readAll(path("a.wlm"));
        double height = 0;
        std::memcpy(&height, bytes.constData() + offset::height, 8);
        QCOMPARE(height, 1.83);
        QCOMPARE(bytes.at(offset::sex), char(1));
        QCOMPARE(bytes.at(offset::fixedFlag), char(1));
    }

    void roundTripRestoresEveryStoredField() {
        QString saved;
        {
            ProgramFixture fx;
            saveChangedProject(fx, path("b.wlm"));
            saved = stateOf(fx);
        }
        ProgramFixture fx;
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
        bytes.truncate(files::kFixedPartSize);
        writeAll(path("old.wlm"), bytes);
        ProgramFixture fx;
        fx.ui.KaloDefPro->setValue(35);
        fx.ui.KaloDefCheck->setChecked(true);
        fx.ui.GrossEd->setValue(2);
        fx.w.openfile(path("old.wlm"), true);
        QCOMPARE(fx.text(fx.ui.GrossEd), QStringLiteral("1,83")); // the fixed part applied
        QCOMPARE(fx.text(fx.ui.KaloDefPro), QStringLiteral("35"));
        QVERIFY(fx.ui.KaloDefCheck->isChecked());
    }

    void fieldsGoThroughTheirControls_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        auto dbl = [](double d) { return QByteArray(reinterpret_cast<const char*>(&d), 8); };
        auto i32 = [](int32_t i) { return QByteArray(reinterpret_cast<const char*>(&i), 4); };
        QTest::newRow("height 5 clamps") << int(offset::height) << dbl(5) << "GrossEd"
                                         << "3,00";
        QTest::newRow("days 0 clamps") << int(offset::days) << i32(0) << "TageEd"
                                       << "1";
        QTest::newRow("days huge clamps") << int(offset::days) << i32(2147483647) << "TageEd"
                                          << "30000";
        QTest::newRow("age rounds") << int(offset::age) << dbl(33.7) << "AlterEd"
                                    << "34";
        QTest::newRow("age 250 clamps") << int(offset::age) << dbl(250) << "AlterEd"
                                        << "200";
        QTest::newRow("NaN height leaves control")
            << int(offset::height) << dbl(std::numeric_limits<double>::quiet_NaN()) << "GrossEd"
            << "1,60";
        QTest::newRow("infinite weight leaves control")
            << int(offset::weight) << dbl(std::numeric_limits<double>::infinity()) << "GewichtEd"
            << "66,00";
        QTest::newRow("NaN deficit leaves control")
            << int(offset::deficit) << dbl(std::numeric_limits<double>::quiet_NaN()) << "KaloDefPro"
            << "40";
    }
    void fieldsGoThroughTheirControls() {
        QFETCH(int, at);
        QFETCH(QByteArray, value);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QByteArray bytes = files::serializeProject(ProjectData{});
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

    void sexAndActivityFlags() {
        ProjectData p;
        QByteArray bytes = files::serializeProject(p);
        bytes[offset::sex] = 0;
        put<int32_t>(bytes, offset::activity, 7);
        writeAll(path("s.wlm"), bytes);
        ProgramFixture fx;
        fx.ui.Tat3Check->setChecked(true);
        fx.w.openfile(path("s.wlm"), true);
        QVERIFY(fx.ui.FrauCheck->isChecked());
        QVERIFY(!fx.ui.MannCheck->isChecked());
        QVERIFY(fx.ui.Tat3Check->isChecked());                    // level 7 keeps the selection
        QCOMPARE(fx.text(fx.ui.GrundEd), QStringLiteral("1471")); // a woman's basal rate

        bytes[offset::sex] = 2;
        put<int32_t>(bytes, offset::activity, -1);
        writeAll(path("s.wlm"), bytes);
        fx.w.openfile(path("s.wlm"), true);
        QVERIFY(fx.ui.MannCheck->isChecked());
        QVERIFY(fx.ui.Tat3Check->isChecked());
    }

    void unreadableFilesChangeNothing_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("fixed part minus one") << int(files::kFixedPartSize - 1);
    }
    void unreadableFilesChangeNothing() {
        QFETCH(int, size);
        QByteArray bytes = files::serializeProject(ProjectData{});
        bytes[offset::sex] = 0;
        bytes.truncate(size);
        writeAll(path("bad.wlm"), bytes);
        ProgramFixture fx;
        fx.ui.GrossEd->setValue(1.7);
        const QString before = stateOf(fx);
        auto seen = expectMessage();
        fx.w.openfile(path("bad.wlm"), true);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, kOpenError);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(stateOf(fx), before);
    }

    void fileEndingInsideTrailerAppliesFixedPart() {
        ProjectData p;
        p.height = 1.9;
        p.deficit = 50;
        p.fixedIntake = false;
        QByteArray bytes = files::serializeProject(p);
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
        QCOMPARE(seen->text, kOpenError);
        QCOMPARE(stateOf(fx), before);
        // Silently without the message (the settings file at start).
        bool shown = false;
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&](QMessageBox* b) {
            shown = true;
            b->accept();
        });
        fx.w.openfile(path("does-not-exist.wlm"), false);
        QTest::qWait(50);
        QVERIFY(!shown);
        delete watch.data();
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
        QVERIFY(!fx.w.savefile(path("keep.wlm") + QStringLiteral("/x.wlm")));
        QVERIFY(again->shown);
        QCOMPARE(readAll(path("keep.wlm")), QByteArray("previous"));
    }

    void settingsFileIsReadAtStartAndWrittenAtClose() {
        const QString settings =
            welmora::files::programDataDirectory(true, QString()) + QStringLiteral("welmora.dat");
        QVERIFY(settings.endsWith(QStringLiteral("Tarvisk/Welmora 1/welmora.dat")));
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
            QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("88,00"));
            QCOMPARE(fx.text(fx.ui.Gewicht2Ed), QStringLiteral("88,00"));
            QCOMPARE(fx.w.diary().find(QDate(2020, 5, 5))->weight, 87.0);
        }
        // An unreadable settings file is ignored silently.
        writeAll(settings, QByteArray("xx"));
        {
            ProgramFixture fx;
            QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("77,00"));
        }
        QFile::remove(settings);
    }

    void commandLineProjectOpensWhenShown() {
        {
            ProgramFixture fx;
            fx.ui.GrossEd->setValue(1.66);
            QVERIFY(fx.w.savefile(path("cl.wlm")));
        }
        welmora::Program program = welmora::createProgram({path("cl.wlm")});
        QCOMPARE(ProgramFixture::text(welmora::test::WindowAccess(*program.mainForm).GrossEd), QStringLiteral("1,83"));
        program.mainForm->show();
        // Opened once the window is on the screen, so that a message about
        // the file comes over it.
        QTRY_COMPARE(ProgramFixture::text(welmora::test::WindowAccess(*program.mainForm).GrossEd), QStringLiteral("1,66"));

        welmora::Program broken = welmora::createProgram({path("nothing-here.wlm")});
        auto seen = expectMessage();
        broken.mainForm->show();
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, kOpenError);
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
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("plan"));
            QMetaObject::invokeMethod(d, "accept");
        });
        QFile::remove(path("plan.wlm"));
        QFile::remove(path("plan.csv"));
        if (csv)
            fx.ui.BitBtn7Click();
        else
            fx.ui.Speichernunter1Click();
        QVERIFY(QFileInfo::exists(path(csv ? "plan.csv" : "plan.wlm")));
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
        QTest::newRow("missing file") << QStringLiteral("fehlt.wlm");
        QTest::newRow("missing without extension") << QStringLiteral("fehlt2");
        QTest::newRow("fifo") << QStringLiteral("rohr.wlm");
    }
    void openDialogHandsOverUnopenableNames() {
        QFETCH(QString, name);
        QFile::remove(path("rohr.wlm"));
        QCOMPARE(::mkfifo(QFile::encodeName(path("rohr.wlm")).constData(), 0600), 0);
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        const QString before = stateOf(fx);
        const QString dirPath = dir_.path();
        auto taken = std::make_shared<bool>(false);
        onNextModal<QFileDialog>([dirPath, name, taken](QFileDialog* d) {
            d->setDirectory(dirPath);
            *taken = welmora::test::typeFileName(d, name);
        });
        auto seen = expectMessage();
        fx.ui.ffnen1Click();
        QVERIFY(*taken);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, kOpenError);
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(stateOf(fx), before);
    }

    void csvExports() {
        ProgramFixture fx;
        QVERIFY(fx.ui.ExportToFile2(path("plan.csv")));
        const QList<QByteArray> lines = readAll(path("plan.csv")).split('\n');
        QCOMPARE(lines.first(), QByteArray("Tag Nr;Gewicht;Kalorien"));
        QCOMPARE(lines.size(), 31 + 2); // header, 31 rows, empty after the last newline
        QVERIFY(lines.at(1).startsWith("0;76,"));
        QVERIFY(lines.at(1).endsWith(";1000"));

        fx.w.project().writeDiary([&](welmora::diary::DiaryGrid& grid) { grid.enter(QDate(2026, 1, 2), 0, 77.5); });
        QVERIFY(fx.ui.ExportToFile(path("diary.csv")));
        QCOMPARE(readAll(path("diary.csv")),
                 QByteArray("Datum;Gewicht;Kalorien\n02.01.2026;77,5;\n"));

        auto seen = expectMessage();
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
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 qsizetype(2));
    }

    void aboutBoxShowsCurrentYear() {
        ProgramFixture fx;
        welmora::TAboutBox* about = fx.program.aboutBox;
        QCOMPARE(about->windowTitle(), QStringLiteral("Info"));
        QVERIFY(about->Copyright->text().contains(QString::number(QDate::currentDate().year())));
        QVERIFY(!about->Copyright->text().contains(QStringLiteral("XXXX")));
        QCOMPARE(about->BitBtnXP1->text(), welmora::TAboutBox::webAddress());
        // The program's icon is the window icon and the About box's picture.
        QVERIFY(!about->ProgramIcon->pixmap().isNull());
        QCOMPARE(QApplication::windowIcon().availableSizes().size(), qsizetype(6));
        onNextModal<welmora::TAboutBox>([](welmora::TAboutBox* b) { b->BitBtn1->click(); });
        fx.ui.berdasProgramm1Click();
        QVERIFY(!about->isVisible());
    }
};

WELMORA_TEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
