#pragma once

#include <initializer_list>

class QTreeView;

namespace welmora {

// Sets a tree view up as a read-only report list: no tree decoration, whole-row
// single selection that stays visible when the list loses the focus, and the
// given column widths.
void setUpReportView(QTreeView* view, std::initializer_list<int> columnWidths);

} // namespace welmora
