/*
 * Builds project files in memory and on disk and checks them against the serializer, the parser,
 * the file reading and writing helpers and the lookup of the settings folder. The format tests
 * start from a filled-in project, turn it into bytes, patch or cut those at known offsets and look
 * at what the parser gives back. The disk tests write through the atomic writer, read back and
 * then check the folder for leftovers. Data slots supply the rows for the slots named after them.
 * Several tests share one temporary folder and keep apart by file name; those that count entries
 * or change permissions make their own.
 */
#include "diary/DiaryGrid.h"
#include "files/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace welmora;
using namespace welmora::files;

// The row values in malformed_data() depend on this too, as their bytes are also copied straight
// from memory.
static_assert(std::endian::native == std::endian::little,
              "the hand-built files below copy native values as little-endian bytes");

namespace {

// NaN is unequal to itself, so the tests below look for it with std::isnan or by comparing bytes,
// not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Writes a value's bytes at an offset, the way the file stores it.
template <class T> void put(QByteArray& bytes, qsizetype at, T value) {
    // The type of the argument decides how many bytes are overwritten: int32_t(3) changes four,
    // 3.0 changes eight. memcpy is needed because the file packs its fields, so a double may start
    // at an unaligned offset such as 18 + 4 = 22. Nothing checks the range; the offset plus the
    // value's size must stay within the array.
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Byte offset of a diary cell's calorie value inside the file.
qsizetype cellOffset(int year, int month, int day) {
    // The diary follows 42 bytes of other fields and takes 16 bytes a cell, calories first and
    // weight 8 bytes later. The last cell, 31 December 2150, has index (200 * 12 + 11) * 31 + 30 =
    // 74771 and so starts at 42 + 16 * 74771 = 1196378.
    return 42 + 16 * qsizetype(diary::DiaryGrid::index(year, month, day));
}

// Takes a cell index, not a file offset: the project's diary block begins with cell 0, without the
// 42 bytes that precede it in the file. The bytes are copied out unjudged, so NaN and infinity
// come through.
double cellCalories(const ProjectData& p, int index) {
    double v;
    std::memcpy(&v, p.diary.data() + 16 * std::size_t(index), 8);
    return v;
}
// The weight is the second double of the cell, hence the extra 8.
double cellWeight(const ProjectData& p, int index) {
    double v;
    std::memcpy(&v, p.diary.data() + 16 * std::size_t(index) + 8, 8);
    return v;
}

// A project in which every field differs from its default.
ProjectData sampleProject() {
    // malformed_data() repeats the activity level 3 and the 45 days as literals; changing them
    // here means changing them there.
    ProjectData p;
    p.height = 1.75;
    p.weight = 82.5;
    p.male = false;
    p.sport = true;
    p.activityLevel = 3;
    p.age = 41;
    p.intake = 1850.25;
    p.days = 45;
    diary::DiaryGrid grid;
    // The first and the last day the grid covers, so that an error at either end of the block
    // shows. The other two days leave one value at 0 and still count as entered.
    grid.enter(QDate(1950, 1, 1), 2100, 80.1);
    grid.enter(QDate(2024, 2, 29), 0, 77.5);
    grid.enter(QDate(2150, 12, 31), 1750, 0);
    // Each month has 31 cells, so 30 February has one as well. QDate cannot express that day,
    // which is why the cell is reached by index instead of through enter().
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

// Floats must come back bit for bit, not merely close.
#define COMPARE_BITS(actual, expected)                                                             \
    QVERIFY2(std::bit_cast<quint64>(double(actual)) == std::bit_cast<quint64>(double(expected)),   \
             qPrintable(QStringLiteral(#actual ": %1, expected %2")                                \
                            .arg(double(actual), 0, 'g', 17)                                       \
                            .arg(double(expected), 0, 'g', 17)))

// Doubles go through COMPARE_BITS because QCOMPARE accepts small relative differences and takes
// -0.0 for 0.0. A failed comparison returns from this helper only: QtTest has recorded the
// failure, but the calling test runs on. hasTrailer and notFinite are not compared, so callers
// check them themselves.
void compareProjects(const ProjectData& a, const ProjectData& b) {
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

// QtTest runs initTestCase() first and then the slots in the order declared here. A slot with a
// _data partner runs once for each row that partner adds, so anything it creates on disk may
// already exist from the row before.
class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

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

    void readWholeFile_data();
    void readWholeFile();
    void readWholeFileStopsAtLimit();
    void readWholeFileRefusesNonRegularFiles_data();
    void readWholeFileRefusesNonRegularFiles();
    void writeCreatesAndReplaces();
    void replacedFileKeepsItsPermissions_data();
    void replacedFileKeepsItsPermissions();
    void failedWriteLeavesTargetAlone_data();
    void failedWriteLeavesTargetAlone();
    void failedWriteKeepsPreviousContents();
    void readOnlyDirectoryRefusesWrite();

    void programDataDirectoryIsCreatedOnlyOnRequest();
    void programDataDirectoryFallback_data();
    void programDataDirectoryFallback();

private:
    // Lives as long as the test object, so files stay from one test to the next. A new test needs
    // names of its own here; "data" must stay unused, since programDataDirectoryFallback() checks
    // that it does not exist.
    QTemporaryDir tmp_;
};

void TestProjectFile::initTestCase() {
    // Keeps programDataDirectory() away from the real user's folders.
    QStandardPaths::setTestModeEnabled(true);
    // If this fails, QtTest skips the test functions, so the later ones use tmp_ without checking
    // it again.
    QVERIFY(tmp_.isValid());
}

void TestProjectFile::layoutConstants() {
    // The sum behind it: 42 bytes of fields, 201 years * 12 months * 31 days * 16 bytes = 1196352
    // for the diary, then three doubles and a flag byte, 25 in all. The trailer adds a double and
    // a flag byte.
    QCOMPARE(kFixedPartSize, qsizetype(1196419));
    QCOMPARE(kTrailerSize, qsizetype(9));
    QCOMPARE(kFileSize, qsizetype(1196428));
    QCOMPARE(serializeProject(ProjectData{}).size(), kFileSize);
    QCOMPARE(serializeProject(sampleProject()).size(), kFileSize);
}

// The expected bytes use literal offsets rather than the offset constants. A constant that moved
// would otherwise shift both sides alike and the test would still pass, while files already saved
// could no longer be read.
void TestProjectFile::serializedFileMatchesHandBuiltBytes() {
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

    // Starting from zeros also demands that each diary cell without an entry is written as sixteen
    // zero bytes.
    QByteArray expected(1196428, '\0');
    put(expected, 0, 1.75);
    put(expected, 8, 90.5);
    expected[16] = 0;
    expected[17] = 1;
    // The cast matters: a plain 3.0 would write eight bytes and run into the age at 22.
    put(expected, 18, int32_t(3));
    put(expected, 22, 52.0);
    put(expected, 30, 1600.0);
    put(expected, 38, int32_t(45));
    // The cell index written out instead of calling DiaryGrid::index(): 73 years * 12 + 6 months =
    // 882 months, times 31 plus 13 days = 27355. That puts the cell at 42 + 16 * 27355 = 437722.
    // Month and day count from zero.
    const qsizetype cell = 42 + 16 * ((qsizetype(2023 - 1950) * 12 + 6) * 31 + 13);
    put(expected, cell, 1900.5);
    put(expected, cell + 8, 88.25);
    // The first byte after the diary: 42 + 1196352.
    put(expected, 1196394, 88.25);
    put(expected, 1196402, 1900.5);
    put(expected, 1196410, 60.0);
    expected[1196418] = 1;
    // The trailer starts here, directly after the flag byte at 1196418 that ends the fixed part.
    put(expected, 1196419, 15.0);
    expected[1196427] = 0;

    const QByteArray actual = serializeProject(p);
    // Must come before the loop below, which has no bounds check of its own and relies on equal
    // sizes and on at least one difference to stop.
    QCOMPARE(actual.size(), expected.size());
    if (actual != expected) {
        qsizetype first = 0;
        while (actual[first] == expected[first])
            ++first;
        QFAIL(qPrintable(QStringLiteral("first differing byte at offset %1").arg(first)));
    }
}

void TestProjectFile::flagsAreWrittenAsOne() {
    ProjectData p;
    p.male = true;
    p.sport = true;
    p.showCalories = true;
    p.fixedIntake = true;
    const QByteArray bytes = serializeProject(p);
    // Converted to int so that a failure prints a number instead of a control character.
    for (qsizetype at : {offset::sex, offset::sport, offset::showCalories, offset::fixedFlag})
        QCOMPARE(int(bytes[at]), 1);
    // Negative integers are stored as two's complement.
    p.activityLevel = -2;
    p.days = -7;
    const QByteArray negative = serializeProject(p);
    // -2 is 0xfffffffe in 32 bits, and with the lowest byte first that gives fe ff ff ff; -7
    // likewise gives f9 ff ff ff.
    QCOMPARE(negative.mid(offset::activity, 4), QByteArray("\xfe\xff\xff\xff", 4));
    QCOMPARE(negative.mid(offset::days, 4), QByteArray("\xf9\xff\xff\xff", 4));
}

void TestProjectFile::roundTripKeepsEveryField() {
    const ProjectData original = sampleProject();
    const std::optional<ProjectData> back = parseProject(serializeProject(original));
    QVERIFY(back);
    compareProjects(*back, original);
    QVERIFY(back->hasTrailer);
    QVERIFY(back->notFinite.none());

    // And the defaults, whose flags are the opposite of the sample's.
    const std::optional<ProjectData> defaults = parseProject(serializeProject(ProjectData{}));
    QVERIFY(defaults);
    compareProjects(*defaults, ProjectData{});
}

// Finite values at the ends of the double range are ordinary values, kept bit
// for bit; the controls clamp them later.
void TestProjectFile::extremeFiniteValuesRoundTrip() {
    // The values are ones a detour through text, a narrower type or a range check would spoil: the
    // largest magnitudes, the smallest positive double, and a zero whose sign is easily lost.
    ProjectData p;
    p.height = std::numeric_limits<double>::max();
    p.weight = -std::numeric_limits<double>::max();
    p.age = std::numeric_limits<double>::denorm_min();
    p.intake = -0.0;
    p.entryWeight = 1e308;
    p.days = std::numeric_limits<int32_t>::min();
    p.activityLevel = std::numeric_limits<int32_t>::max();
    const std::optional<ProjectData> back = parseProject(serializeProject(p));
    QVERIFY(back);
    QVERIFY(back->notFinite.none());
    compareProjects(*back, p);
    // -0.0 == 0.0 holds, so the sign has to be looked at separately.
    QVERIFY(std::signbit(back->intake));
    QCOMPARE(back->age, std::numeric_limits<double>::denorm_min());
    // The stored integer comes back unchanged while the project reports that it names no level;
    // the caller has to ask before using it as one.
    QVERIFY(!back->hasActivityLevel());
}

void TestProjectFile::diaryMovesBetweenGridAndProject() {
    const ProjectData p = sampleProject();
    const std::optional<ProjectData> back = parseProject(serializeProject(p));
    QVERIFY(back);
    diary::DiaryGrid grid;
    grid.enter(QDate(1999, 5, 5), 1, 1); // replaced, not merged
    back->copyDiaryTo(grid);
    const std::vector<diary::DiaryGrid::Entry> days = grid.enteredDays();
    // Four cells were filled, but 30 February 2001 is no date and is not listed. The entry of 5
    // May 1999 made above must be gone too; a merge would give four days.
    QCOMPARE(days.size(), std::size_t(3));
    QCOMPARE(days[0].date, QDate(1950, 1, 1));
    QCOMPARE(days[0].day.calories, 2100.0);
    QCOMPARE(days[0].day.weight, 80.1);
    QCOMPARE(days[1].date, QDate(2024, 2, 29));
    // This day has calories of 0 and is listed for its weight alone.
    QCOMPARE(days[1].day.weight, 77.5);
    QCOMPARE(days[2].date, QDate(2150, 12, 31));
    QCOMPARE(days[2].day.calories, 1750.0);
    // Cells of days that do not exist travel with the block as well.
    QCOMPARE(grid.at(diary::DiaryGrid::index(2001, 2, 30)).weight, 12.5);
}

void TestProjectFile::fileLength_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("hasTrailer");

    QTest::newRow("empty") << qsizetype(0) << false << false;
    QTest::newRow("one byte") << qsizetype(1) << false << false;
    QTest::newRow("header only") << qsizetype(42) << false << false;
    // The boundary: one byte less than the fixed part and the whole file is refused, one byte more
    // and it loads.
    QTest::newRow("fixed part - 1") << kFixedPartSize - 1 << false << false;
    QTest::newRow("old form") << kFixedPartSize << true << false;
    // Covers each incomplete trailer, 1 to 8 bytes. With 8 the deficit is there in full and just
    // the flag byte is missing, yet the trailer still counts as absent.
    for (qsizetype extra = 1; extra < kTrailerSize; ++extra)
        QTest::addRow("fixed part + %d", int(extra)) << kFixedPartSize + extra << true << false;
    QTest::newRow("complete") << kFileSize << true << true;
    QTest::newRow("one byte after the trailer") << kFileSize + 1 << true << true;
    QTest::newRow("a kilobyte after the trailer") << kFileSize + 1024 << true << true;
}

// Files cut short or carrying extra bytes: the fixed part is all or nothing,
// the trailer only counts when complete, and what follows it is ignored.
void TestProjectFile::fileLength() {
    QFETCH(qsizetype, size);
    QFETCH(bool, accepted);
    QFETCH(bool, hasTrailer);

    const ProjectData original = sampleProject();
    QByteArray bytes = serializeProject(original);
    // Sizes up to a complete file are cut from it; longer ones get filler after the trailer. The
    // filler is not zero, so bytes wrongly taken from it would change a value.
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
    QCOMPARE(p->showCalories, original.showCalories);
    // The sample's deficit and flag differ from the defaults, so the two branches cannot both be
    // satisfied by the same result.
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

void TestProjectFile::malformed_data() {
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("invalidField"); // -1: none
    QTest::addColumn<int>("activityLevel");
    QTest::addColumn<int>("days");

    // The width follows from the argument's type, as in put(): a double gives 8 bytes, an int32_t
    // 4. The integer rows therefore spell out int32_t.
    auto bytes = [](auto v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    // The rows expect the sample's own value wherever they do not touch the field; the 3 in the
    // activity column stands there for the same reason.
    const int keepDays = 45; // sampleProject().days

    QTest::newRow("NaN height") << offset::height << bytes(kNaN) << int(FloatField::Height) << 3
                                << keepDays;
    QTest::newRow("-inf weight") << offset::weight << bytes(-kInf) << int(FloatField::Weight) << 3
                                 << keepDays;
    QTest::newRow("+inf age") << offset::age << bytes(kInf) << int(FloatField::Age) << 3
                              << keepDays;
    // Copying may turn a signalling NaN into a quiet one on some platforms. The row holds either
    // way, since neither is finite.
    QTest::newRow("signalling NaN intake")
        << offset::intake << bytes(std::numeric_limits<double>::signaling_NaN())
        << int(FloatField::Intake) << 3 << keepDays;
    QTest::newRow("NaN entry weight")
        << offset::entryWeight << bytes(-kNaN) << int(FloatField::EntryWeight) << 3 << keepDays;
    QTest::newRow("inf entry calories")
        << offset::entryCalories << bytes(kInf) << int(FloatField::EntryCalories) << 3 << keepDays;
    QTest::newRow("NaN shown days")
        << offset::shownDays << bytes(kNaN) << int(FloatField::ShownDays) << 3 << keepDays;
    // The one float in the trailer. A bad value there must not drop the whole trailer: malformed()
    // still expects the sample's fixedIntake beside it.
    QTest::newRow("inf deficit") << offset::deficit << bytes(kInf) << int(FloatField::Deficit) << 3
                                 << keepDays;
    // The integer rows carry -1 as the invalid field: an integer out of range sets no notFinite
    // bit and is visible through hasActivityLevel() or the raw number.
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
void TestProjectFile::malformed() {
    QFETCH(qsizetype, at);
    QFETCH(QByteArray, value);
    QFETCH(int, invalidField);
    QFETCH(int, activityLevel);
    QFETCH(int, days);

    const ProjectData original = sampleProject();
    QByteArray bytes = serializeProject(original);
    // Replaces as many bytes as it inserts, so the length and the place of the other fields stay
    // the same.
    bytes.replace(at, value.size(), value);

    const std::optional<ProjectData> p = parseProject(bytes);
    QVERIFY(p);
    QCOMPARE(p->activityLevel, activityLevel);
    // Levels 0 to 4 exist; -1, 7 and the largest int do not.
    QCOMPARE(p->hasActivityLevel(), activityLevel >= 0 && activityLevel <= 4);
    QCOMPARE(p->days, days);

    // The loop turns the position in this array into a FloatField, so the order here must follow
    // the enumerators. A new float field needs an entry here and a row in malformed_data().
    const double ProjectData::*fields[kFloatFieldCount] = {
        &ProjectData::height,    &ProjectData::weight,      &ProjectData::age,
        &ProjectData::intake,    &ProjectData::entryWeight, &ProjectData::entryCalories,
        &ProjectData::shownDays, &ProjectData::deficit};
    const ProjectData defaults;
    for (int f = 0; f < int(kFloatFieldCount); ++f) {
        // For the row "NaN height" the first pass must find the default height and a cleared
        // isFinite(); the seven other passes must find the sample's values.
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
    // Exactly the one bit, so a bad field does not mark its neighbours.
    QCOMPARE(int(p->notFinite.count()), invalidField >= 0 ? 1 : 0);
    QCOMPARE(p->male, original.male);
    QCOMPARE(p->fixedIntake, original.fixedIntake);
    QVERIFY(p->diary == original.diary);
}

// The diary block is handed on as stored, whatever it holds: whether its
// values are ones the program could hold is decided by the check before
// anything is shown, and a file with one that is not is refused whole.
void TestProjectFile::diaryValuesComeAsStored() {
    ProjectData original;
    diary::DiaryGrid grid;
    grid.enter(QDate(2020, 3, 1), 1800, 70);
    grid.enter(QDate(2020, 3, 2), 1900, 71);
    grid.enter(QDate(2150, 12, 31), 2000, 72);
    original.setDiary(grid);
    QByteArray bytes = serializeProject(original);

    // The patches go into the serialized bytes, not the grid, so the values reach the parser as
    // they would from a file on disk.
    put(bytes, cellOffset(2020, 3, 1), kNaN);      // calories only
    put(bytes, cellOffset(2020, 3, 2) + 8, -kInf); // weight only
    put(bytes, cellOffset(2150, 12, 31), kInf);    // the very last cell, both values
    put(bytes, cellOffset(2150, 12, 31) + 8, -kNaN);
    // The cell has index 1 * 31 + 29 = 60, so its weight lies at 42 + 960 + 8 = 1010.
    put(bytes, cellOffset(1950, 2, 30) + 8, kNaN); // a cell no date addresses

    const std::optional<ProjectData> p = parseProject(bytes);
    QVERIFY(p);
    const int first = diary::DiaryGrid::index(2020, 3, 1);
    const int second = diary::DiaryGrid::index(2020, 3, 2);
    const int last = diary::DiaryGrid::index(2150, 12, 31);
    QVERIFY(std::isnan(cellCalories(*p, first)));
    // The other half of a damaged cell stays as it was.
    QCOMPARE(cellWeight(*p, first), 70.0);
    QCOMPARE(cellCalories(*p, second), 1900.0);
    QCOMPARE(cellWeight(*p, second), -kInf);
    QCOMPARE(cellCalories(*p, last), kInf);
    QVERIFY(std::isnan(cellWeight(*p, last)));
    QVERIFY(std::isnan(cellWeight(*p, diary::DiaryGrid::index(1950, 2, 30))));
    // Compares bytes, not doubles: NaN never equals NaN, and this also shows that sign and payload
    // of each one survive.
    QVERIFY(std::memcmp(p->diary.data(), bytes.constData() + 42, diary::DiaryGrid::kBytes) == 0);
    // Diary values are not float fields of the form.
    QVERIFY(p->notFinite.none());
}

void TestProjectFile::flagByteOtherThanOneIsTrue_data() {
    QTest::addColumn<char>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0") << char(0) << false;
    QTest::newRow("1") << char(1) << true;
    QTest::newRow("2") << char(2) << true;
    // Only the top bit is set. Where char is signed the value is negative, so a test for "greater
    // than zero" would read it as false.
    QTest::newRow("0x80") << char(0x80) << true;
    QTest::newRow("0xff") << char(0xff) << true;
}

void TestProjectFile::flagByteOtherThanOneIsTrue() {
    QFETCH(char, value);
    QFETCH(bool, expected);
    QByteArray bytes = serializeProject(ProjectData{});
    // All four flags are set to the same byte, so one row checks them together; the sport flag
    // lies directly before the activity level.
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

void TestProjectFile::readWholeFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readable");
    QTest::newRow("missing") << QStringLiteral("missing.wlm") << false;
    QTest::newRow("directory") << QStringLiteral("adir") << false;
    QTest::newRow("empty file") << QStringLiteral("empty.wlm") << true;
    QTest::newRow("project") << QStringLiteral("project.wlm") << true;
}

void TestProjectFile::readWholeFile() {
    QFETCH(QString, name);
    QFETCH(bool, readable);
    QDir dir(tmp_.path());
    // mkpath() also succeeds when the folder exists, which it does from the second row on.
    QVERIFY(dir.mkpath(QStringLiteral("adir")));
    const QByteArray project = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("empty.wlm")), QByteArray()));
    QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("project.wlm")), project));

    // The namespace is needed here: inside the class the plain name finds the test slot, which
    // hides the function under test.
    const std::optional<QByteArray> data = files::readWholeFile(dir.filePath(name));
    QCOMPARE(data.has_value(), readable);
    if (name == QLatin1String("project.wlm"))
        QVERIFY(*data == project);
    if (name == QLatin1String("empty.wlm")) {
        // An empty file gives an empty array, a failed read gives no value; callers can tell the
        // two apart.
        QVERIFY(data->isEmpty());
        QVERIFY(!parseProject(*data)); // readable, but not a project
    }
}

void TestProjectFile::readWholeFileStopsAtLimit() {
    const QString path = QDir(tmp_.path()).filePath(QStringLiteral("long.wlm"));
    QByteArray bytes = serializeProject(sampleProject());
    bytes.append(QByteArray(100000, 'x'));
    QVERIFY(writeFileAtomically(path, bytes));

    // A longer file is no error: reading stops at the limit and returns the beginning.
    const std::optional<QByteArray> head = files::readWholeFile(path, kFileSize);
    QVERIFY(head);
    QCOMPARE(head->size(), kFileSize);
    QVERIFY(*head == bytes.left(kFileSize));
    // Without a limit of its own the call returns all 1196428 + 100000 bytes.
    const std::optional<QByteArray> all = files::readWholeFile(path);
    QVERIFY(all);
    QCOMPARE(all->size(), bytes.size());
}

void TestProjectFile::readWholeFileRefusesNonRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo without writer") << QStringLiteral("fifo");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    // The kind has to be judged by what the link points to; the link itself is neither a FIFO nor
    // a device.
    QTest::newRow("link to a fifo") << QStringLiteral("link");
}

// Reading a FIFO would wait for a writer and /dev/zero never ends; either
// must be refused at once instead of holding up the program's start.
void TestProjectFile::readWholeFileRefusesNonRegularFiles() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("project.wlm"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, dir.filePath(QStringLiteral("link.wlm"))));
    // The device is an absolute path and is used as it stands; the other two lie in the temporary
    // folder.
    const QString path = kind == QLatin1String("fifo")   ? fifo
                         : kind == QLatin1String("link") ? dir.filePath(QStringLiteral("link.wlm"))
                                                         : kind;

    // Read as the program reads a project. A thread of its own, so that a
    // read that blocks fails the test instead of hanging it.
    auto promise = std::make_shared<std::promise<bool>>();
    // The thread is detached and may outlive this function when the read blocks. So the lambda
    // holds its own copy of the path and a share of the promise; references to locals would
    // dangle.
    std::future<bool> read = promise->get_future();
    std::thread([path, promise] {
        promise->set_value(files::readWholeFile(path, kFileSize).has_value());
    }).detach();
    // Opening the FIFO for writing and closing it again gives a waiting reader the end of the
    // file. O_NONBLOCK keeps this side from waiting in turn: with no reader the open fails at
    // once, hence the test of fd.
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Lets a reader that waits on the FIFO go.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        QFAIL("reading did not return");
    }
    // Returning in time is not enough. With the limit given, a read of /dev/zero would also end,
    // after kFileSize zero bytes; it must be refused, not cut.
    QVERIFY(!read.get());
#else
    QSKIP("needs POSIX FIFOs");
#endif
}

void TestProjectFile::writeCreatesAndReplaces() {
    const QString path = QDir(tmp_.path()).filePath(QStringLiteral("replace.wlm"));
    const QByteArray first = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(path, first));
    QCOMPARE(files::readWholeFile(path).value(), first);

    // Much shorter than what it replaces, so any rest of the old contents would show at the end.
    const QByteArray shorter("shorter contents");
    QVERIFY(writeFileAtomically(path, shorter));
    QCOMPARE(files::readWholeFile(path).value(), shorter);
    // No temporary file is left behind.
    QCOMPARE(QDir(tmp_.path()).entryList({QStringLiteral("replace.wlm*")}, QDir::Files).size(), 1);
}

void TestProjectFile::replacedFileKeepsItsPermissions_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("read-only for all") << 0444;
    QTest::newRow("read-only for the owner") << 0400;
    QTest::newRow("owner and group") << 0640;
    QTest::newRow("others but not group") << 0604;
    QTest::newRow("executable") << 0755;
}

void TestProjectFile::replacedFileKeepsItsPermissions() {
#ifdef Q_OS_UNIX
    QFETCH(int, mode);
    // Applies to 0444 and 0400, the rows without the owner's write bit; the others run for any
    // user.
    if (!(mode & 0200) && geteuid() != 0)
        QSKIP("only root can replace a read-only file");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.wlm"));
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(writeFileAtomically(path, QByteArray("old")));
    // Set after the file exists, because chmod, unlike creating a file, is not narrowed by the
    // umask; the mode is exactly the row's.
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);

    const QByteArray project = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(path, project));
    struct stat st {};
    QCOMPARE(::stat(name.constData(), &st), 0);
    // The mask removes the file type, which st_mode carries as well, and keeps the permission bits
    // with setuid, setgid and sticky.
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(files::readWholeFile(path).value(), project);
#else
    QSKIP("needs POSIX permission bits");
#endif
}

void TestProjectFile::failedWriteLeavesTargetAlone_data() {
    QTest::addColumn<QString>("target");
    // Relative to a fresh directory holding the regular file "blocker".
    QTest::newRow("parent is a regular file") << QStringLiteral("blocker/project.wlm");
    QTest::newRow("parent does not exist") << QStringLiteral("nowhere/deeper/project.wlm");
    QTest::newRow("target is a directory") << QStringLiteral("folder");
    QTest::newRow("empty name") << QString();
}

void TestProjectFile::failedWriteLeavesTargetAlone() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old("old contents");
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write(old);
    blocker.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Taken before the attempt, so that a parent folder created on the way, or a temporary file
    // left over, shows as a difference.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Joined to the folder, an empty name would turn into the folder's own path and test something
    // else.
    const QString path = target.isEmpty() ? QString() : dir.filePath(target);
    QVERIFY(!writeFileAtomically(path, serializeProject(ProjectData{})));

    QCOMPARE(files::readWholeFile(blocker.fileName()).value(), old);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// A save that fails half-way (here: the file size limit is hit) must not
// leave a truncated project where the previous one was.
void TestProjectFile::failedWriteKeepsPreviousContents() {
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.wlm"));
    const QByteArray previous = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(path, previous));

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // again without special rights.
    rlimit small = saved;
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. Ignored, it lets the write that passes 4096 bytes fail
    // with an error, which the function under test must then report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeFileAtomically(path, serializeProject(ProjectData{}));
    // Both settings hold for the whole process and must be restored before the first QVERIFY
    // below, which leaves the function when it fails.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(files::readWholeFile(path).value(), previous);
    // Hidden files count as well, so a half-written temporary file cannot go unnoticed under a
    // dotted name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
#else
    QSKIP("needs a POSIX file size limit");
#endif
}

void TestProjectFile::readOnlyDirectoryRefusesWrite() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        QSKIP("permission bits do not stop root");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.wlm"));
    QVERIFY(writeFileAtomically(path, QByteArray("old")));
    // The file itself stays writable; what is taken away is the right to create or rename entries
    // in its folder, which replacing a file needs.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool written = writeFileAtomically(path, QByteArray("new"));
    // Restored before anything is checked: without write permission the temporary folder could not
    // be emptied when dir goes out of scope.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(files::readWholeFile(path).value(), QByteArray("old"));
}

void TestProjectFile::programDataDirectoryIsCreatedOnlyOnRequest() {
    // Has to hold before removeRecursively() below, which would otherwise delete the user's real
    // data folder.
    QVERIFY(QStandardPaths::isTestModeEnabled());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(!base.isEmpty());
    const QString expected = base + QStringLiteral("/Tarvisk/Welmora 1/");
    // An earlier run that broke off may have left the folder; it would make the check that merely
    // looking creates nothing fail.
    QDir(base + QStringLiteral("/Tarvisk")).removeRecursively();

    // The second argument is the program's own folder, the fallback when the system names none.
    // Here there is a base, so it must not appear in the result.
    const QString looked = programDataDirectory(false, QStringLiteral("/opt/welmora"));
    QCOMPARE(looked, expected);
    QVERIFY(looked.endsWith(QStringLiteral("Tarvisk/Welmora 1/")));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("/Tarvisk")));

    const QString made = programDataDirectory(true, QStringLiteral("/opt/welmora"));
    QCOMPARE(made, expected);
    QVERIFY(QFileInfo(made).isDir());
    // The settings file can be written there and read back.
    const QByteArray settings = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(made + QLatin1String(kSettingsFileName), settings));
    // Reads through the path from the first call, so both calls must lead to the same file.
    QCOMPARE(files::readWholeFile(looked + QLatin1String(kSettingsFileName)).value(), settings);
    QDir(base + QStringLiteral("/Tarvisk")).removeRecursively();
}

void TestProjectFile::programDataDirectoryFallback_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    const QString root = tmp_.path();
    // Without a base the program's folder is used directly, with no subfolders added.
    QTest::newRow("no system folder") << QString() << QStringLiteral("/opt/welmora/");
    QTest::newRow("base without slash")
        << root + QStringLiteral("/data") << root + QStringLiteral("/data/Tarvisk/Welmora 1/");
    QTest::newRow("base with slash")
        << root + QStringLiteral("/data/") << root + QStringLiteral("/data/Tarvisk/Welmora 1/");
}

void TestProjectFile::programDataDirectoryFallback() {
    QFETCH(QString, base);
    QFETCH(QString, expected);
    // The fallback folder is given with and without its final slash; the result ends in exactly
    // one either way.
    QCOMPARE(programDataDirectoryUnder(base, false, QStringLiteral("/opt/welmora")), expected);
    QCOMPARE(programDataDirectoryUnder(base, false, QStringLiteral("/opt/welmora/")), expected);
    QVERIFY(!QFileInfo::exists(tmp_.filePath(QStringLiteral("data"))));
}

// Sets up a QCoreApplication but no GUI, so the tests run without a display. The include after it
// brings in the meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
