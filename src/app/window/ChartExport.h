#pragma once
// The chart surfaces' context menu: "Diagramm speichern..." writes the chart as
// a PNG or SVG file, "Diagramm kopieren" puts it on the clipboard. Both draw
// the chart anew at the surface's size without the pointer's read-out, through
// the same canvas as the screen, so the file looks like the surface.
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QByteArray;
class QImage;
class QPoint;
class QSize;
class QWidget;

namespace welmora {

class ChartView;

class ChartExport : public QObject {
    Q_OBJECT
public:
    // views: the tabs with a chart, in the order of the tabs. saveError shows
    // the message when a file could not be written.
    ChartExport(QWidget* window, std::vector<ChartView*> views,
                std::function<void()> saveError);

public slots:
    // chart: 1 BMI, 2 projection, 3 diary.
    void PaintBoxContextMenu(int chart, const QPoint& pos);
    void ChartSaveClick(int chart);
    void ChartCopyClick(int chart);

private:
    ChartView* view(int chart) const;
    QSize chartSize(int chart) const;
    QImage chartImage(int chart);
    QByteArray chartSvg(int chart);

    QWidget* window_;
    std::vector<ChartView*> views_;
    std::function<void()> saveError_;
    QString chartDirectory_;
};

} // namespace welmora
