// The window's everyday desktop conventions, through the shown window and real
// key and mouse events: the keys of the Datei menu, the project's file and its
// unsaved changes, the recent files over two starts, dropped files, typed diary
// dates, deleting diary rows, the tab order and field names, and the window's
// size and place.
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "dialogs/DiaryListModel.h"
#include "dialogs/WerteListenForm.h"
#include "files/ProjectFile.h"
#include "support/ModalHelper.h"
#include "support/TestMain.h"
#include "widgets/DatePicker.h"
#include "widgets/MenuText.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

using welmora::DatePicker;
using welmora::NumericField;
using welmora::PaintBox;
using welmora::TMainForm;
using welmora::TWerteListenForm;
namespace files = welmora::files;

namespace {

const QString kCaption = QStringLiteral("Tarvisk Welmora 1.0");
const QString kChanged = QStringLiteral(" – geändert");
const QString kQuestion =
    QStringLiteral("Das Projekt wurde geändert. Sollen die Änderungen gespeichert werden?");

// A control by its object name; the test stops hard when it is missing.
template <typename T> T* find(QObject* parent, const char* name) {
    T* c = parent->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("No control %s", name);
    return c;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The age stored in a project file, -1 when it cannot be read.
double storedAge(const QString& path) {
    const std::optional<files::ProjectData> p = files::parseProject(readAll(path));
    return p ? p->age : -1;
}

// A project file that differs from the start values by its age.
void writeProject(const QString& path, int age) {
    files::ProjectData p;
    p.age = age;
    QVERIFY(files::writeFileAtomically(path, files::serializeProject(p)));
}

QString settingsFile() {
    return files::programDataDirectory(false, QString()) +
           QString::fromLatin1(files::kSettingsFileName);
}

// Keys go where the keyboard focus is, as a user's do.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// A started program with its window shown and active.
struct Shown {
    welmora::Program program;
    TMainForm& w;

    explicit Shown(const QStringList& arguments = {})
        : program(welmora::createProgram(arguments)), w(*program.mainForm) {
        w.show();
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
        // The command line's project opens once the window is on the screen.
        (void)QTest::qWaitFor([this] { return w.property("started").toBool(); });
    }
    QString status() const { return find<QLabel>(&w, "ProjektLabel")->text(); }
    NumericField* field(const char* name) const { return find<NumericField>(&w, name); }
    QString text(const char* name) const { return field(name)->lineEdit()->text(); }
    QTabWidget* tabs() const { return find<QTabWidget>(&w, "PageControl1"); }
    void showTabOf(QWidget* control) {
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->widget(i)->isAncestorOf(control))
                tabs()->setCurrentIndex(i);
    }
    // Clicks into a field, replaces its text by typing and leaves it by Tab.
    void typeInto(const char* name, const QString& text) {
        NumericField* f = field(name);
        showTabOf(f);
        QTest::mouseClick(f->lineEdit(), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        press(Qt::Key_Tab);
    }
    void click(const char* name) {
        auto* b = find<QAbstractButton>(&w, name);
        showTabOf(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A diary day typed into "Datum:" and entered with "Eintragen..."; with
    // a weight typed first.
    void enterDay(const QString& typedDate, const QString& weight = {}) {
        if (!weight.isEmpty())
            typeInto("GewEd", weight);
        auto* picker = find<DatePicker>(&w, "DateTimePicker1");
        showTabOf(picker);
        auto* edit = picker->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClicks(QApplication::focusWidget(), typedDate);
        click("BitBtn3");
    }
};

// What appears modally while a command runs, answered step by step.
using Step = std::function<void(QWidget*)>;

// Runs the command; each modal window that appears is described in the result
// and handed to the next step. One that no step is left for is closed.
QStringList runWithModals(const std::function<void()>& command, std::vector<Step> steps) {
    // A step may run a command of its own: only the innermost run answers.
    static int depth = 0;
    const int level = ++depth;
    auto seen = std::make_shared<QStringList>();
    // Windows already up or already answered are not this run's.
    auto handled = std::make_shared<QList<QPointer<QWidget>>>();
    *handled << QPointer<QWidget>(QApplication::activeModalWidget());
    auto next = std::make_shared<std::size_t>(0);
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&, seen, handled, next] {
        QWidget* modal = QApplication::activeModalWidget();
        if (level != depth || !modal || handled->contains(modal) || !modal->isVisible())
            return;
        *handled << QPointer<QWidget>(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QStringList buttons;
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            buttons.sort();
            *seen << QStringLiteral("message: %1 [%2]").arg(box->text(), buttons.join(','));
        } else {
            *seen << QStringLiteral("%1 %2").arg(
                QString::fromLatin1(modal->metaObject()->className()), modal->objectName());
        }
        if (*next < steps.size())
            steps[(*next)++](modal);
        else
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    });
    timer.start();
    QPointer<QWidget> active = QApplication::activeWindow();
    command();
    // Whatever a command opens after returning (a dropped file) shows up on
    // the next turns of the event loop.
    QTest::qWait(50);
    --depth;
    // The window system gives the activation back to the window whose modal
    // window closed; the offscreen platform leaves that to the test.
    if (active && active->isVisible() && QApplication::activeWindow() != active) {
        active->activateWindow();
        QTest::qWaitFor([&active] { return QApplication::activeWindow() == active; });
    }
    return *seen;
}


// What the window shows and holds: every field's text, every choice, the
// diary and the diet plan.
struct WindowState {
    QStringList controls;
    QByteArray diary;
    QStringList plan;
    bool operator==(const WindowState&) const = default;
};

WindowState stateOf(TMainForm& w) {
    WindowState s;
    for (NumericField* f : w.centralWidget()->findChildren<NumericField*>())
        s.controls << f->objectName() + QLatin1Char('=') + f->lineEdit()->text();
    for (QAbstractButton* b : w.centralWidget()->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            s.controls << b->objectName() + (b->isChecked() ? QStringLiteral(" an")
                                                            : QStringLiteral(" aus"));
    s.controls.sort();
    s.diary = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(w.diary().bytes()),
                       qsizetype(welmora::diary::DiaryGrid::kBytes)),
        QCryptographicHash::Sha1);
    for (const welmora::calc::DietPlanRow& r : w.dietPlanRows())
        s.plan << QString::number(r.weight, 'g', 17);
    return s;
}

// Ctrl+Z or Ctrl+Y where the keyboard focus is.
void history(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                  : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

Step answer(const QString& buttonText) {
    return [buttonText](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == buttonText) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        box->reject();
        QFAIL(qPrintable("no button " + buttonText));
    };
}

Step chooseFile(const QString& path) {
    return [path](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY(d);
        d->setDirectory(QFileInfo(path).absolutePath());
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    };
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

// Rows of the values list as "date weight".
// Clicks the rows of the values list, the further ones with Ctrl held.
void selectListRows(TWerteListenForm* dialog, std::initializer_list<int> rows) {
    QTreeView* view = dialog->findChild<QTreeView*>(QStringLiteral("ListView1"));
    view->setFocus();
    bool first = true;
    for (int r : rows) {
        const QPoint at = view->visualRect(view->model()->index(r, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton,
                          first ? Qt::NoModifier : Qt::ControlModifier, at);
        first = false;
    }
}

QStringList listed(TWerteListenForm& d) {
    QStringList rows;
    const auto* m = d.model();
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, 0).data().toString() + QLatin1Char(' ') +
                    m->index(r, 1).data().toString();
    return rows;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Every test starts as a first start: no settings file, no remembered
    // window or recent files.
    void init() {
        QFile::remove(settingsFile());
        QSettings().clear();
        QSettings().sync();
    }

    void menuKeysAndCaptions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("open") << "ffnen1"
                              << "Öffnen..." << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << "Speichern1"
                              << "Speichern" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("print") << "Drucken1"
                               << "Drucken" << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("quit") << "Beenden1"
                              << "Beenden" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("save as") << "Speichernunter1"
                                 << "Speichern unter..."
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    }
    void menuKeysAndCaptions() {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, keys);
        Shown s;
        auto* a = s.w.findChild<QAction*>(action);
        QVERIFY(a);
        QCOMPARE(welmora::menus::withoutMarks(a->text()), caption);
        QCOMPARE(a->shortcut(), keys);
        QVERIFY(find<QMenu>(&s.w, "Datei1")->actions().contains(a));
    }

    // The order of the Datei menu with the new items.
    void dateiMenuOrder() {
        Shown s;
        QStringList texts;
        for (QAction* a : find<QMenu>(&s.w, "Datei1")->actions())
            if (!a->isSeparator() && a->objectName() != QLatin1String("Import1"))
                texts << welmora::menus::withoutMarks(a->text());
        QCOMPARE(texts.mid(0, 4),
                 (QStringList{"Öffnen...", "Zuletzt geöffnet", "Speichern", "Speichern unter..."}));
    }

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

    void fetchingAnEmptyDaySaysSo() {
        Shown s;
        s.enterDay(QStringLiteral("3.3.2023"), QStringLiteral("81"));
        auto* picker = find<DatePicker>(&s.w, "DateTimePicker1");
        auto* edit = picker->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4.3.2023"));
        s.click("BitBtn4");
        QStatusBar* bar = find<QStatusBar>(&s.w, "StatusBar1");
        QCOMPARE(bar->currentMessage(), QStringLiteral("Für diesen Tag ist nichts eingetragen."));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("030323"));
        s.click("BitBtn4");
        QCOMPARE(bar->currentMessage(), QString());
        QCOMPARE(s.text("GewEd"), QStringLiteral("81,00"));
    }

    // Four days typed into "Datum:" land on four days.
    void typedDiaryDaysLandOnTheirDays() {
        Shown s;
        s.enterDay(QStringLiteral("10.12.2026"), QStringLiteral("80"));
        s.enterDay(QStringLiteral("11122026"), QStringLiteral("81"));
        s.enterDay(QStringLiteral("12.12.26"), QStringLiteral("82"));
        s.enterDay(QStringLiteral("1.1.1999"), QStringLiteral("83"));
        auto* dialog = s.program.werteListenForm;
        QStringList rows;
        runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                          rows = listed(*dialog);
                          dialog->accept();
                      }});
        QCOMPARE(rows,
                 (QStringList{"01.01.1999 83", "10.12.2026 80", "11.12.2026 81", "12.12.2026 82"}));
    }

    // Several rows selected in the values list go with one question, by the
    // Delete key and by the button; "Nein" keeps them.
    void deletingSelectedDiaryRows() {
        Shown s;
        const char* days[] = {"1.5.2024", "2.5.2024", "3.5.2024", "4.5.2024", "5.5.2024"};
        int weight = 70;
        for (const char* d : days)
            s.enterDay(QString::fromLatin1(d), QString::number(weight++));
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); },
                      {chooseFile(path("tagebuch.wlm"))});
        QCOMPARE(s.status(), QStringLiteral("tagebuch.wlm"));
        auto* chart = find<PaintBox>(&s.w, "PaintBox3");
        const int drawings = chart->drawings();

        TWerteListenForm* dialog = s.program.werteListenForm;
        QStringList afterNo;
        QStringList afterYes;
        QStringList afterButton;
        QStringList questions;
        auto select = [dialog](std::initializer_list<int> rows) { selectListRows(dialog, rows); };
        auto inDialog = [&](QWidget*) {
            // Keys reach the dialog once the window system has activated it
            // (without a window manager, the test asks for that itself).
            dialog->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog));
            select({1, 3});
            questions << runWithModals([] { press(Qt::Key_Delete); },
                                       {answer(QStringLiteral("Nein"))});
            afterNo = listed(*dialog);
            questions << runWithModals([] { press(Qt::Key_Delete); },
                                       {answer(QStringLiteral("Ja"))});
            afterYes = listed(*dialog);
            select({0});
            questions << runWithModals(
                [&] {
                    QTest::mouseClick(find<QPushButton>(dialog, "LoeschenBtn"), Qt::LeftButton);
                },
                {answer(QStringLiteral("Ja"))});
            afterButton = listed(*dialog);
            dialog->accept();
        };
        runWithModals([&] { s.click("BitBtn6"); }, {inDialog});

        const QString asked =
            QStringLiteral("message: Sollen die ausgewählten Einträge gelöscht werden? [Ja,Nein]");
        QCOMPARE(questions, (QStringList{asked, asked, asked}));
        QCOMPARE(afterNo, (QStringList{"01.05.2024 70", "02.05.2024 71", "03.05.2024 72",
                                       "04.05.2024 73", "05.05.2024 74"}));
        QCOMPARE(afterYes, (QStringList{"01.05.2024 70", "03.05.2024 72", "05.05.2024 74"}));
        QCOMPARE(afterButton, (QStringList{"03.05.2024 72", "05.05.2024 74"}));
        QCOMPARE(find<QPushButton>(dialog, "LoeschenBtn")->text(), QStringLiteral("Löschen"));
        QVERIFY(chart->drawings() > drawings);
        QCOMPARE(s.status(), QStringLiteral("tagebuch.wlm") + kChanged);

        // The diary itself lost the days: the list, filled anew, and the file.
        QStringList again;
        runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                          again = listed(*dialog);
                          dialog->accept();
                      }});
        QCOMPARE(again, afterButton);
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        const std::optional<files::ProjectData> saved =
            files::parseProject(readAll(path("tagebuch.wlm")));
        QVERIFY(saved);
        welmora::diary::DiaryGrid grid;
        saved->copyDiaryTo(grid);
        QCOMPARE(grid.enteredDays().size(), std::size_t(2));
    }

    void deletingWithNothingSelectedSaysSo() {
        Shown s;
        s.enterDay(QStringLiteral("1.5.2024"), QStringLiteral("70"));
        TWerteListenForm* dialog = s.program.werteListenForm;
        QStringList seen;
        runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                          seen = runWithModals(
                              [&] {
                                  QTest::mouseClick(find<QPushButton>(dialog, "LoeschenBtn"),
                                                    Qt::LeftButton);
                              },
                              {answer(QStringLiteral("OK"))});
                          dialog->accept();
                      }});
        QCOMPARE(seen, QStringList{"message: Es ist keine Zeile ausgewählt. [OK]"});
        QCOMPARE(listed(*dialog).size(), 1);
    }

    // The status bar comes on top: at the designed size every chart still has
    // its designed size.
    void statusBarKeepsTheChartsSizes() {
        Shown s;
        QVERIFY(find<QStatusBar>(&s.w, "StatusBar1")->isVisible());
        for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox3"}) {
            auto* chart = find<PaintBox>(&s.w, name);
            s.showTabOf(chart);
            QTRY_VERIFY(chart->isVisible());
            QVERIFY2(chart->width() >= chart->sizeHint().width() &&
                         chart->height() >= chart->sizeHint().height(),
                     name);
        }
    }

    // The first start has the designed size; the next start the size and
    // place of the last run.
    void windowSizeAndPlaceAreRemembered() {
        QSize designed;
        const QRect wanted(60, 50, 900, 700);
        {
            Shown first;
            designed = first.w.size();
            // Centred on the screen (give or take the frame).
            const QRect screen = first.w.screen()->availableGeometry();
            QVERIFY((first.w.geometry().center() - screen.center()).manhattanLength() <= 6);
            first.w.setGeometry(wanted);
            QTRY_COMPARE(first.w.geometry().size(), wanted.size());
            first.w.close();
        }
        QVERIFY(designed.width() >= 643 && designed.height() >= 488 + 2 * 10);
        Shown second;
        QCOMPARE(second.w.geometry().size(), wanted.size());
        QCOMPARE(second.w.geometry().topLeft(), wanted.topLeft());
        // A larger window gives the charts the room.
        auto* chart = find<PaintBox>(&second.w, "PaintBox1");
        QTRY_VERIFY(chart->width() > 800 && chart->height() > 450);
    }

    // Tab walks each tab in reading order of its groups.
    void tabOrderFollowsTheLayout_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("BMI") << 0 << QStringList{"GrossEd", "GewichtEd", "BMIEd"};
        QTest::newRow("energy") << 1 << QStringList{"MannCheck",  "FrauCheck",    "ZielBtn",
                                                    "Gewicht2Ed", "AlterEd",      "GrundEd",
                                                    "Tat1Check",  "Tat2Check",    "Tat3Check",
                                                    "Tat4Check",  "Tat5Check",    "SportCheck",
                                                    "KalorienEd", "Kalorien2Ed",  "FixedKaloCheck",
                                                    "ZufuhrEd",   "KaloDefCheck", "KaloDefPro",
                                                    "TageEd",     "GewichtZielEd"};
        QTest::newRow("diary") << 2 << QStringList{"GewEd",           "DateTimePicker1",
                                                   "KaloEd",          "BitBtn3",
                                                   "BitBtn6",         "BitBtn4",
                                                   "DateTimePicker2", "AnzTag2Ed",
                                                   "ShowKaloCheck"};
        QTest::newRow("plan") << 3 << QStringList{"BitBtn7", "ListView1"};
    }
    void tabOrderFollowsTheLayout() {
        QFETCH(int, tab);
        QFETCH(QStringList, order);
        Shown s;
        s.tabs()->setCurrentIndex(tab);
        QWidget* page = s.tabs()->widget(tab);
        // A group of radio buttons is one stop, at its checked button; the
        // arrow keys choose within it.
        order.removeIf([&s](const QString& name) {
            auto* radio = s.w.findChild<QRadioButton*>(name);
            return radio && !radio->isChecked();
        });
        // From the tab bar into the page, then on until the focus leaves it.
        s.tabs()->tabBar()->setFocus();
        QStringList walked;
        for (int i = 0; i < 60; ++i) {
            press(Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            if (!page->isAncestorOf(f)) {
                if (!walked.isEmpty())
                    break;
                continue;
            }
            QWidget* named = f;
            while (named && (named->objectName().isEmpty() ||
                             named->objectName().startsWith(QLatin1String("qt_"))))
                named = named->parentWidget();
            if (named && order.contains(named->objectName()) &&
                !walked.contains(named->objectName()))
                walked << named->objectName();
        }
        QCOMPARE(walked, order);
    }

    void fieldsHaveTheirLabelsAsNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        const char* rows[][2] = {{"GrossEd", "Größe in m (z.B. 1,80 m):"},
                                 {"GewichtEd", "Gewicht in Kg:"},
                                 {"BMIEd", "Aktueller BMI:"},
                                 {"Gewicht2Ed", "Gewicht in Kg:"},
                                 {"AlterEd", "Alter:"},
                                 {"GrundEd", "Ihr Grundumsatz:"},
                                 {"KalorienEd", "Kalorienbedarf von:"},
                                 {"Kalorien2Ed", "Kalorienbedarf bis:"},
                                 {"ZufuhrEd", "Kalorienzufuhr von:"},
                                 {"KaloDefPro", "Kaloriendefizit in %:"},
                                 {"TageEd", "Anzahl der Tage:"},
                                 {"GewichtZielEd", "Gewicht nach der Diät in Kg:"},
                                 {"GewEd", "Gewicht in Kg:"},
                                 {"KaloEd", "Kalorien:"},
                                 {"AnzTag2Ed", "Anzahl der Tage:"},
                                 {"DateTimePicker1", "Datum:"},
                                 {"DateTimePicker2", "Anzeigedatum:"}};
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
    }
    void fieldsHaveTheirLabelsAsNames() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        Shown s;
        QWidget* w = s.w.findChild<QWidget*>(field);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), name);
    }

    // No field of the window is left without a name.
    void everyFieldIsNamed() {
        Shown s;
        QStringList unnamed;
        for (QAbstractSpinBox* f : s.w.centralWidget()->findChildren<QAbstractSpinBox*>())
            if (f->accessibleName().isEmpty())
                unnamed << f->objectName();
        QCOMPARE(unnamed, QStringList());
    }
    // Every kind of step, done through the window as a user does it: Ctrl+Z
    // brings back exactly the earlier state (the controls, the diary, the
    // plan and the saved file's bytes) and clears "geändert" back at the
    // saved state; Ctrl+Y does the step again.
    void undoAndRedoEveryKindOfStep_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("step");
        QTest::newRow("typed field") << "field" << "Alter ändern";
        QTest::newRow("choice") << "choice" << "Aktivität ändern";
        QTest::newRow("Eintragen") << "enter" << "Tag eintragen";
        QTest::newRow("deleted rows") << "delete" << "2 Tage löschen";
        QTest::newRow("taken-back row") << "takeBack" << "Werte übernehmen";
        QTest::newRow("solver result") << "solver" << "Kalorien für Zielgewicht berechnen";
        QTest::newRow("import") << "import" << "3 Tage importieren";
    }
    void undoAndRedoEveryKindOfStep() {
        QFETCH(QString, kind);
        QFETCH(QString, step);
        QFile::remove(path("undo.wlm"));
        Shown s;
        s.enterDay(QStringLiteral("1.5.2024"), QStringLiteral("70"));
        s.enterDay(QStringLiteral("2.5.2024"), QStringLiteral("71"));
        s.enterDay(QStringLiteral("3.5.2024"), QStringLiteral("72"));
        if (kind == QLatin1String("enter"))
            s.typeInto("GewEd", QStringLiteral("69,5"));
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); },
                      {chooseFile(path("undo.wlm"))});
        QCOMPARE(s.status(), QStringLiteral("undo.wlm"));
        const WindowState before = stateOf(s.w);
        const QByteArray savedBefore = readAll(path("undo.wlm"));
        TWerteListenForm* list = s.program.werteListenForm;
        const auto inList = [&](const std::function<void()>& work) {
            runWithModals([&] { s.click("BitBtn6"); }, {[&](QWidget*) {
                              list->activateWindow();
                              QTRY_COMPARE(QApplication::activeWindow(),
                                           static_cast<QWidget*>(list));
                              work();
                          }});
        };
        const auto selectRows = [list](std::initializer_list<int> rows) {
            selectListRows(list, rows);
        };

        if (kind == QLatin1String("field")) {
            s.typeInto("AlterEd", QStringLiteral("45"));
        } else if (kind == QLatin1String("choice")) {
            s.click("Tat3Check");
        } else if (kind == QLatin1String("enter")) {
            s.enterDay(QStringLiteral("4.5.2024"));
        } else if (kind == QLatin1String("delete")) {
            inList([&] {
                selectRows({0, 2});
                runWithModals([] { press(Qt::Key_Delete); }, {answer(QStringLiteral("Ja"))});
                list->accept();
            });
        } else if (kind == QLatin1String("takeBack")) {
            inList([&] {
                selectRows({1});
                QTest::mouseClick(find<QPushButton>(list, "BitBtn4"), Qt::LeftButton);
            });
        } else if (kind == QLatin1String("solver")) {
            NumericField* target = s.field("GewichtZielEd");
            s.showTabOf(target);
            QTest::mouseClick(target->lineEdit(), Qt::LeftButton);
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("74"));
            runWithModals([] { press(Qt::Key_Return); },
                          {[](QWidget* d) {
                               QTest::mouseClick(find<QRadioButton>(d, "RadioButton2"),
                                                 Qt::LeftButton, {}, QPoint(6, 6));
                               QTest::mouseClick(find<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
                           },
                           [](QWidget* box) { QMetaObject::invokeMethod(box, "accept"); }});
        } else if (kind == QLatin1String("import")) {
            QFile csv(path("waage.csv"));
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write("Datum;Gewicht (kg)\n02.05.2024;70,5\n06.05.2024;69,8\n07.05.2024;69,6\n");
            csv.close();
            runWithModals(
                [&] { find<QAction>(&s.w, "Import1")->trigger(); },
                {chooseFile(path("waage.csv")), [](QWidget* preview) {
                     find<QCheckBox>(preview, "UeberschreibenCheck")->setChecked(true);
                     QTest::mouseClick(find<QPushButton>(preview, "ImportierenBtn"),
                                       Qt::LeftButton);
                 }});
        }
        const WindowState after = stateOf(s.w);
        QVERIFY(after != before);
        QCOMPARE(s.status(), QStringLiteral("undo.wlm") + kChanged);
        // As the menu shows it once the event that made the change is done.
        QCoreApplication::processEvents();
        auto* undo = find<QAction>(&s.w, "Rueckgaengig1");
        QCOMPARE(welmora::menus::withoutMarks(undo->text()), QStringLiteral("Rückgängig: ") + step);

        history(Qt::Key_Z);
        QCOMPARE(stateOf(s.w).controls, before.controls);
        QVERIFY(stateOf(s.w) == before);
        QCOMPARE(s.status(), QStringLiteral("undo.wlm"));
        QCOMPARE(welmora::menus::withoutMarks(find<QAction>(&s.w, "Wiederherstellen1")->text()),
                 QStringLiteral("Wiederherstellen: ") + step);

        history(Qt::Key_Y);
        QCOMPARE(stateOf(s.w).controls, after.controls);
        QVERIFY(stateOf(s.w) == after);
        QCOMPARE(s.status(), QStringLiteral("undo.wlm") + kChanged);

        // Back once more, by Ctrl+Shift+Z's opposite, and saved: the file's
        // bytes are the earlier ones.
        history(Qt::Key_Z);
        runWithModals([] { press(Qt::Key_S, Qt::ControlModifier); }, {});
        QCOMPARE(readAll(path("undo.wlm")), savedBefore);
        history(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(stateOf(s.w) == after);
    }

    // Typing on in one field is one step; a field typed into again after
    // leaving it is another; opening a project clears the history.
    void typingMergesAndOpeningClears() {
        writeProject(path("leer.wlm"), 40);
        Shown s;
        const QString start = s.text("AlterEd");
        NumericField* age = s.field("AlterEd");
        s.showTabOf(age);
        QTest::mouseClick(age->lineEdit(), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        for (QChar c : QStringLiteral("51"))
            QTest::keyClicks(QApplication::focusWidget(), c);
        press(Qt::Key_Tab);
        s.typeInto("AlterEd", QStringLiteral("52"));
        history(Qt::Key_Z);
        QCOMPARE(s.text("AlterEd"), QStringLiteral("51"));
        history(Qt::Key_Z);
        QCOMPARE(s.text("AlterEd"), start);
        QVERIFY(!find<QAction>(&s.w, "Rueckgaengig1")->isEnabled());

        s.typeInto("AlterEd", QStringLiteral("60"));
        QVERIFY(find<QAction>(&s.w, "Rueckgaengig1")->isEnabled());
        runWithModals([] { press(Qt::Key_O, Qt::ControlModifier); },
                      {answer(QStringLiteral("Verwerfen")), chooseFile(path("leer.wlm"))});
        QCOMPARE(s.text("AlterEd"), QStringLiteral("40"));
        QVERIFY(!find<QAction>(&s.w, "Rueckgaengig1")->isEnabled());
        QVERIFY(!find<QAction>(&s.w, "Wiederherstellen1")->isEnabled());
        history(Qt::Key_Z);
        QCOMPARE(s.text("AlterEd"), QStringLiteral("40"));
    }

    // "Bearbeiten", "Ansicht" and "Hilfe" stand between "Datei" and "Über das Programm...".
    void editMenuHasItsPlace() {
        Shown s;
        QStringList titles;
        for (QAction* a : find<QMenuBar>(&s.w, "MainMenu1")->actions())
            titles << welmora::menus::withoutMarks(a->text());
        QCOMPARE(titles,
                 (QStringList{"Datei", "Bearbeiten", "Ansicht", "Hilfe", "Über das Programm..."}));
        auto* undo = find<QAction>(&s.w, "Rueckgaengig1");
        auto* redo = find<QAction>(&s.w, "Wiederherstellen1");
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
        QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                         QKeySequence(Qt::CTRL | Qt::SHIFT |
                                                                      Qt::Key_Z)}));
        QCOMPARE(welmora::menus::withoutMarks(undo->text()), QStringLiteral("Rückgängig"));
        QVERIFY(!undo->isEnabled());
    }
};

WELMORA_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
