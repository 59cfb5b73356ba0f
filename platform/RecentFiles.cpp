// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RecentFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile> // atomic replace
#include <QStandardPaths>
#include <QUrl>

namespace {

// Keeps the desktop's shared list of recently used files, an XBEL document, up to date with each
// file recorded. The list is read whole into a DOM tree, the entry for the file is found or added,
// its time stamps and this program's use count are refreshed, and the tree is written back in one
// replacement. The helpers look up or create elements so that what is already in the list stays in
// place. A failure returns false with a reason.
const QString bookmarkNamespace = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString mimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
// Also the key by which the program finds its own application element again, so changing it would
// start a second element with a new count.
const QString applicationName = QStringLiteral("Penwick");
// Run with the file's path, as the desktop entry's Exec does; the quotes
// are how the desktop's own writers store it.
const QString applicationExec = QStringLiteral("'penwick %f'");

// Converted to UTC first, so the text ends in Z: 14:30 at two hours ahead of UTC becomes
// 12:30:00.000Z.
QString timeStamp(const QDateTime &when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

// The prefix that root binds to namespaceUri, binding preferred when none
// does. Elements are handled by their prefixed names: another writer may
// have chosen other prefixes than ours.
QString prefixFor(QDomElement &root, const QString &namespaceUri, const QString &preferred)
{
    const QDomNamedNodeMap attributes = root.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        // Only prefixed bindings count; mid(6) cuts off the six characters of "xmlns:", so
        // "xmlns:mime" gives "mime".
        if (attribute.name().startsWith(QLatin1String("xmlns:")) && attribute.value() == namespaceUri)
            return attribute.name().mid(6);
    }
    QString prefix = preferred;
    // Reached when the preferred prefix is bound to a different namespace: "mime" then becomes
    // "mime_", and so on until a free one is found.
    while (root.hasAttribute(QStringLiteral("xmlns:") + prefix))
        prefix += QLatin1Char('_');
    root.setAttribute(QStringLiteral("xmlns:") + prefix, namespaceUri);
    return prefix;
}

// The first direct child with this tag, and with this attribute value when an attribute is named.
// Returns a null element when there is none.
QDomElement childElement(const QDomElement &parent, const QString &tag, const QString &attribute = {},
                         const QString &value = {})
{
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag)) {
        if (attribute.isEmpty() || child.attribute(attribute) == value)
            return child;
    }
    return {};
}

// The parent is passed by value, but a QDomElement is a handle to a shared node, so the append
// reaches the document itself.
QDomElement ensureChild(QDomDocument &document, QDomElement parent, const QString &tag,
                        const QString &attribute = {}, const QString &value = {})
{
    QDomElement child = childElement(parent, tag, attribute, value);
    if (child.isNull()) {
        child = document.createElement(tag);
        if (!attribute.isEmpty())
            child.setAttribute(attribute, value);
        parent.appendChild(child);
    }
    return child;
}

// Callers may pass a null reason when they only need the result.
void fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
}

} // namespace

RecentFiles::RecentFiles()
    : RecentFiles(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                  + QStringLiteral("/recently-used.xbel"))
{
}

RecentFiles::RecentFiles(const QString &listPath) : m_listPath(listPath) {}

bool RecentFiles::record(const QString &filePath, QString *reason) const
{
    return record(filePath, QDateTime::currentDateTimeUtc(), reason);
}

bool RecentFiles::record(const QString &filePath, const QDateTime &when, QString *reason) const
{
    const QFileInfo file(filePath);
    // The encoded URL is the key of an entry, so it must be built the same way every time. A
    // relative path is made absolute first, and a space becomes %20.
    const QString href = QString::fromUtf8(QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded());
    const QString stamp = timeStamp(when);

    QDomDocument document;
    const bool listExists = QFileInfo::exists(m_listPath);
    QByteArray bytes;
    if (listExists) {
        QFile list(m_listPath);
        if (!list.open(QIODevice::ReadOnly)) {
            fail(reason, list.errorString());
            return false;
        }
        bytes = list.readAll();
    }
    // An empty or blank file is treated like a missing one and gets a fresh document.
    if (!bytes.trimmed().isEmpty()) {
        QString error;
        int line = 0;
        int column = 0;
        // Namespace processing is off, so the xmlns declarations stay readable as attributes for
        // prefixFor and tags compare as whole prefixed names. On bad XML the list is left as it
        // was.
        if (!document.setContent(bytes, false, &error, &line, &column)) {
            fail(reason, QStringLiteral("The list is not valid XML (line %1, column %2: %3).")
                             .arg(line).arg(column).arg(error));
            return false;
        }
        if (document.documentElement().tagName() != QLatin1String("xbel")) {
            fail(reason, QStringLiteral("The list is not an XBEL document."));
            return false;
        }
    } else {
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement root = document.createElement(QStringLiteral("xbel"));
        root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        document.appendChild(root);
    }

    QDomElement root = document.documentElement();
    const QString bookmark = prefixFor(root, bookmarkNamespace, QStringLiteral("bookmark"));
    const QString mime = prefixFor(root, mimeNamespace, QStringLiteral("mime"));

    QDomElement entry = childElement(root, QStringLiteral("bookmark"), QStringLiteral("href"), href);
    if (entry.isNull()) {
        entry = document.createElement(QStringLiteral("bookmark"));
        entry.setAttribute(QStringLiteral("href"), href);
        entry.setAttribute(QStringLiteral("added"), stamp);
        root.appendChild(entry);
    }
    // Refreshed on every call, whereas "added" is set only when the entry is created.
    entry.setAttribute(QStringLiteral("modified"), stamp);
    entry.setAttribute(QStringLiteral("visited"), stamp);

    QDomElement info = ensureChild(document, entry, QStringLiteral("info"));
    QDomElement metadata = ensureChild(document, info, QStringLiteral("metadata"), QStringLiteral("owner"),
                                       QStringLiteral("http://freedesktop.org"));
    const QString mimeTag = mime + QStringLiteral(":mime-type");
    if (childElement(metadata, mimeTag).isNull()) {
        QDomElement type = document.createElement(mimeTag);
        type.setAttribute(QStringLiteral("type"), QMimeDatabase().mimeTypeForFile(file).name());
        // A null reference node makes insertBefore put the type first, ahead of any applications
        // element. A type already present is kept.
        metadata.insertBefore(type, QDomNode());
    }
    QDomElement applications = ensureChild(document, metadata, bookmark + QStringLiteral(":applications"));
    QDomElement application = ensureChild(document, applications, bookmark + QStringLiteral(":application"),
                                          QStringLiteral("name"), applicationName);
    bool countRead = false;
    const int count = application.attribute(QStringLiteral("count")).toInt(&countRead);
    application.setAttribute(QStringLiteral("exec"), applicationExec);
    application.setAttribute(QStringLiteral("modified"), stamp);
    // A stored "4" becomes 5; a missing, unreadable, zero or negative count starts again at 1.
    application.setAttribute(QStringLiteral("count"), countRead && count > 0 ? count + 1 : 1);

    // The result is not checked here: if the folder can't be made, opening the file below fails
    // and reports it.
    QDir().mkpath(QFileInfo(m_listPath).absolutePath());
    QSaveFile out(m_listPath);
    if (!out.open(QIODevice::WriteOnly)) {
        fail(reason, out.errorString());
        return false;
    }
    // The list tells where its user has been: only the user may read a new
    // one (an existing list keeps its permissions).
    if (!listExists)
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // QSaveFile writes to a temporary file and commit puts it in place of the list, so a failed
    // write or commit leaves the old list intact.
    if (out.write(document.toByteArray(2)) < 0 || !out.commit()) {
        fail(reason, out.errorString());
        return false;
    }
    return true;
}
