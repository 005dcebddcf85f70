// Writes the example project: a woman of 41, 1,68 m and 82 kg with a 90-day
// diet at 1600 kcal a day, and three months of diary in which her weight falls
// slowly, with the ups and downs and the forgotten days of a real diary.
//
// Usage: make_example OUT.wlm
//
// The project is built through the main window, exactly as a user would enter
// it, and written with the window's own save routine; a second window then
// opens the file and must show the same project. The diary's values come from
// a fixed seed, so the file is the same on every run.
#include "app/Application.h"
#include "text/Format.h"
#include "app/MainForm.h"
#include "support/WindowAccess.h"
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

void enterPerson(TMainForm& w) {
    welmora::test::WindowAccess ui(w);
    ui.FrauCheck->setChecked(true);
    ui.AlterEd->setValue(41);
    ui.GrossEd->setValue(1.68);
    ui.GewichtEd->setValue(kStartWeight);
    ui.Tat3Check->setChecked(true); // activity level 2
    ui.SportCheck->setChecked(false);
}

void enterDiet(TMainForm& w) {
    welmora::test::WindowAccess ui(w);
    ui.FixedKaloCheck->setChecked(true);
    ui.ZufuhrEd->setValue(1600);
    ui.TageEd->setValue(90);
}

// Fills the diary and returns the number of days entered.
int enterDiary(TMainForm& w) {
    welmora::test::WindowAccess ui(w);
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

        if (!w.project().diaryForWriting().enter(date, calories, weight))
            return -1;
        lastWeight = weight;
        lastCalories = calories;
        ++entered;
    }
    // The diary's entry fields hold the last day, as after typing it in; its
    // chart shows the whole three months.
    ui.GewEd->setValue(lastWeight);
    ui.KaloEd->setValue(lastCalories);
    ui.AnzTag2Ed->setValue(kDays);
    ui.ShowKaloCheck->setChecked(false);
    return entered;
}

// Opens the written file in a second, fresh main window and lists every
// field that does not come back as it was entered.
QStringList differencesAfterReading(TMainForm& w, const QString& path) {
    welmora::test::WindowAccess ui(w);
    welmora::Program fresh = welmora::createProgram({});
    TMainForm& r = *fresh.mainForm;
    welmora::test::WindowAccess rui(r);
    r.openfile(path, false);

    QStringList diff;
    const auto field = [&](const char* name, const welmora::NumericField* a,
                           const welmora::NumericField* b) {
        if (a->value() != b->value())
            diff << QString::fromLatin1(name);
    };
    field("GrossEd", ui.GrossEd, rui.GrossEd);
    field("GewichtEd", ui.GewichtEd, rui.GewichtEd);
    field("AlterEd", ui.AlterEd, rui.AlterEd);
    field("ZufuhrEd", ui.ZufuhrEd, rui.ZufuhrEd);
    field("TageEd", ui.TageEd, rui.TageEd);
    field("GewEd", ui.GewEd, rui.GewEd);
    field("KaloEd", ui.KaloEd, rui.KaloEd);
    field("AnzTag2Ed", ui.AnzTag2Ed, rui.AnzTag2Ed);
    if (!rui.FrauCheck->isChecked())
        diff << QStringLiteral("FrauCheck");
    if (r.activityLevel() != w.activityLevel())
        diff << QStringLiteral("Tat3Check");
    if (!rui.FixedKaloCheck->isChecked())
        diff << QStringLiteral("FixedKaloCheck");
    if (std::memcmp(w.diary().bytes(), r.diary().bytes(), welmora::diary::DiaryGrid::kBytes) != 0)
        diff << QStringLiteral("data");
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
    welmora::test::WindowAccess ui(w);

    enterPerson(w);
    enterDiet(w);
    const int days = enterDiary(w);
    if (days < 0) {
        err << "Tagebucheintrag außerhalb 1950 bis 2150\n";
        return 1;
    }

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
