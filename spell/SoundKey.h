// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A word as it sounds, roughly: the consonants as spoken, vowels and
// silent letters left out, repeats once, so that words spelt by their
// sound share a key with the word meant (fonetik and phonetic: fntk; rythm
// and rhythm: rtm; enuf and enough: anf). A first vowel is kept as "a".
// Letters outside a-z are kept as they are. Characters are UTF-16 code
// units of a lower-case word.
std::u16string soundKey(std::u16string_view word);
