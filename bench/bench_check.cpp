// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the document check and of the suggestions, in plain timing.
//   bench_check [--check-only] [--runs N] [--text FILE] [--db DICTIONARY.db] [--large-db DICTIONARY.db]
//
// check: checkText (and checkTextInto) over 10 MB of English (the licence texts of base-files
// and the GNU info manuals, repeated), or FILE, against the dictionary file
// DICTIONARY.db (default: the Dictionary.db beside this program, which the
// build makes from the 100k wamerican list). Also times the steps around it
// that the command-line check takes: the decoding of the bytes and the load
// of the dictionary file.
// suggest: SuggestWords per word of bench/spell/misspellings.txt on that
// dictionary and on the largest wamerican list (--large-db, a dictionary
// file made from it; default: american-english-insane, lower-cased, each
// word once).
// long tokens: checkText on one token of 100,000 characters, in five scripts.
// Prints the minimum and the median of N runs (default 9) of each.

#include "app/DocumentCodec.h"
#include "bench/benchInputs.h"
#include "dictionary/Dictionary.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/CodePage.h"
#include "platform/RuntimeError.h"
#include "spell/CheckEntries.h"
#include "spell/DocumentCheck.h"
#include "spell/Suggestions.h"
#include "spell/WordClassifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures
{
    double min = 0, median = 0;
};

Figures timeRuns(int runs, const std::function<void()> &body)
{
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        body();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2]};
}

void print(const char *label, Figures f, double scale, const char *unit)
{
    std::printf("  %-46s min %9.3f %s   median %9.3f %s\n", label, f.min * scale, unit,
                f.median * scale, unit);
}

// A word list the way `dict build --lowercase` stores it: lower-cased,
// each word once, in list order.
Dictionary dictionaryOf(const QString &path)
{
    Dictionary dict;
    WordList words;
    QSet<QByteArray> seen;
    for (QByteArray line : benchInputs::readAll(path).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QByteArray word = toAnsi(fromAnsi(line).toLower());
        if (seen.contains(word))
            continue;
        seen.insert(word);
        words.push_back(word);
    }
    dict.lastIndex = qint32(words.size()) - 1;
    dict.words = std::move(words);
    dict.index = std::vector<qint32>();
    BuildWordIndex(dict.words, dict.index);
    return dict;
}

Dictionary loadFile(const QString &path)
{
    Dictionary dict;
    dict.codec = std::make_unique<clsHuffman>();
    dict.compressed = true;
    dict.separator = QByteArrayLiteral("\r\n");
    dict.path = path;
    loadDictionaryWords(dict);
    return dict;
}

QStringList misspellings()
{
    QStringList out;
    const QByteArray text = benchInputs::readAll(QStringLiteral(PENWICK_SOURCE_DIR "/bench/spell/misspellings.txt"));
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray word = line.trimmed();
        if (!word.isEmpty() && !word.startsWith('#'))
            out << QString::fromUtf8(word);
    }
    return out;
}

void benchSuggest(const char *label, Dictionary &dict, int runs)
{
    const QStringList words = misspellings();
    // The first call groups the words; it is timed on its own.
    const auto start = Clock::now();
    qsizetype total = SuggestWords(words.front(), dict).size();
    const double first = std::chrono::duration<double>(Clock::now() - start).count();
    const Figures f = timeRuns(runs, [&] {
        for (const QString &word : words)
            total += SuggestWords(word, dict).size();
    });
    std::printf("suggest, %s (%zu words), %lld misspellings\n", label, dict.words->size(),
                static_cast<long long>(words.size()));
    std::printf("  first call (groups the words)                  %9.3f ms\n", first * 1e3);
    print("per word", {f.min / double(words.size()), f.median / double(words.size())}, 1e6, "us");
    std::printf("  (%lld suggestions in all)\n", static_cast<long long>(total));
}

// One token of 100,000 characters of one script: the check must cost its
// length, not its length squared, whatever the script.
void benchLongTokens(Dictionary &dict, int runs)
{
    for (const char32_t c : {U'a', U'\u00e9', U'\u044f', U'\u4e2d', U'\U0001F600'}) {
        const QString text = QString::fromUcs4(&c, 1).repeated(100000);
        const QByteArray label = "checkText, one token of 100,000 " + QString::fromUcs4(&c, 1).toUtf8();
        print(label.constData(), timeRuns(runs, [&] { checkText(text, dict); }), 1e3, "ms");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 9;
    bool checkOnly = false;
    QString textPath, dbPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Dictionary.db"),
            largeDbPath;
    QStringList args = app.arguments();
    checkOnly = args.removeAll(QStringLiteral("--check-only")) > 0;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--text"))
            textPath = args[i + 1];
        else if (args[i] == QLatin1String("--db"))
            dbPath = args[i + 1];
        else if (args[i] == QLatin1String("--large-db"))
            largeDbPath = args[i + 1];
    }
    setSpellLocale(QLocale::system());

    const QByteArray bytes = textPath.isEmpty() ? benchInputs::licencesAndManuals() : benchInputs::readAll(textPath);
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "no text to check\n");
        return 2;
    }
    Dictionary dict;
    try {
        dict = loadFile(dbPath);
    } catch (const RuntimeError &error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(dbPath), qPrintable(error.Description));
        return 2;
    }
    QString text;
    const Figures decode = timeRuns(runs, [&] { text = decodeDocument(bytes).text; });
    // What the command-line check does: the line breaks made CR LF while
    // decoding, and the entries handed over one by one, not gathered.
    const Figures decodeCrLf = timeRuns(runs, [&] { text = decodeDocumentWithCrLf(bytes); });

    CheckResult result;
    const Figures check = timeRuns(runs, [&] { result = checkText(text, dict); });
    struct Counted : CheckEntrySink
    {
        qsizetype units = 0;
        void entry(QStringView first) override { units += first.size(); }
        void entry(QStringView first, QStringView second) override { units += first.size() + second.size(); }
    } counted;
    const Figures checkInto = timeRuns(runs, [&] { checkTextInto(text, dict, spellLocale(), counted); });
    std::printf("check, %.1f MB, %d tokens, %d entries, %zu dictionary words\n",
                double(bytes.size()) / 1e6, result.tokens, result.entriesCount, dict.words->size());
    print("decodeDocument", decode, 1e3, "ms");
    print("decodeDocumentWithCrLf", decodeCrLf, 1e3, "ms");
    print("checkText", check, 1e3, "ms");
    print("checkTextInto (entries not kept)", checkInto, 1e3, "ms");
    print("loadDictionaryWords", timeRuns(runs, [&] { loadFile(dbPath); }), 1e3, "ms");
    benchLongTokens(dict, runs);

    if (checkOnly)
        return 0;
    benchSuggest("dictionary", dict, runs);
    const QString insane = QStringLiteral("/usr/share/dict/american-english-insane");
    if (!largeDbPath.isEmpty()) {
        Dictionary large = loadFile(largeDbPath);
        benchSuggest("largest list", large, runs);
    } else if (QFile::exists(insane)) {
        Dictionary large = dictionaryOf(insane);
        benchSuggest("largest list", large, runs);
    } else {
        std::printf("suggest: %s is missing (scripts/install-deps.sh installs it)\n", qPrintable(insane));
    }
    return 0;
}
