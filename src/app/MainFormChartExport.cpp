// The chart surfaces' context menu: "Diagramm speichern..." writes the chart as
// a PNG or SVG file, "Diagramm kopieren" puts it on the clipboard. Both draw
// the chart anew at the surface's size without the pointer's read-out, through
// the same canvas as the screen, so the file looks like the surface.
#include "app/MainForm.h"

#include "app/BmiTab.h"
#include "app/DiaryTab.h"
#include "app/EnergyTab.h"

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
    return TMainForm::tr("PNG-Bild (*.png)");
}
QString svgFilter() {
    return TMainForm::tr("SVG-Grafik (*.svg)");
}

} // namespace

void TMainForm::createChartMenus() {
    for (int chart = 1; chart <= 3; ++chart) {
        PaintBox* box = chartSurface(chart);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, chart](const QPoint& pos) { PaintBoxContextMenu(chart, pos); });
    }
}

PaintBox* TMainForm::chartSurface(int chart) const {
    switch (chart) {
    case 1:
        return bmiTab_->chart();
    case 2:
        return energyTab_->chart();
    default:
        return diaryTab_->chart();
    }
}

QSize TMainForm::chartSize(int chart) const {
    const PaintBox* box = chartSurface(chart);
    // A surface never shown has no size yet; it would be shown at its design size.
    return box->size().isEmpty() ? box->sizeHint() : box->size();
}

void TMainForm::drawChart(int chart, charts::Canvas& canvas, int width, int height) {
    switch (chart) {
    case 1: {
        const charts::ChartFrameStyle& s = charts::kBmiFrame;
        bmiTab_->DrawKurve1(canvas, width, height, s.r, s.l1, s.l2, s.l3, false);
        break;
    }
    case 2: {
        const charts::ChartFrameStyle& s = charts::kProjectionFrame;
        energyTab_->DrawKurve2(canvas, width, height, s.r, s.l1, s.l2, s.l3, false);
        break;
    }
    default: {
        const charts::ChartFrameStyle& s = charts::kDiaryFrame;
        diaryTab_->DrawKurve3(canvas, width, height, s.r, s.l1, s.l2, s.l3, false);
        break;
    }
    }
}

QImage TMainForm::chartImage(int chart) {
    const QSize size = chartSize(chart);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        charts::PainterCanvas canvas(painter);
        drawChart(chart, canvas, size.width(), size.height());
    }
    painter.end();
    return image;
}

QByteArray TMainForm::chartSvg(int chart) {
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
        drawChart(chart, canvas, size.width(), size.height());
    }
    painter.end();
    return buffer.data();
}

void TMainForm::PaintBoxContextMenu(int chart, const QPoint& pos) {
    PaintBox* box = chartSurface(chart);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ChartMenu1"));
    QAction* save = menu.addAction(tr("Diagramm speichern..."));
    save->setObjectName(QStringLiteral("DiagrammSpeichern1"));
    QAction* copy = menu.addAction(tr("Diagramm kopieren"));
    copy->setObjectName(QStringLiteral("DiagrammKopieren1"));
    QAction* chosen = menu.exec(box->mapToGlobal(pos));
    if (chosen == save)
        ChartSaveClick(chart);
    else if (chosen == copy)
        ChartCopyClick(chart);
}

void TMainForm::ChartSaveClick(int chart) {
    QFileDialog dialog(this, QString(), chartDirectory_,
                       pngFilter() + QStringLiteral(";;") + svgFilter());
    dialog.setObjectName(QStringLiteral("ChartSaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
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
        errorBox(saveErrorText());
}

void TMainForm::ChartCopyClick(int chart) {
    QGuiApplication::clipboard()->setImage(chartImage(chart));
}

} // namespace welmora
