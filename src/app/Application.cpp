#include "app/Application.h"

#include "app/Language.h"
#include "app/window/MainForm.h"
#include "dialogs/AboutBox.h"
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/WerteListenForm.h"
#include "dialogs/ZielForm.h"
#include "text/Format.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

// The icons live in the library's resources, which a static library does not
// register by itself.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace welmora {

namespace {

// The program's icon: one file for each size in the resources, each read the
// first time that size is asked for. Only the window system asks for the
// pixels (the title bar, the task bar); a start with no window system to
// show them reads no file, and none before it is needed.
class ProgramIcon final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIcon(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        // As an icon of files added for the normal mode and state.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int side : kSides)
                sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = sideFor(size);
        QSize actual(side, side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = sideFor(size);
        QPixmap picture = read_.value(side);
        if (picture.isNull()) {
            picture.load(QStringLiteral(":/icons/welmora-%1.png").arg(side));
            read_.insert(side, picture);
        }
        const QSize actual = actualSize(size, mode, state);
        if (picture.size() != actual)
            picture = picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        picture.setDevicePixelRatio(ratio);
        const QSize shown = picture.deviceIndependentSize().toSize();
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown, rect),
                            picture);
    }

private:
    static constexpr int kSides[] = {16, 32, 48, 64, 128, 256};
    // The smallest file with at least the area asked for, else the largest
    // (as Qt chooses among an icon's files).
    static int sideFor(const QSize& size) {
        const qint64 wanted = qint64(size.width()) * size.height();
        const auto* found = std::find_if(std::begin(kSides), std::end(kSides), [wanted](int side) {
            return qint64(side) * side >= wanted;
        });
        return found != std::end(kSides) ? *found : kSides[std::size(kSides) - 1];
    }
    QHash<int, QPixmap> read_;
};

// An icon of the style's, asked for only when its pixels are: QIcon reads a
// file of it through QImageReader, which loads every image plugin there is.
class StyleIcon final : public QIconEngine {
public:
    StyleIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {}

    QIconEngine* clone() const override { return new StyleIcon(*this); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // The size asked for is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal) override {
        return pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon& icon() {
        if (!read_) {
            read_ = true;
            // In the direction of the widget it was asked for.
            icon_ = style_->standardIcon(which_, nullptr, widget_.data());
        }
        return icon_;
    }
    const QStyle* style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    bool read_ = false;
    QIcon icon_;
};

// Fusion, but for two things of the menu bar. The arrow of its extension
// button, which every menu bar makes and only one too narrow for its menus
// shows: that icon is read when it is drawn, not as the menu bar is made. And
// the entry the keyboard is on while the bar has the keyboard without an open
// menu (Alt alone, Escape from a menu): Fusion draws an entry only while its
// menu is open, so the keyboard would be on an entry drawn like the bar at
// rest; it is drawn as pressed.
class ProgramStyle final : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle* fusion) : QProxyStyle(fusion) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new StyleIcon(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && widget && widget->hasFocus() &&
            (item->state & State_Selected)) {
            QStyleOptionMenuItem pressed = *item;
            pressed.state |= State_Sunken;
            QProxyStyle::drawControl(element, &pressed, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

Program::Program() = default;
// The windows go first, then the document they showed.
Program::~Program() {
    mainForm.reset();
}
Program::Program(Program&&) noexcept = default;

void installTranslations() {
    QLocale::setDefault(fmt::locale());
    installQtTranslation(fmt::locale());
}

void initApplication() {
    // No display name: Qt would append it to every window caption. Message
    // boxes still get "Welmora" from the application name.
    QApplication::setApplicationName(QStringLiteral("Welmora"));
    QApplication::setOrganizationName(QStringLiteral("Tarvisk"));
    QApplication::setApplicationVersion(QStringLiteral(WELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("welmora"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new ProgramStyle(fusion));
    QFont f = QApplication::font();
    f.setPointSize(8);
    QApplication::setFont(f);
    initResources();
    QApplication::setWindowIcon(QIcon(new ProgramIcon));
    applyLanguage(storedOrEnvironmentLanguage());
}

Program createMainWindow(const QStringList& arguments) {
    Program p;
    p.document = std::make_unique<project::Document>();
    p.mainForm =
        std::make_unique<TMainForm>(*p.document, TMainForm::TabBuilding::AfterFirstPicture);
    p.mainForm->setCommandLine(arguments);
    return p;
}

void createDialogs(Program& p) {
    p.mainForm->completeTabs();
    p.zielForm = new TZielForm(p.mainForm.get());
    p.werteListenForm = new TWerteListenForm(p.mainForm.get());
    p.aboutBox = new TAboutBox(p.mainForm.get());
    p.wasBerechnenForm = new TWasBerechnenForm(p.mainForm.get());
    p.mainForm->setDialogs(p.zielForm, p.werteListenForm, p.aboutBox, p.wasBerechnenForm);
}

Program createProgram(const QStringList& arguments) {
    Program p = createMainWindow(arguments);
    createDialogs(p);
    return p;
}

namespace {

// Runs `then` once, right after the first paint of `window`: the whole
// window is painted in one pass, and the event posted (at `priority`) from
// its first paint event comes after that pass, ahead of the events waiting.
// With `latestMs` it runs then at the latest, painted or not.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> then, int latestMs = -1,
                    int priority = Qt::HighEventPriority)
        : QObject(window), then_(std::move(then)), priority_(priority) {
        window->installEventFilter(this);
        if (latestMs >= 0)
            QTimer::singleShot(latestMs, this, [this] { post(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            post();
        }
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (!then_)
            return true;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        deleteLater();
        then();
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), priority_); }
    std::function<void()> then_;
    int priority_;
};

} // namespace

void showProgram(Program& program) {
    // The diary and plan tabs and the dialogs are no part of the window's
    // first picture: they are made, in their order, right after it (within a
    // second should the window not be painted).
    new AfterFirstPaint(
        program.mainForm.get(), [&program] { createDialogs(program); }, 1000);
    program.mainForm->show();
}

int runApplication(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    Program program = createMainWindow(arguments);
    // For measuring the start (bench/bench_startup.cpp): the process ends
    // right after the window's first paint, ahead of what the paint leaves
    // for later (the dialogs), without the end's questions and files.
    if (qEnvironmentVariableIsSet("WELMORA_EXIT_AFTER_FIRST_PAINT"))
        new AfterFirstPaint(
            program.mainForm.get(),
            [] {
                std::fflush(stdout);
                std::_Exit(0);
            },
            -1, Qt::HighEventPriority + 1);
    showProgram(program);
    return QApplication::exec();
}

} // namespace welmora
