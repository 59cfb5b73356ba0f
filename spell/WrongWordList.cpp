// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/WrongWordList.h"

#include "platform/FreeOnPool.h"

#include <QItemSelectionModel>
#include <QStringListModel>

namespace {

// Entries are read, never edited in the list.
class EntryModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
};

} // namespace

WrongWordList::WrongWordList(QWidget *parent)
    : QListView(parent), m_model(new EntryModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One row height for all: tens of thousands of entries are laid out
    // without measuring each of them.
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WrongWordList::entrySelectionChanged);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex &index) { emit rowClicked(index.row()); });
}

void WrongWordList::setEntries(const QStringList &entries)
{
    // The entries listed before are let go on a thread of the pool: freeing
    // the hundreds of thousands of a large document's check took longer
    // than the list's fill, and the report waited for it.
    QStringList before = m_model->stringList();
    m_model->setStringList(entries);
    if (before.size() < 4096)
        return;
    freeOnPool(std::move(before));
}

int WrongWordList::count() const
{
    return m_model->rowCount();
}

QString WrongWordList::text(int row) const
{
    return m_model->data(m_model->index(row), Qt::DisplayRole).toString();
}

QStringList WrongWordList::texts() const
{
    return m_model->stringList();
}

int WrongWordList::findRow(const QString &text) const
{
    return int(m_model->stringList().indexOf(text));
}

QRect WrongWordList::rowRect(int row) const
{
    return visualRect(m_model->index(row));
}

int WrongWordList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void WrongWordList::setCurrentRow(int row)
{
    const QModelIndex index = m_model->index(row);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void WrongWordList::removeRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_model->removeRows(row, 1);
    // No entry stays selected, and none becomes current, so the keys do
    // not pick one without the user.
    selectionModel()->clear();
}
