#include "widgets/TranslatedTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

namespace welmora {

void TranslatedTexts::apply() const {
    for (const Item& item : items_) {
        if (!item.control)
            continue;
        const QString text = QCoreApplication::translate(context_, item.source);
        if (auto* l = qobject_cast<QLabel*>(item.control.data())) {
            l->setText(text);
            if (l->buddy())
                l->buddy()->setAccessibleName(text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(item.control.data())) {
            b->setText(text);
        } else if (auto* g = qobject_cast<QGroupBox*>(item.control.data())) {
            g->setTitle(text);
        }
        if (item.named)
            item.named->setAccessibleName(text);
    }
}

} // namespace welmora
