// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

// The Spelling dialog's list of entries: a single-selection list over the
// entries of a check as they are, with no item of its own for each, so
// that a check of a large document fills it at once.
class WrongWordList : public QListView
{
    Q_OBJECT

public:
    explicit WrongWordList(QWidget *parent = nullptr);

    // Shows entries in place of what was listed, with none selected. The
    // list shares them; it copies them only once a row is removed.
    void setEntries(const QStringList &entries);
    int count() const;
    QString text(int row) const;
    QStringList texts() const;
    // The first row whose text is text, -1 when none is.
    int findRow(const QString &text) const;
    QRect rowRect(int row) const;

    // The selected row, -1 when none is selected.
    int selectedRow() const;
    // Selects row and makes it the current one; -1 selects none.
    void setCurrentRow(int row);
    // Takes row out; afterwards no row is selected or current.
    void removeRow(int row);

signals:
    // The selection changed, by the user or by the code.
    void entrySelectionChanged();
    // A row was clicked, whether or not that changed the selection.
    void rowClicked(int row);

private:
    QStringListModel *m_model;
};
