#pragma once
// The small builders the tabs lay out their controls with.
#include "project/Fields.h"
#include "widgets/NumericField.h"

#include <QString>


class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace welmora {

class PaintBox;

namespace tabs {

// The numeric field of a project value, with the value's range, step, start
// and object name: an input (green) or a result (orange).
NumericField* makeField(QWidget* parent, project::Field field, bool result);
// Writes a value of the project into its field, unless the user is typing the
// edit that gave it there. The field's change handler does not run.
void showValue(NumericField* field, double value, const QObject* editSource);
// A label; given the field it stands for, the label also names that field for
// assistive tools and moves the focus to it on its mnemonic.
QLabel* label(QWidget* parent, QWidget* buddy = nullptr);
QRadioButton* radio(QWidget* parent, const char* name);
QPushButton* button(QWidget* parent, const char* name);
QWidget* panel(QWidget* parent, const char* name);
// A field with its label (or radio button) on the left and an optional unit on
// the right, as one grid row; the label is the field's buddy.
void addRow(QGridLayout* grid, int row, int col, QWidget* labelWidget, NumericField* field,
            const QString& unit = {});
// Adds a chart surface that takes the tab's spare room but never less than its
// design size: the layout holds that size (struts), not the surface, so that a
// tab with more controls makes the window grow instead of the chart shrink.
void addChart(QVBoxLayout* tab, PaintBox* chart);
// The tab's page: no margins, its rows one below the other.
QVBoxLayout* pageLayout(QWidget* page);

} // namespace tabs
} // namespace welmora
