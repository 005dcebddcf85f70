// The check of a project file's values: every kind of value no field can
// hold (NaN, infinite, negative, subnormal, outside the field's range) is
// found where it lies, in the person, the diet, the diary and the block after
// the trailer, the first one in the file's order; every value the program
// itself writes, at each field's lowest and highest, passes; a value still
// being typed is written as its field will hold it.
#include "diary/DiaryGrid.h"
#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"
#include "project/FileCheck.h"
#include "project/Fields.h"
#include "project/Project.h"

#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <limits>

using namespace welmora;
using Damage = project::Damage;
using Place = Damage::Place;
using Problem = Damage::Problem;
namespace offset = files::offset;

// Makes the two enums usable as types of test data columns, so a row can carry the expected place
// and problem and QFETCH can read them back. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Damage::Place)
Q_DECLARE_METATYPE(Damage::Problem)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The smallest positive subnormal double. It is finite and above zero, so a check for NaN,
// infinity or a minus sign alone would let it through.
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// Copies the value's memory as it stands, in the byte order of the machine. The argument's type
// picks the width: bytesOf(4.0) gives eight bytes, bytesOf(4) four. A literal meant for a double
// field therefore needs its decimal point, or half of the old value would stay in the file.
QByteArray bytesOf(double v) {
    return QByteArray(reinterpret_cast<const char*>(&v), 8);
}
// Callers with another integer type, such as the 64-bit Julian day, must cast to qint32 first,
// since the call would otherwise be ambiguous between the two overloads.
QByteArray bytesOf(qint32 v) {
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

// A cell of the grid takes 16 bytes, the calories in the first eight and the weight in the last
// eight. Index 10 thus begins 160 bytes into the grid, and its weight is reached by adding 8 to
// the result. The index is widened before it is multiplied.
qsizetype cellOffset(const QDate& day) {
    return offset::grid + 16 * qsizetype(diary::DiaryGrid::index(day));
}
// Takes loose numbers because the grid also has cells for dates such as 30 February, which a QDate
// cannot hold. The gap rows need this form.
qsizetype cellOffset(int year, int month, int day) {
    return offset::grid + 16 * qsizetype(diary::DiaryGrid::index(year, month, day));
}

// A project unlike the start values, with a diary, as the program writes it.
QByteArray goodFile() {
    // The base that the rows damage or extend. 1 July 1987 is left without an entry between two
    // entered days, so the diary rows can write to it without touching an entered value.
    files::ProjectData p;
    p.height = 1.74;
    p.weight = 81.5;
    p.activityLevel = 2;
    p.age = 52;
    p.intake = 1700;
    p.days = 90;
    diary::DiaryGrid grid;
    grid.enter(QDate(1987, 6, 30), 2100, 84.2);
    grid.enter(QDate(1987, 7, 2), 0, 84.0); // a weight alone
    grid.enter(QDate(1987, 7, 3), 1900, 0); // calories alone
    p.setDiary(grid);
    p.entryWeight = 84;
    p.entryCalories = 1900;
    p.shownDays = 60;
    p.deficit = 25;
    return files::serializeProject(p);
}

// Builds tag, little-endian length and data. The length counts the data alone: a MODL entry with a
// qint32 says 4 and is 12 bytes long. The tag must have at least four characters, as exactly four
// are copied. The sizes are given to QByteArray because the length bytes hold zeros and have no
// terminator.
QByteArray entry(const char* tag, const QByteArray& data) {
    char n[4];
    qToLittleEndian<quint32>(quint32(data.size()), n);
    return QByteArray(tag, 4) + QByteArray(n, 4) + data;
}

// One day's body fat as the block holds it: the cell, then the percent.
QByteArray fatDay(const QDate& day, double percent) {
    // One record is 12 bytes: a 4-byte cell index and an 8-byte double. Records are joined with +
    // to make the data of a single FETT entry.
    return bytesOf(qint32(diary::DiaryGrid::index(day))) + bytesOf(percent);
}

// Puts a 10-byte head before the entries: WLMX, a 16-bit 1 and the 32-bit length of what follows.
// With one 12-byte MODL entry the block is 22 bytes and its length field says 12. Several entries
// have to be joined before the call, so that they share one head.
QByteArray block(const QByteArray& entries) {
    char v[2];
    qToLittleEndian<quint16>(1, v);
    char n[4];
    qToLittleEndian<quint32>(quint32(entries.size()), n);
    return QByteArray("WLMX") + QByteArray(v, 2) + QByteArray(n, 4) + entries;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without the ending, which then runs once per row.
class TestFileCheck : public QObject {
    Q_OBJECT
private slots:
    // A row gives the bytes, where they go, and the damage the reader must report for them. Values
    // just outside a range have their counterpart just inside it in
    // valuesAProgramWritesPass_data(), so moving a limit means changing both tables.
    void damageIsFoundWhereItLies_data() {
        // The type of a streamed value must match its column exactly. That is why the appended
        // rows use a qsizetype constant and not a bare -1, which would be an int.
        QTest::addColumn<qsizetype>("at");      // where the bytes go; -1: appended
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<Place>("place");
        QTest::addColumn<Problem>("problem");
        // Set where the damage belongs to a real day, and null elsewhere, so a row also checks
        // that no day is reported for a plain field.
        QTest::addColumn<QDate>("day");

        // A default-constructed QDate is null, and two null dates compare equal.
        const QDate none;
        // The person.
        QTest::newRow("height NaN") << offset::height << bytesOf(kNaN) << Place::Height
                                    << Problem::NotFinite << none;
        QTest::newRow("height +inf") << offset::height << bytesOf(kInf) << Place::Height
                                     << Problem::NotFinite << none;
        // Also below the lowest height of 0.5, yet expected as Denormal: the kind of number is
        // judged before the range.
        QTest::newRow("height subnormal") << offset::height << bytesOf(kDenormal)
                                          << Place::Height << Problem::Denormal << none;
        // Zero is neither negative nor subnormal, so it falls to the range check, which begins at
        // 0.5 for the height.
        QTest::newRow("height 0") << offset::height << bytesOf(0.0) << Place::Height
                                  << Problem::OutOfRange << none;
        QTest::newRow("height 3.01") << offset::height << bytesOf(3.01) << Place::Height
                                     << Problem::OutOfRange << none;
        // Minus infinity has a minus sign too, but must be reported as NotFinite. The test for
        // finite values has to come before the test of the sign.
        QTest::newRow("weight -inf") << offset::weight << bytesOf(-kInf) << Place::Weight
                                     << Problem::NotFinite << none;
        // Lies below the range as well. Negative is the more exact answer and wins over
        // OutOfRange.
        QTest::newRow("weight negative") << offset::weight << bytesOf(-80.0) << Place::Weight
                                         << Problem::Negative << none;
        QTest::newRow("weight 1000.5") << offset::weight << bytesOf(1000.5) << Place::Weight
                                       << Problem::OutOfRange << none;
        // The level is stored as a qint32, so this row replaces four bytes. 0 and 4 are the ends
        // that pass.
        QTest::newRow("activity 7") << offset::activity << bytesOf(qint32(7))
                                    << Place::ActivityLevel << Problem::OutOfRange << none;
        QTest::newRow("activity -1") << offset::activity << bytesOf(qint32(-1))
                                     << Place::ActivityLevel << Problem::Negative << none;
        QTest::newRow("age 250") << offset::age << bytesOf(250.0) << Place::Age
                                 << Problem::OutOfRange << none;
        // Minus zero compares equal to zero, so it does not count as negative. It is refused here
        // because the age begins at 10. Where zero is allowed, as for the deficit, minus zero
        // passes.
        QTest::newRow("age -0") << offset::age << bytesOf(-0.0) << Place::Age
                                << Problem::OutOfRange << none;
        // The diet.
        QTest::newRow("intake signalling NaN")
            << offset::intake << bytesOf(std::numeric_limits<double>::signaling_NaN())
            << Place::Intake << Problem::NotFinite << none;
        QTest::newRow("intake 10001") << offset::intake << bytesOf(10001.0) << Place::Intake
                                      << Problem::OutOfRange << none;
        // The length of the diet is a qint32 from 1 to 30000, unlike the shown days further down,
        // which are a double with the same limits.
        QTest::newRow("days 0") << offset::days << bytesOf(qint32(0)) << Place::Days
                                << Problem::OutOfRange << none;
        QTest::newRow("days negative") << offset::days << bytesOf(qint32(-30)) << Place::Days
                                       << Problem::Negative << none;
        QTest::newRow("days 30001") << offset::days << bytesOf(qint32(30001)) << Place::Days
                                    << Problem::OutOfRange << none;
        QTest::newRow("deficit 100.5") << offset::deficit << bytesOf(100.5) << Place::Deficit
                                       << Problem::OutOfRange << none;
        QTest::newRow("deficit NaN") << offset::deficit << bytesOf(kNaN) << Place::Deficit
                                     << Problem::NotFinite << none;
        // The diary: the day's date.
        const QDate day(1987, 7, 1);
        // The first eight bytes of the cell are the calories. The rows that add 8 strike the
        // weight of the same day.
        QTest::newRow("diary calories NaN") << cellOffset(day) << bytesOf(kNaN)
                                            << Place::DiaryDay << Problem::NotFinite << day;
        QTest::newRow("diary weight -5.5E+300") << cellOffset(day) + 8 << bytesOf(-5.48612e300)
                                                << Place::DiaryDay << Problem::Negative << day;
        // Tiny but still a normal double, as subnormals begin below about 2.2e-308. It is
        // therefore OutOfRange and not Denormal.
        QTest::newRow("diary weight 7.06E-304") << cellOffset(day) + 8 << bytesOf(7.06327e-304)
                                                << Place::DiaryDay << Problem::OutOfRange << day;
        QTest::newRow("diary calories subnormal") << cellOffset(day) << bytesOf(kDenormal)
                                                  << Place::DiaryDay << Problem::Denormal << day;
        QTest::newRow("diary weight +inf") << cellOffset(day) + 8 << bytesOf(kInf)
                                           << Place::DiaryDay << Problem::NotFinite << day;
        // A diary weight begins at 4, like the weight of the person.
        QTest::newRow("diary weight 3.99") << cellOffset(day) + 8 << bytesOf(3.99)
                                           << Place::DiaryDay << Problem::OutOfRange << day;
        QTest::newRow("diary calories 10000.5") << cellOffset(day) << bytesOf(10000.5)
                                                << Place::DiaryDay << Problem::OutOfRange << day;
        // Damage in the weight of the last day, which shows that the check runs to the end of the
        // calendar.
        QTest::newRow("diary, the last day") << cellOffset(2150, 12, 31) + 8 << bytesOf(-1.0)
                                             << Place::DiaryDay << Problem::Negative
                                             << QDate(2150, 12, 31);
        // 70 would be a fine weight on a real day. Here the cell itself is wrong, as 30 February
        // has no date, so the place is DiaryGap and the day stays null.
        QTest::newRow("diary, a day that does not exist")
            << cellOffset(1950, 2, 30) + 8 << bytesOf(70.0) << Place::DiaryGap
            << Problem::OutOfRange << none;
        // In a gap the kind of number still comes first: NaN gives NotFinite, while the ordinary
        // 70 above gives OutOfRange.
        QTest::newRow("diary, 31 April NaN") << cellOffset(2024, 4, 31) << bytesOf(kNaN)
                                             << Place::DiaryGap << Problem::NotFinite << none;
        // The fields of the diary tab.
        QTest::newRow("entry weight 3") << offset::entryWeight << bytesOf(3.0)
                                        << Place::EntryWeight << Problem::OutOfRange << none;
        QTest::newRow("entry calories -inf") << offset::entryCalories << bytesOf(-kInf)
                                             << Place::EntryCalories << Problem::NotFinite << none;
        QTest::newRow("shown days 0") << offset::shownDays << bytesOf(0.0) << Place::ShownDays
                                      << Problem::OutOfRange << none;
        // The block after the trailer.
        const qsizetype after = -1;
        // The whole block is appended to the good file. Its structure is sound, so the damage is
        // put down to the field and not to Extras.
        QTest::newRow("model 7") << after << block(entry("MODL", bytesOf(qint32(7))))
                                 << Place::Model << Problem::OutOfRange << none;
        QTest::newRow("model -1") << after << block(entry("MODL", bytesOf(qint32(-1))))
                                  << Place::Model << Problem::Negative << none;
        // The begin is stored as a Julian day number in a qint32. This is the first day after the
        // calendar's end, and the next row the last day before its start.
        QTest::newRow("diet begin 2151")
            << after << block(entry("BEGN", bytesOf(qint32(QDate(2151, 1, 1).toJulianDay()))))
            << Place::DietBegin << Problem::OutOfRange << none;
        QTest::newRow("diet begin 1949")
            << after << block(entry("BEGN", bytesOf(qint32(QDate(1949, 12, 31).toJulianDay()))))
            << Place::DietBegin << Problem::OutOfRange << none;
        QTest::newRow("need factor NaN") << after << block(entry("NEED", bytesOf(kNaN)))
                                         << Place::NeedFactor << Problem::NotFinite << none;
        // 4 is refused while 3.99 passes, and below, 0.25 is refused while 0.26 is used as a good
        // value. Neither round number may be treated as part of the range.
        QTest::newRow("need factor 4") << after << block(entry("NEED", bytesOf(4.0)))
                                       << Place::NeedFactor << Problem::OutOfRange << none;
        QTest::newRow("need factor 0.25") << after << block(entry("NEED", bytesOf(0.25)))
                                          << Place::NeedFactor << Problem::OutOfRange << none;
        QTest::newRow("need factor negative") << after << block(entry("NEED", bytesOf(-1.0)))
                                              << Place::NeedFactor << Problem::Negative << none;
        QTest::newRow("need factor subnormal") << after << block(entry("NEED", bytesOf(kDenormal)))
                                               << Place::NeedFactor << Problem::Denormal << none;
        QTest::newRow("body fat 2.99") << after << block(entry("FATP", bytesOf(2.99)))
                                       << Place::FatPercent << Problem::OutOfRange << none;
        QTest::newRow("body fat 75.01") << after << block(entry("FATP", bytesOf(75.01)))
                                        << Place::FatPercent << Problem::OutOfRange << none;
        QTest::newRow("body fat infinite") << after << block(entry("FATP", bytesOf(kInf)))
                                           << Place::FatPercent << Problem::NotFinite << none;
        // Zero does not stand for "not measured" in this entry; it is refused like other values
        // below 3.
        QTest::newRow("body fat 0") << after << block(entry("FATP", bytesOf(0.0)))
                                    << Place::FatPercent << Problem::OutOfRange << none;
        // With the last byte gone, the lengths in the head and in the entry promise more than is
        // there. No field can be blamed, so the answer is Extras and Unreadable.
        QTest::newRow("a block cut short") << after << block(entry("MODL", bytesOf(qint32(1)))).chopped(1)
                                           << Place::Extras << Problem::Unreadable << none;
        // The trend byte is read strictly: 1 passes and 2 makes the block unreadable. A flag in
        // the fixed part is treated more loosely, as the "a flag of 2" row shows.
        QTest::newRow("trend switch of 2") << after << block(entry("TRND", QByteArray(1, '\2')))
                                           << Place::Extras << Problem::Unreadable << none;
        QTest::newRow("bytes that are no block") << after << QByteArray("garbage")
                                                 << Place::Extras << Problem::Unreadable << none;
        // The diary's body fat: 3..75 % on a day that exists, named with its
        // day; its cells inside the grid, each once, rising.
        const QDate fatDay2(1987, 7, 2);
        // A sound record put before a bad one, so those rows show that the check goes on past the
        // first record and names the day of the second.
        const QByteArray goodFat = fatDay(QDate(1987, 7, 1), 24.5);
        QTest::newRow("body fat 80 %") << after << block(entry("FETT", goodFat + fatDay(fatDay2, 80)))
                                       << Place::BodyFat << Problem::OutOfRange << fatDay2;
        QTest::newRow("body fat 2.99 %") << after << block(entry("FETT", fatDay(fatDay2, 2.99)))
                                         << Place::BodyFat << Problem::OutOfRange << fatDay2;
        QTest::newRow("body fat 0") << after << block(entry("FETT", fatDay(fatDay2, 0.0)))
                                    << Place::BodyFat << Problem::OutOfRange << fatDay2;
        QTest::newRow("body fat NaN") << after << block(entry("FETT", goodFat + fatDay(fatDay2, kNaN)))
                                      << Place::BodyFat << Problem::NotFinite << fatDay2;
        QTest::newRow("body fat -inf") << after << block(entry("FETT", fatDay(fatDay2, -kInf)))
                                       << Place::BodyFat << Problem::NotFinite << fatDay2;
        QTest::newRow("body fat negative") << after << block(entry("FETT", fatDay(fatDay2, -20.0)))
                                           << Place::BodyFat << Problem::Negative << fatDay2;
        // Built by hand because fatDay() takes a QDate. The percent is in range, so the missing
        // date alone causes the refusal.
        QTest::newRow("body fat on 30 February")
            << after
            << block(entry("FETT", bytesOf(qint32(diary::DiaryGrid::index(2024, 2, 30))) +
                                       bytesOf(20.0)))
            << Place::DiaryGap << Problem::OutOfRange << none;
        // FETE holds a single percent for the input field and no cell, so there is no day to
        // report.
        QTest::newRow("entry body fat 75.5") << after << block(entry("FETE", bytesOf(75.5)))
                                             << Place::EntryFat << Problem::OutOfRange << none;
        QTest::newRow("entry body fat NaN") << after << block(entry("FETE", bytesOf(kNaN)))
                                            << Place::EntryFat << Problem::NotFinite << none;
        // 2 July stands before 1 July. Both records are good by themselves; their order breaks the
        // entry, which is a fault of structure and names no day.
        QTest::newRow("body fat cells falling")
            << after << block(entry("FETT", fatDay(fatDay2, 20.0) + goodFat)) << Place::Extras
            << Problem::Unreadable << none;
        // Equal neighbours fail too, so the order has to be strictly rising.
        QTest::newRow("body fat cell twice")
            << after << block(entry("FETT", goodFat + goodFat)) << Place::Extras
            << Problem::Unreadable << none;
        // Cells count from 0, so kCells is the first index past the end. It must be refused before
        // it is used to reach into the grid.
        QTest::newRow("body fat cell past the grid")
            << after
            << block(entry("FETT", bytesOf(qint32(diary::DiaryGrid::kCells)) + bytesOf(20.0)))
            << Place::Extras << Problem::Unreadable << none;
        // The entry's length honestly says 11 bytes, so the block can be walked, but 11 is not a
        // whole number of 12-byte records.
        QTest::newRow("body fat entry cut") << after << block(entry("FETT", goodFat.chopped(1)))
                                            << Place::Extras << Problem::Unreadable << none;
    }
    void damageIsFoundWhereItLies() {
        QFETCH(qsizetype, at);
        QFETCH(QByteArray, value);
        QFETCH(Place, place);
        QFETCH(Problem, problem);
        QFETCH(QDate, day);
        QByteArray file = goodFile();
        // The file must pass before it is damaged. Otherwise a fault in goodFile() could make the
        // rows succeed for the wrong reason.
        QVERIFY(project::readProjectBytes(file).ok());
        if (at < 0)
            file += value;
        else
            file.replace(at, value.size(), value);
        // Overwriting put in as many bytes as it took out, so the offsets behind the damage still
        // hold.
        const project::ProjectReading read = project::readProjectBytes(file);
        QVERIFY(!read.ok());
        QCOMPARE(read.refusal, project::ProjectReading::Refusal::Damaged);
        // Stops the test here when no damage is given, before the lines below dereference it.
        QVERIFY(read.damage);
        QCOMPARE(read.damage->place, place);
        QCOMPARE(read.damage->problem, problem);
        QCOMPARE(read.damage->day, day);
    }

    // The first bad value in the file's order is the one named.
    void theFirstDamageIsNamed() {
        // The damage is written in mixed order, the last diary day first, so the result cannot
        // come from the order of writing. 4 March 1952 is the earliest of the four places.
        QByteArray file = goodFile();
        file.replace(cellOffset(2150, 12, 31), 8, bytesOf(kNaN));
        file.replace(cellOffset(1952, 3, 4) + 8, 8, bytesOf(-3.0));
        file.replace(offset::entryWeight, 8, bytesOf(kInf));
        file += block(entry("MODL", bytesOf(qint32(9))));
        std::optional<Damage> d = project::readProjectBytes(file).damage;
        QVERIFY(d);
        QCOMPARE(d->place, Place::DiaryDay);
        QCOMPARE(d->day, QDate(1952, 3, 4));
        // The age lies ahead of the diary, so this later edit must take over as the damage named.
        file.replace(offset::age, 8, bytesOf(-1.0));
        d = project::readProjectBytes(file).damage;
        QVERIFY(d);
        QCOMPARE(d->place, Place::Age);
    }

    // Values a file of the program can hold, each at the edge of its field.
    void valuesAProgramWritesPass_data() {
        // An offset of -1 appends the value, an empty value cuts the file at the offset, and
        // otherwise the value overwrites what is there.
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("height 0.5") << offset::height << bytesOf(0.5);
        QTest::newRow("height 3") << offset::height << bytesOf(3.0);
        QTest::newRow("weight 4") << offset::weight << bytesOf(4.0);
        QTest::newRow("weight 1000") << offset::weight << bytesOf(1000.0);
        QTest::newRow("age 10") << offset::age << bytesOf(10.0);
        // A fraction is no damage, even though the field shows whole years.
        QTest::newRow("age 33.7, read as its field rounds it") << offset::age << bytesOf(33.7);
        QTest::newRow("age 200") << offset::age << bytesOf(200.0);
        QTest::newRow("activity 0") << offset::activity << bytesOf(qint32(0));
        QTest::newRow("activity 4") << offset::activity << bytesOf(qint32(4));
        QTest::newRow("intake 0") << offset::intake << bytesOf(0.0);
        QTest::newRow("intake 10000") << offset::intake << bytesOf(10000.0);
        QTest::newRow("days 1") << offset::days << bytesOf(qint32(1));
        QTest::newRow("days 30000") << offset::days << bytesOf(qint32(30000));
        QTest::newRow("deficit -0") << offset::deficit << bytesOf(-0.0);
        QTest::newRow("deficit 100") << offset::deficit << bytesOf(100.0);
        QTest::newRow("diary weight 4") << cellOffset(1950, 1, 1) + 8 << bytesOf(4.0);
        QTest::newRow("diary weight 1000") << cellOffset(2150, 12, 31) + 8 << bytesOf(1000.0);
        // A leap day that exists, unlike 29 February 2023 in the messages below, whose cell must
        // stay empty.
        QTest::newRow("diary calories 10000") << cellOffset(2024, 2, 29) << bytesOf(10000.0);
        QTest::newRow("diary calories -0") << cellOffset(2024, 2, 29) << bytesOf(-0.0);
        QTest::newRow("entry weight 1000") << offset::entryWeight << bytesOf(1000.0);
        QTest::newRow("entry calories 0") << offset::entryCalories << bytesOf(0.0);
        QTest::newRow("shown days 30000") << offset::shownDays << bytesOf(30000.0);
        QTest::newRow("a flag of 2") << offset::sex << QByteArray(1, '\2');
        // Cuts the file right after the fixed part. A file of exactly this size must be readable,
        // and one byte less is too short.
        QTest::newRow("a file of the older form") << files::kFixedPartSize << QByteArray();
        QTest::newRow("need factor 3.99") << qsizetype(-1) << block(entry("NEED", bytesOf(3.99)));
        QTest::newRow("diet from 1950 to 2150, dynamic, trend and plan")
            << qsizetype(-1)
            << block(entry("MODL", bytesOf(qint32(1))) +
                     entry("BEGN", bytesOf(qint32(QDate(1950, 1, 1).toJulianDay()))) +
                     entry("TRND", QByteArray(1, '\1')) + entry("PLAN", QByteArray(1, '\1')));
        // An unknown tag is stepped over by its length, so its nine bytes need not make sense to
        // this reader.
        QTest::newRow("an entry of a later version") << qsizetype(-1)
                                                     << block(entry("FUTR", QByteArray(9, 'x')));
        // The first and last cells of the calendar, in rising order as the entry demands, with the
        // lowest and highest percent.
        QTest::newRow("body fat 3 and 75 % on the diary's first and last day")
            << qsizetype(-1)
            << block(entry("FETT", fatDay(QDate(1950, 1, 1), 3.0) +
                                       fatDay(QDate(2150, 12, 31), 75.0)) +
                     entry("FETE", bytesOf(75.0)));
    }
    void valuesAProgramWritesPass() {
        QFETCH(qsizetype, at);
        QFETCH(QByteArray, value);
        // The empty value is tested before replacing, because replacing nothing with nothing would
        // leave the file whole and the row would prove nothing.
        QByteArray file = goodFile();
        if (at < 0)
            file += value;
        else if (value.isEmpty())
            file.truncate(at);
        else
            file.replace(at, value.size(), value);
        const project::ProjectReading read = project::readProjectBytes(file);
        // The damage is turned into text for the failure message only if there is one; a refusal
        // for another reason leaves it empty.
        QVERIFY2(read.ok(), read.damage ? qPrintable(project::damageText(*read.damage)) : "");
    }

    // A project at its fields' lowest or highest values, with every day of
    // the diary entered, and every extra set, is read back as it was.
    void projectAtItsLimitsIsReadBack_data() {
        QTest::addColumn<bool>("highest");
        QTest::newRow("lowest") << false;
        QTest::newRow("highest") << true;
    }
    void projectAtItsLimitsIsReadBack() {
        QFETCH(bool, highest);
        // Takes the limits from the program's own rules, so the round trip follows them when a
        // range changes. The values written out below as numbers do not follow and must be changed
        // by hand.
        auto edge = [highest](project::Field f) {
            const project::FieldRule& r = project::fieldRule(f);
            return highest ? r.max : r.min;
        };
        using project::Field;
        project::Project p;
        project::Values v = p.values();
        v.person.height = edge(Field::Height);
        v.person.weight = edge(Field::Weight);
        v.person.age = edge(Field::Age);
        v.person.activityLevel = highest ? 4 : 0;
        v.diet.intake = edge(Field::Intake);
        v.diet.days = edge(Field::Days);
        v.diet.deficit = edge(Field::Deficit);
        // The two runs also take opposite sides of this switch and of the model, so both states
        // are written and read.
        v.diet.fixedIntake = !highest;
        v.diet.model = highest ? 1 : 0;
        v.diet.begin = highest ? QDate(2150, 12, 31) : QDate(1950, 1, 1);
        // The nearest hundredths inside 0.25 and 4, since those two are refused.
        v.diet.needFactor = highest ? 3.99 : 0.26;
        v.diet.fatMeasured = true;
        v.diet.fatPercent = edge(Field::FatPercent);
        v.view.entryWeight = edge(Field::EntryWeight);
        v.view.entryCalories = edge(Field::EntryCalories);
        v.view.shownDays = edge(Field::ShownDays);
        v.view.trend = true;
        v.view.showPlan = true;
        p.setValues(v);
        // Fills 73414 days: 201 years of 365 days and 49 leap days, as 2100 has none. The loop
        // walks real dates, so the gap cells are not entered.
        p.writeDiary([&](diary::DiaryGrid& grid) {
            for (QDate d(1950, 1, 1); d <= QDate(2150, 12, 31); d = d.addDays(1))
                grid.enter(d, edge(Field::EntryCalories), edge(Field::EntryWeight));
        });
        // The extras must follow the fixed part directly, as that is where the reader looks for
        // the block.
        const QByteArray file = files::serializeProject(p.toFile()) + files::serializeExtras(p.extras());
        const project::ProjectReading read = project::readProjectBytes(file);
        QVERIFY2(read.ok(), read.damage ? qPrintable(project::damageText(*read.damage)) : "");
        project::Project back;
        back.openFile(read.project, read.extras);
        QCOMPARE(back.values().person, v.person);
        QCOMPARE(back.values().diet, v.diet);
        QCOMPARE(back.values().view.trend, true);
        QCOMPARE(back.values().view.showPlan, true);
        // Compares the whole grid bit by bit, the gaps included, which would also reveal a zero
        // that came back as minus zero.
        QVERIFY(std::memcmp(back.diary().bytes(), p.diary().bytes(), diary::DiaryGrid::kBytes) == 0);
    }

    // The recovery copy is written while a field may still be typed into,
    // before its value is clamped: the file holds what the field will.
    void valuesBeingTypedAreWrittenAsTheirFieldsHoldThem() {
        // The values go in through setValues() and are looked at in what toFile() returns, which
        // is what gets written.
        project::Project p;
        project::Values v = p.values();
        v.person.height = 0;       // "0," on the way to "0,75"
        v.person.weight = 12000;   // a digit too many
        v.person.age = 2;
        v.diet.intake = -5;
        v.diet.days = 0;
        v.diet.deficit = 400;
        v.view.entryWeight = 1;
        v.view.shownDays = 90000;
        p.setValues(v);
        const files::ProjectData f = p.toFile();
        QCOMPARE(f.height, 0.5);
        QCOMPARE(f.weight, 1000.0);
        QCOMPARE(f.age, 10.0);
        QCOMPARE(f.intake, 0.0);
        // A diet needs at least one day, so the 0 becomes 1.
        QCOMPARE(f.days, 1);
        QCOMPARE(f.deficit, 100.0);
        QCOMPARE(f.entryWeight, 4.0);
        QCOMPARE(f.shownDays, 30000.0);
        // Ties the writer to the checker: what toFile() has brought into range must be accepted
        // when it is read again. If their limits drifted apart, a recovery copy could be refused.
        QVERIFY(project::readProjectBytes(files::serializeProject(f)).ok());
        // Values inside their ranges keep their bytes.
        v.person.height = 1.834;
        // Clamping must not round. The third decimal of 1.834 has to survive, though the other
        // values in v are still out of range.
        p.setValues(v);
        QCOMPARE(p.toFile().height, 1.834);
    }

    // The example project shipped with the program is a real file of it.
    void theExampleProjectPasses() {
        const QString path = QFINDTESTDATA("../../examples/beispiel.wlm");
        // The lookup gives an empty path when the file is not found. Checking it here keeps a
        // missing file apart from one that is refused.
        QVERIFY(!path.isEmpty());
        const project::ProjectReading read = project::readProjectFile(path);
        QVERIFY2(read.ok(), read.damage ? qPrintable(project::damageText(*read.damage)) : "");
        diary::DiaryGrid grid;
        read.project.copyDiaryTo(grid);
        // A file whose diary was lost would still read without damage, so the number of entered
        // days is checked as well.
        QVERIFY(grid.enteredDays().size() > 50);
    }

    // The full sentences are compared, so a change in wording, quotation marks or date form has to
    // be made here too. The plain literals become QStrings as UTF-8, which the German letters and
    // quotation marks depend on.
    void refusalsSayWhatAndWhere_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QByteArray diaryDay = goodFile();
        diaryDay.replace(cellOffset(QDate(1987, 7, 1)) + 8, 8, bytesOf(7.06327e-304));
        QByteArray weight = goodFile();
        weight.replace(offset::weight, 8, bytesOf(kNaN));
        QByteArray gap = goodFile();
        // 1800 calories would be fine on a real day. 2023 has no 29 February, so the message
        // speaks of such a day and gives no date.
        gap.replace(cellOffset(2023, 2, 29), 8, bytesOf(1800.0));
        QTest::newRow("a diary day") << diaryDay
                                     << "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert "
                                        "am 01.07.1987.";
        QTest::newRow("a field") << weight
                                 << "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert für "
                                    "Gewicht.";
        QTest::newRow("a day that does not exist")
            << gap
            << "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert im Tagebuch an einem "
               "Tag, den es nicht gibt.";
        // A bad percent on a day is worded like a bad weight or calorie value: the date is given,
        // not the field.
        QTest::newRow("a day's body fat")
            << goodFile() + block(entry("FETT", fatDay(QDate(1987, 7, 3), 76.0)))
            << "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert am 03.07.1987.";
        // The percent of the diary input and the measured one of the diet, two rows below, need
        // different names, or the user could not tell which field is meant.
        QTest::newRow("the entry's body fat")
            << goodFile() + block(entry("FETE", bytesOf(80.0)))
            << "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert für Körperfett der "
               "Tagebuch-Eingabe.";
        QTest::newRow("the extras") << goodFile() + block(entry("NEED", bytesOf(9.0)))
                                    << "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert "
                                       "für Bedarfsanpassung.";
        QTest::newRow("the measured body fat")
            << goodFile() + block(entry("FATP", bytesOf(80.0)))
            << "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert für Körperfett.";
        // An empty or too short file is said not to open, while the rows above speak of a damaged
        // one. The two cases must keep separate wordings.
        QTest::newRow("empty") << QByteArray()
                               << "Die Datei „beispiel.wlm“ konnte nicht geöffnet werden: sie ist "
                                  "leer.";
        // One byte less than the fixed part, the longest file that is still too short.
        QTest::newRow("too short") << goodFile().left(files::kFixedPartSize - 1)
                                   << "Die Datei „beispiel.wlm“ konnte nicht geöffnet werden: sie "
                                      "ist zu kurz für ein Welmora-Projekt.";
    }
    void refusalsSayWhatAndWhere() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        const project::ProjectReading read = project::readProjectBytes(file);
        QVERIFY(!read.ok());
        // The bytes carry no file name, so the name to show is handed over separately.
        QCOMPARE(project::refusalText(read, QStringLiteral("beispiel.wlm")), message);
    }
};

// Runs the tests without an application object, so a test added here must not need an event loop.
// The include below brings in the meta-object code, which a Q_OBJECT class declared in a .cpp file
// needs.
QTEST_APPLESS_MAIN(TestFileCheck)
#include "tst_filecheck.moc"
