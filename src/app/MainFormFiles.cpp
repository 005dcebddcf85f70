// Project files, the settings file, CSV export, printing and the other
// commands of the menu and the toolbar.
#include "app/MainForm.h"

#include "widgets/DatePicker.h"
#include "widgets/FileDialog.h"
#include "text/Format.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"
#include "charts/ChartLayout.h"
#include "charts/PainterCanvas.h"
#include "dialogs/AboutBox.h"
#include "files/CsvExport.h"
#include "files/ProjectFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace welmora {
namespace {

const QString kOpenError = QStringLiteral("Die Datei konnte nicht geöffnet werden.");
const QString kSaveError = QStringLiteral("Die Datei konnte nicht gespeichert werden.");

// A whole number for a 32-bit field, without overflowing.
int32_t toInt32(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

} // namespace

QString TMainForm::GetProgramDir(bool create) const {
    return files::programDataDirectory(create, progpath);
}

void TMainForm::openfile(const QString& fname, bool showerror) {
    // The whole file is read and checked before anything is applied, so a file
    // that cannot be read or is too short changes nothing.
    const std::optional<QByteArray> bytes = files::readWholeFile(fname, files::kFileSize);
    const std::optional<files::ProjectData> project =
        bytes ? files::parseProject(*bytes) : std::nullopt;
    if (!project) {
        if (showerror)
            errorBox(kOpenError);
        return;
    }
    const files::ProjectData& p = *project;
    using F = files::FloatField;
    // A float field that holds no finite number leaves its control as it is.
    auto apply = [&p](F field, NumericField* control, double value) {
        if (p.isFinite(field))
            control->setValue(value);
    };

    // Every value goes through its control, in file order, with the control's
    // clamping, rounding and notifications.
    apply(F::Height, GrossEd, p.height);
    apply(F::Weight, GewichtEd, p.weight);
    (p.male ? MannCheck : FrauCheck)->setChecked(true);
    SportCheck->setChecked(p.sport);
    if (p.hasActivityLevel()) {
        QRadioButton* levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
        levels[p.activityLevel]->setChecked(true);
    }
    apply(F::Age, AlterEd, p.age);
    apply(F::Intake, ZufuhrEd, p.intake);
    TageEd->setValue(p.days);
    p.copyDiaryTo(data);
    apply(F::EntryWeight, GewEd, p.entryWeight);
    apply(F::EntryCalories, KaloEd, p.entryCalories);
    apply(F::ShownDays, AnzTag2Ed, p.shownDays);
    ShowKaloCheck->setChecked(p.showCalories);
    if (p.hasTrailer) {
        apply(F::Deficit, KaloDefPro, p.deficit);
        (p.fixedIntake ? FixedKaloCheck : KaloDefCheck)->setChecked(true);
    }

    GrossEdChange();
    CalcGrund();
    CalcKalo();
    PaintBox1Paint();
    PaintBox2Paint();
    // The diary chart shows the new diary at its next paint.
    PaintBox3->invalidate();
}

bool TMainForm::savefile(const QString& fname) {
    files::ProjectData p;
    p.height = GrossEd->value();
    p.weight = GewichtEd->value();
    p.male = MannCheck->isChecked();
    p.sport = SportCheck->isChecked();
    p.activityLevel = std::max(activityLevel(), 0);
    p.age = AlterEd->value();
    p.intake = ZufuhrEd->value();
    p.days = toInt32(TageEd->value());
    p.setDiary(data);
    p.entryWeight = GewEd->value();
    p.entryCalories = KaloEd->value();
    p.shownDays = AnzTag2Ed->value();
    p.showCalories = ShowKaloCheck->isChecked();
    p.deficit = KaloDefPro->value();
    p.fixedIntake = FixedKaloCheck->isChecked();
    if (!files::writeFileAtomically(fname, files::serializeProject(p))) {
        errorBox(kSaveError);
        return false;
    }
    return true;
}

void TMainForm::FormClose() {
    // The state of the run is kept for the next start.
    savefile(GetProgramDir(true) + QString::fromLatin1(files::kSettingsFileName));
}

void TMainForm::ffnen1Click() {
    commitEditing();
    const QString name = OpenDialog1->exec(this);
    if (!name.isEmpty())
        openfile(name, true);
}

void TMainForm::Speichernunter1Click() {
    commitEditing();
    const QString name = SaveDialog1->exec(this);
    if (!name.isEmpty())
        savefile(name);
}

void TMainForm::ExportalsCSVDatei1Click() {
    commitEditing();
    const QString name = SaveDialog2->exec(this);
    if (!name.isEmpty())
        ExportToFile(name);
}

void TMainForm::BitBtn7Click() {
    const QString name = SaveDialog2->exec(this);
    if (!name.isEmpty())
        ExportToFile2(name);
}

bool TMainForm::ExportToFile(const QString& fname) {
    if (!files::writeFileAtomically(fname, files::diaryCsv(data))) {
        errorBox(kSaveError);
        return false;
    }
    return true;
}

bool TMainForm::ExportToFile2(const QString& fname) {
    if (!files::writeFileAtomically(fname, files::dietPlanCsv(dietPlanRows()))) {
        errorBox(kSaveError);
        return false;
    }
    return true;
}

void TMainForm::Druckereinrichten1Click() {
    // Qt's print dialog chooses the printer and its settings; here it only
    // sets them up for "Drucken", so its confirm button says so.
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog.exec();
    printerChosen_ = printerChosen_ || dialog.result() == QDialog::Accepted;
}

void TMainForm::Drucken1Click() {
    commitEditing();
    // Without a printer of the system and none set up, the print dialog offers
    // printing to a PDF file.
    if (!printerChosen_ && QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrintDialog dialog(&printer(), this);
        dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        printerChosen_ = true;
    }
    printTo(printer());
}

namespace {

// Draws a chart at the given size into a sharp image and places it on the page.
template <typename Draw>
void printChart(QPainter& page, const QRect& target, QSize logical, Draw draw) {
    constexpr int kScale = 3;
    QImage image(logical * kScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        charts::PainterCanvas canvas(p);
        draw(canvas, logical.width(), logical.height());
    }
    page.drawImage(target, image);
}

} // namespace

void TMainForm::printTo(QPrinter& target) {
    QPainter page;
    if (!page.begin(&target)) {
        errorBox(QStringLiteral("Der Drucker konnte nicht verwendet werden."));
        return;
    }
    const QRect area = target.pageLayout().paintRectPixels(target.resolution());
    const QRect body(0, 0, area.width(), area.height());
    const int line = target.resolution() / 5; // about 5 mm

    QFont heading = QApplication::font();
    heading.setPointSize(16);
    heading.setBold(true);
    QFont text = QApplication::font();
    text.setPointSize(10);

    page.setFont(heading);
    int y = line;
    page.drawText(QPoint(0, y), QStringLiteral("Welmora - Diätplanung"));
    y += line * 3 / 2;
    page.setFont(text);
    page.drawText(QPoint(0, y), QStringLiteral("Datum: ") + fmt::date(QDate::currentDate()));
    y += line * 3 / 2;

    const QRadioButton* levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
    const int level = activityLevel();
    const QStringList lines = {
        QStringLiteral("Größe: ") + GrossEd->text() + QStringLiteral(" m    Gewicht: ") +
            GewichtEd->text() + QStringLiteral(" Kg    BMI: ") + BMIEd->text(),
        ergebed->text(),
        GewSollEd->text(),
        QStringLiteral("Geschlecht: ") +
            (FrauCheck->isChecked() ? QStringLiteral("Weiblich") : QStringLiteral("Männlich")) +
            QStringLiteral("    Alter: ") + AlterEd->text() + QStringLiteral("    Grundumsatz: ") +
            GrundEd->text() + QStringLiteral(" kcal"),
        QStringLiteral("Tätigkeit: ") + (level >= 0 ? levels[level]->text() : QString()) +
            (SportCheck->isChecked() ? QStringLiteral(", regelmäßiger Sport") : QString()),
        QStringLiteral("Kalorienbedarf: ") + KalorienEd->text() + QStringLiteral(" bis ") +
            Kalorien2Ed->text() + QStringLiteral(" kcal"),
        (FixedKaloCheck->isChecked()
             ? QStringLiteral("Kalorienzufuhr: ") + ZufuhrEd->text() + QStringLiteral(" kcal")
             : QStringLiteral("Kaloriendefizit: ") + KaloDefPro->text() + QStringLiteral(" %")) +
            QStringLiteral("    Anzahl der Tage: ") + TageEd->text() +
            QStringLiteral("    Gewicht nach der Diät: ") + GewichtZielEd->text() +
            QStringLiteral(" Kg"),
    };
    for (const QString& l : lines) {
        page.drawText(QPoint(0, y), l);
        y += line;
    }
    y += line / 2;

    // Both charts share the rest of the page.
    const int chartHeight = std::max((body.height() - y) / 2 - line / 2, line);
    const QSize logical(635, 300);
    auto fit = [&](int top) {
        const int h = chartHeight;
        const int w = std::min(body.width(), h * logical.width() / logical.height());
        return QRect(0, top, w, h);
    };
    printChart(page, fit(y), logical, [this](charts::Canvas& c, int w, int h) {
        const charts::ChartFrameStyle& s = charts::kBmiFrame;
        DrawKurve1(c, w, h, s.r, s.l1, s.l2, s.l3, false);
    });
    printChart(page, fit(y + chartHeight + line / 2), logical,
               [this](charts::Canvas& c, int w, int h) {
                   const charts::ChartFrameStyle& s = charts::kProjectionFrame;
                   DrawKurve2(c, w, h, s.r, s.l1, s.l2, s.l3, false);
               });

    target.newPage();
    y = line;
    page.setFont(heading);
    page.drawText(QPoint(0, y), QStringLiteral("Ihre Gewichtskurve"));
    y += line * 3 / 2;
    page.setFont(text);
    page.drawText(QPoint(0, y), QStringLiteral("Ab ") + fmt::date(DateTimePicker2->date()) +
                                    QStringLiteral(", ") + AnzTag2Ed->text() +
                                    QStringLiteral(" Tage"));
    y += line;
    const QSize diaryLogical(635, 314);
    const int h =
        std::min(body.height() - y, body.width() * diaryLogical.height() / diaryLogical.width());
    printChart(
        page, QRect(0, y, h * diaryLogical.width() / diaryLogical.height(), h), diaryLogical,
        [this](charts::Canvas& c, int w, int hh) {
            const charts::ChartFrameStyle& s = charts::kDiaryFrame;
            DrawKurve3(c, w, hh, s.r, s.l1, s.l2, s.l3, false);
        });
    page.end();
}

void TMainForm::Beenden1Click() {
    close();
}

void TMainForm::berdasProgramm1Click() {
    aboutBox->exec();
}

} // namespace welmora
