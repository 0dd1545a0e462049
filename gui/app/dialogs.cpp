/*
 * Implements the Qt side of the Dialogs interface. Each method builds a modal Qt dialog parented
 * to parent_, runs it with exec() and turns the result into the interface's plain answer: a
 * string, an Answer, a bool or an optional font. Message and prompt text goes through
 * textForScreen first, and each dialog is described for screen readers by its title and a sentence
 * of guidance. The file dialogs share one start folder: startFolder asks the circuit-path source
 * at each opening and falls back on lastFolder_, which noteFolderUsed updates after each accepted
 * choice. The font dialog likewise keeps its last accepted choice in lastFont_ and opens on it.
 */
#include "app/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "app/accessible_names.h"

namespace gvl::gui {

QString textForScreen(const QString &text)
{
    QString out = text;
    // "\r\n" must go first so that a Windows line end becomes one break: "a\r\nb" gives "a\nb",
    // whereas replacing '\r' first would give "a\n\nb".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // French puts a space before "!", "?", ":" and ";" and inside « »: a
    // non-breaking one, so that a wrapped message never leaves the mark
    // alone at the start of a line.
    static const struct {
        const char *from;
        const char *to;
    } kTies[] = {{" !", "\u00a0!"}, {" ?", "\u00a0?"}, {" :", "\u00a0:"},
                 {" ;", "\u00a0;"}, {"« ", "«\u00a0"},  {" »", "\u00a0»"}};
    for (const auto &tie : kTies)
        out.replace(QString::fromUtf8(tie.from), QString::fromUtf8(tie.to));
    return out;
}

QString qtFileFilter(const QString &filter)
{
    // The program's filter alternates description and pattern, and only the descriptions at even
    // indexes are kept: "Circuits (*.gvl)|*.gvl|Tous (*.*)|*.*" gives "Circuits (*.gvl);;Tous
    // (*.*)", and Qt reads each pattern from its parentheses.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // The i + 1 bound drops a trailing description that has no pattern: with three parts, only
    // part 0 is kept.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i];
    // A filter with no '|' yields no pair, so it is passed on unchanged.
    return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}

QString fileDialogFolder(const QString &circuitPath, const QString &lastFolder)
{
    if (!circuitPath.isEmpty()) {
        const QFileInfo file(circuitPath);
        // A relative path is not resolved against the working directory, and a path whose folder
        // is gone is skipped.
        if (file.isAbsolute() && file.dir().exists())
            return file.absolutePath();
    }
    // The last folder counts only while it still exists; otherwise the home folder is used.
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists())
        return lastFolder;
    return QDir::homePath();
}

// With no circuit-path source set, the circuit path counts as empty.
QString QtDialogs::startFolder() const { return fileDialogFolder(circuitPath_ ? circuitPath_() : QString(), lastFolder_); }

void QtDialogs::noteFolderUsed(const QString &file)
{
    // A cancelled dialog returns an empty name, which leaves the last folder as it was.
    if (!file.isEmpty())
        lastFolder_ = QFileInfo(file).absolutePath();
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(textForScreen(prompt));
    dialog.setTextValue(defaultText);
    dialog.setTextEchoMode(QLineEdit::Normal);
    describeForScreenReaders(&dialog, title, textForScreen(prompt));
    // Cancel and an accepted empty entry both return an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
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
    // QMessageBox::button returns null for a button outside the chosen set, so only the buttons
    // present get French labels; the '&' makes O and N their accelerators.
    if (auto *b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("&Oui"));
    if (auto *b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("&Non"));
    if (auto *b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("Annuler"));
    describeForScreenReaders(&box, title, textForScreen(text));
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any other result counts as Cancel for the sets that offer Cancel, and as Ok for Ok and
    // YesNo.
    default:
        return buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::OkCancel ? Answer::Cancel
                                                                                            : Answer::Ok;
    }
}

void QtDialogs::beep() { QApplication::beep(); }

QString QtDialogs::openFileName(const QString &title, const QString &filter)
{
    QFileDialog dialog(parent_, title, startFolder(), qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the user pick only a file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    describeForScreenReaders(&dialog, title, QStringLiteral("Choisissez le fichier à ouvrir."));
    // An accepted dialog with no selected file is treated as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().first();
    noteFolderUsed(file);
    return file;
}

QString QtDialogs::saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                                const QString &suggestedName)
{
    // The plain variant discards the chosen type.
    int type = 0;
    return saveFileNameOfType(title, filter, defaultSuffix, suggestedName, type);
}

QString QtDialogs::saveFileNameOfType(const QString &title, const QString &filter, const QString &defaultSuffix,
                                      const QString &suggestedName, int &type)
{
    // A bare name is offered in the start folder; a path keeps its own.
    QFileDialog dialog(parent_, title, startFolder(), qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // the program asks itself
    dialog.selectFile(suggestedName);
    // type is reset before exec, so a cancelled dialog leaves it at 0.
    type = 0;
    describeForScreenReaders(&dialog, title, QStringLiteral("Choisissez le dossier et le nom du fichier à enregistrer."));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The chosen filter is found by its position among the Qt filters, which keep the order of the
    // program's pairs. For "Circuits (*.gvl)|*.gvl|Image (*.png)|*.png" with the image filter
    // chosen, type is 1; a filter that is not found gives -1, which max turns into 0.
    const QStringList types = qtFileFilter(filter).split(QStringLiteral(";;"));
    type = std::max<int>(0, static_cast<int>(types.indexOf(dialog.selectedNameFilter())));
    const QString file = dialog.selectedFiles().first();
    noteFolderUsed(file);
    return file;
}

bool QtDialogs::printerSetup(QPrinter &printer)
{
    // On acceptance, QPrintDialog writes the chosen printer and settings into printer itself.
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("Configuration de l'impression"));
    // Only the printer and its settings are chosen here; what to print is the command's.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    describeForScreenReaders(&dialog, dialog.windowTitle(),
                             QStringLiteral("Choisissez l'imprimante et ses réglages."));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<FontChoice> QtDialogs::fontDialog()
{
    // The colours of the effects are the sixteen of the classic palette.
    static const struct {
        const char *name;
        QRgb rgb;
    } kColours[] = {
        {"Noir", qRgb(0, 0, 0)},          {"Bordeaux", qRgb(128, 0, 0)},   {"Vert", qRgb(0, 128, 0)},
        {"Olive", qRgb(128, 128, 0)},     {"Bleu marine", qRgb(0, 0, 128)}, {"Violet", qRgb(128, 0, 128)},
        {"Sarcelle", qRgb(0, 128, 128)},  {"Gris", qRgb(128, 128, 128)},    {"Argent", qRgb(192, 192, 192)},
        {"Rouge", qRgb(255, 0, 0)},       {"Citron vert", qRgb(0, 255, 0)}, {"Jaune", qRgb(255, 255, 0)},
        {"Bleu", qRgb(0, 0, 255)},        {"Fuchsia", qRgb(255, 0, 255)},   {"Bleu vert", qRgb(0, 255, 255)},
        {"Blanc", qRgb(255, 255, 255)},
    };

    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("Police"));
    auto *layout = new QVBoxLayout(&dialog);
    // The font chooser is a QFontDialog embedded as a plain widget, with no buttons of its own and
    // in Qt's own form rather than the native one, so that it can sit inside the "Police" box.
    auto *fonts = new QFontDialog(&dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    // Enter or Escape inside the chooser (a dialog of its own) would close
    // only the chooser and leave an empty "Police" box: they answer for the box.
    QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);
    QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
    QFont start = lastFont_.font;
    if (start.styleName().isEmpty() && !start.bold() && !start.italic()) {
        // The dialog lists a family's styles by name; name the upright one, or it picks the first.
        const QStringList styles = QFontDatabase::styles(start.family());
        // The first of these names that the family offers is used; when none matches, the start
        // font keeps its empty style name.
        for (const char *upright : {"Regular", "Book", "Normal", "Roman", "Medium"})
            if (styles.contains(QString::fromLatin1(upright))) {
                start.setStyleName(QString::fromLatin1(upright));
                break;
            }
    }
    fonts->setCurrentFont(start);
    layout->addWidget(fonts);
    // The chooser's boxes and lists, in the order it makes them: the family, the style, the size.
    const QStringList chooserParts{QStringLiteral("Police"), QStringLiteral("Style de police"), QStringLiteral("Taille")};
    // The names are paired by position with the line edits and list views the chooser holds; the
    // bounds checks skip a name when fewer of them are found.
    const QList<QLineEdit *> edits = fonts->findChildren<QLineEdit *>();
    const QList<QListView *> lists = fonts->findChildren<QListView *>();
    for (int k = 0; k < chooserParts.size(); ++k) {
        if (k < edits.size())
            edits[k]->setAccessibleName(chooserParts[k]);
        if (k < lists.size())
            lists[k]->setAccessibleName(chooserParts[k]);
    }

    auto *colours = new QComboBox(&dialog);
    colours->setObjectName(QStringLiteral("Couleur"));
    for (const auto &c : kColours) {
        // Each colour becomes a 16×12 swatch icon, and the QColor is stored as the item's data for
        // findData and currentData.
        QPixmap swatch(16, 12);
        swatch.fill(QColor(c.rgb));
        colours->addItem(QIcon(swatch), QString::fromUtf8(c.name), QColor(c.rgb));
    }
    // A last colour outside the sixteen gives -1, and the list then falls back on its first entry,
    // black.
    const int current = colours->findData(lastFont_.colour);
    colours->setCurrentIndex(current < 0 ? 0 : current);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Couleur :"), colours);
    layout->addLayout(form);

    // The box's own Ok and Cancel buttons close it; only Cancel is relabelled in French.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    describeForScreenReaders(&dialog, QStringLiteral("Police"),
                             QStringLiteral("Choisissez la police, son style, sa taille, ses effets et sa couleur."));
    // A cancel leaves lastFont_ untouched, so the next opening shows the previous choice again.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The font and colour are stored before returning, so the next call opens on them.
    lastFont_ = {fonts->currentFont(), colours->currentData().value<QColor>()};
    return lastFont_;
}

}  // namespace gvl::gui
