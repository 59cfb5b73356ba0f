// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/OrderedStretches.h"

#include <QTest>

#include <atomic>
#include <new>
#include <set>
#include <thread>

// Whatever befalls the workers (a check that throws, a sink that cannot be
// made, a worker that cannot start), every stretch is written once, in
// order, with its own entries only.

namespace {

// Sends 300 numbered stretches through OrderedStretches and compares the joined bytes with the
// numbers 0 to 299, one on each line. The troubles are exceptions thrown from the functions handed
// in: the worker's check, the maker of sinks, or the maker of worker checks. A stretch may then be
// checked again through another callback, which writes the same bytes, so each row must end with
// the same text. The callbacks record into locals of the test, which are compared once the ordered
// object is gone.
struct NumberStretch
{
    int number = 0;
    QByteArray out;
    int count = 0;
    bool done = false;
    bool failed = false;
};

class Lines : public EntryBytes
{
public:
    void entry(QStringView first) override { m_bytes += first.toUtf8() + '\n'; }
    // The second part is dropped; the check here passes single entries only.
    void entry(QStringView first, QStringView) override { entry(first); }

    // Leaves the sink empty, so that it can serve the next stretch without repeating these bytes.
    QByteArray take() override { return std::exchange(m_bytes, QByteArray()); }

private:
    QByteArray m_bytes;
};

enum class Trouble { None, ChecksThrow, SinksRunOut, WorkersCannotStart };

} // namespace

// Makes the enum known as a meta type for the data column; the macro belongs outside any
// namespace.
Q_DECLARE_METATYPE(Trouble)

class tst_OrderedStretches : public QObject
{
    Q_OBJECT

private slots:
    void everyStretchWrittenOnceInOrder_data();
    void everyStretchWrittenOnceInOrder();
};

void tst_OrderedStretches::everyStretchWrittenOnceInOrder_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<Trouble>("trouble");
    QTest::newRow("one thread") << 1 << Trouble::None;
    QTest::newRow("four threads") << 4 << Trouble::None;
    QTest::newRow("checks throw") << 4 << Trouble::ChecksThrow;
    QTest::newRow("sinks run out") << 4 << Trouble::SinksRunOut;
    QTest::newRow("workers cannot start") << 4 << Trouble::WorkersCannotStart;
}

void tst_OrderedStretches::everyStretchWrittenOnceInOrder()
{
    QFETCH(int, threads);
    QFETCH(Trouble, trouble);
    // Far more stretches than threads, so workers and their sinks serve many each.
    constexpr int stretches = 300;
    const std::thread::id caller = std::this_thread::get_id();
    // A stretch whose check throws on a worker, after part of its entries.
    const auto throwsThere = [&](int number) { return trouble == Trouble::ChecksThrow && number % 3 == 1; };

    // Atomic because several workers may ask for a sink at once. With 4 threads the first 6
    // requests from workers succeed and the seventh throws; the caller's own requests never do.
    std::atomic<int> workerSinks = 0;
    const OrderedStretches<NumberStretch>::MakeEntries makeEntries = [&]() -> std::unique_ptr<EntryBytes> {
        // Each worker's first sink, and a few more after that.
        if (trouble == Trouble::SinksRunOut && std::this_thread::get_id() != caller && ++workerSinks > threads + 2)
            throw std::bad_alloc();
        return std::make_unique<Lines>();
    };
    // Used by workers and by the second check alike, so it does not show in the bytes who checked
    // a stretch.
    const auto check = [](NumberStretch &stretch, EntryBytes &entries) {
        entries.entry(QString::number(stretch.number));
        stretch.out = entries.take();
        stretch.count = 1;
    };
    std::set<int> checkedAgain;
    int tallied = 0;
    QByteArray written;
    {
        OrderedStretches<NumberStretch> ordered(
            threads, makeEntries,
            [&]() -> OrderedStretches<NumberStretch>::WorkerCheck {
                // Thrown while the worker's check is being made, so no worker ever gets one.
                if (trouble == Trouble::WorkersCannotStart)
                    throw std::bad_alloc();
                return [&](NumberStretch &stretch, EntryBytes &entries) {
                    if (throwsThere(stretch.number)) {
                        // Left in the sink on purpose: if these bytes were kept for any stretch,
                        // "partial" would turn up in the written text.
                        entries.entry(u"partial");
                        throw std::bad_alloc();
                    }
                    // Sinks that run out fail when a check fails, so some do.
                    if (trouble == Trouble::SinksRunOut && stretch.number % 5 == 2)
                        throw std::bad_alloc();
                    check(stretch, entries);
                };
            },
            [&](NumberStretch &stretch, EntryBytes &entries, bool again) {
                // The set has no lock, so this callback relies on not being run by two threads at
                // once.
                if (again)
                    checkedAgain.insert(stretch.number);
                check(stretch, entries);
            },
            [&](const NumberStretch &stretch) { tallied += stretch.count; });
        const OrderedStretches<NumberStretch>::Write write = [&](const QByteArray &bytes) {
            // A failing QCOMPARE leaves only this lambda. The bytes are then not added, and the
            // comparison of the whole text fails too.
            QCOMPARE(std::this_thread::get_id(), caller);
            written += bytes;
        };
        for (int k = 0; k < stretches; ++k) {
            NumberStretch stretch;
            stretch.number = k;
            ordered.submit(std::move(stretch), write);
        }
        // Needed before the text is compared: stretches submitted last may still be waiting to be
        // written.
        ordered.finish(write);
    }

    QByteArray expected;
    for (int k = 0; k < stretches; ++k)
        expected += QByteArray::number(k) + '\n';
    QCOMPARE(written, expected);
    // Each finished check sets a count of 1, so a stretch tallied twice or not at all moves the
    // sum away from 300.
    QCOMPARE(tallied, stretches);
    // In every row, even when no worker starts, the first stretch has to get by without a second
    // check.
    QVERIFY(!checkedAgain.contains(0));
    if (trouble == Trouble::ChecksThrow) {
        std::set<int> throwing;
        for (int k = 1; k < stretches; ++k) {
            if (throwsThere(k))
                throwing.insert(k);
        }
        // Exactly the hundred numbers 1, 4, 7 up to 298: each one that threw, and no stretch whose
        // check went well.
        QCOMPARE(checkedAgain, throwing);
    }
    // Which stretches meet a missing sink depends on the timing of the threads, so the test asks
    // only that some were checked again.
    if (trouble == Trouble::SinksRunOut || trouble == Trouble::WorkersCannotStart)
        QVERIFY(!checkedAgain.empty());
}

QTEST_GUILESS_MAIN(tst_OrderedStretches)
#include "tst_OrderedStretches.moc"
