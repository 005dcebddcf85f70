/*
 * Asks one question with two possible answers and lets the caller read which one was picked. The
 * constructor builds the widgets without their translated texts, then calls retranslateUi(), which
 * also sets the window size; changeEvent() repeats that call when the language changes. OK only
 * accepts the dialog, and durationChosen() reads the button state directly, so the last choice is
 * still set when the dialog is shown again.
 */
#include "dialogs/WasBerechnenForm.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welmora {

TWasBerechnenForm::TWasBerechnenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TWasBerechnenForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 0);
    auto* group = new QButtonGroup(this);
    RadioButton1 = new QRadioButton(this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    group->addButton(RadioButton1);
    group->addButton(RadioButton2);
    // One button is checked from the start, and an exclusive group does not let a click uncheck it
    // without checking the other, so there is always an answer to read.
    RadioButton1->setChecked(true);
    v->addWidget(RadioButton1);
    v->addSpacing(8);
    v->addWidget(RadioButton2);
    v->addStretch(1);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    v->addWidget(Bevel1);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 8);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    strip->addStretch(1);
    strip->addWidget(BitBtn1);
    strip->addStretch(1);
    v->addLayout(strip);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Has to come last: it writes to the widgets made above and measures the finished layout.
    retranslateUi();
}

void TWasBerechnenForm::retranslateUi() {
    setWindowTitle(tr("Was wollen Sie berechnen?"));
    // The texts run over two lines.
    RadioButton1->setText(tr("Berechnen wie lange es dauert mit den "
                             "eingestellten Kalorien\ndas Zielgewicht zu "
                             "erreichen"));
    RadioButton2->setText(tr("Die notwendigen Kalorien errechnen, um im "
                             "eingestellten Zeitraum\ndas Zielgewicht zu "
                             "erreichen"));
    // 428 x 191, or what the texts need in this style and font.
    setFixedSize(sizeHint().expandedTo(QSize(428, 191)));
}

void TWasBerechnenForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Reads only the first button; since the two exclude each other, false means the second is chosen.
bool TWasBerechnenForm::durationChosen() const {
    return RadioButton1->isChecked();
}

} // namespace welmora
