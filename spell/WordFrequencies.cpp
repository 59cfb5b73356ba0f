// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/WordFrequencies.h"

#include "platform/WholeFile.h"
#include "spell/ProgramData.h"

#include <QFileInfo>

#include <mutex>

bool WordFrequencies::load(const QString &path)
{
    // Through the whole-file reader: a pipe in its place would block the
    // first suggestion for good, and a link to /dev/zero never ends.
    QByteArray text;
    QString reason;
    if (!readWholeFile(path, text, reason, maxFileBytes))
        return false;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(from, end - from).trimmed();
        from = end + 1;
        if (line.isEmpty())
            continue;
        const qsizetype blank = line.lastIndexOf(' ');
        bool ok = false;
        const quint64 count = blank > 0 ? line.mid(blank + 1).toULongLong(&ok) : 0;
        if (!ok)
            break; // not a list of ours: keep what came before
        add(line.left(blank), count);
    }
    return true;
}

void WordFrequencies::add(const QByteArray &word, quint64 count)
{
    m_counts[word] += count;
    m_total += count;
}

const WordFrequencies &WordFrequencies::forDictionary(const QString &dictionaryPath)
{
    static std::once_flag once;
    static WordFrequencies frequencies;
    std::call_once(once, [&] {
        const QStringList folders = programDataFolders(dictionaryPath);
        for (const QString &folder : std::as_const(folders)) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(wordFrequencyFileName);
            if (QFileInfo::exists(path) && frequencies.load(path))
                break;
        }
    });
    return frequencies;
}
