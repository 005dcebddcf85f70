// The chart surfaces' context menu: "Diagramm speichern..." writes the chart as
// a PNG or SVG file, "Diagramm kopieren" puts it on the clipboard. Both draw
// the chart anew at the surface's size without the pointer's read-out, through
// the same canvas as the screen, so the file looks like the surface.
#include "app/window/ChartExport.h"

#include "app/tabs/TabContext.h"

#include "charts/ChartLayout.h"
#include "charts/PainterCanvas.h"
#include "files/ProjectFile.h"
#include "widgets/PaintBox.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>

namespace welmora {
namespace {

QString pngFilter() {
    return QCoreApplication::translate("welmora::TMainForm", "PNG-Bild (*.png)");
}
QString svgFilter() {
    return QCoreApplication::translate("welmora::TMainForm", "SVG-Grafik (*.svg)");
}

} // namespace

ChartExport::ChartExport(QWidget* window, std::vector<ChartView*> views,
                         std::function<void()> saveError)
    : QObject(window), window_(window), views_(std::move(views)),
      saveError_(std::move(saveError)) {
    setObjectName(QStringLiteral("ChartExport1"));
    for (int chart = 1; chart <= int(views_.size()); ++chart) {
        PaintBox* box = view(chart)->chart();
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, chart](const QPoint& pos) { PaintBoxContextMenu(chart, pos); });
    }
}

ChartView* ChartExport::view(int chart) const {
    return views_[std::size_t(chart - 1)];
}

QSize ChartExport::chartSize(int chart) const {
    const PaintBox* box = view(chart)->chart();
    // A surface never shown has no size yet; it would be shown at its design size.
    return box->size().isEmpty() ? box->sizeHint() : box->size();
}

QImage ChartExport::chartImage(int chart) {
    const QSize size = chartSize(chart);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        charts::PainterCanvas canvas(painter);
        view(chart)->drawChart(canvas, size.width(), size.height());
    }
    painter.end();
    return image;
}

QByteArray ChartExport::chartSvg(int chart) {
    const QSize size = chartSize(chart);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The screen image's resolution, so that the chart font has the same
    // size in pixels as on the surface.
    svg.setResolution(QImage(1, 1, QImage::Format_RGB32).logicalDpiX());
    svg.setTitle(QStringLiteral("Welmora"));
    QPainter painter;
    if (!painter.begin(&svg))
        return {};
    {
        charts::PainterCanvas canvas(painter);
        view(chart)->drawChart(canvas, size.width(), size.height());
    }
    painter.end();
    return buffer.data();
}

void ChartExport::PaintBoxContextMenu(int chart, const QPoint& pos) {
    PaintBox* box = view(chart)->chart();
    QMenu menu(window_);
    menu.setObjectName(QStringLiteral("ChartMenu1"));
    QAction* save = menu.addAction(
        QCoreApplication::translate("welmora::TMainForm", "Diagramm &speichern..."));
    save->setObjectName(QStringLiteral("DiagrammSpeichern1"));
    QAction* copy =
        menu.addAction(QCoreApplication::translate("welmora::TMainForm", "Diagramm &kopieren"));
    copy->setObjectName(QStringLiteral("DiagrammKopieren1"));
    QAction* chosen = menu.exec(box->mapToGlobal(pos));
    if (chosen == save)
        ChartSaveClick(chart);
    else if (chosen == copy)
        ChartCopyClick(chart);
}

void ChartExport::ChartSaveClick(int chart) {
    QFileDialog dialog(window_, QString(), chartDirectory_,
                       pngFilter() + QStringLiteral(";;") + svgFilter());
    dialog.setObjectName(QStringLiteral("ChartSaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // A name typed without an extension gets the chosen type's.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == svgFilter() ? QStringLiteral("svg")
                                                      : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().first();
    chartDirectory_ = QFileInfo(name).absolutePath();
    // A typed extension decides the type; otherwise the chosen filter does.
    const QString suffix = QFileInfo(name).suffix().toLower();
    const bool svg = suffix == QLatin1String("svg") ||
                     (suffix != QLatin1String("png") && dialog.selectedNameFilter() == svgFilter());
    QByteArray bytes;
    if (svg) {
        bytes = chartSvg(chart);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!chartImage(chart).save(&buffer, "PNG"))
            bytes.clear();
    }
    if (bytes.isEmpty() || !files::writeFileAtomically(name, bytes))
        saveError_();
}

void ChartExport::ChartCopyClick(int chart) {
    QGuiApplication::clipboard()->setImage(chartImage(chart));
}

} // namespace welmora
