/*
 * Collects the report as a list of blocks and turns it into printed pages in two passes. The
 * adding methods only append; print() measures fonts and column widths, has layout() give the
 * blocks a page and a position, and then paints these placements page by page, each with its
 * footer. A table's content, column widths and total width are found by the same index. The
 * heights added up in layout() and the steps down the page in print() are the same sums written
 * twice, so a change to one needs the same change in the other.
 */
#include "app/report/Report.h"

#include "charts/PainterCanvas.h"
#include "text/Format.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace welmora {

// A block, or the part of a table, placed on a page.
struct ReportDocument::Placed {
    int block = 0;
    // The initialisers in layout() name block, h, first, last and continued in this order, as C++
    // requires; page, x, y and w are filled in by place().
    double h = 0;
    int first = 0; // a chart's index in its block; a table part's first row
    int last = 0;  // a table part's end (exclusive)
    bool continued = false;
    int page = 0;
    double x = 0;
    double y = 0;
    double w = 0; // the width of the page or of the column
};

// Sizes on the printer's pages, in its device pixels.
struct ReportDocument::Metrics {
    // Members are set up in the order they are declared, whatever the order of this list: the
    // fonts have to stay declared above the QFontMetricsF built from them.
    explicit Metrics(QPrinter& printer)
        : dpi(printer.resolution()),
          body(printer.pageLayout().paintRectPixels(printer.resolution())),
          headingFont(font(14, true)), textFont(font(10, false)), titleFont(font(9, true)),
          cellFont(font(9, false)), headerFont(font(9, true)), footerFont(font(8, false)),
          heading(headingFont, &printer), text(textFont, &printer), title(titleFont, &printer),
          cell(cellFont, &printer), header(headerFont, &printer), footer(footerFont, &printer) {
        width = body.width();
        footerHeight = footer.lineSpacing() + mm(3);
        bottom = body.height() - footerHeight;
        rowHeight = std::ceil(cell.lineSpacing() * 1.2);
        // At 600 dpi, 0.25 mm are 5.9 pixels; at 72 dpi only 0.7, raised to one whole pixel.
        line = std::max(mm(kMinLineMm), 1.0);
    }

    static QFont font(int points, bool bold) {
        QFont f = QGuiApplication::font();
        f.setPointSize(points);
        f.setBold(bold);
        return f;
    }
    double mm(double v) const { return v * dpi / 25.4; }

    int dpi;
    QRect body;
    QFont headingFont, textFont, titleFont, cellFont, headerFont, footerFont;
    QFontMetricsF heading, text, title, cell, header, footer;
    double width = 0;
    double footerHeight = 0;
    double bottom = 0;
    double rowHeight = 0;
    double line = 0; // the thinnest rule, kMinLineMm
};

void ReportDocument::heading(const QString& text) {
    Block b;
    b.kind = Kind::Heading;
    b.text = text;
    blocks_.push_back(std::move(b));
}

void ReportDocument::text(const QString& line) {
    Block b;
    b.kind = Kind::Text;
    b.text = line;
    blocks_.push_back(std::move(b));
}

void ReportDocument::space(double mm) {
    Block b;
    b.kind = Kind::Space;
    b.mm = mm;
    blocks_.push_back(std::move(b));
}

void ReportDocument::charts(std::vector<DrawChart> draws, double aspect, bool fillPage) {
    Block b;
    b.kind = Kind::Charts;
    b.draws = std::move(draws);
    b.aspect = aspect;
    b.fillPage = fillPage;
    blocks_.push_back(std::move(b));
}

void ReportDocument::table(Table table) {
    Block b;
    b.kind = Kind::Table;
    b.table = int(tables_.size());
    tables_.push_back(std::move(table));
    blocks_.push_back(std::move(b));
}

void ReportDocument::pageBreak() {
    Block b;
    b.kind = Kind::PageBreak;
    blocks_.push_back(std::move(b));
}

namespace {

// Wraps the text in a box of the given width, with a height no text reaches, and measures what it
// takes up. An empty text still counts as one line and keeps its place in the flow.
double textHeight(const QFontMetricsF& metrics, double width, const QString& text) {
    const QRectF r = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
    return std::max(r.height(), metrics.lineSpacing());
}

} // namespace

std::vector<ReportDocument::Placed>
ReportDocument::layout(const Metrics& m, const std::vector<double>& tableWidths, int* pages) const {
    // One pass over the blocks, with y as the cursor on the current page. The page number only
    // grows, so the placements come out in page order, which print() relies on.
    std::vector<Placed> placed;
    int page = 0;
    double y = 0;
    // Narrow tables flow through two columns: down the left one, then down
    // the right one from the same top, then on the next page.
    const double columnGap = m.mm(8);
    const double columnWidth = (m.width - columnGap) / 2;
    bool columns = false;
    int column = 0;
    double columnTop = 0;    // where the columns start on this page
    double columnBottom = 0; // the lowest either column reaches on this page
    // Leaves columns as it is: an open two-column flow goes on in the left column of the new page,
    // from its top.
    auto newPage = [&] {
        ++page;
        y = 0;
        column = 0;
        columnTop = columnBottom = 0;
    };
    // Whatever follows starts below the longer column. With the left one ending at 900 and the
    // right one at 400, y goes from 400 to 900.
    auto endColumns = [&] {
        if (columns)
            y = std::max(y, columnBottom);
        columns = false;
        column = 0;
    };
    // Goes on in the next column, or on the next page.
    auto moveOn = [&] {
        // The left column's depth is kept before y jumps back up to the shared top; endColumns()
        // needs it.
        if (columns && column == 0) {
            columnBottom = std::max(columnBottom, y);
            column = 1;
            y = columnTop;
        } else {
            newPage();
        }
    };
    // Moves on unless the height fits (or the column is still empty).
    auto ensure = [&](double h) {
        const double top = columns ? columnTop : 0;
        if (y > top && y + h > m.bottom)
            moveOn();
    };
    auto place = [&](Placed p) {
        p.page = page;
        p.y = y;
        p.x = columns ? column * (columnWidth + columnGap) : 0;
        p.w = columns ? columnWidth : m.width;
        placed.push_back(p);
        y += p.h;
        columnBottom = std::max(columnBottom, y);
    };
    const double chartGap = m.mm(4);
    for (int bi = 0; bi < int(blocks_.size()); ++bi) {
        const Block& b = blocks_[std::size_t(bi)];
        if (b.kind != Kind::Table)
            endColumns();
        switch (b.kind) {
        case Kind::Heading: {
            const double h = m.heading.lineSpacing() + m.mm(2);
            ensure(h + m.mm(25)); // never alone at the foot of a page
            place({.block = bi, .h = h});
            break;
        }
        case Kind::Text:
            ensure(textHeight(m.text, m.width, b.text));
            place({.block = bi, .h = textHeight(m.text, m.width, b.text)});
            break;
        case Kind::Space:
            if (y > 0)
                y += m.mm(b.mm);
            break;
        case Kind::PageBreak:
            // A break at the top of a page does nothing, so two in a row leave no blank page.
            if (y > 0)
                newPage();
            break;
        case Kind::Charts: {
            const int n = int(b.draws.size());
            const double full = m.width * b.aspect;
            // The height each chart gets when all n share the rest of the page. With the bottom at
            // 1000, y at 700, two charts and a gap of 20 this is (300 - 20) / 2 = 140. That is
            // below 1000 / 4 = 250, so unless full is 140 or less the charts take a new page,
            // where each may be up to 490 high.
            auto share = [&] { return (m.bottom - y - (n - 1) * chartGap) / n; };
            double h = full;
            if (b.fillPage) {
                // Shared, but never so small that a new page would do better.
                if (y > 0 && share() < std::min(full, m.bottom / (2.0 * n)))
                    newPage();
                // The share is worked out again because newPage() may have put y back to 0.
                h = std::min(full, share());
            }
            h = std::min(h, m.bottom);
            for (int i = 0; i < n; ++i) {
                ensure(h);
                place({.block = bi, .h = h, .first = i});
                y += chartGap;
            }
            break;
        }
        case Kind::Table: {
            const Table& t = tables_[std::size_t(b.table)];
            const double width = tableWidths[std::size_t(b.table)];
            // Three cases: a narrow table opens the columns at the current y, a wide one closes
            // them, and a narrow one that finds them open goes on below the table before it in the
            // same column.
            if (width <= columnWidth && !columns) {
                columns = true;
                column = 0;
                columnTop = columnBottom = y;
            } else if (width > columnWidth) {
                endColumns();
            }
            const double textWidth = columns ? columnWidth : m.width;
            // Title and header are counted for every part, not just the first, because each part
            // repeats them.
            const double titleH = m.title.lineSpacing() + m.mm(1);
            const double headerH = m.rowHeight + m.line;
            const int rows = int(t.rows.size());
            if (rows == 0) {
                const double h = titleH + textHeight(m.text, textWidth, t.emptyText);
                ensure(h);
                place({.block = bi, .h = h});
                y += m.mm(4);
                break;
            }
            int row = 0;
            while (row < rows) {
                // A part asks for room for three rows, or for all that are left if they are fewer,
                // on top of its title and header.
                ensure(titleH + headerH + std::min(3, rows - row) * m.rowHeight);
                // With the bottom at 1000, y at 800, 70 for title and header and rows of 20, (200
                // - 70) / 20 gives 6 whole rows: a table of ten is cut into rows 0 to 5 and 6 to
                // 9. The minimum of one row keeps the loop moving when not even one fits.
                const int fit =
                    std::max(1, int(std::floor((m.bottom - y - titleH - headerH) / m.rowHeight)));
                const int end = std::min(rows, row + fit);
                place({.block = bi,
                       .h = titleH + headerH + (end - row) * m.rowHeight,
                       .first = row,
                       .last = end,
                       .continued = row > 0});
                row = end;
                if (row < rows)
                    moveOn();
            }
            y += m.mm(4);
            break;
        }
        }
    }
    *pages = page + 1;
    return placed;
}

namespace {

// The chart drawn as vectors into target, laid out at the screen's resolution
// so that its fonts, margins and ticks keep their proportions on paper.
void printChart(QPainter& page, const QRectF& target, double deviceDpi, double minLine,
                const ReportDocument::DrawChart& draw) {
    // At 600 dpi one logical pixel is 600 / 96 = 6.25 printer pixels, so a chart 4500 wide on
    // paper is laid out as if 720 wide on the screen.
    const double scale = deviceDpi / ReportDocument::kChartDpi;
    const int w = std::max(1, int(std::lround(target.width() / scale)));
    const int h = std::max(1, int(std::lround(target.height() / scale)));
    page.save();
    page.setClipRect(target);
    page.translate(target.topLeft());
    // Divides by the rounded w and h instead of using scale, so the layout fills target to its
    // edges: a width of 1003 gives 160.48, rounded to 160, and each logical pixel is then 6.27
    // wide.
    page.scale(target.width() / w, target.height() / h);
    // The chart font in pixels of the layout, which the scale makes the
    // points it has on the screen.
    QFont font = charts::PainterCanvas::defaultFont();
    // A size in points would be resolved at the printer's resolution and then scaled once more. In
    // pixels, 9 points become 12, and 12 * 6.25 = 75 printer pixels at 600 dpi are 9 points again.
    font.setPixelSize(
        std::max(1, int(std::lround(font.pointSizeF() * ReportDocument::kChartDpi / 72.0))));
    {
        charts::PainterCanvas canvas(page, font);
        canvas.setMinimumPenWidth(minLine);
        draw(canvas, w, h);
    }
    page.restore();
}

// Column widths that fit the widest text of each column, shrunk together when
// the table is wider than the page.
std::vector<double> columnWidths(const ReportDocument::Table& t, const QFontMetricsF& cell,
                                 const QFontMetricsF& header, double pad, double maxWidth) {
    std::vector<double> widths(std::size_t(t.columns.size()), 0);
    for (int c = 0; c < t.columns.size(); ++c)
        widths[std::size_t(c)] = header.horizontalAdvance(t.columns[c]);
    for (const QStringList& row : t.rows)
        for (int c = 0; c < row.size() && c < t.columns.size(); ++c)
            widths[std::size_t(c)] =
                std::max(widths[std::size_t(c)], cell.horizontalAdvance(row[c]));
    double total = 0;
    for (double& w : widths) {
        w += 2 * pad;
        total += w;
    }
    // Columns of 300 and 900 on a page 900 wide are multiplied by 0.75 and become 225 and 675.
    if (total > maxWidth)
        for (double& w : widths)
            w *= maxWidth / total;
    return widths;
}

} // namespace

int ReportDocument::print(QPrinter& printer) const {
    QPainter page;
    // The 0 cannot be mistaken for an empty report: even one without blocks takes one page, with
    // its footer.
    if (!page.begin(&printer))
        return 0;
    const Metrics m(printer);
    const double pad = m.mm(2);
    std::vector<std::vector<double>> widths;
    std::vector<double> tableWidths;
    for (const Table& t : tables_) {
        widths.push_back(columnWidths(t, m.cell, m.header, pad, m.width));
        double total = 0;
        for (double w : widths.back())
            total += w;
        tableWidths.push_back(total);
    }
    int pages = 0;
    const std::vector<Placed> placed = layout(m, tableWidths, &pages);

    auto rule = [&](double x, double y, double w) {
        page.fillRect(QRectF(x, y, w, m.line), Qt::black);
    };
    auto drawRow = [&](const Table& t, const std::vector<double>& w, const QStringList& cells,
                       double left, double y) {
        // The flag named left in the loop hides this parameter, so its value is taken into x
        // first.
        double x = left;
        for (int c = 0; c < t.columns.size(); ++c) {
            const bool left = std::size_t(c) < t.alignLeft.size() && t.alignLeft[std::size_t(c)];
            const QRectF r(x + pad, y, w[std::size_t(c)] - 2 * pad, m.rowHeight);
            if (c < cells.size())
                page.drawText(r, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                              cells[c]);
            x += w[std::size_t(c)];
        }
    };

    // Runs through the placements once, across all pages, and is not reset for a new page.
    std::size_t next = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            printer.newPage();
        for (; next < placed.size() && placed[next].page == p; ++next) {
            const Placed& pl = placed[next];
            const Block& b = blocks_[std::size_t(pl.block)];
            switch (b.kind) {
            case Kind::Heading:
                page.setFont(m.headingFont);
                // Text drawn at a point has its baseline there, hence the ascent; drawn into a
                // rectangle, as below, it starts at the top edge.
                page.drawText(QPointF(0, pl.y + m.heading.ascent()), b.text);
                break;
            case Kind::Text:
                page.setFont(m.textFont);
                page.drawText(QRectF(0, pl.y, m.width, pl.h), Qt::TextWordWrap, b.text);
                break;
            case Kind::Charts:
                printChart(page, QRectF(0, pl.y, m.width, pl.h), m.dpi, m.line,
                           b.draws[std::size_t(pl.first)]);
                break;
            case Kind::Table: {
                const Table& t = tables_[std::size_t(b.table)];
                const std::vector<double>& w = widths[std::size_t(b.table)];
                const double tableWidth = tableWidths[std::size_t(b.table)];
                const double x = pl.x;
                double y = pl.y;
                page.setFont(m.titleFont);
                {
                    // A title too long for the column is cut, never the mark
                    // of a continued table.
                    const QString more =
                        pl.continued
                            ? QLatin1Char(' ') +
                                  QCoreApplication::translate("ReportDocument", "(Fortsetzung)")
                            : QString();
                    page.drawText(QPointF(x, y + m.title.ascent()),
                                  m.title.elidedText(t.title, Qt::ElideRight,
                                                     pl.w - m.title.horizontalAdvance(more)) +
                                      more);
                }
                y += m.title.lineSpacing() + m.mm(1);
                if (t.rows.empty()) {
                    page.setFont(m.textFont);
                    page.drawText(QRectF(x, y, pl.w, pl.h), Qt::TextWordWrap, t.emptyText);
                    break;
                }
                page.setFont(m.headerFont);
                drawRow(t, w, t.columns, x, y);
                y += m.rowHeight;
                rule(x, y, tableWidth);
                y += m.line;
                page.setFont(m.cellFont);
                for (int r = pl.first; r < pl.last; ++r) {
                    // Every other row shaded, so that a row is read straight across.
                    if ((r - pl.first) % 2 == 1)
                        page.fillRect(QRectF(x, y, tableWidth, m.rowHeight), QColor(235, 235, 235));
                    // Drawn after the shading, which would otherwise cover the text. The count
                    // starts at the part's first row, so each part begins with a white one: of
                    // rows 6 to 9, 7 and 9 are shaded.
                    drawRow(t, w, t.rows[std::size_t(r)], x, y);
                    y += m.rowHeight;
                }
                // This rule's thickness is not part of the placed height; it falls into the gap
                // left below the table or above the footer's rule.
                rule(x, y, tableWidth);
                break;
            }
            case Kind::Space:
            case Kind::PageBreak:
                break;
            }
        }
        // The footer: a rule, the report's line and the page number.
        const double fy = m.body.height() - m.footer.lineSpacing();
        // The flow's lower limit is 3 mm above the footer's text, so the rule sits halfway between
        // the two.
        rule(0, fy - m.mm(1.5), m.width);
        page.setFont(m.footerFont);
        const QRectF footerRect(0, fy, m.width, m.footer.lineSpacing());
        page.drawText(footerRect, Qt::AlignLeft | Qt::AlignVCenter, footer_);
        page.drawText(footerRect, Qt::AlignRight | Qt::AlignVCenter,
                      QCoreApplication::translate("ReportDocument", "Seite %1 von %2")
                          .arg(fmt::integer(p + 1), fmt::integer(pages)));
    }
    page.end();
    return pages;
}

} // namespace welmora
