// Writes the example project: a woman of 41, 1,68 m and 82 kg with a 90-day
// diet at 1600 kcal a day, and three months of diary in which her weight falls
// slowly, with the ups and downs and the forgotten days of a real diary.
//
// Usage: make_example OUT.wlm
//
// The project is built as the program's document, shown by the main window
// (every value through its control, as opening a project does) and written
// with the window's own save routine; a second window then opens the file and
// must hold the same project. The diary's values come from
// a fixed seed, so the file is the same on every run.
#include "app/Application.h"
#include "text/Format.h"
#include "app/window/MainForm.h"
#include "widgets/NumericField.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using welmora::TMainForm;

// The diary starts on this day and runs for kDays days.
constexpr int kStartYear = 2025, kStartMonth = 1, kStartDay = 6;
constexpr int kDays = 90;
constexpr double kStartWeight = 82.0;

// Uniform in [0, 1) from the engine's raw output, which the standard fixes
// for a given seed (the standard distributions are not).
double uniform(std::mt19937& rng) {
    return double(rng()) / 4294967296.0;
}

// Rounds to tenths so that the stored double is the one nearest to the
// decimal a scale shows (81.8, not 81.80000000000001).
double tenths(double value) {
    return std::round(value * 10) / 10;
}

// The person and the diet, as the energy tab shows them.
void enterPersonAndDiet(welmora::project::Project& project) {
    welmora::project::Values v = project.values();
    v.person.male = false;
    v.person.age = 41;
    v.person.height = 1.68;
    v.person.weight = kStartWeight;
    v.person.activityLevel = 2; // "Überwiegend sitzende Tätigkeit"
    v.person.sport = false;
    v.diet.fixedIntake = true;
    v.diet.intake = 1600;
    v.diet.days = 90;
    project.setValues(v);
}

// Fills the diary and returns the number of days entered.
int enterDiary(welmora::project::Project& project) {
    std::mt19937 rng(20250106u);
    const QDate start(kStartYear, kStartMonth, kStartDay);
    double water = 0; // day-to-day swing of the scale, kg
    double lastWeight = kStartWeight, lastCalories = 0;
    int entered = 0;
    for (int d = 0; d < kDays; ++d) {
        const QDate date = start.addDays(d);
        // A long weekend away in the sixth week, and now and then a day
        // nobody wrote down.
        const bool away = d >= 38 && d <= 40;
        if (away || (d > 0 && uniform(rng) < 0.12))
            continue;

        // The trend slows down as the body adapts: a little over 5 kg in 90 days.
        const double trend = kStartWeight - 7.5 * (1 - std::exp(-double(d) / 75.0));
        water = 0.6 * water + (uniform(rng) - 0.5) * 0.7;
        const double weight = tenths(trend + water);

        // Mostly near the planned 1600 kcal, more at weekends.
        const bool weekend = date.dayOfWeek() >= 6;
        const double calories =
            10 * std::round(160 + (uniform(rng) - 0.4) * 30 + (weekend ? 25 : 0));

        bool written = false;
        project.writeDiary([&](welmora::diary::DiaryGrid& grid) {
            written = grid.enter(date, calories, weight);
        });
        if (!written)
            return -1;
        lastWeight = weight;
        lastCalories = calories;
        ++entered;
    }
    // The diary's entry fields hold the last day, as after typing it in; its
    // chart shows the whole three months.
    welmora::project::Values v = project.values();
    v.view.entryWeight = lastWeight;
    v.view.entryCalories = lastCalories;
    v.view.shownDays = kDays;
    v.view.showCalories = false;
    project.setValues(v);
    return entered;
}

// Opens the written file in a second, fresh main window and lists every
// part of the project that does not come back as it was built.
QStringList differencesAfterReading(TMainForm& w, const QString& path) {
    welmora::Program fresh = welmora::createProgram({});
    TMainForm& r = *fresh.mainForm;
    r.openfile(path, false);
    const welmora::project::Values& a = w.project().values();
    const welmora::project::Values& b = r.project().values();
    QStringList diff;
    if (!(a.person == b.person))
        diff << QStringLiteral("Person");
    if (!(a.diet == b.diet))
        diff << QStringLiteral("Diät");
    if (a.view.entryWeight != b.view.entryWeight || a.view.entryCalories != b.view.entryCalories ||
        a.view.shownDays != b.view.shownDays || a.view.showCalories != b.view.showCalories)
        diff << QStringLiteral("Tagebuchfelder");
    if (std::memcmp(w.diary().bytes(), r.diary().bytes(), welmora::diary::DiaryGrid::kBytes) != 0)
        diff << QStringLiteral("Tagebuch");
    return diff;
}

} // namespace

int main(int argc, char* argv[]) {
    // Never read the user's own settings file: it would be loaded at start-up
    // and could leave its values in the fields this program does not set.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path())); // private, mode 0700
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        err << "Aufruf: make_example AUSGABE.wlm\n";
        return 2;
    }
    const QString out = QFileInfo(args.at(1)).absoluteFilePath();

    welmora::initApplication();
    welmora::fmt::setLocale(QLocale(QLocale::German, QLocale::Germany));
    welmora::Program program = welmora::createProgram({});
    TMainForm& w = *program.mainForm;

    enterPersonAndDiet(w.project());
    const int days = enterDiary(w.project());
    if (days < 0) {
        err << "Tagebucheintrag außerhalb 1950 bis 2150\n";
        return 1;
    }
    w.showProject();

    if (!QDir().mkpath(QFileInfo(out).absolutePath()) || !w.savefile(out) ||
        !QFileInfo(out).isFile()) {
        err << "Das Beispielprojekt konnte nicht nach " << QDir::toNativeSeparators(out)
            << " geschrieben werden.\n";
        return 1;
    }
    const QStringList diff = differencesAfterReading(w, out);
    if (!diff.isEmpty()) {
        err << QDir::toNativeSeparators(out)
            << " liest sich anders zurück: " << diff.join(QStringLiteral(", ")) << '\n';
        return 1;
    }
    QTextStream(stdout) << QDir::toNativeSeparators(out) << ": " << days << " Tagebucheinträge, "
                        << QFileInfo(out).size() << " Bytes\n";
    return 0;
}
