// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <vector>

// A list of words, indexed from 0, kept in one text where each word follows
// the one before it after a gap of a fixed size: 4 bytes a word (where it
// begins) beside the text, instead of a byte array of its own. A
// dictionary's words all come out of its decoded file, one separator apart,
// so they stay in that text and nothing is copied. Views returned by the
// list stay valid until the list is next changed.
class WordList
{
public:
    WordList();
    // A list to be filled with appendSpan from the words of text, each
    // word gap bytes after the one before.
    WordList(QByteArray text, qsizetype gap);
    WordList(std::initializer_list<QByteArrayView> words);
    // A copy of every word of a list of byte arrays.
    template <typename Range>
        requires(!std::is_convertible_v<const Range &, QByteArrayView>)
    explicit WordList(const Range &words)
    {
        for (const auto &word : words)
            push_back(QByteArrayView(word));
    }

    // Copies share the stamp; the list moved from is left empty, under a
    // stamp of its own.
    WordList(const WordList &other);
    WordList &operator=(const WordList &other);
    WordList(WordList &&other) noexcept;
    WordList &operator=(WordList &&other) noexcept;

    std::size_t size() const { return std::max<std::size_t>(m_begins.size(), 1) - 1; }
    bool empty() const { return m_begins.size() <= 1; }

    QByteArrayView operator[](std::size_t i) const
    {
        return QByteArrayView(m_text.constData() + m_begins[i], sizeAt(i));
    }
    qsizetype sizeAt(std::size_t i) const { return qsizetype(m_begins[i + 1] - m_begins[i]) - m_gap; }
    // Whether word i holds exactly the size bytes at bytes.
    bool equals(std::size_t i, const char *bytes, qsizetype size) const
    {
        const quint32 begin = m_begins[i];
        return qsizetype(m_begins[i + 1] - begin) - m_gap == size
                && std::memcmp(m_text.constData() + begin, bytes, std::size_t(size)) == 0;
    }

    // Adds the next size bytes of the text given to the constructor as the
    // next word: the first word at 0, each further one a gap after the one
    // before. Throws RuntimeError when they lie outside that text.
    void appendSpan(qsizetype size)
    {
        if (m_begins.empty())
            m_begins.push_back(0);
        const qsizetype begin = m_begins.back();
        if (size < 0 || size > m_text.size() - begin)
            throwOutside(begin, size);
        m_begins.push_back(quint32(begin + size + m_gap));
        changed();
    }
    // Adds a copy of word as the last word. Throws RuntimeError when the
    // text would outgrow the 32-bit offsets.
    void push_back(QByteArrayView word);
    void pop_back(); // nothing on an empty list
    void reserve(std::size_t words) { m_begins.reserve(words + 1); }

    // Changes with every change of the words and differs between lists
    // with different words, so that what is worked out from a list can be
    // kept under its stamp.
    quint64 stamp() const;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QByteArrayView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = QByteArrayView;

        const_iterator() = default;
        const_iterator(const WordList *list, std::size_t at) : m_list(list), m_at(at) {}
        QByteArrayView operator*() const { return (*m_list)[m_at]; }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }

    private:
        const WordList *m_list = nullptr;
        std::size_t m_at = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const WordList &a, const WordList &b);

private:
    // A change only clears the stamp, a store as cheap as the change
    // itself; the next stamp() draws a new one.
    void changed() { m_stamp.store(0, std::memory_order_relaxed); }
    void clear();
    [[noreturn]] static void throwOutside(qsizetype begin, qsizetype size);

    QByteArray m_text;
    qsizetype m_gap = 0;
    // Where each word begins, and last where the next one would: a word
    // ends a gap before the next begins. Empty while there is no word.
    std::vector<quint32> m_begins;
    mutable std::atomic<quint64> m_stamp{0};
};
