// The printed report, printed to PDF through the window and read back with
// poppler's pdftotext (text per page) and pdftoppm (the pages as images).
#include "files/ProjectFile.h"
#include "support/ModalHelper.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "text/Format.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using welmora::DatePicker;
using welmora::NumericField;
using welmora::TMainForm;
using welmora::diary::DiaryGrid;
using welmora::test::onNextModal;
using welmora::test::ProgramFixture;
namespace files = welmora::files;
namespace fmt = welmora::fmt;

namespace {

using welmora::test::child;

// The day numbers of the diet-plan rows printed on a page ("7   75,12   1500"),
// from both columns.
QList<int> planDays(const QString& page) {
    static const QRegularExpression row(
        QStringLiteral("(?:^|\\s\\s)(\\d+)\\s+\\d+,\\d\\d\\s+\\d+(?=\\s|$)"),
        QRegularExpression::MultilineOption);
    QList<int> days;
    for (auto it = row.globalMatch(page); it.hasNext();)
        days << it.next().captured(1).toInt();
    return days;
}

// Sets the diet's days by typing them into the field.
void setPlanDays(TMainForm& w, int days) {
    ProgramFixture::type(child<NumericField>(w, "TageEd"), QString::number(days));
    child<NumericField>(w, "TageEd")->commit();
}

void setDiary(TMainForm& w, const DiaryGrid& grid, const QString& scratch) {
    if (!w.savefile(scratch))
        qFatal("cannot save");
    std::optional<files::ProjectData> p = files::parseProject(*files::readWholeFile(scratch));
    p->setDiary(grid);
    if (!files::writeFileAtomically(scratch, files::serializeProject(*p)))
        qFatal("cannot write");
    w.openfile(scratch, true);
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A window with a diary of the last diaryDays days, the chart showing the
    // last spanDays days, and a plan of planDays days, printed to a PDF.
    QStringList print(int planDays, const QString& name, int diaryDays = 10, int spanDays = 30) {
        ProgramFixture fx;
        DiaryGrid grid;
        const QDate today = QDate::currentDate();
        for (int i = 0; i < diaryDays; ++i)
            grid.enter(today.addDays(-i), 1800 + i % 100, 80 - (i % 40) * 0.25);
        grid.enter(today.addDays(-400), 1000, 99); // outside the shown span
        setDiary(fx.w, grid, path("scratch.wlm"));
        setPlanDays(fx.w, planDays);
        if (spanDays != 30) {
            auto* start = child<DatePicker>(fx.w, "DateTimePicker2");
            start->setDateSilently(today.addDays(-spanDays));
            QMetaObject::invokeMethod(fx.w.findChild<QObject*>(QStringLiteral("TabSheet3")),
                                      "DateTimePicker2Change");
            ProgramFixture::type(child<NumericField>(fx.w, "AnzTag2Ed"), QString::number(spanDays));
        }
        if (fx.w.dietPlanRows().size() != std::size_t(planDays) + 1)
            qFatal("plan not set");
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path(name));
        fx.w.printTo(pdf);
        QFile::remove("/tmp/hh/" + name);
        return welmora::test::pdfPages(path(name));
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    // Every page says its number, the page count and the date of printing.
    void pagesAreNumberedAndDated_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("diaryDays");
        QTest::addColumn<int>("pages");
        // Page 1 the summary and two charts; page 2 the diary chart with
        // the tables in two columns under it (about 32 rows each); then pages
        // of two columns of about 61 rows.
        QTest::newRow("30-day plan") << 30 << 10 << 2;        // 31 + 10 rows
        QTest::newRow("365-day plan") << 365 << 10 << 2;      // 54 weekly + 10 rows
        QTest::newRow("100-day plan") << 100 << 10 << 3;      // 101 + 10 rows
        QTest::newRow("30000-day plan") << 30000 << 31 << 37; // 4287 weekly + 31 rows
    }
    void pagesAreNumberedAndDated() {
        QFETCH(int, days);
        QFETCH(int, diaryDays);
        QFETCH(int, pages);
        const QStringList text = print(days, QStringLiteral("report.pdf"), diaryDays);
        QCOMPARE(text.size(), pages);
        const QString today = fmt::date(QDate::currentDate());
        for (int i = 0; i < text.size(); ++i) {
            QVERIFY2(text[i].contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(pages)),
                     qPrintable(QString::number(i + 1)));
            QVERIFY(text[i].contains(QStringLiteral("gedruckt am ") + today));
        }
        QVERIFY(text[0].contains(QStringLiteral("Welmora - Diätplanung")));
        QVERIFY(text[0].contains(QStringLiteral("Anzahl der Tage: ") + QString::number(days)));
        QVERIFY(text[1].contains(QStringLiteral("Ihre Gewichtskurve")));
    }

    // The plan day by day up to 100 days, then days 0, 7, 14, ... and the last.
    void planRowsInOrder_data() {
        QTest::addColumn<int>("days");
        QTest::newRow("30") << 30;
        QTest::newRow("100") << 100;
        QTest::newRow("101") << 101;
        QTest::newRow("365") << 365;
    }
    void planRowsInOrder() {
        QFETCH(int, days);
        const QStringList text = print(days, QStringLiteral("plan.pdf"));
        QList<int> printed;
        for (int i = 1; i < text.size(); ++i)
            printed += planDays(text[i]);
        std::sort(printed.begin(), printed.end()); // the columns share lines
        QList<int> expected;
        const int step = days <= 100 ? 1 : 7;
        for (int d = 0; d < days; d += step)
            expected << d;
        expected << days;
        QCOMPARE(printed, expected);
        QVERIFY(text[1].contains(days <= 100 ? QStringLiteral("Diätplan")
                                             : QStringLiteral("Diätplan (wöchentlich")));
    }

    // The diary values of the shown span, and nothing outside it.
    void diaryValuesOfTheSpan() {
        const QStringList text = print(30, QStringLiteral("diary.pdf"));
        const QString all = text.mid(1).join(QLatin1Char('\n'));
        const QDate today = QDate::currentDate();
        QVERIFY(all.contains(QStringLiteral("Werte vom %1 bis %2")
                                 .arg(fmt::date(today.addDays(-30)), fmt::date(today))));
        for (int i = 0; i < 10; ++i) {
            const QRegularExpression row(
                QStringLiteral("%1\\s+%2\\s+%3")
                    .arg(QRegularExpression::escape(fmt::date(today.addDays(-i))),
                         QRegularExpression::escape(fmt::general(80 - i * 0.25)),
                         QString::number(1800 + i)));
            QVERIFY2(row.match(all).hasMatch(), qPrintable(fmt::date(today.addDays(-i))));
        }
        QVERIFY(!all.contains(fmt::date(today.addDays(-400))));
    }

    // A long table goes on over columns and pages, its title marked as
    // continued, every row once.
    void longTableContinues() {
        const int days = 600;
        const QStringList text = print(30, QStringLiteral("long.pdf"), days + 1, days);
        QCOMPARE(text.size(), 7); // 601 + 31 rows: about 64 on page 2, 122 a page after
        for (int i = 2; i < text.size(); ++i)
            QVERIFY(text[i].contains(QStringLiteral("(Fortsetzung)")));
        static const QRegularExpression date(
            QStringLiteral("\\b(\\d\\d\\.\\d\\d\\.\\d{4})\\s+\\d"));
        // Each printed row once: the dates in front of a value.
        QList<QDate> printed;
        for (int i = 1; i < text.size(); ++i)
            for (auto it = date.globalMatch(text[i]); it.hasNext();)
                printed << fmt::parseDate(it.next().captured(1));
        std::sort(printed.begin(), printed.end());
        QList<QDate> expected;
        for (int i = days; i >= 0; --i)
            expected << QDate::currentDate().addDays(-i);
        QCOMPARE(printed, expected);
    }

    // Lines on paper are at least 0.25 mm: the diary chart's frame and axes on
    // page 2, as an image at 600 dpi, have no line thinner than 5.9 pixels.
    void linesAreAtLeastAQuarterMillimetre() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        print(30, QStringLiteral("lines.pdf"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-f"),
                 QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                 QStringLiteral("-gray"), QStringLiteral("-png"), path("lines.pdf"),
                 path("lines")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QImageReader::setAllocationLimit(512); // an A4 page at 600 dpi
        const QImage page = QImage(path("lines-2.png")).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!page.isNull());
        // Long dark horizontal runs are the chart's axes and the table rules;
        // group the rows they are on into lines and measure each.
        auto dark = [&](int x, int y) { return page.constScanLine(y)[x] < 128; };
        const int minRun = 300; // 12.7 mm: longer than any letter's stroke
        QList<int> ruled;
        for (int y = 0; y < page.height(); ++y) {
            int run = 0, best = 0;
            for (int x = 0; x < page.width(); ++x) {
                run = dark(x, y) ? run + 1 : 0;
                best = std::max(best, run);
            }
            if (best >= minRun)
                ruled << y;
        }
        QVERIFY(ruled.size() > 4);
        QList<int> thickness;
        for (int i = 0; i < ruled.size(); ++i) {
            if (i == 0 || ruled[i] != ruled[i - 1] + 1)
                thickness << 0;
            ++thickness.last();
        }
        const double quarterMm = 0.25 * 600 / 25.4;
        // The x axis, the rules of both tables and the footer's.
        QVERIFY2(thickness.size() >= 4, qPrintable(QString::number(thickness.size())));
        for (int t : thickness)
            QVERIFY2(t >= quarterMm - 1, qPrintable(QString::number(t)));
    }

    // With no printer, "Drucken" asks for a PDF file and writes it.
    void printingWithoutAPrinterWritesAPdf() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer");
        ProgramFixture fx;
        fx.w.show();
        const QString out = path("menu.pdf");
        QFile::remove(out);
        onNextModal<QPrintDialog>([out](QPrintDialog* d) {
            // The last choice is the PDF file; its name typed into the field.
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            printers->setCurrentIndex(printers->count() - 1);
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(file);
            file->selectAll();
            QTest::keyClicks(file, out);
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        bool failed = false;
        QPointer<QTimer> watch = onNextModal<QMessageBox>([&failed](QMessageBox* box) {
            failed = true;
            box->accept();
        });
        child<QAction>(fx.w, "Drucken1")->trigger();
        delete watch.data();
        QVERIFY(!failed);
        const QStringList text = welmora::test::pdfPages(out);
        QVERIFY(text.size() >= 2);
        QVERIFY(text[0].contains(QStringLiteral("Seite 1 von %1").arg(text.size())));
    }
};

WELMORA_TEST_MAIN(TestReport)
#include "tst_report.moc"
