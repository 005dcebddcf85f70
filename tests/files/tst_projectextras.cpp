// The block after the project file's trailer: the model, the measured body
// fat, the diet's first day,
// the need factor and the diary chart's trend and plan switches go there and
// come back; a project without them keeps its bytes; a block that cannot be
// read is reported as such, its values come as stored for the check, and one
// of a later version with entries unknown here still gives the known ones.
#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"

#include <QtEndian>
#include <QtTest>

using namespace welmora::files;

namespace {

QByteArray plainFile() {
    return serializeProject(ProjectData());
}

QByteArray entry(const char* tag, const QByteArray& data) {
    QByteArray out(tag, 4);
    char n[4];
    qToLittleEndian<quint32>(quint32(data.size()), n);
    return out + QByteArray(n, 4) + data;
}

QByteArray block(int version, const QByteArray& entries) {
    QByteArray out("WLMX");
    char v[2];
    qToLittleEndian<quint16>(quint16(version), v);
    char n[4];
    qToLittleEndian<quint32>(quint32(entries.size()), n);
    return out + QByteArray(v, 2) + QByteArray(n, 4) + entries;
}

QByteArray int32(qint32 value) {
    char b[4];
    qToLittleEndian<qint32>(value, b);
    return QByteArray(b, 4);
}

} // namespace

class TestProjectExtras : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<double>("need");
        QTest::addColumn<bool>("trend");
        QTest::addColumn<bool>("plan");
        QTest::newRow("model") << 1 << QDate() << 1.0 << false << false;
        QTest::newRow("begin") << 0 << QDate(2027, 1, 4) << 1.0 << false << false;
        QTest::newRow("need") << 0 << QDate() << 1.04 << false << false;
        QTest::newRow("trend") << 0 << QDate() << 1.0 << true << false;
        QTest::newRow("plan") << 0 << QDate() << 1.0 << false << true;
        QTest::newRow("all, the earliest day") << 1 << QDate(1950, 1, 1) << 0.9 << true << true;
    }
    void roundTrip() {
        QFETCH(int, model);
        QFETCH(QDate, begin);
        QFETCH(double, need);
        QFETCH(bool, trend);
        QFETCH(bool, plan);
        const ProjectExtras extras{model, begin, need, trend, plan};
        QVERIFY(!extras.empty());
        const QByteArray file = plainFile() + serializeExtras(extras);
        QVERIFY(file.size() > kFileSize);
        // The project itself reads as before.
        QVERIFY(parseProject(file));
        const std::optional<ProjectExtras> back = parseExtras(file);
        QVERIFY(back);
        QCOMPARE(*back, extras);
    }

    // The measured body fat: stored only when there is one, back to the bit;
    // none stored, none read.
    void measuredFat_data() {
        QTest::addColumn<double>("fat");
        QTest::newRow("27,35 %") << 27.35;
        QTest::newRow("the lowest, 3 %") << 3.0;
        QTest::newRow("the highest, 75 %") << 75.0;
    }
    void measuredFat() {
        QFETCH(double, fat);
        ProjectExtras extras;
        extras.fatPercent = fat;
        QVERIFY(!extras.empty());
        const QByteArray stored = serializeExtras(extras);
        QVERIFY(stored.contains("FATP"));
        const std::optional<ProjectExtras> back = parseExtras(plainFile() + stored);
        QVERIFY(back && back->fatPercent);
        QCOMPARE(*back->fatPercent, fat);
        QCOMPARE(*back, extras);
        // With another value the block holds both, and without it the other
        // alone.
        extras.model = 1;
        QVERIFY(serializeExtras(extras).contains("FATP"));
        extras.fatPercent.reset();
        QVERIFY(!serializeExtras(extras).contains("FATP"));
        QVERIFY(!parseExtras(plainFile() + serializeExtras(extras))->fatPercent);
    }

    // The diary's body fat and the entry field's: only the days that have
    // one, rising by cell; any of them makes a block.
    void bodyFatRoundTrip_data() {
        QTest::addColumn<double>("entryFat");
        QTest::addColumn<int>("days");
        QTest::newRow("the entry field alone") << 24.5 << 0;
        QTest::newRow("one day") << 0.0 << 1;
        QTest::newRow("days and the entry field") << 31.25 << 40;
    }
    void bodyFatRoundTrip() {
        QFETCH(double, entryFat);
        QFETCH(int, days);
        ProjectExtras extras;
        extras.entryFat = entryFat;
        for (int i = 0; i < days; ++i)
            extras.bodyFat[1000 + 3 * i] = 3 + i * 1.75;
        const QByteArray bytes = serializeExtras(extras);
        QVERIFY(!bytes.isEmpty());
        const std::optional<ProjectExtras> back = parseExtras(plainFile() + bytes);
        QVERIFY(back);
        QCOMPARE(*back, extras);
        QCOMPARE(serializeExtras(*back), bytes);
    }

    // "Fettmasse zeigen": one byte under its own tag, written only when on;
    // a byte other than 0 or 1, or more than one, is no block.
    void showFatSwitch() {
        ProjectExtras extras;
        extras.showFat = true;
        QVERIFY(!extras.empty());
        const QByteArray bytes = serializeExtras(extras);
        QCOMPARE(bytes, block(1, entry("FMAS", QByteArray(1, '\1'))));
        const std::optional<ProjectExtras> back = parseExtras(plainFile() + bytes);
        QVERIFY(back && back->showFat);
        QCOMPARE(*back, extras);
        extras.trend = true;
        QCOMPARE(*parseExtras(plainFile() + serializeExtras(extras)), extras);
        extras.showFat = false;
        QVERIFY(!serializeExtras(extras).contains("FMAS"));
        QVERIFY(!parseExtras(plainFile() + block(1, entry("FMAS", QByteArray(1, '\2')))));
        QVERIFY(!parseExtras(plainFile() + block(1, entry("FMAS", QByteArray(2, '\1')))));
        QVERIFY(!parseExtras(plainFile() + block(1, entry("FMAS", QByteArray(1, '\0'))))->showFat);
    }

    void nothingToStoreKeepsTheBytes() {
        QCOMPARE(serializeExtras(ProjectExtras{}), QByteArray());
        const std::optional<ProjectExtras> none = parseExtras(plainFile());
        QVERIFY(none && none->empty());
        // An older file without the trailer has none either.
        QVERIFY(parseExtras(plainFile().left(kFixedPartSize))->empty());
    }

    void unreadableBlocks_data() {
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("not a block") << QByteArray("garbage that follows");
        QTest::newRow("cut short") << block(1, entry("MODL", int32(1))).chopped(2);
        QTest::newRow("an entry longer than the block")
            << block(1, entry("MODL", int32(1)).left(4) + QByteArray::fromHex("ff000000") + int32(1));
        QTest::newRow("an entry of the wrong size") << block(1, entry("BEGN", QByteArray(3, 'a')));
        QTest::newRow("a switch of two bytes") << block(1, entry("TRND", QByteArray(2, '\1')));
        QTest::newRow("a switch neither 0 nor 1") << block(1, entry("PLAN", QByteArray(1, 'x')));
        QTest::newRow("a body fat of four bytes") << block(1, entry("FATP", int32(30)));
        QTest::newRow("a body fat entry of 13 bytes") << block(1, entry("FETT", QByteArray(13, '\0')));
        QTest::newRow("no body fat day at all") << block(1, entry("FETT", QByteArray()));
        QTest::newRow("an entry field of 4 bytes") << block(1, entry("FETE", int32(20)));
        QTest::newRow("a body fat cell below the grid")
            << block(1, entry("FETT", int32(-1) + QByteArray(8, '\0')));
    }
    void unreadableBlocks() {
        QFETCH(QByteArray, after);
        const QByteArray file = plainFile() + after;
        QVERIFY(parseProject(file)); // the project still opens
        QVERIFY(!parseExtras(file));
    }

    // A value no field holds is read as stored, so that the check can name
    // it (and refuse the file).
    void valuesComeAsStored() {
        const std::optional<ProjectExtras> e = parseExtras(
            plainFile() + block(1, entry("MODL", int32(7)) +
                                       entry("BEGN", int32(qint32(QDate(2151, 1, 1).toJulianDay())))));
        QVERIFY(e);
        QCOMPARE(e->model, 7);
        QCOMPARE(e->dietBegin, QDate(2151, 1, 1));
    }

    void laterVersionsKeepTheKnownEntries() {
        const QByteArray entries =
            entry("FUTR", QByteArray(13, 'z')) + entry("MODL", int32(1)) + entry("XXXX", {});
        const std::optional<ProjectExtras> e = parseExtras(plainFile() + block(3, entries));
        QVERIFY(e);
        QCOMPARE(e->model, 1);
        QVERIFY(!e->dietBegin.isValid());
    }
};

QTEST_APPLESS_MAIN(TestProjectExtras)
#include "tst_projectextras.moc"
