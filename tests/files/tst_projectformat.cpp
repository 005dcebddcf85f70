// The project file's bytes: where each field sits, every field written and
// read back bit for bit, files cut short or longer than the form, values no
// control can hold, and the flags' bytes.
#include "../support/SampleProject.h"
#include "diary/DiaryGrid.h"
#include "files/ProjectFile.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

using namespace welmora;
using namespace welmora::files;
using welmora::test::sampleProject;

static_assert(std::endian::native == std::endian::little,
              "the hand-built files below copy native values as little-endian bytes");

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Writes a value's bytes at an offset, the way the file stores it.
template <class T> void put(QByteArray& bytes, qsizetype at, T value) {
    // The argument's type fixes how many bytes are written: int32_t(3) at 18 fills 18 to 21, 52.0
    // at 22 fills 22 to 29. A plain 52 would write just four bytes of a double field. Such offsets
    // are not aligned, which memcpy allows. The caller must have made the array long enough.
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Byte offset of a diary cell's calorie value inside the file.
qsizetype cellOffset(int year, int month, int day) {
    // The diary follows 42 bytes of other fields, and a cell takes 16: calories, then the weight 8
    // bytes further on. 1 March 2020 is cell (70 * 12 + 2) * 31 + 0 = 26102, so its calories start
    // at 42 + 16 * 26102 = 417674.
    return 42 + 16 * qsizetype(diary::DiaryGrid::index(year, month, day));
}

double cellCalories(const ProjectData& p, int index) {
    double v;
    // The index counts cells within the project's own block, so the 42 bytes that cellOffset()
    // adds for the file do not belong here. Copying the bytes out keeps any bit pattern, NaN
    // included.
    std::memcpy(&v, p.diary.data() + 16 * std::size_t(index), 8);
    return v;
}
double cellWeight(const ProjectData& p, int index) {
    double v;
    std::memcpy(&v, p.diary.data() + 16 * std::size_t(index) + 8, 8);
    return v;
}

// Floats must come back bit for bit, not merely close.
#define COMPARE_BITS(actual, expected)                                                             \
    QVERIFY2(std::bit_cast<quint64>(double(actual)) == std::bit_cast<quint64>(double(expected)),   \
             qPrintable(QStringLiteral(#actual ": %1, expected %2")                                \
                            .arg(double(actual), 0, 'g', 17)                                       \
                            .arg(double(expected), 0, 'g', 17)))

// A failing check returns from this helper, not from the test that called it: QtTest records the
// failure and the caller runs on. hasTrailer and notFinite are not compared here; callers check
// them where they matter.
void compareProjects(const ProjectData& a, const ProjectData& b) {
    // QCOMPARE accepts doubles that differ slightly and takes -0.0 for 0.0; comparing the bits
    // accepts neither.
    COMPARE_BITS(a.height, b.height);
    COMPARE_BITS(a.weight, b.weight);
    QCOMPARE(a.male, b.male);
    QCOMPARE(a.sport, b.sport);
    QCOMPARE(a.activityLevel, b.activityLevel);
    COMPARE_BITS(a.age, b.age);
    COMPARE_BITS(a.intake, b.intake);
    QCOMPARE(a.days, b.days);
    QVERIFY(a.diary == b.diary);
    COMPARE_BITS(a.entryWeight, b.entryWeight);
    COMPARE_BITS(a.entryCalories, b.entryCalories);
    COMPARE_BITS(a.shownDays, b.shownDays);
    QCOMPARE(a.showCalories, b.showCalories);
    COMPARE_BITS(a.deficit, b.deficit);
    QCOMPARE(a.fixedIntake, b.fixedIntake);
}

} // namespace

// QtTest calls the private slots in order of declaration; a slot ending in _data fills a table,
// and its partner runs once per row. The class has no members, so no test depends on what another
// left behind: they build their own projects and bytes, and several patch the output of
// serializeProject() before handing it to parseProject().
class TestProjectFormat : public QObject {
    Q_OBJECT

private slots:

    void layoutConstants();
    void serializedFileMatchesHandBuiltBytes();
    void flagsAreWrittenAsOne();
    void roundTripKeepsEveryField();
    void extremeFiniteValuesRoundTrip();
    void diaryMovesBetweenGridAndProject();

    void fileLength_data();
    void fileLength();
    void malformed_data();
    void malformed();
    void diaryValuesComeAsStored();
    void flagByteOtherThanOneIsTrue_data();
    void flagByteOtherThanOneIsTrue();
};

void TestProjectFormat::layoutConstants() {
    // The fields before the diary take 42 bytes, the diary 201 years (1950 to 2150) * 12 * 31
    // cells * 16 = 1196352 bytes, and three doubles and a flag another 25, which makes 1196419.
    // The trailer adds a double and a flag, 9 bytes.
    QCOMPARE(kFixedPartSize, qsizetype(1196419));
    QCOMPARE(kTrailerSize, qsizetype(9));
    QCOMPARE(kFileSize, qsizetype(1196428));
    QCOMPARE(serializeProject(ProjectData{}).size(), kFileSize);
    QCOMPARE(serializeProject(sampleProject()).size(), kFileSize);
}

// The expected offsets are plain numbers, not the offset constants other tests use. A round trip
// would still pass if writer and reader both moved a field; this comparison would not.
void TestProjectFormat::serializedFileMatchesHandBuiltBytes() {
    ProjectData p;
    p.height = 1.75;
    p.weight = 90.5;
    p.male = false;
    p.sport = true;
    p.activityLevel = 3;
    p.age = 52;
    p.intake = 1600;
    p.days = 45;
    diary::DiaryGrid grid;
    grid.enter(QDate(2023, 7, 14), 1900.5, 88.25);
    p.setDiary(grid);
    p.entryWeight = 88.25;
    p.entryCalories = 1900.5;
    p.shownDays = 60;
    p.showCalories = true;
    p.deficit = 15;
    p.fixedIntake = false;

    // Zero filling is part of the expectation: cells never entered must be written as sixteen zero
    // bytes.
    QByteArray expected(1196428, '\0');
    put(expected, 0, 1.75);
    put(expected, 8, 90.5);
    expected[16] = 0;
    expected[17] = 1;
    put(expected, 18, int32_t(3));
    put(expected, 22, 52.0);
    put(expected, 30, 1600.0);
    put(expected, 38, int32_t(45));
    // Worked out without DiaryGrid::index(), so that the grid's numbering is checked too: (73 * 12
    // + 6) * 31 + 13 = 27355, which puts the calories at 42 + 16 * 27355 = 437722 and the weight
    // at 437730.
    const qsizetype cell = 42 + 16 * ((qsizetype(2023 - 1950) * 12 + 6) * 31 + 13);
    put(expected, cell, 1900.5);
    put(expected, cell + 8, 88.25);
    // Weight comes before calories in these two fields, the reverse of the order within a diary
    // cell.
    put(expected, 1196394, 88.25);
    put(expected, 1196402, 1900.5);
    put(expected, 1196410, 60.0);
    expected[1196418] = 1;
    put(expected, 1196419, 15.0);
    expected[1196427] = 0;

    const QByteArray actual = serializeProject(p);
    // The search below relies on this: with equal lengths and differing contents it must meet a
    // differing byte before the end.
    QCOMPARE(actual.size(), expected.size());
    if (actual != expected) {
        qsizetype first = 0;
        while (actual[first] == expected[first])
            ++first;
        QFAIL(qPrintable(QStringLiteral("first differing byte at offset %1").arg(first)));
    }
}

void TestProjectFormat::flagsAreWrittenAsOne() {
    ProjectData p;
    p.male = true;
    p.sport = true;
    p.showCalories = true;
    p.fixedIntake = true;
    const QByteArray bytes = serializeProject(p);
    // Any nonzero byte reads back as true, so a round trip could not show that 1 is the value
    // written; the bytes themselves have to be looked at.
    for (qsizetype at : {offset::sex, offset::sport, offset::showCalories, offset::fixedFlag})
        QCOMPARE(int(bytes[at]), 1);
    // Negative integers are stored as two's complement.
    p.activityLevel = -2;
    p.days = -7;
    const QByteArray negative = serializeProject(p);
    // -2 is 0xfffffffe, stored low byte first as fe ff ff ff; -7 is 0xfffffff9. Writing clamps
    // neither value, though -2 is no valid activity level.
    QCOMPARE(negative.mid(offset::activity, 4), QByteArray("\xfe\xff\xff\xff", 4));
    QCOMPARE(negative.mid(offset::days, 4), QByteArray("\xf9\xff\xff\xff", 4));
}

void TestProjectFormat::roundTripKeepsEveryField() {
    const ProjectData original = sampleProject();
    const std::optional<ProjectData> back = parseProject(serializeProject(original));
    QVERIFY(back);
    compareProjects(*back, original);
    QVERIFY(back->hasTrailer);
    QVERIFY(back->notFinite.none());

    // And the defaults, whose flags are the opposite of the sample's.
    const std::optional<ProjectData> defaults = parseProject(serializeProject(ProjectData{}));
    // A reader that ignored a flag byte and returned a fixed value could pass one of the two
    // comparisons but not both.
    QVERIFY(defaults);
    compareProjects(*defaults, ProjectData{});
}

// Finite values at the ends of the double range are ordinary values, kept bit
// for bit; the controls clamp them later.
void TestProjectFormat::extremeFiniteValuesRoundTrip() {
    ProjectData p;
    p.height = std::numeric_limits<double>::max();
    p.weight = -std::numeric_limits<double>::max();
    // The smallest subnormal double would become zero if a step on the way went through float or
    // flushed subnormals.
    p.age = std::numeric_limits<double>::denorm_min();
    p.intake = -0.0;
    p.entryWeight = 1e308;
    p.days = std::numeric_limits<int32_t>::min();
    p.activityLevel = std::numeric_limits<int32_t>::max();
    const std::optional<ProjectData> back = parseProject(serializeProject(p));
    QVERIFY(back);
    QVERIFY(back->notFinite.none());
    compareProjects(*back, p);
    QVERIFY(std::signbit(back->intake));
    QCOMPARE(back->age, std::numeric_limits<double>::denorm_min());
    // The level is kept as stored even though it lies outside 0 to 4; hasActivityLevel() is what
    // tells the caller that it cannot be used as one.
    QVERIFY(!back->hasActivityLevel());
}

void TestProjectFormat::diaryMovesBetweenGridAndProject() {
    const ProjectData p = sampleProject();
    const std::optional<ProjectData> back = parseProject(serializeProject(p));
    QVERIFY(back);
    diary::DiaryGrid grid;
    grid.enter(QDate(1999, 5, 5), 1, 1); // replaced, not merged
    back->copyDiaryTo(grid);
    const std::vector<diary::DiaryGrid::Entry> days = grid.enteredDays();
    // Three days, although the sample also carries a weight in the cell of 30 February 2001:
    // enteredDays() leaves out cells without a real date. The positions checked below also require
    // date order.
    QCOMPARE(days.size(), std::size_t(3));
    QCOMPARE(days[0].date, QDate(1950, 1, 1));
    QCOMPARE(days[0].day.calories, 2100.0);
    QCOMPARE(days[0].day.weight, 80.1);
    QCOMPARE(days[1].date, QDate(2024, 2, 29));
    QCOMPARE(days[1].day.weight, 77.5);
    QCOMPARE(days[2].date, QDate(2150, 12, 31));
    QCOMPARE(days[2].day.calories, 1750.0);
    // Cells of days that do not exist travel with the block as well.
    QCOMPARE(grid.at(diary::DiaryGrid::index(2001, 2, 30)).weight, 12.5);
}

void TestProjectFormat::fileLength_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("hasTrailer");

    QTest::newRow("empty") << qsizetype(0) << false << false;
    QTest::newRow("one byte") << qsizetype(1) << false << false;
    QTest::newRow("header only") << qsizetype(42) << false << false;
    QTest::newRow("fixed part - 1") << kFixedPartSize - 1 << false << false;
    // The shortest file that is accepted: it ends right after the showCalories byte, and deficit
    // and fixedIntake keep their defaults.
    QTest::newRow("old form") << kFixedPartSize << true << false;
    // One to eight bytes of the nine-byte trailer. With eight, the deficit is there in full and
    // just the flag is missing, and still neither counts.
    for (qsizetype extra = 1; extra < kTrailerSize; ++extra)
        QTest::addRow("fixed part + %d", int(extra)) << kFixedPartSize + extra << true << false;
    QTest::newRow("complete") << kFileSize << true << true;
    QTest::newRow("one byte after the trailer") << kFileSize + 1 << true << true;
    QTest::newRow("a kilobyte after the trailer") << kFileSize + 1024 << true << true;
}

// Files cut short or carrying extra bytes: the fixed part is all or nothing,
// the trailer only counts when complete, and what follows it is ignored.
void TestProjectFormat::fileLength() {
    QFETCH(qsizetype, size);
    QFETCH(bool, accepted);
    QFETCH(bool, hasTrailer);

    const ProjectData original = sampleProject();
    QByteArray bytes = serializeProject(original);
    // The sample's bytes are cut, or padded with 0x7f, to the row's size. What remains of the form
    // is valid, so the length alone decides the outcome.
    if (size <= bytes.size())
        bytes.truncate(size);
    else
        bytes.append(QByteArray(size - bytes.size(), '\x7f'));

    const std::optional<ProjectData> p = parseProject(bytes);
    QCOMPARE(p.has_value(), accepted);
    if (!accepted)
        return;
    QCOMPARE(p->hasTrailer, hasTrailer);
    QCOMPARE(p->height, original.height);
    QVERIFY(p->diary == original.diary);
    // showCalories is the last byte of the fixed part, at offset 1196418; the shortest accepted
    // file must still deliver it.
    QCOMPARE(p->showCalories, original.showCalories);
    if (hasTrailer) {
        QCOMPARE(p->deficit, original.deficit);
        QCOMPARE(p->fixedIntake, original.fixedIntake);
    } else {
        // Nothing of a partial trailer is applied: the defaults stay.
        QCOMPARE(p->deficit, ProjectData{}.deficit);
        QCOMPARE(p->fixedIntake, ProjectData{}.fixedIntake);
    }
    QVERIFY(p->notFinite.none());
}

// A row overwrites one field of the sample file. invalidField names the float expected to be
// flagged; activityLevel and days give what must be read back, which is the sample's own 3 and 45
// where the row leaves them alone.
void TestProjectFormat::malformed_data() {
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("invalidField"); // -1: none
    QTest::addColumn<int>("activityLevel");
    QTest::addColumn<int>("days");

    auto bytes = [](auto v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    // Has to follow the sample, as does the 3 in the rows: if its day count or activity level
    // changes, the table must change with it.
    const int keepDays = 45; // sampleProject().days

    QTest::newRow("NaN height") << offset::height << bytes(kNaN) << int(FloatField::Height) << 3
                                << keepDays;
    QTest::newRow("-inf weight") << offset::weight << bytes(-kInf) << int(FloatField::Weight) << 3
                                 << keepDays;
    QTest::newRow("+inf age") << offset::age << bytes(kInf) << int(FloatField::Age) << 3
                              << keepDays;
    QTest::newRow("signalling NaN intake")
        << offset::intake << bytes(std::numeric_limits<double>::signaling_NaN())
        << int(FloatField::Intake) << 3 << keepDays;
    QTest::newRow("NaN entry weight")
        << offset::entryWeight << bytes(-kNaN) << int(FloatField::EntryWeight) << 3 << keepDays;
    QTest::newRow("inf entry calories")
        << offset::entryCalories << bytes(kInf) << int(FloatField::EntryCalories) << 3 << keepDays;
    QTest::newRow("NaN shown days")
        << offset::shownDays << bytes(kNaN) << int(FloatField::ShownDays) << 3 << keepDays;
    QTest::newRow("inf deficit") << offset::deficit << bytes(kInf) << int(FloatField::Deficit) << 3
                                 << keepDays;
    // The first -1 says that no float is flagged, the second is the level expected back.
    QTest::newRow("activity -1") << offset::activity << bytes(int32_t(-1)) << -1 << -1 << keepDays;
    QTest::newRow("activity 7") << offset::activity << bytes(int32_t(7)) << -1 << 7 << keepDays;
    QTest::newRow("activity int max")
        << offset::activity << bytes(std::numeric_limits<int32_t>::max()) << -1
        << std::numeric_limits<int32_t>::max() << keepDays;
    QTest::newRow("days int max") << offset::days << bytes(std::numeric_limits<int32_t>::max())
                                  << -1 << 3 << std::numeric_limits<int32_t>::max();
    QTest::newRow("days int min") << offset::days << bytes(std::numeric_limits<int32_t>::min())
                                  << -1 << 3 << std::numeric_limits<int32_t>::min();
}

// Values no control can hold: non-finite floats are flagged and left at their
// defaults, every other field of the file still loads; integers come back as
// stored for the caller to range-check.
void TestProjectFormat::malformed() {
    QFETCH(qsizetype, at);
    QFETCH(QByteArray, value);
    QFETCH(int, invalidField);
    QFETCH(int, activityLevel);
    QFETCH(int, days);

    const ProjectData original = sampleProject();
    QByteArray bytes = serializeProject(original);
    // Value and field have the same width, so nothing behind the field shifts and the file keeps
    // its length.
    bytes.replace(at, value.size(), value);

    const std::optional<ProjectData> p = parseProject(bytes);
    QVERIFY(p);
    QCOMPARE(p->activityLevel, activityLevel);
    QCOMPARE(p->hasActivityLevel(), activityLevel >= 0 && activityLevel <= 4);
    QCOMPARE(p->days, days);

    // The order must be that of the FloatField enumerators: the loop below uses one index for this
    // array, for FloatField(f) and for invalidField.
    const double ProjectData::*fields[kFloatFieldCount] = {
        &ProjectData::height,    &ProjectData::weight,      &ProjectData::age,
        &ProjectData::intake,    &ProjectData::entryWeight, &ProjectData::entryCalories,
        &ProjectData::shownDays, &ProjectData::deficit};
    const ProjectData defaults;
    for (int f = 0; f < int(kFloatFieldCount); ++f) {
        const double got = p.value().*fields[f];
        QVERIFY(std::isfinite(got));
        if (f == invalidField) {
            QVERIFY(!p->isFinite(FloatField(f)));
            QCOMPARE(got, defaults.*fields[f]);
        } else {
            QVERIFY2(p->isFinite(FloatField(f)), qPrintable(QString::number(f)));
            QCOMPARE(got, original.*fields[f]);
        }
    }
    QCOMPARE(int(p->notFinite.count()), invalidField >= 0 ? 1 : 0);
    QCOMPARE(p->male, original.male);
    QCOMPARE(p->fixedIntake, original.fixedIntake);
    QVERIFY(p->diary == original.diary);
}

// The diary block is handed on as stored, whatever it holds: whether its
// values are ones the program could hold is decided by the check before
// anything is shown, and a file with one that is not is refused whole.
void TestProjectFormat::diaryValuesComeAsStored() {
    ProjectData original;
    diary::DiaryGrid grid;
    grid.enter(QDate(2020, 3, 1), 1800, 70);
    grid.enter(QDate(2020, 3, 2), 1900, 71);
    grid.enter(QDate(2150, 12, 31), 2000, 72);
    original.setDiary(grid);
    QByteArray bytes = serializeProject(original);

    put(bytes, cellOffset(2020, 3, 1), kNaN);      // calories only
    put(bytes, cellOffset(2020, 3, 2) + 8, -kInf); // weight only
    // Cell 74771 starts at 1196378, so its weight ends at 1196394, right where entryWeight begins;
    // a block read one cell short would show here.
    put(bytes, cellOffset(2150, 12, 31), kInf);    // the very last cell, both values
    put(bytes, cellOffset(2150, 12, 31) + 8, -kNaN);
    // 30 February 1950 is cell 1 * 31 + 29 = 60, so its weight lies at 42 + 16 * 60 + 8 = 1010.
    put(bytes, cellOffset(1950, 2, 30) + 8, kNaN); // a cell no date addresses

    const std::optional<ProjectData> p = parseProject(bytes);
    QVERIFY(p);
    const int first = diary::DiaryGrid::index(2020, 3, 1);
    const int second = diary::DiaryGrid::index(2020, 3, 2);
    const int last = diary::DiaryGrid::index(2150, 12, 31);
    QVERIFY(std::isnan(cellCalories(*p, first)));
    QCOMPARE(cellWeight(*p, first), 70.0);
    QCOMPARE(cellCalories(*p, second), 1900.0);
    QCOMPARE(cellWeight(*p, second), -kInf);
    QCOMPARE(cellCalories(*p, last), kInf);
    QVERIFY(std::isnan(cellWeight(*p, last)));
    QVERIFY(std::isnan(cellWeight(*p, diary::DiaryGrid::index(1950, 2, 30))));
    // Compares bits, so the signs and payloads of the NaNs must survive too, which isnan() does
    // not see.
    QVERIFY(std::memcmp(p->diary.data(), bytes.constData() + 42, diary::DiaryGrid::kBytes) == 0);
    // Diary values are not float fields of the form.
    QVERIFY(p->notFinite.none());
}

void TestProjectFormat::flagByteOtherThanOneIsTrue_data() {
    QTest::addColumn<char>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0") << char(0) << false;
    QTest::newRow("1") << char(1) << true;
    QTest::newRow("2") << char(2) << true;
    // 0x80 has its lowest bit clear and is negative where char is signed, so neither a test of bit
    // 0 nor one for greater than zero would read it as true.
    QTest::newRow("0x80") << char(0x80) << true;
    QTest::newRow("0xff") << char(0xff) << true;
}

void TestProjectFormat::flagByteOtherThanOneIsTrue() {
    QFETCH(char, value);
    QFETCH(bool, expected);
    QByteArray bytes = serializeProject(ProjectData{});
    for (qsizetype at : {offset::sex, offset::sport, offset::showCalories, offset::fixedFlag})
        bytes[at] = value;
    const std::optional<ProjectData> p = parseProject(bytes);
    QVERIFY(p);
    QCOMPARE(p->male, expected);
    QCOMPARE(p->sport, expected);
    QCOMPARE(p->showCalories, expected);
    QCOMPARE(p->fixedIntake, expected);
    // The neighbouring activity level is not disturbed by the flag bytes.
    QCOMPARE(p->activityLevel, 0);
}
// Creates a QCoreApplication, so no window system is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectFormat)
#include "tst_projectformat.moc"
