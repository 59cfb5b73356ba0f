// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtCommonDialog.h"

#include "platform/PageSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>
#include <limits>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(QtCommonDialog) };   // tr() for this file's texts

constexpr int flagConfirmOverwrite = 2;
constexpr int flagNoSelection = 4;
constexpr int flagNoPageRange = 8;
constexpr int flagPrintSetup = 64;

QString titleOr(const QString &title, const QString &fallback)
{
    return title.isEmpty() ? fallback : title;
}

// The font to open Qt's font dialog on. Left to itself the dialog shows a
// face it does not list as "Sans Serif", and on faces whose regular style
// is called "Book" (DejaVu) it picks the first style in its list, which can
// be "Oblique": the face the text is drawn with and the style matching
// bold and italic are looked up here instead.
QFont dialogFont(const QString &name, double size, bool bold, bool italic)
{
    const QStringList families = QFontDatabase::families();
    QString family = name;
    if (!families.contains(family, Qt::CaseInsensitive)) {
        const QString drawn = QFontInfo(QFont(name)).family();
        if (families.contains(drawn, Qt::CaseInsensitive))
            family = drawn;
    }

    QFont font(family);
    if (size > 0)
        font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);

    const int wantedWeight = bold ? QFont::Bold : QFont::Normal;
    QString bestStyle;
    int bestScore = std::numeric_limits<int>::max();
    for (const QString &style : QFontDatabase::styles(family)) {
        // QFontDatabase::italic() is false for "Oblique" styles; the font
        // built from the style knows better. Its stretch is never set, so
        // narrow variants are told apart by name.
        const QFont candidate = QFontDatabase::font(family, style, 10);
        const bool narrow = style.contains(QLatin1String("Condensed"))
                            || style.contains(QLatin1String("Narrow"));
        const int score = (candidate.italic() != italic ? 100000 : 0)
                          + std::abs(candidate.weight() - wantedWeight) * 10 + (narrow ? 1 : 0);
        if (score < bestScore) {
            bestScore = score;
            bestStyle = style;
        }
    }
    if (!bestStyle.isEmpty())
        font.setStyleName(bestStyle);
    return font;
}

bool namedWithFoundry(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    return family.endsWith(QLatin1Char(']')) && family.contains(QLatin1String(" ["));
}

// Qt's own font dialog offers underline, strikeout and a writing system
// as well; the editor's font is one face, size, weight and slant, so the
// rest would be chosen and then ignored. The dialog names none of these
// children: they are its check boxes in their group box (the effects) and
// its only combo box (the writing system) with the label that names it.
// The sample beside them keeps the height they had together, which the
// lists would take otherwise, leaving the sample too low to show its text.
void hideWhatIsNotApplied(QFontDialog &dialog)
{
    int freed = 0;
    QList<QWidget *> hidden;
    const auto boxes = dialog.findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes) {
        QWidget *widget = box;
        if (auto *group = qobject_cast<QGroupBox *>(box->parentWidget()))
            widget = group;
        if (!hidden.contains(widget))
            hidden.append(widget);
    }
    const auto combos = dialog.findChildren<QComboBox *>();
    const auto labels = dialog.findChildren<QLabel *>();
    for (QComboBox *combo : combos) {
        hidden.append(combo);
        for (QLabel *label : labels) {
            if (label->buddy() == combo)
                hidden.append(label);
        }
    }
    for (QWidget *widget : std::as_const(hidden)) {
        freed += widget->sizeHint().height();
        widget->hide();
    }
    const auto groups = dialog.findChildren<QGroupBox *>();
    for (QGroupBox *group : groups) {
        if (!hidden.contains(group))
            group->setMinimumHeight(qMax(group->sizeHint().height(), freed));
    }
}

} // namespace

QtCommonDialog::QtCommonDialog(QWidget *parent) : m_parent(parent) {}

QtCommonDialog::~QtCommonDialog() = default;

void QtCommonDialog::setPrinter(QPrinter *printer)
{
    m_printer = printer;
}

QStringList QtCommonDialog::qtNameFilters(const QString &filter)
{
    QStringList result;
    if (filter.isEmpty())
        return result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const QString rawPattern = parts.at(i + 1).trimmed();
        const QString shown = QLatin1Char('(') + rawPattern + QLatin1Char(')');
        if (description.endsWith(shown))
            description = description.chopped(shown.size()).trimmed();

        QStringList patterns;
        for (const QString &p : rawPattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern.isEmpty())
                continue;
            patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        if (description.isEmpty())
            description = patterns.join(QLatin1Char(' '));
        result.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                      + QLatin1Char(')'));
    }
    return result;
}

void QtCommonDialog::ShowOpen()
{
    showFileDialog(false);
}

void QtCommonDialog::ShowSave()
{
    showFileDialog(true);
}

void QtCommonDialog::showFileDialog(bool save)
{
    QFileDialog dialog(m_parent);
    dialog.setWindowTitle(
        titleOr(DialogTitle, save ? Texts::tr("Save As") : Texts::tr("Open")));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(Flags & flagConfirmOverwrite));
    const QStringList filters = qtNameFilters(Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(DefaultExt);
    if (!InitDir.isEmpty())
        dialog.setDirectory(InitDir);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);

    if (dialog.exec() != QDialog::Accepted)
        return raiseCancel();
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return raiseCancel();
    FileName = chosen.first();
    FileTitle = QFileInfo(FileName).fileName();
}

void QtCommonDialog::ShowFont()
{
    QFontDialog dialog(m_parent);
    dialog.setWindowTitle(titleOr(DialogTitle, Texts::tr("Font")));
    hideWhatIsNotApplied(dialog);
    const QFont initial = dialogFont(FontName, FontSize, FontBold, FontItalic);
    // Where two foundries offer a family, Qt names it with its foundry
    // ("Nimbus Mono PS [urw]", what Courier is drawn with here). The
    // desktop's own dialog (GTK's) is handed that name, finds no such
    // family, and opens with nothing chosen and its Select button disabled.
    // Qt's own dialog knows the name and opens on the font.
    if (namedWithFoundry(initial))
        dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(initial);
    // What the dialog shows may differ from the properties (a face it does
    // not list, a size it rounds): what the user leaves as shown keeps the
    // property's value, so OK without a change changes nothing.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return raiseCancel();

    const QFont chosen = dialog.selectedFont();
    if (chosen.family() != shown.family())
        FontName = chosen.family();
    if (chosen.pointSizeF() != shown.pointSizeF())
        FontSize = chosen.pointSizeF();
    if (chosen.bold() != shown.bold())
        FontBold = chosen.bold();
    if (chosen.italic() != shown.italic())
        FontItalic = chosen.italic();
}

void QtCommonDialog::ShowPrinter()
{
    if (Flags & flagPrintSetup) {
        PageSetupDialog dialog(m_parent);
        dialog.setWindowTitle(titleOr(DialogTitle, Texts::tr("Page Setup")));
        dialog.setOrientation(Orientation);
        if (dialog.exec() != QDialog::Accepted)
            return raiseCancel();
        Orientation = dialog.orientation();
        return;
    }

    QPrinter *printer = m_printer;
    if (!printer) {
        if (!m_ownPrinter)
            m_ownPrinter = std::make_unique<QPrinter>();
        printer = m_ownPrinter.get();
    }
    QPrintDialog dialog(printer, m_parent);
    dialog.setWindowTitle(titleOr(DialogTitle, Texts::tr("Print")));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(Flags & flagNoSelection));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(Flags & flagNoPageRange));
    if (dialog.exec() != QDialog::Accepted)
        return raiseCancel();
    Orientation = printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}
