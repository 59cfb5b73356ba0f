// SPDX-License-Identifier: GPL-3.0-or-later
// A window titled "Drag source" that starts a drag of one file, offered as
// a file manager offers it (text/uri-list and the URL as text), when the
// left button is pressed in it; prints the action the drop target chose.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget
{
public:
    explicit DragSource(const QString &path) : m_path(path) {}

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        const QUrl url = QUrl::fromLocalFile(m_path);
        mime->setUrls({url});
        mime->setText(url.toString());
        drag->setMimeData(mime);
        const Qt::DropAction action =
                drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("drop action %d\n", int(action));
        std::fflush(stdout);
    }

private:
    QString m_path;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.setWindowTitle(QStringLiteral("Drag source"));
    source.setGeometry(700, 100, 200, 200);
    source.show();
    return app.exec();
}
