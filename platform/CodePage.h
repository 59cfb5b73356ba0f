#pragma once

#include <QByteArray>
#include <QString>

// The system's code page is the locale's (UTF-8 on a usual Linux desktop).
// Text that is hashed, stored in the dictionary or passed to the codec is
// handled as bytes in it.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);
