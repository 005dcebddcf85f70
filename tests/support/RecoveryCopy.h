#pragma once
// The days a user enters for the crash recovery's tests, the recovery copy and
// the state file that must hold them, and the start's question answered as a
// user answers it, with how the window stood when it was asked.
#include "app/window/MainForm.h"
#include "files/ProjectFile.h"
#include "files/RecoveryFile.h"
#include "support/ModalHelper.h"
#include "support/WindowAccess.h"

#include <QAbstractButton>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QWindow>

#include <memory>
#include <optional>

namespace welmora::test {

struct Day {
    QDate date;
    double weight;
    double calories;
};
inline const Day kDays[] = {
    {QDate(1950, 1, 1), 70.5, 2100},
    {QDate(2024, 2, 29), 81.25, 1850},
    {QDate(2024, 3, 1), 80.75, 1700},
    {QDate(2150, 12, 31), 66, 2500},
};

inline files::RecoveryFiles recoveryFiles() {
    return files::RecoveryFiles(files::programDataDirectory(true, QString()));
}

inline QString settingsFile() {
    return files::programDataDirectory(false, QString()) +
           QString::fromLatin1(files::kSettingsFileName);
}

// What one test leaves for the next: neither a copy nor the state file.
inline void removeCopyAndState() {
    recoveryFiles().remove();
    QFile::remove(settingsFile());
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void enterDays(TMainForm& w) {
    WindowAccess ui(w);
    for (const Day& d : kDays) {
        ui.DateTimePicker1->setDate(d.date);
        ui.GewEd->setValue(d.weight);
        ui.KaloEd->setValue(d.calories);
        ui.BitBtn3Click();
    }
}

inline bool holdsEveryDay(const diary::DiaryGrid& grid) {
    for (const Day& d : kDays) {
        const diary::DiaryDay* cell = grid.find(d.date);
        if (!cell || cell->weight != d.weight || cell->calories != d.calories)
            return false;
    }
    return true;
}

inline bool copyHoldsEveryDay() {
    const std::optional<files::Recovery> r = recoveryFiles().read();
    if (!r)
        return false;
    diary::DiaryGrid grid;
    r->project.copyDiaryTo(grid);
    return holdsEveryDay(grid);
}

inline QString status(TMainForm& w) {
    return w.findChild<QLabel*>(QStringLiteral("ProjektLabel"))->text();
}

// What the start asked, and how the window stood at that moment.
struct Asked {
    bool shown = false;
    QString objectName;
    QString title;
    QString text;
    QStringList buttons;
    bool overShownWindow = false;
};

inline std::shared_ptr<Asked> answerNextBox(TMainForm* w, const QString& answer) {
    auto asked = std::make_shared<Asked>();
    onNextModal<QMessageBox>([asked, w, answer](QMessageBox* box) {
        asked->shown = true;
        asked->objectName = box->objectName();
        asked->title = box->windowTitle();
        asked->text = box->text();
        for (QAbstractButton* b : box->buttons())
            asked->buttons << b->text();
        asked->buttons.sort();
        asked->overShownWindow = box->parentWidget() == w && w->isVisible() &&
                                 w->windowHandle() && w->windowHandle()->isExposed();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == answer) {
                b->click();
                return;
            }
        box->reject();
    });
    return asked;
}

} // namespace welmora::test
