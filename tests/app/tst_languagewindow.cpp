// The language switched through "Ansicht" > "Sprache" in the running window:
// every tab, menu and dialog, the import preview and the printed report speak
// English, and switching back gives every German text again, exactly. A start
// follows the environment's language, and a chosen one is remembered.
#include "app/Application.h"
#include "app/Language.h"
#include "app/window/MainForm.h"
#include "dialogs/ImportForm.h"
#include "support/FileDialogInput.h"
#include "support/ModalHelper.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/MenuText.h"
#include "widgets/NumericField.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QXmlStreamReader>

#include <functional>
#include <set>

using welmora::Language;
using welmora::NumericField;
using welmora::TMainForm;
using welmora::test::onNextModal;
using welmora::test::child;
using welmora::test::ShownProgram;

namespace {

// The German texts of the translation whose English differs: any of them
// seen in the English window is a text left untranslated.
std::set<QString> germanOnlyTexts() {
    // QFINDTESTDATA gives an empty path when the file is not found; open() then fails and qFatal
    // ends the run, so a missing translation file cannot pass for one without German texts.
    QFile file(QFINDTESTDATA("../../translations/welmora_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read welmora_en.ts");
    std::set<QString> german;
    QXmlStreamReader ts(&file);
    QString source;
    // In a .ts file each message has its source before its translation, so `source` still holds
    // the matching German text when the translation is reached. Texts spelled the same in both
    // languages stay out of the set, while an empty translation counts as different and puts its
    // source in.
    while (!ts.atEnd()) {
        if (ts.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (ts.name() == QLatin1String("source")) {
            source = ts.readElementText();
        } else if (ts.name() == QLatin1String("translation")) {
            if (ts.readElementText() != source)
                german.insert(source);
        }
    }
    // A parse error also makes atEnd() true, so the loop ends quietly and the error has to be
    // asked for here. readElementText() raises one too when it meets a nested element. An empty
    // set would leave germanIn() with nothing but the word list to go by.
    if (ts.hasError() || german.empty())
        qFatal("cannot read welmora_en.ts");
    return german;
}

// Words that only a German text has: letters English lacks, or a common word.
bool looksGerman(const QString& text) {
    // The match is case-sensitive and takes whole words: "Tag" is found by itself but not inside
    // "Tagebuch". An umlaut or ß anywhere is enough.
    static const QRegularExpression words(QStringLiteral(
        "[äöüÄÖÜß]|\\b(und|der|die|das|Sie|Ihr|Ihre|nicht|Tage|Tag|Gewicht|Kalorien|Datum|"
        "Werte|Zeitraum|bis|vom|Diätplan|keine|Datei|Speichern)\\b"));
    return words.match(text).hasMatch();
}

// Blank texts are dropped, so a text that turns blank in one language makes the lists differ in
// length. The " = " is the separator at which germanIn() takes an entry apart again.
void addText(QStringList& out, const QString& where, const QString& text) {
    if (!text.trimmed().isEmpty())
        out << where + QStringLiteral(" = ") + text;
}

// Walks the menu by its actions, so it need not be open. A submenu's caption is added as the title
// by the recursive call, not a second time from its action. Names build up to a path, as in
// Ansicht1/Sprache1/English1.
void addMenu(QStringList& out, const QString& where, QMenu* menu) {
    addText(out, where, menu->title());
    for (QAction* a : menu->actions()) {
        if (a->menu())
            addMenu(out, where + QLatin1Char('/') + a->menu()->objectName(), a->menu());
        else
            addText(out, where + QLatin1Char('/') + a->objectName(), a->text());
    }
}

// Every text a person reads in the window (or dialog) and its shown
// controls: titles, labels, buttons, group boxes, tab captions, list
// headers, the items of choice lists, menus with their entries, and the
// names the fields have for assistive tools.
QStringList textsOf(QWidget* root) {
    QStringList out;
    // findChildren() leaves out the root itself, which is therefore put in front; its title and
    // accessible name are wanted too.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Pages of tabs that are not current are hidden and skipped here, as are closed dialogs
        // that belong to the window. That is why windowTexts() has to bring up one tab after the
        // other.
        if (w != root && !w->isVisibleTo(root))
            continue;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        if (w->isWindow())
            addText(out, name + QStringLiteral("/title"), w->windowTitle());
        addText(out, name + QStringLiteral("/accessible"), w->accessibleName());
        if (auto* l = qobject_cast<QLabel*>(w))
            addText(out, name, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            addText(out, name, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            addText(out, name, g->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                addText(out, name + QStringLiteral("/tab"), tabs->tabText(i));
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                addText(out, name + QStringLiteral("/item"), combo->itemText(i));
        // Reads the column headers and not the cells, so the rows a list happens to hold do not
        // get into the texts. A view may have no model yet.
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                addText(out, name + QStringLiteral("/header"),
                        view->model()->headerData(c, Qt::Horizontal).toString());
        // The menus are hidden while closed and would be missed by the visibility test above, so
        // their texts are gathered from the bar's actions.
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* a : bar->actions()) {
                if (a->menu())
                    addMenu(out, a->menu()->objectName(), a->menu());
                else
                    addText(out, a->objectName(), a->text());
            }
    }
    return out;
}

// The column names of the imported file, which the preview's column choices
// offer as the file has them.
QStringList importedColumns() {
    QFile file(QFINDTESTDATA("../files/data/import_welmora.csv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read import_welmora.csv");
    // The first line is the header row; trimmed() takes off the line end, which would otherwise
    // stick to the last column name and keep it from matching.
    return QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(';'));
}

// The texts left in German.
QStringList germanIn(const QStringList& texts) {
    // Both files are read once, at the first call, and kept for the later ones.
    static const std::set<QString> german = germanOnlyTexts();
    static const QStringList columns = importedColumns();
    QStringList left;
    for (const QString& t : texts) {
        // Splits at the first separator only: "BitBtn1 = Öffnen..." gives "BitBtn1" and
        // "Öffnen...", and a text that itself contains " = " stays whole. An entry without a
        // separator, such as the tag "[Über]" from everyDialog(), has an empty text, so the umlaut
        // in the tag is not reported.
        const QString where = t.section(QStringLiteral(" = "), 0, 0);
        const QString text = t.section(QStringLiteral(" = "), 1);
        // Column names come from the user's file and are not translated. The other choices in
        // these combo boxes are still checked.
        if (where.contains(QStringLiteral("SpalteCombo/")) && columns.contains(text))
            continue;
        // The set finds texts that equal a German source exactly. The word list adds those it
        // cannot know, such as a sentence with numbers filled in or one that the translation file
        // lacks.
        if (german.count(text) || looksGerman(text))
            left << t;
    }
    return left;
}

} // namespace

class TestLanguageWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Chooses the language in "Ansicht" > "Sprache" with the mouse.
    static void chooseInMenu(TMainForm& w, const char* entry) {
        // The QVERIFYs here leave only this function when they fail and the calling test goes on,
        // so callers check for themselves that the texts have changed.
        auto* bar = child<QMenuBar>(&w, "MainMenu1");
        auto* view = child<QMenu>(&w, "Ansicht1");
        auto* language = child<QMenu>(&w, "Sprache1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(view->menuAction()).center());
        // The submenu entry's position is asked for once the menu is on show, since the click has
        // to land on the menu as laid out. The same holds for the submenu below.
        QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
        QTest::mouseClick(view, Qt::LeftButton, {},
                          view->actionGeometry(language->menuAction()).center());
        QVERIFY(QTest::qWaitFor([language] { return language->isVisible(); }));
        QAction* action = child<QAction>(&w, entry);
        QTest::mouseClick(language, Qt::LeftButton, {}, language->actionGeometry(action).center());
        // Waits until the popup is gone, so that it does not take the mouse clicks that follow.
        QVERIFY(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }

    // The window's texts on each of its tabs.
    static QStringList windowTexts(TMainForm& w) {
        // Controls outside the tab pages, such as the menu bar, are listed once per tab. That does
        // no harm, as the lists are compared with others gathered the same way.
        auto* tabs = child<QTabWidget>(&w, "PageControl1");
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            texts << textsOf(&w);
        }
        tabs->setCurrentIndex(0);
        return texts;
    }

    // The texts of the dialog that open() brings up, which is then closed.
    static QStringList dialogTexts(const std::function<void()>& open) {
        // The handler runs later, while open() has the dialog up, and keeps its own reference to
        // the list. The list stays empty if no dialog has come up by the time it is returned.
        auto seen = std::make_shared<QStringList>();
        onNextModal<QDialog>([seen](QDialog* d) {
            *seen = textsOf(d);
            // Closing the dialog lets an open() that waits for its result return.
            d->reject();
        });
        open();
        QTest::qWait(0);
        return *seen;
    }

    // Each dialog through the route a user takes to it.
    QStringList everyDialog(TMainForm& w) {
        auto* tabs = child<QTabWidget>(&w, "PageControl1");
        QStringList texts;
        tabs->setCurrentIndex(1);
        texts << QStringLiteral("[Zielgewicht]") << dialogTexts([&] {
            QTest::mouseClick(child<QPushButton>(&w, "ZielBtn"), Qt::LeftButton);
        });
        auto* target = child<NumericField>(&w, "GewichtZielEd");
        texts << QStringLiteral("[Was berechnen]") << dialogTexts([&] {
            target->lineEdit()->setFocus();
            target->lineEdit()->selectAll();
            QTest::keyClicks(target->lineEdit(), QStringLiteral("70"));
            QTest::keyClick(target->lineEdit(), Qt::Key_Return);
        });
        tabs->setCurrentIndex(2);
        texts << QStringLiteral("[Werteliste]") << dialogTexts([&] {
            QTest::mouseClick(child<QPushButton>(&w, "BitBtn6"), Qt::LeftButton);
        });
        texts << QStringLiteral("[Über]")
              << dialogTexts([&] { child<QAction>(&w, "berdasProgramm1")->trigger(); });
        // The import preview of a file, chosen in the file dialog.
        const QString fixtures =
            QFileInfo(QFINDTESTDATA("../files/data/import_welmora.csv")).absolutePath();
        onNextModal<QFileDialog>([fixtures](QFileDialog* d) {
            d->setDirectory(fixtures);
            welmora::test::typeFileName(d, QStringLiteral("import_welmora.csv"));
        });
        auto preview = std::make_shared<QStringList>();
        onNextModal<welmora::TImportForm>([preview](welmora::TImportForm* f) {
            *preview = textsOf(f);
            f->reject();
        });
        child<QAction>(&w, "Import1")->trigger();
        texts << QStringLiteral("[Import]") << *preview;
        tabs->setCurrentIndex(0);
        return texts;
    }

    // Prints to a PDF in dir_ and reads its text back. Pages are joined with a line break, so the
    // result can be split into lines across pages.
    QString reportText(TMainForm& w, const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(name));
        w.printTo(printer);
        return welmora::test::pdfPages(dir_.filePath(name)).join(QLatin1Char('\n'));
    }

private slots:
    // Runs after each test and each data row, also after a failed one. Otherwise a test that
    // stopped in English, or a stored "en", would decide the language of the next.
    void cleanup() {
        welmora::applyLanguage(Language::German);
        QSettings().remove(QString::fromLatin1(welmora::kLanguageSettingsKey));
    }

    void switchesEverythingAndBack() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        welmora::applyLanguage(Language::German);
        ShownProgram s;
        // A diary for the trend's line and the values list, a diet that
        // brings up hints, and a step in the history that the menu names.
        s.w.project().writeDiary([](welmora::diary::DiaryGrid& diary) {
            for (int i = 0; i < 40; ++i)
                diary.enter(QDate::currentDate().addDays(-i), 1500, 90 - i * 0.1);
        });
        s.w.showProject();
        s.type(s.ui.ZufuhrEd, QStringLiteral("800"));
        QTest::qWait(0);

        const QStringList germanDialogs = everyDialog(s.w);
        const QStringList germanWindow = windowTexts(s.w);
        const QString germanReport = reportText(s.w, QStringLiteral("de.pdf"));
        QVERIFY(germanWindow.contains(QStringLiteral("BitBtn1 = Öffnen...")));
        const QString germanHeight = s.ui.GrossEd->lineEdit()->text();
        QVERIFY(germanHeight.contains(QLatin1Char(',')));
        QVERIFY(germanReport.contains(QStringLiteral("Diätplanung")));

        chooseInMenu(s.w, "English1");
        QTRY_COMPARE(s.ui.BitBtn1->text(), QStringLiteral("Open..."));
        QCOMPARE(QSettings().value(QString::fromLatin1(welmora::kLanguageSettingsKey)).toString(),
                 QStringLiteral("en"));
        const QStringList english = windowTexts(s.w);
        QCOMPARE(english.size(), germanWindow.size());
        QVERIFY2(germanIn(english).isEmpty(),
                 qPrintable(germanIn(english).join(QLatin1Char('\n'))));
        const QStringList englishDialogs = everyDialog(s.w);
        QCOMPARE(englishDialogs.size(), germanDialogs.size());
        QVERIFY2(germanIn(englishDialogs).isEmpty(),
                 qPrintable(germanIn(englishDialogs).join(QLatin1Char('\n'))));
        // Numbers follow the language: a decimal point.
        QCOMPARE(s.ui.GrossEd->lineEdit()->text(),
                 QString(germanHeight).replace(QLatin1Char(','), QLatin1Char('.')));
        // The diary's CSV export: English titles, ',' between fields, ISO
        // dates and a decimal point.
        const QString csv = dir_.filePath(QStringLiteral("en.csv"));
        QVERIFY(s.ui.ExportToFile(csv));
        QFile exported(csv);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QCOMPARE(exported.readLine(), QByteArray("Date,Weight,Calories\n"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d,\\d+(\\.\\d+)?,1500\n$"))
                    .match(QString::fromUtf8(exported.readLine()))
                    .hasMatch());
        const QString report = reportText(s.w, QStringLiteral("en.pdf"));
        QVERIFY2(report.contains(QStringLiteral("Diet planning")), qPrintable(report));
        QStringList reportGerman;
        for (const QString& line : report.split(QLatin1Char('\n')))
            if (looksGerman(line))
                reportGerman << line;
        QVERIFY2(reportGerman.isEmpty(), qPrintable(reportGerman.join(QLatin1Char('\n'))));

        chooseInMenu(s.w, "Deutsch1");
        QTRY_COMPARE(s.ui.BitBtn1->text(), QStringLiteral("Öffnen..."));
        QCOMPARE(windowTexts(s.w), germanWindow);
        QCOMPARE(everyDialog(s.w), germanDialogs);
        QCOMPARE(s.ui.GrossEd->lineEdit()->text(), germanHeight);
        QCOMPARE(QSettings().value(QString::fromLatin1(welmora::kLanguageSettingsKey)).toString(),
                 QStringLiteral("de"));
    }

    // The history's steps are named in the language shown, the earlier ones too.
    void namesStepsAnew() {
        ShownProgram s;
        s.ui.AlterEd->lineEdit()->setFocus();
        s.ui.AlterEd->lineEdit()->selectAll();
        QTest::keyClicks(s.ui.AlterEd->lineEdit(), QStringLiteral("41"));
        s.ui.GrossEd->lineEdit()->setFocus();
        QTest::qWait(0);
        auto* undo = child<QAction>(&s.w, "Rueckgaengig1");
        QCOMPARE(welmora::menus::withoutMarks(undo->text()), QStringLiteral("Rückgängig: Alter ändern"));
        chooseInMenu(s.w, "English1");
        QTRY_COMPARE(welmora::menus::withoutMarks(undo->text()), QStringLiteral("Undo: Change age"));
        chooseInMenu(s.w, "Deutsch1");
        QTRY_COMPARE(welmora::menus::withoutMarks(undo->text()), QStringLiteral("Rückgängig: Alter ändern"));
    }

    // A start takes the environment's language, unless one was chosen.
    void startFollowsEnvironment_data() {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("open");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << QString() << "Open...";
        // The C locale does not ask for English here: the window comes up German, and a stored
        // "en" is needed to change that.
        QTest::newRow("C") << QByteArray("C") << QString() << "Öffnen...";
        QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8") << QString() << "Öffnen...";
        QTest::newRow("chosen over en_US") << QByteArray("en_US.UTF-8") << "de"
                                           << "Öffnen...";
        QTest::newRow("chosen over C") << QByteArray("C") << "en"
                                       << "Open...";
    }
    void startFollowsEnvironment() {
        QFETCH(QByteArray, lang);
        QFETCH(QString, stored);
        QFETCH(QString, open);
        // A variable that is not set comes back as a null array, one set to nothing as an empty
        // one. The loop at the end uses this to unset the former and put back the latter.
        const QByteArray saved[] = {qgetenv("LANGUAGE"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"),
                                    qgetenv("LANG")};
        // These three take precedence over LANG, so with any of them set the row's value would
        // have no effect.
        qunsetenv("LANGUAGE");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", lang);
        // Environment and stored choice must both be in place before the start below, which goes
        // by them. With LANG en_US.UTF-8 and "de" stored, the button reads "Öffnen...".
        if (!stored.isEmpty())
            QSettings().setValue(QString::fromLatin1(welmora::kLanguageSettingsKey), stored);
        welmora::initApplication();
        {
            // The block ends the program's life before the environment is put back.
            welmora::Program program = welmora::createProgram({});
            QCOMPARE(child<QPushButton>(program.mainForm.get(), "BitBtn1")->text(), open);
        }
        const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        for (int i = 0; i < 4; ++i) {
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
    }
};

WELMORA_TEST_MAIN(TestLanguageWindow)
#include "tst_languagewindow.moc"
