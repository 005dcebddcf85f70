/*
 * Works out which columns of a delimited text hold the date, the weight and their companions, and
 * turns number cells into doubles. headerCandidates splits the top lines by tab, semicolon and
 * comma and passes the trimmed names to nameColumns, which breaks them into lower-case words and
 * matches these against word lists. Where the names leave the date or the weight open,
 * completeByCells fills the same NamedColumns from a sample of the records, while fatColumnByCells
 * only reports an index. Columns count from 0 with -1 for none. The flag vectors run parallel to
 * the names, and the functions share no state beyond the structs passed to them.
 */
#include "files/import/Columns.h"

#include "files/import/Dates.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace welmora::files::csv {
namespace {

// How many lines from the top may come before the header row (titles, notes).
constexpr int kHeaderSearchLines = 20;
// How many rows after a header show what its columns hold.
constexpr std::size_t kSampleRows = 200;

// The lower-case words of a header cell; "dateTime" and "weightLbs" split
// where a capital follows a small letter.
QStringList words(const QString& name) {
    QStringList out;
    QString word;
    QChar previous;
    for (QChar c : name) {
        if (c.isLetter()) {
            // The test needs a small letter before the capital, so "KG" stays one word and
            // "weightLBS" gives "weight" and "lbs". previous is not reset at a space or digit,
            // which is why an empty word must not be split off here.
            if (c.isUpper() && previous.isLower() && !word.isEmpty()) {
                out += word;
                word.clear();
            }
            word += c.toLower();
            // Digits, brackets, "%" and blanks all end a word and are dropped, so "Weight (kg)"
            // gives "weight" and "kg". Whoever needs the "%" must look at the raw name, as
            // fatNameUnit does.
            previous = c;
        } else if (!word.isEmpty()) {
            out += word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        out += word;
    // A name without letters, such as "" or "%", gives an empty list. anyWord is false for that
    // list but std::all_of is true, so tests built on all_of have to check for emptiness first.
    return out;
}

bool anyWord(const QStringList& ws, bool (*test)(const QString&)) {
    return std::any_of(ws.begin(), ws.end(), test);
}

bool isDateWord(const QString& w) {
    // The ending "datum" lets compounds such as "messdatum" through, while "date" has to be the
    // whole word so that "update" is no date.
    return w.endsWith(QLatin1String("datum")) || w == QLatin1String("date") ||
           w == QLatin1String("datetime") || w == QLatin1String("timestamp") ||
           w == QLatin1String("zeitstempel");
}
bool isTimeWord(const QString& w) {
    // Whole words only: by its ending alone "mahlzeit" would pass as a time.
    return w == QLatin1String("zeit") || w == QLatin1String("time") ||
           w == QLatin1String("uhrzeit");
}
bool isTimestampWord(const QString& w) {
    // Wider than isDateWord on purpose: "ts" or "created" does not make a column the date in
    // nameColumns, it only sets the flag that completeByCells hands to dateLikeCells when it tries
    // that column.
    return isDateWord(w) || isTimeWord(w) || w == QLatin1String("ts") ||
           w == QLatin1String("unix") || w == QLatin1String("epoch") ||
           w == QLatin1String("created") || w == QLatin1String("utc");
}
// Expects lower case. Header words, the tail of run-together words such as "weightkg", and the
// cells of a unit column all go through this one list, so a spelling added here counts in all
// three places.
std::optional<WeightUnit> unitWord(const QString& w) {
    if (w == QLatin1String("kg") || w == QLatin1String("kilo") || w == QLatin1String("kilos") ||
        w == QLatin1String("kilogramm") || w == QLatin1String("kilogram"))
        return WeightUnit::Kg;
    if (w == QLatin1String("lb") || w == QLatin1String("lbs") || w == QLatin1String("pound") ||
        w == QLatin1String("pounds") || w == QLatin1String("pfund"))
        return WeightUnit::Pound;
    if (w == QLatin1String("st") || w == QLatin1String("stone"))
        return WeightUnit::Stone;
    return std::nullopt;
}
bool isUnitWord(const QString& w) {
    return unitWord(w).has_value();
}
// "weight", "Körpergewicht", and the two run together with a unit
// ("weightkg", "gewichtkg").
bool isWeightWord(const QString& w) {
    // The rest after the stem must be a unit, so "weightkg" passes and "weighting" does not. For
    // plain "weight" the rest is empty and no unit, which leaves it to the last line.
    for (QLatin1String stem : {QLatin1String("weight"), QLatin1String("gewicht")})
        if (w.startsWith(stem) && isUnitWord(w.mid(stem.size())))
            return true;
    return w.endsWith(QLatin1String("gewicht")) || w == QLatin1String("weight");
}
std::optional<WeightUnit> weightWordUnit(const QString& w) {
    // "weightlbs" is cut to "lbs" and gives Pound. A bare "weight" is not longer than its stem,
    // falls through and names no unit, so the caller goes on to the next word of the name.
    for (QLatin1String stem : {QLatin1String("weight"), QLatin1String("gewicht")})
        if (w.startsWith(stem) && w.size() > stem.size())
            return unitWord(w.mid(stem.size()));
    return unitWord(w);
}
// Words that make a weight column something other than the day's weight.
bool isOtherWeightWord(const QString& w) {
    static const char* const kWords[] = {
        "change", "diff",  "difference", "delta",     "goal",         "target",  "ziel",
        "soll",   "fat",   "free",       "lean",      "muscle",       "bone",    "water",
        "trend",  "avg",   "average",    "mittel",    "durchschnitt", "min",     "max",
        "differenz", "änderung", "veränderung", "zunahme", "abnahme", "fettfrei", "muskel"};
    // Compared as whole words, since short entries such as "min" or "fat" would turn up inside
    // unrelated words. The list holds umlauts, hence fromUtf8 and not QLatin1String.
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](const char* k) { return w == QString::fromUtf8(k); });
}
bool isValueWord(const QString& w) {
    return w == QLatin1String("value") || w == QLatin1String("wert") ||
           w == QLatin1String("messwert") || w == QLatin1String("quantity");
}
bool isUnitColumnWord(const QString& w) {
    return w == QLatin1String("unit") || w == QLatin1String("units") ||
           w == QLatin1String("einheit");
}
bool isCaloriesWord(const QString& w) {
    // Says only that the column is energy, not whether it was eaten: "aktivkalorien" passes both
    // here and in isExpenditureWord, so a search for the intake has to ask both.
    return w.endsWith(QLatin1String("kalorien")) || w == QLatin1String("kalorie") ||
           w == QLatin1String("calories") || w == QLatin1String("calorie") ||
           w == QLatin1String("kcal");
}
// Energy that was used, not eaten: a scale's basal rate, a tracker's burned
// or active energy, a workout's energy, a total expenditure ("Calories Out",
// Samsung's "rest_calorie").
bool isExpenditureWord(const QString& w) {
    static const char* const kParts[] = {
        "bmr",      "grundumsatz", "burn",        "verbrannt", "verbrauch", "activ",
        "aktiv",    "expended",    "expenditure", "basal",     "resting",   "ruheumsatz",
        "umsatz",   "tdee",        "spent",       "bewegung",  "exercise",  "workout",
        "training", "ruheenergie", "ruhekalorie"};
    // These two are matched whole, because as parts they would be found in words such as
    // "restaurant".
    if (w == QLatin1String("out") || w == QLatin1String("rest"))
        return true;
    // The parts match anywhere in the word, so "activ" covers "active" and "activity". They are
    // read as Latin-1, which works while the list is pure ASCII; an entry with an umlaut would
    // need fromUtf8.
    return std::any_of(std::begin(kParts), std::end(kParts),
                       [&](const char* k) { return w.contains(QLatin1String(k)); });
}
// A calories column that says it is what was eaten: "Calories In",
// "Calories eaten", "Kalorien gegessen".
bool isIntakeName(const QStringList& w) {
    static const char* const kWords[] = {"intake",   "eaten",       "consumed", "gegessen",
                                         "aufnahme", "aufgenommen", "zufuhr",   "verzehrt"};
    // "in" counts only as the last word: "Calories In" is intake, but in "Calories in kcal" it is
    // a mere preposition and the last word is "kcal".
    if (!w.isEmpty() && w.back() == QLatin1String("in"))
        return true;
    return std::any_of(w.begin(), w.end(), [](const QString& word) {
        return std::any_of(std::begin(kWords), std::end(kWords),
                           [&](const char* k) { return word.endsWith(QLatin1String(k)); });
    });
}

// What a column of a fitness tracker's daily summary measures besides energy.
enum class Activity { None, Steps, Heart, Distance, Moving, Floors, Speed, Sport };

Activity activityOf(const QStringList& ws) {
    // has looks for a part inside a word, is for the whole word. Short or ambiguous words such as
    // "run" and "step" go through is, so that they do not match inside longer ones.
    const auto has = [&](std::initializer_list<const char*> parts) {
        return std::any_of(ws.begin(), ws.end(), [&](const QString& w) {
            return std::any_of(parts.begin(), parts.end(),
                               [&](const char* p) { return w.contains(QString::fromUtf8(p)); });
        });
    };
    const auto is = [&](std::initializer_list<const char*> words) {
        return std::any_of(ws.begin(), ws.end(), [&](const QString& w) {
            return std::any_of(words.begin(), words.end(),
                               [&](const char* k) { return w == QString::fromUtf8(k); });
        });
    };
    // The first match wins, so the order decides names that fit several kinds: "Walking distance"
    // is Distance, not Moving, and beside a plain "Distance" column it adds no second kind to the
    // count in isFitnessSummary.
    if (is({"step", "steps"}) || has({"schritt"}))
        return Activity::Steps;
    if (has({"heart", "herz", "cardio", "kardio"}) || is({"puls", "pulse", "bpm"}))
        return Activity::Heart;
    if (has({"distance", "distanz", "strecke", "entfernung"}))
        return Activity::Distance;
    if (is({"move", "sedentary", "walking", "running", "cycling", "walk", "run"}) ||
        has({"activ", "aktiv", "bewegung"}))
        return Activity::Moving;
    if (is({"floor", "floors", "etagen", "stockwerke", "elevation"}) || has({"höhenmeter"}))
        return Activity::Floors;
    if (is({"speed", "pace", "cadence", "geschwindigkeit", "tempo"}))
        return Activity::Speed;
    if (has({"exercise", "workout", "training", "sport"}))
        return Activity::Sport;
    return Activity::None;
}

// A column of what was eaten besides its energy: a food log's nutrients or
// meals.
bool isFoodName(const QStringList& ws) {
    static const char* const kParts[] = {"protein",      "eiweiß", "carb",         "kohlenhydrat",
                                         "sugar",        "zucker", "fiber",        "fibre",
                                         "ballaststoff", "sodium", "natrium",      "meal",
                                         "mahlzeit",     "food",   "lebensmittel", "nahrung"};
    return std::any_of(ws.begin(), ws.end(), [](const QString& w) {
        return std::any_of(std::begin(kParts), std::end(kParts),
                           [&](const char* k) { return w.contains(QString::fromUtf8(k)); });
    });
}

// A header of a fitness tracker's daily summary (Google Fit's daily activity
// metrics, Fitbit's and Samsung Health's activity exports): it measures at
// least two kinds of activity (steps, heart, distance, moving time, ...) and
// no food. A plain "Calories" there is the energy the day used; one kind alone
// (a weight log with a step count) does not make a summary.
bool isFitnessSummary(const std::vector<QStringList>& ws) {
    std::vector<Activity> kinds;
    for (const QStringList& w : ws) {
        // One food column settles it, whatever was counted before, because plain calories next to
        // nutrients or meals are what was eaten.
        if (isFoodName(w))
            return false;
        const Activity a = activityOf(w);
        // Kinds are counted, not columns: "Steps" and "Step goal" are one kind and make no
        // summary, "Steps" and "Distance" are two and do.
        if (a != Activity::None && std::find(kinds.begin(), kinds.end(), a) == kinds.end())
            kinds.push_back(a);
    }
    return kinds.size() >= 2;
}

int findColumn(const std::vector<QStringList>& ws, auto&& test, std::initializer_list<int> taken) {
    // Runs from the left and returns the first match. Entries of -1 in taken, for roles not found
    // yet, exclude nothing, as i starts at 0.
    for (int i = 0; i < int(ws.size()); ++i)
        if (std::find(taken.begin(), taken.end(), i) == taken.end() && test(ws[std::size_t(i)]))
            return i;
    return -1;
}

// How well a column's name says "the day's weight": 3 a weight word alone
// (with a unit or "body"), 2 a unit alone or a value beside a unit column,
// 1 a weight with other words ("Fat-free Body Weight", "Weight Change").
int weightScore(const QStringList& w, bool hasUnitColumn) {
    // The gap between 1 and 3 lets a bare unit win over a qualified weight: with "Goal Weight" and
    // "kg" the scores are 1 and 2 and the second column is taken.
    if (anyWord(w, isWeightWord))
        return anyWord(w, isOtherWeightWord) ? 1 : 3;
    if (!w.isEmpty() && std::all_of(w.begin(), w.end(), isUnitWord))
        return 2;
    if (hasUnitColumn && anyWord(w, isValueWord))
        return 2;
    return 0;
}

// A body's fat: "fat", "Body Fat", "Körperfett", "fatpct", "Fat mass"; not
// the fat-free or lean mass, visceral fat, nor a food's fat in grams.
bool isFatName(const QStringList& w) {
    bool fat = false;
    for (const QString& word : w) {
        if (word == QLatin1String("fat") || word == QLatin1String("fatpct") ||
            word == QLatin1String("fatmass") || word == QLatin1String("bodyfat") ||
            word == QLatin1String("fett") || word.startsWith(QStringLiteral("körperfett")) ||
            word == QLatin1String("fettmasse") || word == QLatin1String("fettanteil"))
            fat = true;
        // An excluding word ends the search at once, even after fat was set: "Fat free mass" first
        // sets it at "fat" and is then refused at "free".
        if (word == QLatin1String("free") || word == QLatin1String("lean") ||
            word.startsWith(QLatin1String("visceral")) || word.startsWith(QLatin1String("viszeral")) ||
            word == QLatin1String("fettfrei") || word == QLatin1String("g") ||
            word == QLatin1String("gramm") || word == QLatin1String("grams") ||
            word == QLatin1String("change") || word == QLatin1String("goal") ||
            word == QLatin1String("ziel"))
            return false;
    }
    return fat;
}
// The unit a fat column's name states: "%", "pct", "percent", "Prozent" or
// "Anteil" percent; "kg", "mass" or "Masse" a mass.
std::optional<FatUnit> fatNameUnit(const QString& name, const QStringList& w) {
    // Tested first and on the raw name, since words() drops the sign. "Fat mass (%)" is therefore
    // Percent although "mass" alone would mean Kg.
    if (name.contains(QLatin1Char('%')))
        return FatUnit::Percent;
    for (const QString& word : w) {
        if (word == QLatin1String("pct") || word == QLatin1String("fatpct") ||
            word == QLatin1String("percent") || word == QLatin1String("prozent") ||
            word == QLatin1String("fettanteil"))
            return FatUnit::Percent;
        if (word == QLatin1String("kg") || word == QLatin1String("mass") ||
            word == QLatin1String("fatmass") || word == QLatin1String("masse") ||
            word == QLatin1String("fettmasse"))
            return FatUnit::Kg;
    }
    return std::nullopt;
}

} // namespace

NamedColumns nameColumns(const QStringList& names) {
    std::vector<QStringList> ws;
    for (const QString& n : names)
        ws.push_back(words(n));
    NamedColumns c;
    const int count = int(ws.size());
    // One flag for each name. completeByCells indexes these vectors by column number, so they must
    // keep the length of names.
    c.expenditure.resize(std::size_t(count));
    c.timestamp.resize(std::size_t(count));
    c.energy.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        c.expenditure[std::size_t(i)] = anyWord(ws[std::size_t(i)], isExpenditureWord);
        c.timestamp[std::size_t(i)] = anyWord(ws[std::size_t(i)], isTimestampWord);
        c.energy[std::size_t(i)] = anyWord(ws[std::size_t(i)], isCaloriesWord);
    }
    // The roles are filled in a fixed order: date, time, unit, weight, calories, fat. Each search
    // leaves out the columns already given away, so no column gets two roles, and moving a step
    // changes which role wins a name that fits two.
    c.date = findColumn(ws, [](const QStringList& w) { return anyWord(w, isDateWord); }, {});
    // A name like "dateTime" has both a date and a time word; it is already taken as the date, so
    // only a separate column can become the time.
    if (c.date >= 0)
        c.time = findColumn(ws, [](const QStringList& w) { return anyWord(w, isTimeWord); },
                            {c.date});
    else
        c.date = findColumn(
            ws,
            [](const QStringList& w) {
                // Without a date word, a column called "Time" or "Zeit" may hold the full time
                // stamp and is taken as the date. "Uhrzeit" is left out here, as it means the time
                // of day alone. In this branch c.time stays -1.
                return w.contains(QLatin1String("zeit")) || w.contains(QLatin1String("time"));
            },
            {});
    c.unit = findColumn(
        ws,
        [](const QStringList& w) {
            return !w.isEmpty() && std::all_of(w.begin(), w.end(), isUnitColumnWord);
        },
        {c.date, c.time});
    int best = 0;
    for (int i = 0; i < count; ++i) {
        if (i == c.date || i == c.time || i == c.unit)
            continue;
        const int score = weightScore(ws[std::size_t(i)], c.unit >= 0);
        // Strictly greater, so of equal scores the leftmost column stays: "Weight (kg)" followed
        // by "Weight (lb)" gives the first. A score of 0 never beats the initial best, which
        // leaves c.weight at -1.
        if (score > best) {
            best = score;
            c.weight = i;
        }
    }
    if (c.weight >= 0)
        for (const QString& w : ws[std::size_t(c.weight)])
            if (const std::optional<WeightUnit> u = weightWordUnit(w)) {
                // The first word that names a unit decides: for "Weight (kg)" the word "weight"
                // gives nothing and "kg" gives Kg. If none does, weightUnit stays empty.
                c.weightUnit = u;
                break;
            }
    // The intake: calories that do not say they were used. In a fitness
    // summary plain calories are the day's energy used; only a column that
    // says it was eaten is intake there. Such a plain column is not marked as
    // energy used: the file does not say so itself, and the preview still
    // offers it for the user to choose.
    const bool fitness = isFitnessSummary(ws);
    c.calories = findColumn(ws,
                            [fitness](const QStringList& w) {
                                // With "Date, Steps, Distance, Calories" fitness is true and the
                                // plain name fails isIntakeName, so c.calories stays -1. With
                                // "Date, Weight, Calories" fitness is false and the third column
                                // is the intake.
                                return anyWord(w, isCaloriesWord) &&
                                       !anyWord(w, isExpenditureWord) &&
                                       (!fitness || isIntakeName(w));
                            },
                            {c.date, c.time, c.weight, c.unit});
    // A food log's fat is what was eaten, not the body's.
    if (!std::any_of(ws.begin(), ws.end(), [](const QStringList& w) { return isFoodName(w); })) {
        c.fat = findColumn(ws, isFatName, {c.date, c.time, c.weight, c.unit, c.calories});
        if (c.fat >= 0)
            c.fatUnit = fatNameUnit(names[c.fat], ws[std::size_t(c.fat)]);
    }
    return c;
}

int fatColumnByCells(const HeaderRow& header, const RecordTable& records, std::size_t firstRow) {
    const NamedColumns& c = header.named;
    // If firstRow lies past the end, last is below or equal to it, the loop over the rows does not
    // run and no column qualifies.
    const std::size_t last = std::min(records.size(), firstRow + kSampleRows);
    for (int i = 0; i < int(header.names.size()); ++i) {
        if (i == c.date || i == c.time || i == c.weight || i == c.unit || i == c.calories)
            continue;
        int percents = 0;
        bool other = false;
        for (std::size_t r = firstRow; r < last && !other; ++r) {
            const std::string_view cell = records.field(r, i);
            if (trimmed(cell).empty())
                continue;
            double v = 0;
            Suffix s = Suffix::None;
            // The range check keeps out percentages that cannot be a body's fat. A single filled
            // cell that fails ends the column, so one plain number among percentages is enough to
            // reject it.
            if (parseAnyNumber(cell, &v, &s) == Number::Ok && s == Suffix::Percent &&
                v >= kDiaryMinFat && v <= kDiaryMaxFat)
                ++percents;
            else
                other = true;
        }
        // percents must be above 0, or a column with nothing but blank cells in the sample would
        // be returned.
        if (!other && percents > 0)
            return i;
    }
    return -1;
}

std::vector<HeaderRow> headerCandidates(std::string_view text) {
    std::vector<HeaderRow> out;
    std::size_t pos = 0;
    int line = 1;
    int looked = 0;
    std::vector<std::string_view> fields;
    while (pos < text.size() && looked < kHeaderSearchLines) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const std::string_view row = text.substr(pos, end - pos);
        if (!trimmed(row).empty()) {
            // Blank lines are not counted in looked, but they still advance line, so the line
            // number reported is the one in the text.
            ++looked;
            std::optional<HeaderRow> best;
            for (char sep : {'\t', ';', ','}) {
                Tokenizer t(row, sep, line);
                int at = 0;
                // Tokenizes this one line only. A separator that does not occur leaves a single
                // field and is skipped here.
                if (t.next(fields, at) != RecordEnd::Record || fields.size() < 2)
                    continue;
                QStringList names;
                int filled = 0;
                for (std::string_view f : fields) {
                    names += QString::fromUtf8(trimmed(f)).trimmed();
                    filled += !names.back().isEmpty();
                }
                // A title line padded with separators, such as "Export;;", splits into three
                // fields but has only one filled name, so it is no header.
                if (filled < 2)
                    continue;
                NamedColumns named = nameColumns(names);
                if (named.date < 0 && named.weight < 0)
                    continue;
                // For "Datum;Gewicht, kg;Notiz" the semicolon gives three names with both date and
                // weight. The comma gives "Datum;Gewicht" and "kg;Notiz", where the first is taken
                // as the date and no weight remains, so the semicolon wins. On a full tie the
                // separator tried first stays.
                const bool complete = named.date >= 0 && named.weight >= 0;
                // A separator that names both columns wins; among equals the
                // one that splits the row into more columns.
                if (!best || complete > best->complete ||
                    (complete == best->complete && names.size() > best->names.size()))
                    best = HeaderRow{line, pos, sep, names, std::move(named), complete};
            }
            if (best)
                out.push_back(std::move(*best));
        }
        pos = end;
        if (pos < text.size()) {
            // "\r\n" is one line break and a lone "\r" or "\n" is one too; without this step each
            // Windows line end would count as two lines.
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                ++pos;
            ++pos;
            ++line;
        }
    }
    return out;
}

bool completeByCells(HeaderRow& header, const RecordTable& records, std::size_t firstRow) {
    NamedColumns& c = header.named;
    const int columns = int(header.names.size());
    const std::size_t last = std::min(records.size(), firstRow + kSampleRows);
    const auto cellsOf = [&](int column) {
        std::vector<std::string_view> cells;
        // Rows that are blank throughout are left out. A blank cell in a row with other content
        // stays in the list, and filled then leaves it out of the total.
        for (std::size_t r = firstRow; r < last; ++r)
            if (!records.allBlank(r))
                cells.push_back(records.field(r, column));
        return cells;
    };
    const auto filled = [](const std::vector<std::string_view>& cells) {
        return int(std::count_if(cells.begin(), cells.end(),
                                 [](std::string_view s) { return !trimmed(s).empty(); }));
    };
    // The date comes first because the weight search has to leave it out. c.time needs no check
    // here, as nameColumns sets it only when it found a date.
    if (c.date < 0) {
        int best = 0;
        for (int i = 0; i < columns; ++i) {
            if (i == c.weight || i == c.unit || i == c.calories || c.energy[std::size_t(i)])
                continue;
            const std::vector<std::string_view> cells = cellsOf(i);
            const int dates = dateLikeCells(cells, c.timestamp[std::size_t(i)]);
            // At least half of the filled cells must read as dates: of 100 filled cells 50 are
            // enough and 49 are not. Among columns that pass, the highest count wins, and the
            // leftmost of equals.
            if (dates > best && 2 * dates >= filled(cells)) {
                best = dates;
                c.date = i;
            }
        }
    }
    // Without a date the weight is not searched for, since the result would be false either way.
    if (c.weight < 0 && c.date >= 0) {
        int best = 0;
        for (int i = 0; i < columns; ++i) {
            if (i == c.date || i == c.time || i == c.unit || i == c.calories ||
                c.expenditure[std::size_t(i)] || c.energy[std::size_t(i)])
                continue;
            const std::vector<std::string_view> cells = cellsOf(i);
            int numbers = 0;
            for (std::string_view s : cells) {
                double v = 0;
                Suffix suffix = Suffix::None;
                // A cell without a unit counts, as do kg, pounds and stone; kcal and percent cells
                // do not. v is looked at only after Ok, because parseAnyNumber leaves it alone
                // otherwise.
                numbers += parseAnyNumber(s, &v, &suffix) == Number::Ok && v > 0 &&
                           suffix != Suffix::Energy && suffix != Suffix::Percent;
            }
            if (numbers > best && 2 * numbers >= filled(cells)) {
                best = numbers;
                c.weight = i;
            }
        }
    }
    // On false, a date found above stays in header.named. header.complete is not touched, as it
    // speaks of the names alone.
    return c.date >= 0 && c.weight >= 0;
}

Number parseNumber(std::string_view s, char decimal, double* value, Suffix* suffix) {
    // value is written only on Ok. suffix may already be set when the result is Bad, as for "abc
    // kg", so callers should read it only after Ok.
    s = trimmed(s);
    if (suffix)
        *suffix = Suffix::None;
    // Placeholders have to be caught before the sign is parsed: "-" would otherwise be a sign
    // without digits and come out as Bad instead of Empty.
    if (s.empty() || s == "-" || s == "--" || s == "---" || s == "\xE2\x80\x94" ||
        s == "\xE2\x80\x93" || s == "n/a" || s == "N/A" || s == "NA")
        return Number::Empty;
    // A unit after the number.
    std::size_t letters = s.size();
    // Takes the letters at the very end only. "11 st 4 lb" becomes Pound with "11 st 4" left over,
    // which stops at the first blank and is Bad, so a mixed weight is not read as 4 lb.
    while (letters > 0 && ((s[letters - 1] >= 'a' && s[letters - 1] <= 'z') ||
                           (s[letters - 1] >= 'A' && s[letters - 1] <= 'Z')))
        --letters;
    if (letters < s.size() && letters > 0) {
        std::string unit(s.substr(letters));
        for (char& ch : unit)
            if (ch >= 'A' && ch <= 'Z')
                ch = char(ch + 32);
        Suffix found = Suffix::None;
        if (unit == "kg")
            found = Suffix::Kg;
        else if (unit == "lb" || unit == "lbs")
            found = Suffix::Pound;
        else if (unit == "st")
            found = Suffix::Stone;
        else if (unit == "kcal" || unit == "cal")
            found = Suffix::Energy;
        // Without a suffix pointer the caller has no way to learn the unit, so "70 kg" is Bad
        // rather than a bare 70. An unlisted unit is Bad too.
        if (found == Suffix::None || !suffix)
            return Number::Bad;
        *suffix = found;
        s = trimmed(s.substr(0, letters));
    } else if (s.size() > 1 && s.back() == '%') {
        if (!suffix)
            return Number::Bad;
        *suffix = Suffix::Percent;
        s = trimmed(s.substr(0, s.size() - 1));
    }
    char buf[64];
    // The number is rebuilt in buf because from_chars knows only "." as decimal sign and takes no
    // leading "+". Each character of s adds at most one to buf, so this length check also bounds
    // all writes below.
    if (s.size() >= sizeof buf)
        return Number::Bad;
    std::size_t i = 0;
    std::size_t o = 0;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        if (s[0] == '-')
            buf[o++] = '-';
        ++i;
    }
    int digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits)
        buf[o++] = s[i];
    // Only the given sign is accepted, and once. "1.234,5" is Bad with either: with "." the parse
    // stops at the comma, with "," at the point.
    if (i < s.size() && s[i] == decimal) {
        buf[o++] = '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits)
            buf[o++] = s[i];
    }
    // Digits before and after the sign count together, so ".5" and "5." are numbers while "." and
    // "+" are not.
    if (digits == 0)
        return Number::Bad;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        buf[o++] = 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            buf[o++] = s[i++];
        int expDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i, ++expDigits)
            buf[o++] = s[i];
        if (expDigits == 0)
            return Number::Bad;
    }
    // Whatever is left over makes the cell Bad; a number is never cut short at the first odd
    // character.
    if (i != s.size())
        return Number::Bad;
    double v = 0;
    const auto [end, ec] = std::from_chars(buf, buf + o, v);
    // A value out of the range of double, such as "1e999", is reported through ec and ends up as
    // Bad.
    if (ec != std::errc() || end != buf + o || !std::isfinite(v))
        return Number::Bad;
    *value = v;
    return Number::Ok;
}

Number parseAnyNumber(std::string_view s, double* value, Suffix* suffix) {
    const Number point = parseNumber(s, '.', value, suffix);
    // "72,5" is Bad with the point and becomes 72.5 on the second try, which also resets suffix.
    // Where both signs would parse, the point wins: "1.234" is read as 1.234. Empty is returned
    // without a second try.
    return point == Number::Bad ? parseNumber(s, ',', value, suffix) : point;
}

std::optional<WeightUnit> unitOfCell(std::string_view s) {
    s = trimmed(s);
    // The cell is compared as one whole word, so "kg" or "LBS" is found and "in kg" is not. Long
    // cells are refused before they are converted.
    if (s.empty() || s.size() > 16)
        return std::nullopt;
    return unitWord(QString::fromUtf8(s.data(), qsizetype(s.size())).toLower());
}

double kgPer(WeightUnit unit) {
    switch (unit) {
    case WeightUnit::Pound:
        return kKgPerPound;
    case WeightUnit::Stone:
        return kKgPerStone;
    case WeightUnit::Kg:
        break;
    }
    // Multiplying a value by this factor gives kilograms. A unit without a case of its own would
    // also land here and be counted as kg, so a new WeightUnit needs its case above.
    return 1;
}

} // namespace welmora::files::csv
