// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Utf8FileOnThreads.h"

#include "app/ValidUtf8.h"

#include "platform/CodePage.h"
#include "platform/LineMeasure.h"
#include "platform/WholeFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

#include <atomic>
#include <cstring>
#include <vector>


namespace {

#ifdef Q_OS_UNIX
// How many of the last bytes of a chunk start a character whose later bytes
// are not in it yet (0 to 3): they go to the front of the next chunk.
qsizetype unfinishedTail(const char *bytes, qsizetype size)
{
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto b = static_cast<unsigned char>(bytes[size - back]);
        if (isUtf8Continuation(b))
            continue;
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// Runs through the bytes [from, to) of the file a chunk at a time, each
// chunk ending at a character's end (within the stretch), handing each to
// take; false when a read fails or take does.
template <typename Take>
bool eachChunk(int fd, qint64 from, qint64 to, qsizetype chunk, Take &&take)
{
    std::vector<char> buffer(std::size_t(chunk) + 3);
    qsizetype held = 0;   // bytes carried over from the last chunk
    for (qint64 at = from; at < to;) {
        const qsizetype wanted = qsizetype(std::min<qint64>(chunk, to - at));
        if (!readFullyAt(fd, buffer.data() + held, wanted, at))
            return false;
        at += wanted;
        const qsizetype size = held + wanted;
        const qsizetype tail = at < to ? unfinishedTail(buffer.data(), size) : 0;
        if (!take(QByteArrayView(buffer.data(), size - tail)))
            return false;
        std::memmove(buffer.data(), buffer.data() + size - tail, std::size_t(tail));
        held = tail;
    }
    return held == 0;
}
#endif

} // namespace

std::optional<Utf8FileText> readUtf8FileOnThreads(const QString &path, qint64 maxBytes, int count,
                                                  qsizetype chunk)
{
#ifdef Q_OS_UNIX
    if (!codePageIsUtf8())
        return std::nullopt;
    QFile file;
    QString reason;
    if (!openRegularFile(file, path, reason))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > maxBytes || (count == 0 && size < stretches::fromSize))
        return std::nullopt;
    if (count == 0)
        count = stretches::countFor(size);
    const int fd = file.handle();
    char start[3] = {};
    if (size >= 2 && !readFullyAt(fd, start, std::min<qint64>(size, 3), 0))
        return std::nullopt;
    const auto u = [&](int k) { return static_cast<unsigned char>(start[k]); };
    if (size >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF)
                      || (size >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF)))
        return std::nullopt;

    // Each stretch but the first starts at a character's first byte.
    std::vector<qint64> starts(count + 1, size);
    starts[0] = 0;
    for (int k = 1; k < count; ++k) {
        qint64 at = stretches::startOf(k, count, size);
        char probe[3];
        const qsizetype probed = qsizetype(std::min<qint64>(3, size - at));
        if (!readFullyAt(fd, probe, probed, at))
            return std::nullopt;
        at += leadingContinuations(QByteArrayView(probe, probed));
        starts[k] = std::max(at, starts[k - 1]);
    }

    // One stretch that is not UTF-8 settles it for all: the others stop.
    std::vector<qsizetype> lengths(count, -1);
    std::atomic<bool> refused = false;
    std::atomic<bool> holdsNul = false;
    stretches::forEach(count, [&](int k) {
        qsizetype units = 0;
        const bool valid = eachChunk(fd, starts[k], starts[k + 1], chunk, [&](QByteArrayView bytes) {
            if (refused || !bytes.isValidUtf8()) {
                refused = true;
                return false;
            }
            units += utf16LengthOfValidUtf8(bytes);
            // Looked for here, in bytes just read: in the whole text it
            // took a twentieth of a second at a gigabyte.
            if (!holdsNul.load(std::memory_order_relaxed)
                && std::memchr(bytes.data(), 0, std::size_t(bytes.size())))
                holdsNul = true;
            return true;
        });
        if (valid)
            lengths[k] = units;
    });
    std::vector<qsizetype> outAt(count + 1, 0);
    for (int k = 0; k < count; ++k) {
        if (lengths[k] < 0)
            return std::nullopt;
        outAt[k + 1] = outAt[k] + lengths[k];
    }

    QString text(outAt[count], Qt::Uninitialized);
    QChar *const out = text.data();
    std::atomic<bool> exact = true;
    // Measured as written, while in the cache: afterwards, over the whole
    // text, it took another 30 to 50 ms at a gigabyte.
    std::vector<LineMeasurer> lines(count);
    stretches::forEach(count, [&](int k) {
        QChar *at = out + outAt[k];
        QChar *const end = out + outAt[k + 1];
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom
                                                        | QStringConverter::Flag::Stateless);
        const bool read = eachChunk(fd, starts[k], starts[k + 1], chunk, [&](QByteArrayView bytes) {
            // No more characters than bytes come out, valid or not; where
            // the room left is shorter, the file changed since the first
            // pass unless the bytes are valid and fit.
            if (end - at < bytes.size()
                && (!bytes.isValidUtf8() || utf16LengthOfValidUtf8(bytes) > end - at))
                return false;
            QChar *const written = at;
            at = utf8.appendToBuffer(at, bytes);
            lines[k].add(QStringView(written, at));
            return !utf8.hasError();
        });
        if (!read || at != end)
            exact = false;
    });
    char past;
    if (!exact || ::pread(fd, &past, 1, off_t(size)) != 0)
        return std::nullopt;
    LineMeasurer whole;
    for (const LineMeasurer &stretch : lines)
        whole.add(stretch);
    return Utf8FileText{std::move(text), holdsNul, whole.measure()};
#else
    Q_UNUSED(path);
    Q_UNUSED(maxBytes);
    Q_UNUSED(count);
    Q_UNUSED(chunk);
    return std::nullopt;
#endif
}
