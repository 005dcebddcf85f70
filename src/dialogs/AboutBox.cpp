/*
 * Shows a fixed-size information dialog: a tinted panel with the picture, the texts and a button
 * that opens the web address, and an OK button below. The constructor makes the widgets once and
 * sets the texts that are the same in every language; retranslateUi() sets the others, at the end
 * of construction and again on a LanguageChange event. The panel's colours are worked out from the
 * dialog's palette in a function handed to tints::follow().
 */
#include "dialogs/AboutBox.h"

#include "charts/Colours.h"
#include "widgets/Tints.h"

#include <QDate>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#ifndef WELMORA_WEB_ADDRESS
#define WELMORA_WEB_ADDRESS "https://welmora.example/"
#endif

namespace welmora {

QString TAboutBox::webAddress() {
    // QStringLiteral makes the string at compile time, so a build that sets the macro has to give
    // it a quoted string literal.
    return QStringLiteral(WELMORA_WEB_ADDRESS);
}

// The year is read once here and reused by retranslateUi(): a dialog left open over New Year keeps
// its year even when the language changes.
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), year_(QDate::currentDate().year()) {
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(664, 453);

    auto* v = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    // A child widget does not fill its background by itself; without this the tint might not be
    // painted.
    panel->setAutoFillBackground(true);
    // The program's orange, as a tint of the desktop's palette.
    // (The panel's own palette holds the tint: the dialog's tells the theme.)
    tints::follow(panel, [panel, this] {
        const tints::FieldColours c = tints::field(tints::Tint::Result, palette());
        // Only the three roles set here are fixed for the panel; it goes on inheriting the others.
        QPalette pal;
        pal.setColor(QPalette::Window, c.base);
        pal.setColor(QPalette::WindowText, c.text);
        pal.setColor(QPalette::Link,
                     charts::withContrast(palette().color(QPalette::Link), c.base, 4.7));
        panel->setPalette(pal);
    });
    v->addWidget(panel, 1);

    auto* grid = new QHBoxLayout(panel);
    grid->setContentsMargins(16, 16, 16, 16);
    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const QIcon icon(QStringLiteral(":/icons/welmora-128.png"));
    if (!icon.isNull())
        ProgramIcon->setPixmap(icon.pixmap(128, 128));
    // The 128 pixels of the picture and 20 more. The width is set with or without a picture, so
    // the text column starts at the same place.
    ProgramIcon->setFixedWidth(148);
    grid->addWidget(ProgramIcon);

    auto* text = new QVBoxLayout;
    // The product's name is the same in every language.
    ProductName = new QLabel(QStringLiteral("Tarvisk Welmora 1.0"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont headingFont(QStringLiteral("Arial Narrow"));
    headingFont.setPixelSize(24);
    headingFont.setBold(true);
    ProductName->setFont(headingFont);
    text->addWidget(ProductName);
    text->addSpacing(12);
    Copyright = new QLabel(panel);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    text->addWidget(Copyright);
    Comments = new QLabel(panel);
    Comments->setObjectName(QStringLiteral("Comments"));
    text->addWidget(Comments);
    text->addSpacing(12);
    Description = new QLabel(panel);
    Description->setObjectName(QStringLiteral("Description"));
    // Without wrapping, the long paragraphs would ask for far more than the dialog's fixed width.
    Description->setWordWrap(true);
    text->addWidget(Description);
    // Takes the spare height, which pushes the web button to the bottom of the panel.
    text->addStretch(1);
    BitBtnXP1 = new QPushButton(webAddress(), panel);
    BitBtnXP1->setObjectName(QStringLiteral("BitBtnXP1"));
    // A row of its own with a stretch keeps the button at its natural width instead of that of the
    // text column.
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(BitBtnXP1);
    linkRow->addStretch(1);
    text->addLayout(linkRow);
    grid->addLayout(text, 1);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    v->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnXP1, &QPushButton::clicked, this, [this] { BitBtnXP1Click(); });
    // Has to follow the creation of the labels, as it writes to them through their pointers.
    retranslateUi();
}

void TAboutBox::retranslateUi() {
    setWindowTitle(tr("Info"));
    Copyright->setText(
        tr("Copyright © %1 Tarvisk. Alle Rechte vorbehalten.").arg(QString::number(year_)));
    Comments->setText(tr("Ihr Begleiter für Gewicht, Kalorien und Diät."));
    Description->setText(
        tr("Welmora berechnet Ihren Body-Mass-Index und den Bereich Ihres gesunden Gewichts, "
           "schätzt Ihren Grundumsatz und Ihren täglichen Kalorienbedarf und zeigt Tag für Tag, "
           "wie sich Ihr Gewicht während einer Diät entwickelt.\n\n"
           "Es errechnet, wie viele Kalorien Sie brauchen, um ein Zielgewicht zu erreichen oder "
           "zu halten, und führt ein Tagebuch Ihres Gewichts und Ihrer Kalorien für jeden Tag "
           "von 1950 bis 2150.\n\n"
           "Die Berechnungen beruhen auf allgemeinen Schätzformeln und ersetzen keine ärztliche "
           "Beratung."));
}

void TAboutBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TAboutBox::BitBtnXP1Click() {
    QDesktopServices::openUrl(QUrl(webAddress()));
}

} // namespace welmora
