// SPDX-License-Identifier: GPL-3.0-or-later
// Word index against std::unordered_set<std::string> on the same words.
//   bench_wordindex [WORDLIST] [google benchmark flags]
// WORDLIST defaults to Debian's wamerican list, one word a line.

#include "dictionary/mdArrayfunctions.h"
#include "dictionary/mdSpellcheck.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_set>

namespace {

struct Corpus
{
    WordArray words;
    std::vector<QByteArray> hits;   // every word, shuffled
    std::vector<QByteArray> misses; // words changed so that none is in the list
    // The queries of both sides: the same strings, short ones held inside
    // the vector, so neither side waits for its query's bytes.
    std::vector<std::string> hitStrings, missStrings;
    // The words of licence texts in reading order, lower-cased: frequent
    // words repeat as in a document, so lookups meet a warm cache.
    std::vector<QByteArray> prose;
    std::vector<std::string> proseStrings;
};

Corpus &corpus()
{
    static Corpus c;
    return c;
}

bool loadCorpus(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    std::vector<QByteArray> list;
    for (const QByteArray &line : file.readAll().split('\n')) {
        QByteArray word = line;
        if (word.endsWith('\r'))
            word.chop(1);
        if (!word.isEmpty())
            list.push_back(word);
    }
    Corpus &c = corpus();
    // The list as the program holds it: split from one text with CR LF, as
    // after loading a dictionary file.
    QByteArray text;
    for (const QByteArray &w : list)
        text += w + "\r\n";
    WordList pieces = splitDictionaryText(text, QByteArrayLiteral("\r\n"));
    pieces.pop_back();
    c.words = std::move(pieces);
    c.hits = list;
    std::mt19937 random(42);
    std::shuffle(c.hits.begin(), c.hits.end(), random);

    std::unordered_set<std::string> known;
    for (const QByteArray &w : list)
        known.insert(w.toStdString());
    for (const QByteArray &w : c.hits) {
        // A letter changed in the middle, or one appended: misspelling-like.
        QByteArray miss = w;
        miss[miss.size() / 2] = char(miss[miss.size() / 2] == 'q' ? 'x' : 'q');
        if (known.count(miss.toStdString()))
            miss += 'q';
        if (!known.count(miss.toStdString()))
            c.misses.push_back(miss);
    }
    for (const QByteArray &w : c.hits)
        c.hitStrings.push_back(w.toStdString());
    for (const QByteArray &w : c.misses)
        c.missStrings.push_back(w.toStdString());

    for (const char *name : {"GPL-3", "GFDL-1.3", "Apache-2.0", "LGPL-2.1", "MPL-2.0"}) {
        QFile text(QStringLiteral("/usr/share/common-licenses/") + QLatin1String(name));
        if (!text.open(QIODevice::ReadOnly))
            continue;
        QByteArray word;
        for (char ch : text.readAll() + ' ') {
            if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '\'') {
                word += char(ch | 0x20 * (ch >= 'A' && ch <= 'Z'));
            } else if (!word.isEmpty()) {
                c.prose.push_back(word);
                word.clear();
            }
        }
    }
    for (const QByteArray &w : c.prose)
        c.proseStrings.push_back(w.toStdString());
    return true;
}

void printProbeFigures()
{
    const Corpus &c = corpus();
    WordIndex index;
    BuildWordIndex(c.words, index);
    const std::vector<qint32> &table = *index;
    const qint64 slotCount = qint64(table.size());
    // A hit costs the slots from its hash slot to its own, both included.
    qint64 total = 0, longest = 0;
    for (qint64 s = 0; s < slotCount; ++s) {
        const qint32 i = table[std::size_t(s)];
        if (i == emptySlot)
            continue;
        const qint64 home = HashWord((*c.words)[std::size_t(i)].toByteArray()) % slotCount;
        const qint64 probes = (s - home + slotCount) % slotCount + 1;
        total += probes;
        longest = std::max(longest, probes);
    }
    // A miss costs the slots from its hash slot to the first empty one.
    qint64 missTotal = 0, missLongest = 0;
    for (const QByteArray &w : c.misses) {
        qint64 h = HashWord(w) % slotCount, probes = 1;
        while (table[std::size_t(h)] != emptySlot) {
            h = (h + 1) % slotCount;
            ++probes;
        }
        missTotal += probes;
        missLongest = std::max(missLongest, probes);
    }
    std::size_t proseHits = 0;
    for (const QByteArray &w : c.prose)
        proseHits += FindWord(c.words, index, w) >= 0;
    std::printf("prose lookups %zu, of them found %zu\n", c.prose.size(), proseHits);
    std::printf("words %zu, slots %lld\n", c.words->size(), slotCount);
    std::printf("hit probes:  average %.2f, longest %lld\n",
                double(total) / double(c.words->size()), longest);
    std::printf("miss probes: average %.2f, longest %lld (over %zu misses)\n",
                double(missTotal) / double(c.misses.size()), missLongest, c.misses.size());
}

void BM_BuildWordIndex(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        WordIndex index;
        BuildWordIndex(c.words, index);
        benchmark::DoNotOptimize(index);
    }
    state.SetItemsProcessed(state.iterations() * qint64(c.words->size()));
}

void BM_UnorderedSetBuild(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        std::unordered_set<std::string> set;
        set.reserve(c.hitStrings.size());
        for (const QByteArrayView w : *c.words)
            set.emplace(w.constData(), std::size_t(w.size()));
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * qint64(c.words->size()));
}

void findLoop(benchmark::State &state, const std::vector<std::string> &queries)
{
    const Corpus &c = corpus();
    WordIndex index;
    BuildWordIndex(c.words, index);
    std::size_t i = 0;
    for (auto _ : state) {
        // Raw data, as the check hands its tokens to the index.
        const std::string &query = queries[i];
        benchmark::DoNotOptimize(FindWord(c.words, index,
                                          QByteArray::fromRawData(query.data(), qsizetype(query.size()))));
        if (++i == queries.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void setLoop(benchmark::State &state, const std::vector<std::string> &queries)
{
    const Corpus &c = corpus();
    std::unordered_set<std::string> set;
    for (const std::string &w : c.hitStrings)
        set.insert(w);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.find(queries[i]) != set.end());
        if (++i == queries.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindWordHit(benchmark::State &state) { findLoop(state, corpus().hitStrings); }
void BM_FindWordMiss(benchmark::State &state) { findLoop(state, corpus().missStrings); }
void BM_UnorderedSetHit(benchmark::State &state) { setLoop(state, corpus().hitStrings); }
void BM_UnorderedSetMiss(benchmark::State &state) { setLoop(state, corpus().missStrings); }
void BM_FindWordProse(benchmark::State &state) { findLoop(state, corpus().proseStrings); }
void BM_UnorderedSetProse(benchmark::State &state) { setLoop(state, corpus().proseStrings); }

} // namespace

BENCHMARK(BM_BuildWordIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedSetBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWordHit);
BENCHMARK(BM_UnorderedSetHit);
BENCHMARK(BM_FindWordMiss);
BENCHMARK(BM_UnorderedSetMiss);
BENCHMARK(BM_FindWordProse);
BENCHMARK(BM_UnorderedSetProse);

int main(int argc, char **argv)
{
    QString path = QStringLiteral("/usr/share/dict/american-english");
    if (argc > 1 && argv[1][0] != '-') {
        path = QString::fromLocal8Bit(argv[1]);
        --argc;
        ++argv;
    }
    if (!loadCorpus(path))
        return 2;
    printProbeFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
