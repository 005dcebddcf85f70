// The project's file through the shown window and real keys and mouse
// events: Ctrl+S, Ctrl+O and Ctrl+P, the first save's dialog, the question
// about unsaved changes when quitting, opening and closing, what counts as a
// change, the last project over two starts, the recent files, and files
// dropped on the window.
#include "files/ProjectFile.h"
#include "support/DesktopFixture.h"
#include "support/TestMain.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

using welmora::NumericField;
using welmora::PaintBox;
using welmora::TMainForm;
using namespace welmora::test;
namespace files = welmora::files;

namespace {

const QString kCaption = QStringLiteral("Tarvisk Welmora 1.0");
const QString kQuestion =
    QStringLiteral("Das Projekt wurde geändert. Sollen die Änderungen gespeichert werden?");

// The age stored in a project file, -1 when it cannot be read.
double storedAge(const QString& path) {
    const std::optional<files::ProjectData> p = files::parseProject(readAll(path));
    return p ? p->age : -1;
}

Step cancel() {
    return [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); };
}

const QString kSaveDialog = QStringLiteral("QFileDialog SaveDialog1");
const QString kOpenDialog = QStringLiteral("QFileDialog OpenDialog1");
const QString kAsked =
    QStringLiteral("message: ") + kQuestion + QStringLiteral(" [Abbrechen,Speichern,Verwerfen]");

// Drags a file over a widget and drops it there, as the window system hands
// a drop to the widget under the pointer.
bool dropFile(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(path);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The entries of "Zuletzt geöffnet" as the opened Datei menu offers them;
// none while the submenu is disabled.
QStringList recentEntries(TMainForm& w) {
    auto* bar = find<QMenuBar>(&w, "MainMenu1");
    auto* datei = find<QMenu>(&w, "Datei1");
    auto* recent = find<QMenu>(&w, "Zuletzt1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(datei->menuAction()).center());
    if (!QTest::qWaitFor([datei] { return datei->isVisible(); }))
        return {QStringLiteral("Datei menu did not open")};
    QStringList entries;
    if (recent->menuAction()->isEnabled())
        for (QAction* a : recent->actions())
            entries << a->data().toString() +
                           (a->isEnabled() ? QString() : QStringLiteral(" (grau)"));
    datei->close();
    return entries;
}

} // namespace

class TestDesktopFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void init() { startAsTheFirstStart(); }

    // Ctrl+S saves to the project's file without a dialog; the caption stays.
    void ctrlSSavesToTheProjectsFile() {
        writeProject(path("beispiel.wlm"), 40);
        Shown s({path("beispiel.wlm")});
        QCOMPARE(s.text("AlterEd"), QStringLiteral("40"));
        QCOMPARE(s.status(), QStringLiteral("beispiel.wlm"));
        s.typeInto("AlterEd", QStringLiteral("52"));
        QCOMPARE(s.status(), QStringLiteral("beispiel.wlm") + kChanged);
        QCOMPARE(s.w.windowTitle(), kCaption);
        const QStringList seen = runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        QCOMPARE(seen, QStringList());
        QCOMPARE(storedAge(path("beispiel.wlm")), 52.0);
        QCOMPARE(s.status(), QStringLiteral("beispiel.wlm"));
        QCOMPARE(s.w.windowTitle(), kCaption);
    }

    // Without a file yet, Ctrl+S asks for one, which then is the project's
    // file for the next Ctrl+S; "Speichern unter..." sets it the same way.
    void firstSaveAsksForTheFile() {
        Shown s;
        QCOMPARE(s.status(), QStringLiteral("Unbenannt"));
        s.typeInto("AlterEd", QStringLiteral("45"));
        QCOMPARE(s.status(), QStringLiteral("Unbenannt") + kChanged);
        QStringList seen = runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); },
                                         {chooseFile(path("neu.wlm"))});
        QCOMPARE(seen, QStringList{kSaveDialog});
        QCOMPARE(storedAge(path("neu.wlm")), 45.0);
        QCOMPARE(s.status(), QStringLiteral("neu.wlm"));

        s.typeInto("AlterEd", QStringLiteral("46"));
        seen = runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        QCOMPARE(seen, QStringList());
        QCOMPARE(storedAge(path("neu.wlm")), 46.0);

        seen = runWithModals([&] { s.click("BitBtn2"); }, {chooseFile(path("kopie.wlm"))});
        QCOMPARE(seen, QStringList{kSaveDialog});
        s.typeInto("AlterEd", QStringLiteral("47"));
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        QCOMPARE(storedAge(path("kopie.wlm")), 47.0);
        QCOMPARE(storedAge(path("neu.wlm")), 46.0);
        QCOMPARE(s.w.windowTitle(), kCaption);
    }

    void cancelledFirstSaveWritesNothing() {
        Shown s;
        s.typeInto("AlterEd", QStringLiteral("45"));
        const QStringList seen =
            runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {cancel()});
        QCOMPARE(seen, QStringList{kSaveDialog});
        QCOMPARE(s.status(), QStringLiteral("Unbenannt") + kChanged);
    }

    void ctrlOOpensCtrlPPrints() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer of the system would print");
        writeProject(path("o.wlm"), 61);
        Shown s;
        QStringList seen = runWithModals([] { press(Qt::Key_O, Qt::ControlModifier); },
                                         {chooseFile(path("o.wlm"))});
        QCOMPARE(seen, QStringList{kOpenDialog});
        QCOMPARE(s.text("AlterEd"), QStringLiteral("61"));
        QCOMPARE(s.status(), QStringLiteral("o.wlm"));
        // Without a printer the print dialog offers a file; cancelled here.
        seen = runWithModals([] { press(Qt::Key_P, Qt::ControlModifier); }, {cancel()});
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().startsWith(QLatin1String("QPrintDialog")), qPrintable(seen.first()));
    }

    // Ctrl+Q with unsaved changes asks, as opening another project does.
    // "Speichern" saves to the project's file and ends; "Verwerfen" ends and
    // leaves the file as it was; "Abbrechen", and a save that fails, keep the
    // window open. welmora.dat keeps the last state in every case, and the
    // next start names the file and "geändert" as the window did.
    void quittingWithChangesAsks_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<double>("fileAge"); // the project file's age afterwards
        QTest::addColumn<QString>("nextStatus");
        QTest::newRow("Speichern") << "Speichern" << true << 70.0 << "q.wlm";
        // The next start shows what each answer says: the changes in the
        // file, or the project as it was saved.
        QTest::newRow("Verwerfen") << "Verwerfen" << true << 40.0 << "q.wlm";
        QTest::newRow("Abbrechen") << "Abbrechen" << false << 40.0 << "";
        QTest::newRow("save fails") << "fails" << false << 40.0 << "";
    }
    void quittingWithChangesAsks() {
        QFETCH(QString, reply);
        QFETCH(bool, ends);
        QFETCH(double, fileAge);
        QFETCH(QString, nextStatus);
        QFile::remove(settingsFile());
        writeProject(path("q.wlm"), 40);
        {
            Shown s({path("q.wlm")});
            s.typeInto("AlterEd", QStringLiteral("70"));
            QCOMPARE(s.status(), QStringLiteral("q.wlm – geändert"));
            std::vector<Step> steps;
            const bool fails = reply == QLatin1String("fails");
            if (fails) {
                // A folder stands where the file was: the save fails and says so.
                QVERIFY(QFile::remove(path("q.wlm")));
                QVERIFY(QDir().mkpath(path("q.wlm")));
                steps = {answer(QStringLiteral("Speichern")), answer(QStringLiteral("OK"))};
            } else {
                steps = {answer(reply)};
            }
            const QStringList seen =
                runWithModals([] { press(Qt::Key_Q, Qt::ControlModifier); }, steps);
            QCOMPARE(seen.value(0), kAsked);
            QCOMPARE(s.w.isVisible(), !ends);
            if (fails) {
                QCOMPARE(seen.value(1), QStringLiteral("message: Die Datei konnte nicht "
                                                       "gespeichert werden. [OK]"));
                QVERIFY(QDir().rmdir(path("q.wlm")));
            } else {
                QCOMPARE(storedAge(path("q.wlm")), fileAge);
            }
            if (!ends) {
                QCOMPARE(s.status(), QStringLiteral("q.wlm – geändert"));
                QCOMPARE(s.text("AlterEd"), QStringLiteral("70"));
                return;
            }
            QCOMPARE(storedAge(settingsFile()), fileAge);
        }
        Shown next;
        QCOMPARE(next.text("AlterEd"), QString::number(fileAge));
        QCOMPARE(next.status(), nextStatus);
        // Opening another project after a start with changes asks first.
        writeProject(path("r.wlm"), 30);
        const bool changed = nextStatus.endsWith(QStringLiteral("geändert"));
        const QStringList seen =
            runWithModals([] { press(Qt::Key_O, Qt::ControlModifier); },
                          {changed ? answer(QStringLiteral("Abbrechen")) : cancel()});
        QCOMPARE(seen, changed ? QStringList{kAsked} : QStringList{kOpenDialog});
        const QStringList atEnd = runWithModals([] { press(Qt::Key_Q, Qt::ControlModifier); },
                                                {answer(QStringLiteral("Verwerfen"))});
        QCOMPARE(atEnd, changed ? QStringList{kAsked} : QStringList{});
    }

    // A project file named at the last end that is gone at the next start:
    // the last state as "Unbenannt", one line in the status bar, no box.
    void lastProjectGoneAtTheNextStart() {
        QFile::remove(settingsFile());
        writeProject(path("weg.wlm"), 40);
        {
            Shown s({path("weg.wlm")});
            s.typeInto("AlterEd", QStringLiteral("72"));
            runWithModals([] { press(Qt::Key_Q, Qt::ControlModifier); },
                          {answer(QStringLiteral("Verwerfen"))});
        }
        QVERIFY(QFile::remove(path("weg.wlm")));
        Shown next;
        // The project as it was saved, in no file now.
        QCOMPARE(next.text("AlterEd"), QStringLiteral("40"));
        QCOMPARE(next.status(), QStringLiteral("Unbenannt – geändert"));
        QVERIFY(next.w.statusBar()->currentMessage().contains(QStringLiteral("weg.wlm")));
        // Untitled, it is the program's own state: closing keeps it, unasked.
        const QStringList seen =
            runWithModals([] { press(Qt::Key_Q, Qt::ControlModifier); }, {});
        QCOMPARE(seen, QStringList{});
        QCOMPARE(storedAge(settingsFile()), 40.0);
    }

    // What counts as a change; the marker goes again on saving and opening.
    void changesAreMarked_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("field") << "field";
        QTest::newRow("radio button") << "radio";
        QTest::newRow("check box") << "check";
        QTest::newRow("diary entry") << "entry";
    }
    void changesAreMarked() {
        QFETCH(QString, kind);
        writeProject(path("m.wlm"), 40);
        Shown s({path("m.wlm")});
        // Looking around is no change.
        for (int i = 0; i < s.tabs()->count(); ++i) {
            s.tabs()->setCurrentIndex(i);
            QTest::qWait(10);
        }
        s.w.resize(s.w.width() + 40, s.w.height() + 30);
        QTest::qWait(20);
        QCOMPARE(s.status(), QStringLiteral("m.wlm"));
        if (kind == QLatin1String("field"))
            s.typeInto("ZufuhrEd", QStringLiteral("1200"));
        else if (kind == QLatin1String("radio"))
            s.click("FrauCheck");
        else if (kind == QLatin1String("check"))
            s.click("SportCheck");
        else
            s.enterDay(QStringLiteral("01.02.2024"));
        QCOMPARE(s.status(), QStringLiteral("m.wlm") + kChanged);
        QCOMPARE(s.w.windowTitle(), kCaption);
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        QCOMPARE(s.status(), QStringLiteral("m.wlm"));
    }

    // Opening over unsaved changes asks before anything else; each answer.
    void openingAsksAboutUnsavedChanges_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<double>("savedAge");
        QTest::newRow("Speichern") << "Speichern" << true << 55.0;
        QTest::newRow("Verwerfen") << "Verwerfen" << true << 40.0;
        QTest::newRow("Abbrechen") << "Abbrechen" << false << 40.0;
    }
    void openingAsksAboutUnsavedChanges() {
        QFETCH(QString, reply);
        QFETCH(bool, opened);
        QFETCH(double, savedAge);
        writeProject(path("alt.wlm"), 40);
        writeProject(path("anders.wlm"), 66);
        Shown s({path("alt.wlm")});
        s.typeInto("AlterEd", QStringLiteral("55"));
        std::vector<Step> steps{answer(reply)};
        if (reply != QLatin1String("Abbrechen"))
            steps.push_back(chooseFile(path("anders.wlm")));
        const QStringList seen =
            runWithModals([] { press(Qt::Key_O, Qt::ControlModifier); }, steps);
        QStringList expected{kAsked};
        if (opened)
            expected << kOpenDialog;
        QCOMPARE(seen, expected);
        QCOMPARE(storedAge(path("alt.wlm")), savedAge);
        QCOMPARE(s.text("AlterEd"), opened ? QStringLiteral("66") : QStringLiteral("55"));
        QCOMPARE(s.status(),
                 opened ? QStringLiteral("anders.wlm") : QStringLiteral("alt.wlm") + kChanged);
    }

    // "Speichern" without a file asks for one first; cancelling that stops the
    // opening too.
    void savingAnswerWithoutAFile() {
        writeProject(path("ziel.wlm"), 66);
        Shown s;
        s.typeInto("AlterEd", QStringLiteral("55"));
        QStringList seen = runWithModals([&] { s.click("BitBtn1"); },
                                         {answer(QStringLiteral("Speichern")), cancel()});
        QCOMPARE(seen, (QStringList{kAsked, kSaveDialog}));
        QCOMPARE(s.text("AlterEd"), QStringLiteral("55"));

        seen = runWithModals([&] { s.click("BitBtn1"); },
                             {answer(QStringLiteral("Speichern")), chooseFile(path("gerettet.wlm")),
                              chooseFile(path("ziel.wlm"))});
        QCOMPARE(seen, (QStringList{kAsked, kSaveDialog, kOpenDialog}));
        QCOMPARE(storedAge(path("gerettet.wlm")), 55.0);
        QCOMPARE(s.text("AlterEd"), QStringLiteral("66"));
        QCOMPARE(s.status(), QStringLiteral("ziel.wlm"));
    }

    // An untitled project is the program's own state: closing asks nothing
    // and keeps its changes in welmora.dat for the next start, which shows
    // them as "Unbenannt", as before.
    void closingKeepsChangesInTheSettingsFile() {
        {
            Shown s;
            s.typeInto("AlterEd", QStringLiteral("71"));
            const QStringList seen = runWithModals([&] { s.w.close(); }, {});
            QCOMPARE(seen, QStringList{});
            QVERIFY(!s.w.isVisible());
        }
        Shown again;
        QCOMPARE(again.text("AlterEd"), QStringLiteral("71"));
        QCOMPARE(again.status(), QStringLiteral("Unbenannt"));
    }

    // The recent list over two starts: newest first, at most 8, a missing file
    // greyed out, an entry opens its project (asking first when changed).
    void recentFilesOverTwoStarts() {
        for (int i = 1; i <= 10; ++i)
            writeProject(path(QStringLiteral("p%1.wlm").arg(i)), 20 + i);
        {
            Shown first;
            QCOMPARE(recentEntries(first.w), QStringList());
            runWithModals([] { press(Qt::Key_O, Qt::ControlModifier); },
                          {chooseFile(path("p1.wlm"))});
            QCOMPARE(recentEntries(first.w),
                     QStringList{QFileInfo(path("p1.wlm")).absoluteFilePath()});
            for (int i = 2; i <= 9; ++i)
                first.w.openfile(path(QStringLiteral("p%1.wlm").arg(i)), true);
            // p10.wlm exists: saving over it is asked about first.
            runWithModals([&] { first.click("BitBtn2"); },
                          {chooseFile(path("p10.wlm")), answer(QStringLiteral("Ja"))});
            first.w.close();
        }
        QFile::remove(path("p8.wlm"));
        Shown second;
        QStringList expected;
        for (int i : {10, 9, 8, 7, 6, 5, 4, 3})
            expected << QFileInfo(path(QStringLiteral("p%1.wlm").arg(i))).absoluteFilePath() +
                            (i == 8 ? QStringLiteral(" (grau)") : QString());
        QCOMPARE(recentEntries(second.w), expected);

        // Through the menu: Datei by the mouse, into "Zuletzt geöffnet" and
        // to its second entry with the keys.
        second.typeInto("AlterEd", QStringLiteral("99"));
        auto* bar = find<QMenuBar>(&second.w, "MainMenu1");
        auto* datei = find<QMenu>(&second.w, "Datei1");
        auto* recent = find<QMenu>(&second.w, "Zuletzt1");
        const QStringList seen = runWithModals(
            [&] {
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  bar->actionGeometry(datei->menuAction()).center());
                QTRY_VERIFY(datei->isVisible());
                datei->setActiveAction(recent->menuAction());
                QTest::keyClick(datei, Qt::Key_Right);
                QTRY_VERIFY(recent->isVisible());
                QTest::keyClick(recent, Qt::Key_Down);
                QTest::keyClick(recent, Qt::Key_Return);
            },
            {answer(QStringLiteral("Verwerfen"))});
        QCOMPARE(seen, QStringList{kAsked});
        QCOMPARE(second.text("AlterEd"), QStringLiteral("29"));
        QCOMPARE(second.status(), QStringLiteral("p9.wlm"));
    }

    // A .wlm file dropped on the window, a field included, is opened after the
    // question about unsaved changes; other files are not taken.
    void droppedProjectOpens_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("chart") << "PaintBox1";
        QTest::newRow("field") << "GrossEd";
    }
    void droppedProjectOpens() {
        QFETCH(QString, target);
        writeProject(path("drop.wlm"), 77);
        QFile other(path("notiz.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        Shown s;
        QWidget* on = s.w.findChild<QWidget*>(target);
        QVERIFY(on);
        if (auto* f = qobject_cast<NumericField*>(on))
            on = f->lineEdit();
        QVERIFY(!dropFile(find<PaintBox>(&s.w, "PaintBox1"), path("notiz.txt")));

        s.typeInto("AlterEd", QStringLiteral("50"));
        s.tabs()->setCurrentIndex(0);
        const QString heightBefore = s.text("GrossEd");
        bool accepted = false;
        const QStringList seen = runWithModals([&] { accepted = dropFile(on, path("drop.wlm")); },
                                               {answer(QStringLiteral("Verwerfen"))});
        QVERIFY(accepted);
        QCOMPARE(seen, QStringList{kAsked});
        QCOMPARE(s.text("AlterEd"), QStringLiteral("77"));
        QCOMPARE(s.text("GrossEd"), heightBefore);
        QCOMPARE(s.status(), QStringLiteral("drop.wlm"));
    }
};

WELMORA_TEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
