/*
 * Lets the user enter a target weight and choose one of three calculations, none of which runs
 * here. The constructor builds the weight field, the exclusive radio buttons and the OK strip,
 * then calls retranslateUi() for texts and size; changeEvent() calls it again on a change of
 * language. A caller sets the weight, runs the dialog and reads targetWeight() and search() from
 * the widgets, which hold the only copy of the input.
 */
#include "dialogs/ZielForm.h"

#include "widgets/NumericField.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welmora {

TZielForm::TZielForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TZielForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(2);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    ZielGewichtEd = new NumericField(NumericField::Type::Float, 4, 1000, 1, 77, this);
    ZielGewichtEd->setObjectName(QStringLiteral("ZielGewichtEd"));
    ZielGewichtEd->setTint(tints::Tint::Input);
    ZielGewichtEd->setMinimumWidth(80);
    Label7->setBuddy(ZielGewichtEd);
    row->addWidget(Label7);
    row->addWidget(ZielGewichtEd);
    row->addStretch(1);
    v->addLayout(row);

    auto* group = new QButtonGroup(this);
    // Makes one radio button, adds it to the exclusive group and appends it to the column in a
    // line of its own. The order of the calls is therefore the order on screen. The line layout
    // gives the button the same side margins as the weight row, since the outer layout has none.
    auto radio = [&](const char* name) {
        auto* b = new QRadioButton(this);
        b->setObjectName(QString::fromLatin1(name));
        group->addButton(b);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(12, 0, 12, 0);
        line->addWidget(b);
        v->addLayout(line);
        return b;
    };
    RadioButton1 = radio("RadioButton1");
    RadioButton2 = radio("RadioButton2");
    RadioButton3 = radio("RadioButton3");
    // Gives search() an answer even if the user clicks OK at once.
    RadioButton1->setChecked(true);
    v->addStretch(1);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setFixedHeight(50);
    auto* strip = new QHBoxLayout(Bevel1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Bevel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    strip->addStretch(1);
    strip->addWidget(BitBtn1);
    strip->addStretch(1);
    v->addWidget(Bevel1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Runs after all widgets exist, because it sets their texts and derives the window size from
    // the complete layout.
    retranslateUi();
}

// The size is worked out anew with each language, as longer texts can need more room. Width and
// height are compared separately: a hint of 460 x 130 gives 460 x 147.
void TZielForm::retranslateUi() {
    setWindowTitle(tr("Zielgewicht"));
    Label7->setText(tr("Gewicht in Kg:"));
    RadioButton1->setText(tr("Kalorien berechnen, um Zielgewicht dauerhaft zu halten"));
    RadioButton2->setText(tr("Kalorien berechnen, um Zielgewicht im "
                             "eingestellen Zeitraum zu erreichen"));
    RadioButton3->setText(tr("Zeitraum berechnen, um Zielgewicht mit "
                             "eingestellten Kalorien zu erreichen"));
    // 428 x 147, or what the texts need in this style and font.
    setFixedSize(sizeHint().expandedTo(QSize(428, 147)));
}

void TZielForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Changes only the weight; the chosen search stays as it was.
void TZielForm::setTargetWeight(double weight) {
    ZielGewichtEd->setValue(weight);
}

double TZielForm::targetWeight() const {
    return ZielGewichtEd->value();
}

// Maps the checked button to its search. The empty result stands for no button being checked,
// which the preset choice and the exclusive group keep a user from reaching.
std::optional<TZielForm::Search> TZielForm::search() const {
    if (RadioButton1->isChecked())
        return Search::Keep;
    if (RadioButton2->isChecked())
        return Search::Period;
    if (RadioButton3->isChecked())
        return Search::Duration;
    return std::nullopt;
}

} // namespace welmora
