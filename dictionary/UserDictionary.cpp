// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/UserDictionary.h"

#include "dictionary/DictionaryLock.h"
#include "dictionary/DictionaryText.h"
#include "huffman/clsHuffman.h"
#include "platform/CodePage.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <new>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(UserDictionary) };   // tr() for this file's texts

constexpr qint64 maxDictionaryBytes = std::numeric_limits<qint32>::max();
const QByteArray crlf = QByteArrayLiteral("\r\n");

QByteArray readOrThrow(const QString &path)
{
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(path, bytes, reason, maxDictionaryBytes))
        throw RuntimeError(RuntimeErrors::fileAccess, QStringLiteral("UpdateUserDictionary"),
                           Texts::tr("Could not read %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason));
    return bytes;
}

void writeOrThrow(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!replaceWholeFile(path, bytes, reason))
        throw RuntimeError(RuntimeErrors::fileAccess, QStringLiteral("UpdateUserDictionary"),
                           Texts::tr("Could not write %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason));
}

QByteArray decodedContainer(QByteArray container)
{
    clsHuffman().DecodeByte(container, static_cast<qint32>(container.size()));
    return container;
}

// The words of a decoded dictionary text, in the system code page, as the
// load splits them: at each CR LF, the piece after the last one dropped.
QList<QByteArray> wordsOf(const QByteArray &decoded)
{
    const QByteArray text = dictionaryTextInCodePage(decoded);
    QList<QByteArray> words;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(crlf); end >= 0; end = text.indexOf(crlf, start)) {
        if (end > start)
            words << text.mid(start, end - start);
        start = end + crlf.size();
    }
    return words;
}

} // namespace

QString seedCopyPath(const QString &userFile)
{
    return userFile + QStringLiteral(".seed");
}

bool seedUserDictionary(const QString &seedFile, const QString &userFile)
{
    if (!QFile::copy(seedFile, userFile))
        return false;
    QFile::setPermissions(userFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                        | QFile::ReadOther);
    // Without the seed's copy the first upgrade still keeps every word the
    // user added; it only cannot drop the words the new list left out.
    const QString copy = seedCopyPath(userFile);
    QFile::remove(copy);
    if (QFile::copy(seedFile, copy))
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                        | QFile::ReadOther);
    return true;
}

UserDictionaryUpdate updateUserDictionary(const QString &seedFile, const QString &userFile,
                                          QString *reason)
try {
    const QByteArray seed = readOrThrow(seedFile);
    const QString copyPath = seedCopyPath(userFile);
    const bool haveCopy = QFileInfo::exists(copyPath);
    if (haveCopy && readOrThrow(copyPath) == seed)
        return UserDictionaryUpdate::UpToDate;

    const DictionaryLock lock(userFile);
    const QByteArray newText = decodedContainer(seed);
    const QList<QByteArray> userWords = wordsOf(decodedContainer(readOrThrow(userFile)));

    // Each word of the old list stands for one occurrence in the user's
    // copy; what is left over was added by the user (a word added twice,
    // or added although the old list held it, stays added).
    QHash<QByteArray, int> oldCounts;
    if (haveCopy) {
        try {
            for (const QByteArray &word : wordsOf(decodedContainer(readOrThrow(copyPath))))
                ++oldCounts[word];
        } catch (const RuntimeError &) {
            // A damaged copy of the old list tells nothing: every word of
            // the user's copy that the new list lacks is kept.
            oldCounts.clear();
        }
    }
    const QList<QByteArray> newWords = wordsOf(newText);
    // A copy made before the seed was kept beside it: when it begins with
    // the installed list, it was made from that list, and only the seed's
    // copy is missing.
    if (!haveCopy && userWords.size() >= newWords.size()
        && std::equal(newWords.cbegin(), newWords.cend(), userWords.cbegin())) {
        writeOrThrow(copyPath, seed);
        return UserDictionaryUpdate::UpToDate;
    }
    QSet<QByteArray> present(newWords.cbegin(), newWords.cend());

    const DictionaryEncoding encoding = dictionaryEncodingOf(newText);
    QByteArray text = newText;
    if (!text.isEmpty() && !text.endsWith(crlf))
        text += crlf;
    for (const QByteArray &word : userWords) {
        auto old = oldCounts.find(word);
        if (old != oldCounts.end() && *old > 0) {
            --*old;
            continue;
        }
        if (present.contains(word))
            continue;
        present.insert(word);
        // Throws when the new list's Windows-1252 cannot hold the word: the
        // copy then stays as it is rather than lose it.
        text += wordInDictionaryEncoding(fromAnsi(word), encoding, seedFile);
        text += crlf;
    }
    if (text.size() > maxDictionaryBytes)
        throw RuntimeError(RuntimeErrors::overflow, QStringLiteral("UpdateUserDictionary"),
                           Texts::tr("Overflow: the new dictionary would hold %1 bytes")
                               .arg(text.size()));
    clsHuffman().EncodeByte(text, static_cast<qint32>(text.size()));
    writeOrThrow(userFile, text);
    // Written after the user's copy: a failure between the two makes the
    // next start do the same again, which finds the same added words.
    writeOrThrow(copyPath, seed);
    return UserDictionaryUpdate::Remade;
} catch (const RuntimeError &error) {
    if (reason)
        *reason = error.Description;
    return UserDictionaryUpdate::LeftAlone;
} catch (const std::bad_alloc &) {
    if (reason)
        *reason = Texts::tr("Out of memory");
    return UserDictionaryUpdate::LeftAlone;
}
