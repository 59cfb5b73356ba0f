// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/SoundKey.h"

namespace {

bool isVowel(char16_t c)
{
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u' || c == u'y';
}

bool softens(char16_t c)
{
    return c == u'e' || c == u'i' || c == u'y';
}

} // namespace

std::u16string soundKey(std::u16string_view w)
{
    std::u16string key;
    const auto at = [&w](std::size_t i) { return i < w.size() ? w[i] : char16_t(0); };
    const auto put = [&key](char16_t c) {
        if (key.empty() || key.back() != c)
            key.push_back(c);
    };
    std::size_t i = 0;
    // Silent first letters: knife, write, gnome, psalm.
    if ((at(0) == u'k' || at(0) == u'g') && at(1) == u'n')
        i = 1;
    else if (at(0) == u'w' && at(1) == u'r')
        i = 1;
    else if (at(0) == u'p' && at(1) == u's')
        i = 1;
    if (isVowel(at(i)))
        key.push_back(u'a');
    for (; i < w.size(); ++i) {
        const char16_t c = w[i];
        switch (c) {
        case u'a': case u'e': case u'i': case u'o': case u'u': case u'y':
            // Vowels apart, a repeat across them is two sounds: keep them
            // apart with a break the next consonant sees.
            if (!key.empty() && key.back() != u'.')
                key.push_back(u'.');
            continue;
        case u'h':
            continue; // rhythm, ghost, thyme: an h is mostly heard in its neighbour
        case u'w':
            if (i > 0 && isVowel(w[i - 1]))
                continue; // law, sow
            put(u'w');
            continue;
        case u'p':
            put(at(i + 1) == u'h' ? u'f' : u'p');
            continue;
        case u'g':
            if (at(i + 1) == u'h') {
                // enough: f at the end; night: silent.
                if (i + 2 == w.size())
                    put(u'f');
                ++i;
                continue;
            }
            put(softens(at(i + 1)) ? u'j' : u'k');
            continue;
        case u'c':
            put(softens(at(i + 1)) ? u's' : u'k');
            continue;
        case u'q':
            put(u'k');
            continue;
        case u'x':
            put(u'k');
            put(u's');
            continue;
        case u'z':
            put(u's');
            continue;
        case u'd':
            put(at(i + 1) == u'g' ? u'j' : u'd');
            continue;
        default:
            if (c >= u'a' && c <= u'z')
                put(c);
            else
                key.push_back(c);
            continue;
        }
    }
    // Vowels only mark where sounds part: the same consonant on both sides
    // stays two, otherwise the marks go.
    std::u16string plain;
    for (std::size_t k = 0; k < key.size(); ++k) {
        if (key[k] != u'.')
            plain.push_back(key[k]);
        else if (k > 0 && k + 1 < key.size() && key[k - 1] == key[k + 1])
            plain.push_back(u'.');
    }
    return plain;
}
