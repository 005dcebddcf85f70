// The printed report's own words (the page numbers, the mark of a continued
// table) in the program's language at the time of printing, read back from a
// PDF with poppler's pdftotext.
#include "app/Language.h"
#include "app/report/Report.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using welmora::Language;
using welmora::ReportDocument;

Q_DECLARE_METATYPE(welmora::Language)

namespace {

// A heading, a line and a table of 240 rows, which runs on over further
// columns and pages.
ReportDocument longReport() {
    ReportDocument report;
    report.setFooter(QStringLiteral("Tarvisk Welmora 1.0"));
    report.heading(QStringLiteral("Welmora 2024"));
    report.text(QStringLiteral("76,5 / 76.5"));
    ReportDocument::Table table;
    table.title = QStringLiteral("Welmora");
    table.columns = {QStringLiteral("#"), QStringLiteral("kg"), QStringLiteral("kcal")};
    for (int r = 0; r < 240; ++r)
        table.rows.push_back(
            {QString::number(r), QString::number(80 - r * 0.01), QStringLiteral("1800")});
    report.table(std::move(table));
    return report;
}

} // namespace

class TestReportLanguage : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }
    void cleanup() { welmora::applyLanguage(Language::German); }

    void wordsFollowLanguage_data() {
        QTest::addColumn<Language>("madeIn");
        QTest::addColumn<Language>("printedIn");
        QTest::addColumn<QString>("page");       // the page number, %1 of %2
        QTest::addColumn<QString>("continued");  // the continued table's mark
        QTest::addColumn<QStringList>("absent"); // words of the other language
        const QStringList german{QStringLiteral("Seite"), QStringLiteral("von"),
                                 QStringLiteral("Fortsetzung")};
        const QStringList english{QStringLiteral("Page"), QStringLiteral(" of "),
                                  QStringLiteral("continued")};
        QTest::newRow("German") << Language::German << Language::German
                                << QStringLiteral("Seite %1 von %2")
                                << QStringLiteral("Welmora (Fortsetzung)") << english;
        QTest::newRow("English") << Language::English << Language::English
                                 << QStringLiteral("Page %1 of %2")
                                 << QStringLiteral("Welmora (continued)") << german;
        // The words are taken when the report prints.
        QTest::newRow("made in German, printed in English")
            << Language::German << Language::English << QStringLiteral("Page %1 of %2")
            << QStringLiteral("Welmora (continued)") << german;
        QTest::newRow("made in English, printed in German")
            << Language::English << Language::German << QStringLiteral("Seite %1 von %2")
            << QStringLiteral("Welmora (Fortsetzung)") << english;
    }
    void wordsFollowLanguage() {
        QFETCH(Language, madeIn);
        QFETCH(Language, printedIn);
        QFETCH(QString, page);
        QFETCH(QString, continued);
        QFETCH(QStringList, absent);
        welmora::applyLanguage(madeIn);
        const ReportDocument report = longReport();
        welmora::applyLanguage(printedIn);
        const QString path =
            dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        const int count = report.print(pdf);
        QVERIFY(count >= 2);
        const QStringList pages = welmora::test::pdfPages(path);
        QCOMPARE(pages.size(), count);
        int marks = 0;
        for (int i = 0; i < count; ++i) {
            const QString& text = pages[i];
            QVERIFY2(text.contains(page.arg(i + 1).arg(count)), qPrintable(text));
            // The texts handed in are printed as they are.
            QVERIFY(text.contains(QStringLiteral("Tarvisk Welmora 1.0")));
            marks += int(text.count(continued));
            for (const QString& word : absent)
                QVERIFY2(!text.contains(word), qPrintable(word + QStringLiteral(": ") + text));
        }
        QVERIFY(pages[0].contains(QStringLiteral("Welmora 2024")));
        QVERIFY(pages[0].contains(QStringLiteral("76,5 / 76.5")));
        // Every column and page after the table's first repeats its title
        // marked as continued.
        QVERIFY2(marks >= count - 1, qPrintable(QString::number(marks)));
    }
};

WELMORA_TEST_MAIN(TestReportLanguage)
#include "tst_reportlanguage.moc"
