/*
 * Shows message boxes and file dialogs modally over parent_. Message maps MsgButtons and MsgIcon
 * onto a QMessageBox and maps the button that closed it back to a MsgResult. OpenFileName and
 * SaveFileName share Run, which returns the chosen path, or nothing when the dialog is cancelled.
 */
#include "QtPrompt.h"

#include <QFileDialog>
#include <QMessageBox>

#include "widgets/QtCodePage.h"

namespace zolt {

MsgResult QtPrompt::Message(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
  QMessageBox box(parent_);
  box.setWindowTitle(AnsiToQString(title));
  // A carriage return breaks the line as it does in the system's boxes.
  QString body = AnsiToQString(text);
  // "\r\n" is replaced first so that a pair gives one line break, not two; a lone '\r' left over
  // afterwards becomes '\n' as well.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  box.setText(body);
  switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  if (buttons == MsgButtons::YesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes is the default button, so Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    // Any other result counts as Cancel in a Yes/No/Cancel box and as Ok in an OK box.
    default: return buttons == MsgButtons::YesNoCancel ? MsgResult::Cancel : MsgResult::Ok;
  }
}

QString QtNameFilter(const std::string& filter) {
  const QString f = QString::fromStdString(filter);
  const auto bar = f.indexOf('|');
  // A filter such as "Records | *.rec" becomes "Records (*.rec)", with both sides trimmed; a
  // filter with no bar is passed on unchanged.
  if (bar < 0) return f;
  return QStringLiteral("%1 (%2)").arg(f.left(bar).trimmed(), f.mid(bar + 1).trimmed());
}

namespace {

std::optional<std::string> Run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  // Opening requires a file that already exists; saving accepts any name, including a new one.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(QtNameFilter(request.filter));
  dialog.setDirectory(QString::fromStdString(request.initialFolder));
  QString suffix = QString::fromStdString(request.defaultExtension);
  // A leading dot is dropped, so ".rec" is set as "rec".
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // The program asks its own overwrite question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The first selected path, converted to a std::string as UTF-8.
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> QtPrompt::OpenFileName(const FileDialogRequest& request) {
  return Run(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtPrompt::SaveFileName(const FileDialogRequest& request) {
  return Run(parent_, request, QFileDialog::AcceptSave);
}

}  // namespace zolt
