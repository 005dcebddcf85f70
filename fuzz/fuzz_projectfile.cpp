// libFuzzer target for the project file reader.
//
// Every input is read twice: as a file of its own (short inputs exercise the
// length checks), and patched into a valid project of 1196419 to 1196430
// bytes, so that small inputs reach the field and diary decoding. For every
// accepted file the reader must give finite float fields, finite diary values,
// and a project that survives writing and reading unchanged. Run it with
// -max_len of at least 1196428 to let raw inputs reach the trailer too.
#include "files/ProjectFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace welmora::files;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void exercise(const QByteArray& bytes) {
    const std::optional<ProjectData> p = parseProject(bytes);
    check(p.has_value() == (bytes.size() >= kFixedPartSize));
    if (!p)
        return;
    check(p->hasTrailer == (bytes.size() >= kFileSize));
    for (double v : {p->height, p->weight, p->age, p->intake, p->entryWeight, p->entryCalories,
                     p->shownDays, p->deficit})
        check(std::isfinite(v));
    check(p->diary.size() == welmora::diary::DiaryGrid::kBytes);
    for (std::size_t at = 0; at < p->diary.size(); at += 8) {
        double v;
        std::memcpy(&v, p->diary.data() + at, 8);
        check(std::isfinite(v));
    }

    // Whatever was read is written and read back unchanged.
    const QByteArray written = serializeProject(*p);
    check(written.size() == kFileSize);
    const std::optional<ProjectData> q = parseProject(written);
    check(q.has_value() && q->hasTrailer && q->notFinite.none());
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    check(same(q->height, p->height) && same(q->weight, p->weight) && same(q->age, p->age) &&
          same(q->intake, p->intake) && same(q->entryWeight, p->entryWeight) &&
          same(q->entryCalories, p->entryCalories) && same(q->shownDays, p->shownDays) &&
          same(q->deficit, p->deficit));
    check(q->male == p->male && q->sport == p->sport && q->showCalories == p->showCalories &&
          q->fixedIntake == p->fixedIntake && q->activityLevel == p->activityLevel &&
          q->days == p->days);
    check(q->diary == p->diary);
}

// Copies input bytes over the start of a region, as far as both reach.
void patch(QByteArray& file, qsizetype at, qsizetype length, const uint8_t*& data, size_t& size) {
    const qsizetype n = std::min<qsizetype>(length, qsizetype(size));
    std::memcpy(file.data() + at, data, std::size_t(n));
    data += n;
    size -= std::size_t(n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    exercise(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (size == 0)
        return 0;

    static const QByteArray base = serializeProject(ProjectData{});
    QByteArray file = base;
    file.resize(kFixedPartSize + qsizetype(data[0] % 12), '\0');
    ++data;
    --size;
    patch(file, offset::height, offset::grid, data, size);                           // head fields
    patch(file, offset::entryWeight, file.size() - offset::entryWeight, data, size); // tail
    patch(file, offset::grid, qsizetype(welmora::diary::DiaryGrid::kBytes), data, size);
    exercise(file);
    return 0;
}
