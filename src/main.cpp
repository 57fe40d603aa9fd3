// Start-up and the root component.
#include <QApplication>
#include <QMessageBox>
#include <QTranslator>
#include <memory>

#include "ekranlar/baslangic.h"
#include "ekranlar/yonetici_uygulamasi.h"

namespace {

// Writes the window through kok into main's own pointer, so it outlives this coroutine. After a
// failed preparation kok stays null and the exit code asked for is 1.
QCoro::Task<> _basla(std::unique_ptr<YoneticiUygulamasi> *kok) {
  try {
    co_await baslangic::hazirla();
  } catch (const std::exception &h) {
    QMessageBox::critical(nullptr, QStringLiteral("Velnora İşletme"),
                          QStringLiteral("Program başlatılamadı: ") + QString::fromUtf8(h.what()));
    QApplication::exit(1);
    co_return;
  } catch (...) {
    // Catches what is not a std::exception and so has no text to show.
    QMessageBox::critical(nullptr, QStringLiteral("Velnora İşletme"),
                          QStringLiteral("Program başlatılamadı."));
    QApplication::exit(1);
    co_return;
  }
  // 9. The root component.
  *kok = std::make_unique<YoneticiUygulamasi>();
  (*kok)->resize(1280, 720);
  (*kok)->show();
}

}  // namespace

int main(int argc, char **argv) {
  // 1. The user-interface binding.
  QApplication uygulama(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velnora-isletme"));
  QApplication::setApplicationDisplayName(QStringLiteral("Velnora İşletme"));
  QTranslator cevirmen;
  baslangic::turkceKur(cevirmen);

  std::unique_ptr<YoneticiUygulamasi> kok;
  // Runs at once up to its first suspension; the event loop started below carries it on from
  // there.
  _basla(&kok);
  const int sonuc = uygulama.exec();
  // The window must be destroyed while the QApplication still exists.
  kok.reset();
  return sonuc;
}
