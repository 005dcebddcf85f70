/*
 * Translates the kept source texts with the window's context and writes each one to its control,
 * picking the setter by the control's actual type. Nothing translated is stored here, so a pass
 * can be repeated at any time.
 */
#include "widgets/TranslatedTexts.h"

#include "widgets/MenuText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

namespace welmora {

void TranslatedTexts::apply() const {
    for (const Item& item : items_) {
        // A control deleted since add() reads as null through its QPointer; its whole entry is
        // skipped, the named field included.
        if (!item.control)
            continue;
        const QString text = QCoreApplication::translate(context_, item.source);
        const QString name = menus::withoutMarks(text);
        if (auto* l = qobject_cast<QLabel*>(item.control.data())) {
            l->setText(text);
            if (l->buddy()) {
                l->buddy()->setAccessibleName(name);
                // A combo box's list pops up under the same name.
                if (auto* combo = qobject_cast<QComboBox*>(l->buddy()))
                    combo->view()->setAccessibleName(name);
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(item.control.data())) {
            b->setText(text);
        } else if (auto* g = qobject_cast<QGroupBox*>(item.control.data())) {
            g->setTitle(text);
        }
        // Independent of the control's type, and a field that is already gone is passed over.
        if (item.named)
            item.named->setAccessibleName(name);
    }
}

} // namespace welmora
