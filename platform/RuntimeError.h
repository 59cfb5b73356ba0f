// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <new>
#include <string>

// A failure that passes to the caller, carrying a number, a source and a
// description, as the codec and the run-time raise them.
class RuntimeError : public std::exception
{
public:
    RuntimeError(int number, QString source, QString description)
        : Number(number), Source(std::move(source)), Description(std::move(description)),
          m_what((Source + QStringLiteral(": ") + Description).toStdString())
    {
    }

    const char *what() const noexcept override { return m_what.c_str(); }

    int Number;
    QString Source;
    QString Description;

private:
    std::string m_what;
};

// Numbers of the run-time's own failures.
namespace RuntimeErrors {
constexpr int invalidCall = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int indexOutOfRange = 9;
constexpr int fileNotFound = 53;
constexpr int fileAccess = 75;
} // namespace RuntimeErrors

// A failure to allocate (std::bad_alloc) as the program reports it.
inline RuntimeError outOfMemoryError()
{
    return RuntimeError(RuntimeErrors::outOfMemory, QStringLiteral("Penwick"),
                        QCoreApplication::translate("RuntimeError", "Out of memory"));
}

// The codec's own errors all carry this number (hexadecimal 80040000).
constexpr int codecErrorNumber = -2147221504;

// The text a message shows for a failure: a RuntimeError's description,
// "Out of memory" for a failed allocation, otherwise what() in the local
// encoding.
inline QString failureDescription(const std::exception &failure)
{
    if (const auto *error = dynamic_cast<const RuntimeError *>(&failure))
        return error->Description;
    if (dynamic_cast<const std::bad_alloc *>(&failure))
        return outOfMemoryError().Description;
    return QString::fromLocal8Bit(failure.what());
}
