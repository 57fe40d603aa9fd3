// Start-up and the root component.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
  QApplication uygulama(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velnora-isletme"));
  QApplication::setApplicationDisplayName(QStringLiteral("Velnora İşletme"));
  QLabel pencere(QStringLiteral("Velnora İşletme"));
  pencere.setWindowTitle(QStringLiteral("Velnora İşletme"));
  pencere.resize(1280, 720);
  pencere.show();
  return uygulama.exec();
}
