#include "app/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace gvl::gui {

QString textForScreen(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i];
    return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent_, title, textForScreen(prompt), QLineEdit::Normal, defaultText, &ok);
    return ok ? answer : QString();
}

Answer QtDialogs::message(const QString &text, const QString &title, MessageButtons buttons, MessageIcon icon)
{
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    box.setText(textForScreen(text));
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    if (auto *b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("&Oui"));
    if (auto *b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("&Non"));
    if (auto *b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("Annuler"));
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    default:
        return buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::OkCancel ? Answer::Cancel
                                                                                            : Answer::Ok;
    }
}

void QtDialogs::beep() { QApplication::beep(); }

QString QtDialogs::openFileName(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent_, title, QString(), qtFileFilter(filter));
}

QString QtDialogs::saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                                const QString &suggestedName)
{
    QFileDialog dialog(parent_, title, QString(), qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // the program asks itself
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool QtDialogs::printerSetup(QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("Configuration de l'impression"));
    // Only the printer and its settings are chosen here; what to print is the command's.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace gvl::gui
