// The body fat of an import through the shown window: the preview names the
// column it found and marks its unit as a guess, the user's choices of the
// column and the unit with the mouse read the file again, and "Importieren"
// brings the fat into the diary as one step that undo takes back.
#include "dialogs/ImportForm.h"
#include "support/FileDialogInput.h"
#include "support/ImportDialogInput.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTreeWidget>

using welmora::TImportForm;
using welmora::diary::DiaryGrid;
using welmora::test::onNextModal;
using welmora::test::ProgramFixture;

namespace {

using welmora::test::answerFileDialog;
using welmora::test::child;
using welmora::test::chooseByMouse;

void answerFileDialog(const QString& path) {
    answerFileDialog(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
}

// The texts of the rows list's column with that title; none without it.
QStringList column(QTreeWidget* rows, const QString& title) {
    QStringList out;
    for (int c = 0; c < rows->columnCount(); ++c)
        if (rows->headerItem()->text(c) == title)
            for (int i = 0; i < rows->topLevelItemCount(); ++i)
                out << rows->topLevelItem(i)->text(c);
    return out;
}

} // namespace

class TestImportFatWindow : public QObject {
    Q_OBJECT
private slots:
    void fatColumnChosenAndImported() {
        QSettings().remove(QStringLiteral("Import"));
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        child<QTabWidget>(fx.w, "PageControl1")->setCurrentIndex(2);
        const QString file = QFINDTESTDATA("../files/data/import_fat_unstated.csv");
        QVERIFY(!file.isEmpty());
        answerFileDialog(file);

        QString found, unit;
        bool hint = false;
        QStringList asPercent, asMass, none;
        onNextModal<TImportForm>([&](TImportForm* f) {
            auto* rows = child<QTreeWidget>(*f, "RowsView");
            found = child<QComboBox>(*f, "FettSpalteCombo")->currentText();
            unit = child<QComboBox>(*f, "FettEinheitCombo")->currentText();
            hint = child<QLabel>(*f, "FettHinweisLabel")->isVisible();
            asPercent = column(rows, QStringLiteral("Körperfett"));
            chooseByMouse(child<QComboBox>(*f, "FettEinheitCombo"),
                          QStringLiteral("Fettmasse in kg"));
            asMass = column(rows, QStringLiteral("Körperfett"));
            chooseByMouse(child<QComboBox>(*f, "FettSpalteCombo"), QStringLiteral("keine"));
            none = column(rows, QStringLiteral("Körperfett"));
            chooseByMouse(child<QComboBox>(*f, "FettSpalteCombo"), QStringLiteral("Körperfett"));
            QTest::mouseClick(child<QPushButton>(*f, "ImportierenBtn"), Qt::LeftButton);
        });
        child<QAction>(fx.w, "Import1")->trigger();
        QCOMPARE(found, QStringLiteral("Körperfett"));
        QCOMPARE(unit, QStringLiteral("Prozent (%)"));
        QVERIFY(hint); // the file does not say % or kg
        QCOMPARE(asPercent, QStringList({"22,50", "22,40", ""}));
        // 22,5 of 90 kg and 22,4 of 89,8 kg.
        QCOMPARE(asMass, QStringList({"25,00", "24,94", ""}));
        QVERIFY(none.isEmpty());

        const welmora::project::Project& p = fx.w.project();
        QCOMPARE(p.diary().enteredDays().size(), std::size_t(3));
        QCOMPARE(p.bodyFat().size(), std::size_t(2));
        QCOMPARE(p.bodyFatAt(DiaryGrid::index(2024, 6, 1)), 25.0);
        QCOMPARE(p.bodyFatAt(DiaryGrid::index(2024, 6, 2)), 24.94);
        QCOMPARE(fx.w.history().undoText(), QStringLiteral("3 Tage importieren"));
        fx.w.history().undo();
        QVERIFY(p.bodyFat().empty());
        QVERIFY(p.diary().enteredDays().empty());
        fx.w.history().redo();
        QCOMPARE(p.bodyFatAt(DiaryGrid::index(2024, 6, 2)), 24.94);
    }
};

WELMORA_TEST_MAIN(TestImportFatWindow)
#include "tst_importfatwindow.moc"
