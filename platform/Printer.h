// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RuntimeError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

// The printer object: text items collected by Print go to the printer as
// one job when EndDoc is called. Failures are RuntimeErrors.
class Printer
{
public:
    virtual ~Printer() = default;

    // The printer's name. Throws when no printer is available.
    virtual QString DeviceName() = 0;
    // 1 portrait, 2 landscape; kept for every later job. Throws on any
    // other value and keeps the orientation.
    virtual void setOrientation(qint16 orientation) = 0;
    virtual qint16 orientation() const = 0;
    // Adds one item to the job: the text, followed by a line break.
    virtual void Print(const QString &text) = 0;
    // Lays out the items on pages and sends the job. Without any item since
    // the last EndDoc nothing is sent.
    virtual void EndDoc() = 0;
    // Sends the jobs to this PDF file instead of the printer; an empty path
    // goes back to the printer. With a file set the printer counts as
    // available and its name is the file's path.
    virtual void setOutputFileName(const QString &path) = 0;
};

// Numbers of the printer object's failures.
namespace PrinterErrors {
constexpr int invalidPropertyValue = 380;
constexpr int printerError = 482;
constexpr int noPrinter = 484;
} // namespace PrinterErrors

// Over QPrinter. The text is laid out by QTextDocument in a fixed-pitch
// 10 point font within margins of 20 mm (or the printer's own, when wider),
// long lines wrapped at the margin, with no header or footer.
class QtPrinter : public Printer
{
public:
    // Names of the printers the system offers; the default asks
    // QPrinterInfo. Tests pass their own list.
    using PrinterNames = std::function<QStringList()>;

    explicit QtPrinter(PrinterNames printerNames = {});
    ~QtPrinter() override;

    QString DeviceName() override;
    void setOrientation(qint16 orientation) override;
    qint16 orientation() const override;
    void Print(const QString &text) override;
    void EndDoc() override;

    void setOutputFileName(const QString &path) override;
    // For the print dialog, which configures this printer.
    QPrinter *qprinter() const;

private:
    PrinterNames m_printerNames;
    std::unique_ptr<QPrinter> m_printer;
    QStringList m_items;
    QString m_outputFile;
};

// A test double: records every call, in order, and fails as scripted.
class ScriptedPrinter : public Printer
{
public:
    enum class Kind { DeviceName, SetOrientation, Print, EndDoc, SetOutputFileName };
    struct Call
    {
        Kind kind;
        QString text;            // Print, SetOutputFileName
        qint16 orientation = 0;  // SetOrientation
        bool operator==(const Call &) const = default;
    };

    QString DeviceName() override
    {
        calls.append({Kind::DeviceName, {}, 0});
        if (!outputFile.isEmpty())
            return outputFile;
        if (!available)
            throw RuntimeError(PrinterErrors::noPrinter, QStringLiteral("Printer"),
                               QStringLiteral("No printer is installed or available."));
        return deviceName;
    }
    void setOrientation(qint16 value) override
    {
        calls.append({Kind::SetOrientation, {}, value});
        if (value != 1 && value != 2)
            throw RuntimeError(PrinterErrors::invalidPropertyValue, QStringLiteral("Printer"),
                               QStringLiteral("Invalid property value"));
        m_orientation = value;
    }
    qint16 orientation() const override { return m_orientation; }
    void Print(const QString &text) override
    {
        calls.append({Kind::Print, text, 0});
        if (printError)
            throw *printError;
    }
    void EndDoc() override
    {
        calls.append({Kind::EndDoc, {}, 0});
        if (endDocError)
            throw *endDocError;
    }
    void setOutputFileName(const QString &path) override
    {
        calls.append({Kind::SetOutputFileName, path, 0});
        outputFile = path;
    }

    QList<Call> calls;
    bool available = true;
    QString deviceName = QStringLiteral("Scripted Printer");
    QString outputFile;
    std::optional<RuntimeError> printError;   // thrown by every Print
    std::optional<RuntimeError> endDocError;  // thrown by every EndDoc

private:
    qint16 m_orientation = 1;
};
