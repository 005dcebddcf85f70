// The window in the desktop's palette: a light one, a dark one and a
// high-contrast one, switched while the window is open. Every visible field's
// and label's text is measured against its background from the rendered
// pixels; the charts are dark on a dark screen and white on paper.
#include "charts/Colours.h"
#include "dialogs/AboutBox.h"
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/WerteListenForm.h"
#include "dialogs/ZielForm.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/DatePicker.h"
#include "widgets/Tints.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <tuple>

using welmora::NumericField;
using welmora::PaintBox;
using welmora::test::ShownProgram;
namespace charts = welmora::charts;

namespace {

QPalette lightPalette() {
    return QApplication::style()->standardPalette();
}

// As a dark desktop theme hands it to every Qt program.
QPalette darkPalette() {
    QPalette p;
    const QColor window(49, 54, 59), text(239, 240, 241), base(35, 38, 41);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    p.setColor(QPalette::Light, QColor(70, 76, 82));
    p.setColor(QPalette::Midlight, QColor(60, 65, 70));
    p.setColor(QPalette::Mid, QColor(40, 44, 48));
    p.setColor(QPalette::Dark, QColor(25, 28, 30));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    return p;
}

// A dark desktop whose buttons are lighter than its windows (as Plasma's
// Breeze Dark): styles that draw the tab pages in the buttons' colour draw
// them lighter than the window.
QPalette darkButtonsPalette() {
    QPalette p = darkPalette();
    const QColor window(32, 35, 38), button(41, 44, 48), text(252, 252, 252);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::Base, QColor(20, 22, 24));
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    return p;
}

// White on black with yellow selections.
QPalette highContrastPalette() {
    QPalette p(Qt::white, Qt::black, QColor(90, 90, 90), QColor(60, 60, 60), QColor(80, 80, 80),
               Qt::white, Qt::white, Qt::black, Qt::black);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The background of a piece of the picture (its most frequent colour) and
// the contrast of its text: the pixel farthest from the background.
struct Measured {
    QColor background;
    QColor ink;
    double ratio = 1;
};

Measured measure(const QImage& image, const QRect& area) {
    QHash<QRgb, int> count;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[image.pixel(x, y) | 0xff000000u];
    Measured m;
    int most = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            m.background = QColor::fromRgb(it.key());
        }
    m.ink = m.background;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        const double c = charts::contrast(QColor::fromRgb(it.key()), m.background);
        if (c > m.ratio) {
            m.ratio = c;
            m.ink = QColor::fromRgb(it.key());
        }
    }
    return m;
}

// Where a widget's text is in the window's picture (device pixels): inside a
// field's frame or a button's bevel, beside a check box's or radio button's indicator, a label
// whole.
QRect textArea(const QWidget* w, const QWidget* window, qreal dpr) {
    QRect local = w->rect();
    if (qobject_cast<const QLineEdit*>(w)) {
        local = local.adjusted(3, 3, -3, -3);
    } else if (qobject_cast<const QPushButton*>(w)) {
        local = local.adjusted(4, 4, -4, -4); // inside the bevel
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
        local = w->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                 : QStyle::SE_CheckBoxContents,
                                           &opt, w);
    }
    const QRect inWindow(w->mapTo(window, local.topLeft()), local.size());
    return QRect((QPointF(inWindow.topLeft()) * dpr).toPoint(),
                 (QSizeF(inWindow.size()) * dpr).toSize());
}

bool hasText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->text().isEmpty();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return !b->text().isEmpty();
    if (auto* b = qobject_cast<const QPushButton*>(w))
        return !b->text().isEmpty();
    if (auto* b = qobject_cast<const QRadioButton*>(w))
        return !b->text().isEmpty();
    return false;
}

// The texts of the visible, enabled fields and labels of the window whose
// contrast is below 4.5 : 1, one line each; `checked` counts the measured.
QStringList faintTexts(QWidget& window, int* checked) {
    // Selected text is drawn in the palette's selection colours, on another
    // background than the field's.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        edit->deselect();
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    const qreal dpr = picture.devicePixelRatio();
    QStringList faint;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !hasText(w) || w->visibleRegion().isEmpty())
            continue;
        const Measured m = measure(picture, textArea(w, &window, dpr));
        ++*checked;
        if (m.ratio < 4.5) {
            QString what = w->objectName();
            if (what.startsWith(QLatin1String("qt_")) && w->parentWidget())
                what = w->parentWidget()->objectName();
            if (auto* l = qobject_cast<QLabel*>(w))
                what += QStringLiteral(" \"%1\"").arg(l->text());
            faint << QStringLiteral("%1: %2 on %3, %4 : 1")
                         .arg(what, m.ink.name(), m.background.name())
                         .arg(m.ratio, 0, 'f', 2);
        }
    }
    return faint;
}

// The desktop switches to another palette; the window hears of it through
// its event queue.
void usePalette(const QPalette& palette) {
    QApplication::setPalette(palette);
    QApplication::processEvents();
}

double darkShare(const QImage& image, const QColor& dark) {
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - dark.red()) + std::abs(c.green() - dark.green()) +
                    std::abs(c.blue() - dark.blue()) <
                24)
                ++n;
        }
    return double(n) / (double(image.width()) * image.height());
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { usePalette(lightPalette()); }

    // The measurement itself: grey text on the light window fails, the
    // window's own text passes.
    void measurementSeesFaintText() {
        QWidget window;
        window.setPalette(lightPalette());
        auto* faintLabel = new QLabel(QStringLiteral("1,68 Meter"), &window);
        faintLabel->setObjectName(QStringLiteral("faint"));
        QPalette p = faintLabel->palette();
        p.setColor(QPalette::WindowText, QColor(180, 180, 180));
        faintLabel->setPalette(p);
        auto* plain = new QLabel(QStringLiteral("1,68 Meter"), &window);
        plain->move(0, 40);
        window.resize(200, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int checked = 0;
        const QStringList faint = faintTexts(window, &checked);
        QCOMPARE(checked, 2);
        QCOMPARE(faint.size(), 1);
        QVERIFY(faint.first().startsWith(QStringLiteral("faint")));
    }

    // Every text of every tab, in each palette as the desktop switches to it
    // while the window is open, and back.
    void everyTextReadableInEveryPalette() {
        ShownProgram fx;
        auto* tabs = fx.w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(tabs);
        const std::pair<const char*, QPalette> palettes[] = {
            {"hell", lightPalette()},
            {"dunkel", darkPalette()},
            {"hoher Kontrast", highContrastPalette()},
            {"wieder hell", lightPalette()},
        };
        for (const auto& [name, palette] : palettes) {
            usePalette(palette);
            int checked = 0;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                const QStringList faint = faintTexts(fx.w, &checked);
                QVERIFY2(faint.isEmpty(), qPrintable(QStringLiteral("%1, tab %2:\n%3")
                                                          .arg(QLatin1String(name))
                                                          .arg(i)
                                                          .arg(faint.join(u'\n'))));
            }
            QVERIFY2(checked >= 60, qPrintable(QString::number(checked)));
        }
    }

    // The dialogs of the window too, the about box with its orange panel
    // among them.
    void dialogsReadableInEveryPalette() {
        ShownProgram fx;
        QWidget* dialogs[] = {fx.program.zielForm, fx.program.werteListenForm,
                              fx.program.aboutBox, fx.program.wasBerechnenForm};
        const std::pair<const char*, QPalette> palettes[] = {
            {"dunkel", darkPalette()}, {"hoher Kontrast", highContrastPalette()},
            {"hell", lightPalette()}};
        for (const auto& [name, palette] : palettes) {
            usePalette(palette);
            for (QWidget* dialog : dialogs) {
                QVERIFY(dialog);
                dialog->show();
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                int checked = 0;
                const QStringList faint = faintTexts(*dialog, &checked);
                dialog->hide();
                QVERIFY2(checked > 0, qPrintable(dialog->objectName()));
                // The about box's panel is the program's orange as a tint of
                // the palette: dark on a dark one.
                if (dialog == fx.program.aboutBox) {
                    auto* panel = dialog->findChild<QWidget*>(QStringLiteral("Panel1"));
                    const QColor tint = panel->palette().color(QPalette::Window);
                    QVERIFY(std::abs(tint.hslHue() - 29) <= 5);
                    QCOMPARE(charts::luminance(tint) < 0.2,
                             charts::luminance(palette.color(QPalette::Window)) < 0.2);
                }
                QVERIFY2(faint.isEmpty(),
                         qPrintable(QStringLiteral("%1, %2:\n%3")
                                        .arg(QLatin1String(name), dialog->objectName(),
                                             faint.join(u'\n'))));
            }
        }
    }

    // The warning line under the energy tab's plan is measured against the
    // pane it is drawn on, which some styles draw lighter than the window,
    // in each palette as the desktop switches to it.
    void warningReadableOnItsPane() {
        ShownProgram fx;
        auto* tabs = fx.w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* hint = fx.w.findChild<QLabel*>(QStringLiteral("HinweisLabel"));
        QVERIFY(tabs && hint);
        tabs->setCurrentWidget(tabs->widget(1));
        fx.ui.ZufuhrEd->setValue(800);
        fx.ui.ZufuhrEdChange();
        QTRY_VERIFY(hint->isVisible());
        QVERIFY(!hint->text().isEmpty());
        // Fusion, the tests' style, draws a tab page's pane from the buttons'
        // colour, lighter than the window unless both are black.
        const std::tuple<const char*, QPalette, bool> palettes[] = {
            {"hell", lightPalette(), true},
            {"dunkel", darkPalette(), true},
            {"dunkel mit helleren Knöpfen", darkButtonsPalette(), true},
            {"hoher Kontrast", highContrastPalette(), false},
        };
        for (const auto& [name, palette, lighterPane] : palettes) {
            usePalette(palette);
            QVERIFY(hint->isVisible());
            const QImage picture = fx.w.grab().toImage();
            const QRect area = textArea(hint, &fx.w, picture.devicePixelRatio());
            const Measured m = measure(picture, area);
            // What the label is chosen against is what the screen shows behind
            // it: the pane's colour, not the window's, in a style that draws
            // them apart.
            QCOMPARE(welmora::tints::behind(hint).name(), m.background.name());
            QCOMPARE(charts::luminance(m.background) >
                         charts::luminance(palette.color(QPalette::Window)),
                     lighterPane);
            QVERIFY2(m.ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 (window %4), %5 : 1")
                                                    .arg(QLatin1String(name), m.ink.name(),
                                                         m.background.name(),
                                                         palette.color(QPalette::Window).name())
                                                    .arg(m.ratio, 0, 'f', 2)));
            // Red, still a warning.
            QVERIFY2(m.ink.red() > m.ink.green() && m.ink.red() > m.ink.blue(),
                     qPrintable(m.ink.name()));
        }
    }

    // The fields (and the chart) keep their meaning in every palette: input green, result
    // orange; the described light tints on a light palette.
    void fieldsKeepTheirTints() {
        ShownProgram fx;
        auto hue = [](const NumericField* f) {
            return f->lineEdit()->palette().color(QPalette::Base).hslHue();
        };
        QCOMPARE(fx.ui.GrossEd->palette().color(QPalette::Base), QColor(192, 220, 192));
        QCOMPARE(fx.ui.BMIEd->palette().color(QPalette::Base), QColor(240, 202, 166));
        usePalette(darkPalette());
        const QColor input = fx.ui.GrossEd->lineEdit()->palette().color(QPalette::Base);
        QVERIFY2(charts::luminance(input) < 0.1, qPrintable(input.name()));
        QVERIFY(std::abs(hue(fx.ui.GrossEd) - 120) <= 5);
        QVERIFY(std::abs(hue(fx.ui.BMIEd) - 29) <= 5);
        QVERIFY(charts::contrast(fx.ui.BMIEd->lineEdit()->palette().color(QPalette::Text),
                                 fx.ui.BMIEd->lineEdit()->palette().color(QPalette::Base)) >= 4.5);
        // The chart shown follows the switch too.
        auto* chart = fx.w.findChild<PaintBox*>(QStringLiteral("PaintBox1"));
        chart->repaint();
        QVERIFY(darkShare(chart->image(), darkPalette().color(QPalette::Base)) > 0.6);
        usePalette(lightPalette());
        QCOMPARE(fx.ui.GrossEd->lineEdit()->palette().color(QPalette::Base),
                 QColor(192, 220, 192));
    }

    // The date pickers' calendar marks the weekend in a red readable on its
    // background, whatever the palette.
    void calendarWeekendReadable() {
        for (const QPalette& palette : {lightPalette(), darkPalette(), highContrastPalette()}) {
            usePalette(palette);
            welmora::DatePicker picker;
            picker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picker));
            // The arrow at the right end.
            QTest::mouseClick(&picker, Qt::LeftButton, {},
                              QPoint(picker.width() - 6, picker.height() / 2));
            QCalendarWidget* calendar = picker.calendarWidget();
            QTRY_VERIFY(calendar->isVisible());
            const QColor base = calendar->palette().color(QPalette::Base);
            for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
                const QColor red = calendar->weekdayTextFormat(day).foreground().color();
                QVERIFY2(red.red() > 2 * red.green(), qPrintable(red.name()));
                QVERIFY2(charts::contrast(red, base) >= 4.5,
                         qPrintable(red.name() + QLatin1String(" on ") + base.name()));
            }
            QTest::keyClick(calendar, Qt::Key_Escape);
        }
    }

    // On a dark screen the charts are dark with light axes and labels; the
    // printout of the same window stays on white paper.
    void chartsDarkOnScreenWhiteOnPaper() {
        usePalette(darkPalette());
        ShownProgram fx;
        const QColor base = darkPalette().color(QPalette::Base);
        auto* tabs = fx.w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            for (PaintBox* box : tabs->currentWidget()->findChildren<PaintBox*>()) {
                box->repaint();
                const QImage shown = box->image();
                QVERIFY(!shown.isNull());
                QVERIFY2(darkShare(shown, base) > 0.6, qPrintable(box->objectName()));
                const Measured m = measure(shown, shown.rect());
                QVERIFY2(m.ratio >= 4.5, qPrintable(box->objectName()));
            }
        }

        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir dir;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("dunkel.pdf")));
        fx.w.printTo(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                 dir.filePath(QStringLiteral("dunkel.pdf")), dir.filePath(QStringLiteral("s"))});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("s-*.png")});
        QVERIFY(!pages.isEmpty());
        for (const QString& page : pages) {
            const QImage image(dir.filePath(page));
            QVERIFY(!image.isNull());
            QVERIFY2(darkShare(image, base) < 0.001, qPrintable(page));
            QVERIFY2(measure(image, image.rect()).background == QColor(Qt::white),
                     qPrintable(page));
        }
    }
};

WELMORA_TEST_MAIN(TestPalette)
#include "tst_palette.moc"
