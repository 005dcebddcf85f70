#pragma once
// A project for the project file's tests, in which every field differs from
// its default: a field the file loses or mixes up shows.
#include "diary/DiaryGrid.h"
#include "files/ProjectFile.h"

#include <QDate>

namespace welmora::test {

inline files::ProjectData sampleProject() {
    files::ProjectData p;
    p.height = 1.75;
    p.weight = 82.5;
    p.male = false;
    p.sport = true;
    p.activityLevel = 3;
    p.age = 41;
    p.intake = 1850.25;
    p.days = 45;
    diary::DiaryGrid grid;
    grid.enter(QDate(1950, 1, 1), 2100, 80.1);
    grid.enter(QDate(2024, 2, 29), 0, 77.5);
    grid.enter(QDate(2150, 12, 31), 1750, 0);
    grid.at(diary::DiaryGrid::index(2001, 2, 30)).weight = 12.5; // a day that does not exist
    p.setDiary(grid);
    p.entryWeight = 79.75;
    p.entryCalories = 2200;
    p.shownDays = 90;
    p.showCalories = true;
    p.deficit = 35.5;
    p.fixedIntake = false;
    return p;
}

} // namespace welmora::test
