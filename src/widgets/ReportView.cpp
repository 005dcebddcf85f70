/*
 * Configures a caller's tree view in place, keeping no state of its own.
 */
#include "widgets/ReportView.h"

#include <QHeaderView>
#include <QTreeView>

namespace welmora {

void setUpReportView(QTreeView* view, std::initializer_list<int> columnWidths) {
    view->setRootIsDecorated(false);
    // Spares the view measuring each row, so the rows must share one height.
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    int column = 0;
    // Widths apply from column 0 upwards; the header ignores columns it does not have yet, so the
    // model comes first.
    for (int width : columnWidths)
        view->setColumnWidth(column++, width);
    // Copies the active selection colours to the inactive group, which is used without focus.
    QPalette p = view->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(p);
}

} // namespace welmora
