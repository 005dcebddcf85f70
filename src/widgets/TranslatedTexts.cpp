#include "widgets/TranslatedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

namespace welmora {
namespace {

// A caption as assistive tools read it: without the ampersand that marks its
// underlined letter ("&&" stands for one ampersand).
QString withoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

} // namespace

void TranslatedTexts::apply() const {
    for (const Item& item : items_) {
        if (!item.control)
            continue;
        const QString text = QCoreApplication::translate(context_, item.source);
        const QString name = withoutMnemonic(text);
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
        if (item.named)
            item.named->setAccessibleName(name);
    }
}

} // namespace welmora
