// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QPlainTextEdit;

// The one local file a drop offers, as a file manager offers it (a
// text/uri-list of one file: URL); empty when the drop holds no URL list,
// more than one URL, or one that is not a local file.
QString droppedFile(const QMimeData *mime);

// Takes drops of one local file away from the editors, which would insert
// the file's URL as text, and hands the file to open. Any other drop (text,
// several files, a web address) goes to the editor as before. open runs
// once the drop is over, from the event loop: it may ask questions, and a
// drag source waits for the drop's end.
class FileDrop : public QObject
{
    Q_OBJECT

public:
    FileDrop(const QList<QPlainTextEdit *> &editors, std::function<void(const QString &)> open,
             QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QString &)> m_open;
};
