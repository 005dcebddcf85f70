/*
 * Works on a project at two levels: as raw bytes and through the running window. The byte helpers
 * encode numbers, find a diary day's place and patch or replace a file's content, so a test can
 * build files without going through the window. The window helpers set controls, save through the
 * window, and flatten what it shows into text. A state text taken before a save or open can then
 * be compared with one taken after it.
 */
#pragma once
// A project file's bytes written by hand for the tests of opening and saving,
// and everything the window shows that a file can change, as one text that
// two states can be compared by.
#include "diary/DiaryGrid.h"
#include "files/ProjectFile.h"
#include "support/ProgramFixture.h"
#include "support/WindowAccess.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace welmora::test {

// A control of the window by its object name.
template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the whole test program, so callers use the result without a null check.
    if (!c)
        qFatal("no %s", name);
    return c;
}

// The bytes are copied in the machine's own order, so the result outlives the parameter.
inline QByteArray dbl(double d) {
    return QByteArray(reinterpret_cast<const char*>(&d), 8);
}
inline QByteArray i32(int32_t i) {
    return QByteArray(reinterpret_cast<const char*>(&i), 4);
}

// Each day takes 16 bytes: a day with index 3 starts 48 bytes after the grid's start.
inline qsizetype cellOffset(int year, int month, int day) {
    return files::offset::grid + 16 * qsizetype(welmora::diary::DiaryGrid::index(year, month, day));
}

// A file that can't be opened and an empty one both give an empty array.
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any earlier content. A failed check returns from this helper only; the calling test
// runs on.
inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The argument's type sets the width: 1 overwrites four bytes, 1.0 eight. The caller must keep at
// + sizeof value within the array, as nothing here grows it.
template <typename T> void put(QByteArray& bytes, qsizetype at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Everything the window shows that a file can change, as one comparable text.
inline QString stateOf(ProgramFixture& fx) {
    TMainForm& w = fx.w;
    welmora::test::WindowAccess& ui = fx.ui;
    QStringList s;
    // Each entry carries its control's name, so a failed comparison shows which one differs.
    // Values count as displayed, not at full precision.
    for (NumericField* f : {ui.GrossEd, ui.GewichtEd, ui.BMIEd, ui.Gewicht2Ed, ui.AlterEd, ui.GrundEd,
                            ui.KalorienEd, ui.Kalorien2Ed, ui.ZufuhrEd, ui.KaloDefPro, ui.TageEd,
                            ui.GewichtZielEd, ui.GewEd, ui.KaloEd, ui.AnzTag2Ed})
        s << f->objectName() + QLatin1Char('=') + ProgramFixture::text(f);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             ui.MannCheck, ui.FrauCheck, ui.Tat1Check, ui.Tat2Check, ui.Tat3Check, ui.Tat4Check,
             ui.Tat5Check, ui.SportCheck, ui.FixedKaloCheck, ui.KaloDefCheck, ui.ShowKaloCheck})
        s << b->objectName() + QLatin1Char('=') + (b->isChecked() ? "1" : "0");
    for (const char* name : {"TrendCheck", "PlanZeigenCheck", "DiaetBeginnCheck"})
        s << QLatin1String(name) + QLatin1Char('=') + (child<QCheckBox>(fx.w, name)->isChecked() ? "1" : "0");
    s << QStringLiteral("ModellCombo=%1").arg(child<QComboBox>(fx.w, "ModellCombo")->currentIndex());
    // The diary enters as a hash of its bytes: a difference shows that some day changed, not
    // which.
    s << QString::number(qHashBits(w.diary().bytes(), welmora::diary::DiaryGrid::kBytes));
    return s.join(QLatin1Char('\n'));
}

// A project changed in every stored field, saved to path.
inline void saveChangedProject(ProgramFixture& fx, const QString& path) {
    TMainForm& w = fx.w;
    welmora::test::WindowAccess& ui = fx.ui;
    ui.GrossEd->setValue(1.75);
    ui.GewichtEd->setValue(90.5);
    ui.FrauCheck->setChecked(true);
    ui.SportCheck->setChecked(true);
    ui.Tat4Check->setChecked(true);
    ui.AlterEd->setValue(45);
    ui.ZufuhrEd->setValue(1500);
    ui.TageEd->setValue(60);
    // A leap day and a day with a weight but zero calories.
    w.project().writeDiary([](welmora::diary::DiaryGrid& grid) {
        grid.enter(QDate(2024, 2, 29), 1800, 88.25);
        grid.enter(QDate(1950, 1, 1), 0, 70);
    });
    ui.GewEd->setValue(70.25);
    ui.KaloEd->setValue(1800);
    ui.AnzTag2Ed->setValue(45);
    ui.ShowKaloCheck->setChecked(true);
    ui.KaloDefPro->setValue(25);
    ui.KaloDefCheck->setChecked(true);
    QVERIFY(w.savefile(path));
}

} // namespace welmora::test
