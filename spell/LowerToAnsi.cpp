// SPDX-License-Identifier: GPL-3.0-or-later
// The lower-casing of the lookups: a word lower-cased once into the bytes
// of the code page, with where each character's bytes start, so that every
// piece the rules look up is a slice of it.

#include "spell/ClassifierCore.h"

#include "platform/CodePage.h"

namespace {

// One character (a code point; a lone surrogate counts as U+FFFD) at i,
// which moves past it.
char32_t characterAt(QStringView word, qsizetype &i)
{
    const char16_t u = word[i++].unicode();
    if (!QChar::isSurrogate(u))
        return u;
    if (QChar::isHighSurrogate(u) && i < word.size() && word[i].isLowSurrogate())
        return QChar::surrogateToUcs4(u, word[i++].unicode());
    return 0xFFFD;
}

} // namespace

void lowerToAnsi(QStringView word, QByteArray &out, std::vector<qsizetype> *bounds)
{
    if (bounds)
        bounds->clear();
    if (!codePageIsUtf8()) {
        // Each character converted on its own, which a single-byte code
        // page does as the whole text would: slow, and rare on Linux.
        out.resize(0);
        for (qsizetype i = 0; i < word.size();) {
            if (bounds)
                bounds->push_back(out.size());
            const char32_t c = characterAt(word, i);
            out += toAnsi(QString::fromUcs4(&c, 1).toLower());
        }
        if (bounds)
            bounds->push_back(out.size());
        return;
    }
    // At most three bytes a code unit: a pair gives four for two, and the
    // one character whose lower case is two characters (U+0130, i and a
    // combining dot) gives three.
    if (out.size() < 3 * word.size())
        out.resize(3 * word.size());
    char *const begin = out.data();
    char *bytes = begin;
    for (qsizetype i = 0; i < word.size();) {
        if (bounds)
            bounds->push_back(bytes - begin);
        const char32_t c = characterAt(word, i);
        if (c < 0x80) {
            *bytes++ = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        } else if (c == 0x0130) {
            *bytes++ = 'i';
            bytes = writeUtf8(0x0307, bytes);
        } else {
            bytes = writeUtf8(QChar::toLower(c), bytes);
        }
    }
    if (bounds)
        bounds->push_back(bytes - begin);
    out.truncate(bytes - begin);
}
