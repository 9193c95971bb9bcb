// Works the installed program from inside, as an operator would, for the test
// of the installed program. Qt loads it as a generic plugin
// (QT_PLUGIN_PATH=<folder holding generic/>,
// QT_QPA_GENERIC_PLUGINS=zoltdriver:<steps>), so the program under test is
// the one installed, unchanged. The steps, separated by ';', run in the main
// window once it shows and no other window is open:
//   layout      the next entry of the layout list, chosen with the Down key
//   save=NAME   "Save File", NAME typed into the save dialog
//   report      prints "status: " and the status line, "layout: " and the layout
//   exit        "Exit"
// Every message box is printed ("message: " and its text) and answered with
// OK (or its default button), and every file dialog's folder is printed
// ("dialog folder: ").
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

void Print(const QString& line) {
  std::printf("%s\n", line.toLocal8Bit().constData());
  std::fflush(stdout);
}

class Driver : public QObject {
 public:
  explicit Driver(const QString& steps) : steps_(steps.split(';', Qt::SkipEmptyParts)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start(20);
  }

 private:
  // Clicks the button from the event loop, so that a window it opens does not
  // hold up the driver's ticks.
  static void Click(QAbstractButton* button) { QTimer::singleShot(0, button, &QAbstractButton::click); }

  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      Print("message: " + box->text());
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      Click(ok ? ok : box->defaultButton());
      return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      Print("dialog folder: " + dialog->directory().absolutePath());
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(fileName_);
      QTimer::singleShot(0, dialog, &QDialog::accept);
      return;
    }
    // A step waits until the last one has ended: no window open over the main
    // window and no event loop but the program's own running.
    QWidget* menu = MainMenu();
    if (modal || QThread::currentThread()->loopLevel() > 1 || !menu || !menu->isVisible() || next_ >= steps_.size())
      return;

    const QString step = steps_[next_++];
    if (step == "layout") {
      QCoreApplication::postEvent(menu->findChild<QComboBox*>("CmbCountry"),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    } else if (step.startsWith("save=")) {
      fileName_ = step.mid(5);
      Click(menu->findChild<QPushButton*>("CmdSave"));
    } else if (step == "report") {
      Print("status: " + menu->findChild<QLineEdit*>("TxtMessage")->text());
      Print("layout: " + menu->findChild<QComboBox*>("CmbCountry")->currentText());
    } else if (step == "exit") {
      Click(menu->findChild<QPushButton*>("CmdExit"));
    } else {
      Print("unknown step: " + step);
      QApplication::exit(2);
    }
  }

  static QWidget* MainMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "MainMenu") return w;
    return nullptr;
  }

  QStringList steps_;
  qsizetype next_ = 0;
  QString fileName_;
  QTimer timer_;
};

}  // namespace

class ProgramDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "program_driver.json")

 public:
  QObject* create(const QString& name, const QString& steps) override {
    return name.compare("zoltdriver", Qt::CaseInsensitive) == 0 ? new Driver(steps) : nullptr;
  }
};

#include "ProgramDriver.moc"
