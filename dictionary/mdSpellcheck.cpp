// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/mdSpellcheck.h"

#include "dictionary/DictionaryLock.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/IndexableText.h"
#include "platform/CodePage.h"
#include "platform/Prompter.h"
#include "platform/RuntimeError.h"
#include "platform/UrlOpener.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <limits>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(mdSpellcheck) };   // tr() for this file's texts
} // namespace
#endif

const QByteArray validSeparators = QByteArrayLiteral("\r\n-.,;'#:! ");

namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");
const QString crlfText = QStringLiteral("\r\n");

QString nativeFolder(const QString &folder)
{
    return QDir::toNativeSeparators(folder) + QDir::separator();
}

// A dictionary's text and its container are counted in 32 bits.
constexpr qint64 maxDictionaryBytes = std::numeric_limits<qint32>::max();

QByteArray readOrThrow(const QString &path, const QString &source)
{
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(path, bytes, reason, maxDictionaryBytes))
        throw RuntimeError(RuntimeErrors::fileAccess, source,
                           Texts::tr("Could not read %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason));
    return bytes;
}

// Every character of sep must be one of the separators: this takes single
// characters, CR LF, runs such as ".," and ". ", and the empty text.
bool isValidSeparator(const QByteArray &sep)
{
    return std::all_of(sep.begin(), sep.end(),
                       [](char c) { return validSeparators.contains(c); });
}

// The first run's new dictionary, holding the one line
// "dictionary". An existing file is left alone (it would otherwise get the
// line appended to its container and be encoded a second time, which loses
// its words); the restart then loads it.
bool createNewDictionary(Dictionary &dict, const DictionaryHost &host)
{
    dict.path = defaultDictionaryPath(host.folder);
    if (!FileExists(dict.path)) {
        QByteArray bytes = QByteArrayLiteral("dictionary\r\n");
        QString reason;
        try {
            dict.codec->EncodeByte(bytes, static_cast<qint32>(bytes.size()));
            replaceWholeFile(dict.path, bytes, reason);
        } catch (const std::exception &failure) {
            reason = failureDescription(failure);
        }
        if (!reason.isEmpty()) {
            host.prompter.ask({Texts::tr("The dictionary %1 could not be created:")
                                       .arg(QDir::toNativeSeparators(dict.path))
                                   + crlfText + reason,
                               Texts::tr("Error"), Buttons::OK, Icon::Critical});
            return false;
        }
    }
    dict.compressed = true;
    return OpenDictionary(dict, QString(), true, crlf, host);
}

} // namespace

QString wordListUrl()
{
    return QStringLiteral(PENWICK_WORDLIST_URL);
}

QString defaultDictionaryPath(const QString &folder)
{
    return folder + QStringLiteral("/Dictionary.db");
}

bool OpenDictionary(Dictionary &dict, QString dictPath, bool isCompressed, const QByteArray &sep,
                    const DictionaryHost &host)
{
    dict.codec = std::make_unique<clsHuffman>();
    if (!isValidSeparator(sep)) {
        host.prompter.ask({Texts::tr("The choosen seperator isn't valid!"),
                           Texts::tr("Error"), Buttons::OK, Icon::Critical});
        return false;
    }
    dict.separator = sep;
    dict.compressed = isCompressed;

    const QString defaultPath = defaultDictionaryPath(host.folder);
    if (!dictPath.isEmpty() && FileExists(dictPath)) {
        dict.path = dictPath;
    } else if (dictPath.isEmpty() && FileExists(defaultPath)) {
        dict.path = defaultPath;
    } else {
        const Answer download = host.prompter.ask(
            {Texts::tr("An actual Wordlist can be downloaded at: ") + wordListUrl()
                 + QStringLiteral(" ") + crlfText + Texts::tr("Should I execute this link?"),
             Texts::tr("Download Wordlist"), Buttons::YesNo, Icon::Information});
        if (download == Answer::Yes) {
            OpenUrl(host.urlOpener, wordListUrl());
            host.prompter.ask({Texts::tr("When you have downloaded this file, unpack it to: ")
                                   + nativeFolder(host.folder) + crlfText
                                   + Texts::tr("and restart the program!") + crlfText
                                   + crlfText + Texts::tr("Thanks to Tessaly for the Webspace!"),
                               QStringLiteral("Penwick"), Buttons::OK, Icon::None});
            return false;
        }
        const Answer create = host.prompter.ask(
            {Texts::tr("Word list couldn't be found!") + crlfText
                 + Texts::tr("Should a new one be created?"),
             Texts::tr("Error"), Buttons::YesNo, Icon::Critical});
        if (create != Answer::Yes)
            return false;
        return createNewDictionary(dict, host);
    }
    LoadDictionary(dict, host.prompter);
    return true;
}

void LoadDictionary(Dictionary &dict, Prompter &prompter)
{
    try {
        loadDictionaryWords(dict);
    } catch (const std::exception &failure) {
        prompter.ask({Texts::tr("An error has occured while loading the dictionary!") + crlfText
                          + Texts::tr("This could be caused by an empty or damaged file!")
                          + crlfText + crlfText + Texts::tr("The error message was: ")
                          + failureDescription(failure),
                      Texts::tr("Error"), Buttons::OK, Icon::Critical});
    }
}

// A failure to allocate anywhere in the load is the run-time's out-of-memory
// error, as the codec reports its own.
void loadDictionaryWords(Dictionary &dict)
try {
    loadDictionaryWordsUnindexed(dict);
    BuildWordIndex(dict.words, dict.index);
} catch (const std::bad_alloc &) {
    throw outOfMemoryError();
}

void loadDictionaryWordsUnindexed(Dictionary &dict)
try {
    QByteArray text = dictionaryTextInCodePage(ReadDictionaryText(dict, dict.path));
    refuseUnindexableText(text, dict.separator);
    // The words keep the text's bytes and nothing else of it.
    WordList pieces = splitDictionaryText(std::move(text), dict.separator);
    const bool noPieces = pieces.empty();
    const bool onePiece = pieces.size() == 1;
    dict.words = std::move(pieces);
    // The piece after the final separator goes; without any separator that
    // is the only piece, and a list without words cannot stand.
    if (noPieces)
        throw RuntimeError(RuntimeErrors::indexOutOfRange, QStringLiteral("LoadDictionary"),
                           Texts::tr("The dictionary holds no words"));
    if (onePiece)
        throw RuntimeError(RuntimeErrors::indexOutOfRange, QStringLiteral("LoadDictionary"),
                           Texts::tr("The dictionary holds no word ended by the separator"));
    dict.words->pop_back();
    dict.lastIndex = static_cast<qint32>(dict.words->size()) - 1;
} catch (const std::bad_alloc &) {
    throw outOfMemoryError();
}

QByteArray ReadDictionaryText(const Dictionary &dict, const QString &filePath)
{
    QByteArray text = readOrThrow(filePath, QStringLiteral("ReadDictionaryText"));
    if (dict.compressed) {
        if (!dict.codec)
            throw RuntimeError(RuntimeErrors::invalidCall, QStringLiteral("ReadDictionaryText"),
                               Texts::tr("No codec for the dictionary"));
        text = dict.codec->DecodeString(text);
    }
    return text;
}

WordList splitDictionaryText(QByteArray text, const QByteArray &sep)
{
    if (text.isEmpty())
        return WordList();
    WordList pieces(text, sep.size());
    if (sep.isEmpty()) {
        pieces.appendSpan(text.size());
        return pieces;
    }
    const char *const begin = text.constData();
    const char *const end = begin + text.size();
    const qsizetype sepSize = sep.size();
    const char *const sepBytes = sep.constData();
    // Room for a piece after every occurrence of the first byte: a count
    // the compiler vectorises.
    pieces.reserve(static_cast<size_t>(std::count(begin, end, sepBytes[0]) + 1));

    // The pieces stay in the list's copy of text, which shares its block:
    // nothing is copied. A separator may not start inside the one before.
    const char *from = begin;
    const auto candidate = [&](const char *at) {
        if (at < from || end - at < sepSize)
            return;
        // A plain loop: the rest of a separator is a byte or none, too
        // short for a call into the library on every word.
        for (qsizetype k = 1; k < sepSize; ++k) {
            if (at[k] != sepBytes[k])
                return;
        }
        pieces.appendSpan(at - from);
        from = at + sepSize;
    };
    const char *p = begin;
#ifdef __SSE2__
    // Sixteen bytes at a time: a word is some ten bytes long, so a search
    // call for each one would cost more than the words' bytes.
    const __m128i first = _mm_set1_epi8(sepBytes[0]);
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        for (unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, first))); hits;
             hits &= hits - 1)
            candidate(p + std::countr_zero(hits));
    }
#endif
    for (; p < end; ++p) {
        if (*p == sepBytes[0])
            candidate(p);
    }
    pieces.appendSpan(end - from);
    return pieces;
}

bool FileExists(const QString &filePath)
{
    if (filePath.isEmpty())
        return false;
    const QFileInfo info(filePath);
    return info.isFile();
}

void OpenUrl(UrlOpener &opener, const QString &url)
{
    opener.open(url);
}

void appendDictionaryWord(clsHuffman &codec, const QString &path, bool compressed,
                          const QString &newWord)
try {
    const QString source = QStringLiteral("AddWord");
    if (newWord.isEmpty())
        throw RuntimeError(RuntimeErrors::invalidCall, source,
                           Texts::tr("There is no word to add"));
    if (newWord.contains(QLatin1Char('\r')) || newWord.contains(QLatin1Char('\n')))
        throw RuntimeError(RuntimeErrors::invalidCall, source,
                           Texts::tr("A word to add cannot hold a line break"));

    if (compressed && !FileExists(path))
        throw RuntimeError(codecErrorNumber, QStringLiteral("clsHuffman.DecodeFile()"),
                           Texts::tr("Source file does not exist"));
    // Another program adding a word at the same time would write its copy
    // of the old list over this one: reading, changing and writing the
    // file are one step for all who take the lock.
    const DictionaryLock lock(path);
    QByteArray bytes;
    if (compressed) {
        bytes = readOrThrow(path, source);
        codec.DecodeByte(bytes, static_cast<qint32>(bytes.size()));
    } else if (FileExists(path)) {
        bytes = readOrThrow(path, source);
    }
    // In the file's own encoding, so that a Windows-1252 list stays one.
    bytes += wordInDictionaryEncoding(newWord.toLower(), dictionaryEncodingOf(bytes), path);
    bytes += crlf;
    if (bytes.size() > maxDictionaryBytes)
        throw RuntimeError(RuntimeErrors::overflow, source,
                           Texts::tr("Overflow: with the word, %1 would hold %2 bytes, "
                                     "more than %3")
                               .arg(QDir::toNativeSeparators(path))
                               .arg(bytes.size())
                               .arg(maxDictionaryBytes));
    if (compressed)
        codec.EncodeByte(bytes, static_cast<qint32>(bytes.size()));
    QString reason;
    if (!replaceWholeFile(path, bytes, reason))
        throw RuntimeError(RuntimeErrors::fileAccess, source,
                           Texts::tr("Could not write %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason));
} catch (const std::bad_alloc &) {
    throw outOfMemoryError();
}

void AddWord(Dictionary &dict, QString newWord, const DictionaryHost &host)
{
    if (!dict.codec)
        dict.codec = std::make_unique<clsHuffman>();
    appendDictionaryWord(*dict.codec, dict.path, dict.compressed, newWord);
    // A failure of the reload is reported by LoadDictionary itself.
    OpenDictionary(dict, QString(), true, crlf, host);
}
