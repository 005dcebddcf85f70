#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPrinter;

namespace welmora {

namespace charts {
class Canvas;
}

// The printed report as a flow of blocks (headings, lines of text, charts and
// tables) that is laid out on the printer's pages and then printed, with the
// page number ("Seite 2 von 5") and a footer line on every page. The report's
// own words (the page number, the mark of a continued table) are in the
// program's language as it is when the report prints; the texts handed in are
// printed as they are. Tables that
// take less than half the page's width run in two columns, one after the
// other, so that a long plan does not leave half of every page blank. Charts are
// drawn through the chart canvas straight onto the page, as vectors, at the
// size they take on paper; their lines are at least kMinLineMm wide, and so
// are the table's rules.
class ReportDocument {
public:
    // Draws a chart into (0, 0)..(width, height) of the canvas, in the
    // logical pixels of a 96 dpi screen.
    using DrawChart = std::function<void(charts::Canvas& canvas, int width, int height)>;

    // The thinnest line printed.
    static constexpr double kMinLineMm = 0.25;
    // The resolution the charts are laid out at: a chart is printed as the
    // screen would show it at the size it takes on paper.
    static constexpr double kChartDpi = 96;

    struct Table {
        QString title;
        QStringList columns;
        std::vector<QStringList> rows;
        // Per column; columns not listed are aligned to the right (numbers).
        std::vector<bool> alignLeft;
        // Printed under the title when there are no rows.
        QString emptyText;
    };

    void heading(const QString& text);
    void text(const QString& line);
    void space(double mm);
    // Charts at the page's full width, one below the other. With fillPage
    // they share the rest of the page, each at most width * aspect high;
    // otherwise each is width * aspect high. A chart that does not fit starts
    // a new page.
    void charts(std::vector<DrawChart> draws, double aspect, bool fillPage);
    // A table over as many pages as it takes; each continuation page repeats
    // the title (marked as continued) and the column titles.
    void table(Table table);
    void pageBreak();

    // The text left in every page's footer (the page number is on the right).
    void setFooter(const QString& footer) { footer_ = footer; }

    // Lays the report out on the printer's pages and prints it. Returns the
    // number of pages, or 0 when the printer could not be used.
    int print(QPrinter& printer) const;

private:
    enum class Kind { Heading, Text, Space, Charts, Table, PageBreak };
    struct Block {
        Kind kind = Kind::Text;
        QString text;
        double mm = 0;
        std::vector<DrawChart> draws;
        double aspect = 0;
        bool fillPage = false;
        int table = -1;
    };
    struct Placed;
    struct Metrics;

    std::vector<Placed> layout(const Metrics& m, const std::vector<double>& tableWidths,
                               int* pages) const;

    std::vector<Block> blocks_;
    std::vector<Table> tables_;
    QString footer_;
};

} // namespace welmora
