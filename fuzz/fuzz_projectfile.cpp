// libFuzzer target for the project file reader.
//
// Each input is handed to the reader in memory; no file is written. The seed
// corpus is the example project (examples/beispiel.wlm), so mutations start
// from a complete file and reach the field, diary and trailer decoding at
// once. For every accepted input the reader must give finite float fields and
// finite diary values, and writing the project must reproduce the input
// wherever the reader kept it.
//
// A project is 1.2 MB. AddressSanitizer maps and faults in fresh pages for
// every block that large, which held the target to a few dozen runs per
// second, so it is built without it. What it would catch here, a read past
// the end of the input, still crashes: the input is placed so that it ends
// right before an inaccessible page. The large blocks of each run come from
// the heap instead of fresh mappings.
#include "files/ProjectFile.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace welmora::files;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool finiteAt(const char* at) {
    double v;
    std::memcpy(&v, at, 8);
    return std::isfinite(v);
}

// A buffer for inputs up to kCapacity bytes followed by a page that may not
// be touched.
constexpr std::size_t kCapacity = 4u << 20;
char* bufferEnd = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // libFuzzer's default length limit (1 MiB) is shorter than a project,
    // which would cut the seed before its fixed part ends. Unless the caller
    // sets a limit, inputs may be a little longer than a whole project.
    bool limited = false;
    for (int i = 1; i < *argc; ++i)
        limited = limited || std::strncmp((*argv)[i], "-max_len=", 9) == 0;
    if (!limited) {
        static std::vector<char*> args(*argv, *argv + *argc);
        static char maxLen[] = "-max_len=1196444";
        static_assert(kFileSize + 16 == 1196444);
        args.insert(args.begin() + 1, maxLen);
        args.push_back(nullptr);
        *argc = int(args.size()) - 1;
        *argv = args.data();
    }
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    void* block =
        mmap(nullptr, kCapacity + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    check(block != MAP_FAILED);
    bufferEnd = static_cast<char*>(block) + kCapacity;
    check(mprotect(bufferEnd, page, PROT_NONE) == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kCapacity)
        return 0;
    char* start = bufferEnd - size;
    std::memcpy(start, data, size);
    const QByteArray in = QByteArray::fromRawData(start, qsizetype(size));
    const std::optional<ProjectData> p = parseProject(in);
    check(p.has_value() == (in.size() >= kFixedPartSize));
    if (!p)
        return 0;
    check(p->hasTrailer == (in.size() >= kFileSize));
    for (double v : {p->height, p->weight, p->age, p->intake, p->entryWeight, p->entryCalories,
                     p->shownDays, p->deficit})
        check(std::isfinite(v));
    check(p->diary.size() == welmora::diary::DiaryGrid::kBytes);

    // The written file holds every value the reader took from the input:
    // finite floats byte for byte, integers as stored, flags as 0 or 1, and
    // each diary value either as read or, when it was no finite number, as 0.
    const QByteArray out = serializeProject(*p);
    check(out.size() == kFileSize);
    const char* o = out.constData();
    const char* i = in.constData();
    struct Float {
        qsizetype at;
        FloatField field;
    };
    const Float floats[] = {
        {offset::height, FloatField::Height},
        {offset::weight, FloatField::Weight},
        {offset::age, FloatField::Age},
        {offset::intake, FloatField::Intake},
        {offset::entryWeight, FloatField::EntryWeight},
        {offset::entryCalories, FloatField::EntryCalories},
        {offset::shownDays, FloatField::ShownDays},
        {offset::deficit, FloatField::Deficit},
    };
    for (const Float& f : floats) {
        if (f.field == FloatField::Deficit && !p->hasTrailer)
            continue;
        check(p->isFinite(f.field) == finiteAt(i + f.at));
        if (p->isFinite(f.field))
            check(std::memcmp(o + f.at, i + f.at, 8) == 0);
    }
    check(std::memcmp(o + offset::activity, i + offset::activity, 4) == 0);
    check(std::memcmp(o + offset::days, i + offset::days, 4) == 0);
    for (qsizetype at : {offset::sex, offset::sport, offset::showCalories})
        check(o[at] == (i[at] != 0 ? 1 : 0));
    if (p->hasTrailer)
        check(o[offset::fixedFlag] == (i[offset::fixedFlag] != 0 ? 1 : 0));
    static const char zero[8] = {};
    for (qsizetype at = offset::grid; at < offset::entryWeight; at += 8)
        check(std::memcmp(o + at, finiteAt(i + at) ? i + at : zero, 8) == 0);
    return 0;
}
