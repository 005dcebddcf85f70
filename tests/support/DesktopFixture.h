#pragma once
// The shown program driven as a user drives it, for the tests of the window's
// desktop conventions: a started window, keys where the focus is, typing into
// fields, and the modal windows a command opens, answered step by step.
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "files/ProjectFile.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace welmora::test {

inline const QString kChanged = QStringLiteral(" – geändert");

// A control by its object name; the test stops hard when it is missing.
template <typename T> T* find(QObject* parent, const char* name) {
    T* c = parent->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("No control %s", name);
    return c;
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A project file that differs from the start values by its age.
inline void writeProject(const QString& path, int age) {
    files::ProjectData p;
    p.age = age;
    QVERIFY(files::writeFileAtomically(path, files::serializeProject(p)));
}

inline QString settingsFile() {
    return files::programDataDirectory(false, QString()) +
           QString::fromLatin1(files::kSettingsFileName);
}

// Every test starts as a first start: no settings file, no remembered
// window or recent files.
inline void startAsTheFirstStart() {
    QFile::remove(settingsFile());
    QSettings().clear();
    QSettings().sync();
}

// Keys go where the keyboard focus is, as a user's do.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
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
inline QStringList runWithModals(const std::function<void()>& command, std::vector<Step> steps) {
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

inline Step answer(const QString& buttonText) {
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

inline Step chooseFile(const QString& path) {
    return [path](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY(d);
        d->setDirectory(QFileInfo(path).absolutePath());
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    };
}

} // namespace welmora::test
