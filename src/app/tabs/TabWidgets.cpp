/*
 * Creates and lays out the tabs' controls, and holds the helpers they share for naming edit steps,
 * merging them in the history and postponing the refresh of a hidden tab. Widgets are handed to a
 * Qt parent, which then owns them.
 */
#include "app/tabs/TabWidgets.h"

#include "app/tabs/TabContext.h"

#include "widgets/PaintBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace welmora {

StepName valueStep(const char* value) {
    // The lambda keeps only the pointer, so value must outlive the step name, as a string literal
    // does. Both translations run at each call.
    return [value] {
        return QCoreApplication::translate("welmora::TMainForm", "%1 ändern")
            .arg(QCoreApplication::translate("StepName", value));
    };
}

project::Document::Merge mergeFor(const QObject* source) {
    // The cast yields null for a null source as well as for another kind of control, so both get
    // Never.
    return qobject_cast<const NumericField*>(source) ? project::Document::Merge::Typing
                                                     : project::Document::Merge::Never;
}

bool HeldBack::hold(const QWidget* tab, project::Parts parts) {
    if (tab->isVisible() || !tab->window()->isVisible())
        return false;
    // Parts add up over several calls: 1 held and then 4 leaves 5, and one later refresh covers
    // both.
    parts_ |= parts;
    return true;
}

namespace tabs {

NumericField* makeField(QWidget* parent, project::Field field, bool result) {
    const project::FieldRule& r = project::fieldRule(field);
    auto* f = new NumericField(r.integer ? NumericField::Type::Integer : NumericField::Type::Float,
                               r.min, r.max, r.increment, r.start, parent);
    f->setObjectName(QString::fromLatin1(r.name));
    f->setTint(result ? tints::Tint::Result : tints::Tint::Input);
    f->setMinimumWidth(80);
    return f;
}

void showValue(NumericField* field, double value, const QObject* editSource) {
    // A null editSource matches no field, so the value is then written in any case.
    if (field == editSource)
        return;
    // Showing a value is no edit: the field's handler does not run.
    const QSignalBlocker quiet(field);
    field->setValue(value);
}

QLabel* label(QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QRadioButton* radio(QWidget* parent, const char* name) {
    auto* b = new QRadioButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* button(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QWidget* panel(QWidget* parent, const char* name) {
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

void addRow(QGridLayout* grid, int row, int col, QWidget* labelWidget, NumericField* field,
            const QString& unit) {
    // A radio button fails this cast and is placed without a buddy.
    if (auto* l = qobject_cast<QLabel*>(labelWidget))
        l->setBuddy(field);
    grid->addWidget(labelWidget, row, col);
    // A row takes up to three columns: with col 3, the label is in 3, the field in 4 and the unit
    // in 5.
    grid->addWidget(field, row, col + 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, field->parentWidget()), row, col + 2);
}

void addChart(QVBoxLayout* tab, PaintBox* chart) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // A strut acts across its layout's direction: in this horizontal row it sets the least height,
    // in the vertical tab layout below the least width.
    row->addStrut(chart->sizeHint().height());
    row->addWidget(chart);
    tab->addLayout(row, 1);
    tab->addStrut(chart->sizeHint().width());
}

QVBoxLayout* pageLayout(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    return v;
}

} // namespace tabs
} // namespace welmora
