// Shared set-up of the data-layer tests of the account check, the device
// rights, the firm settings and the headquarters state: a stand-in backend on
// loopback, the session layer pointed at it, a private data folder, and a
// helper that runs a coroutine to its end in a local event loop and passes
// its failure on (QCoro::waitFor would wait for ever on a failure).
#pragma once
#include "platform/gercek_zamanli_kurulum.h"
#include "platform/gizli_depo.h"
#include "platform/json.h"
#include "yerel_arka_uc.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

Q_DECLARE_METATYPE(Json)

namespace g_ortam {

inline Json j(const char *metin) { return Json::parse(metin); }
inline QString yazi(const Json &d) { return QString::fromStdString(d.dump()); }

namespace detay {
template <typename T>
QCoro::Task<> sar(QCoro::Task<T> gorev, std::optional<T> *sonuc, std::exception_ptr *hata, bool *bitti,
                  QEventLoop *dongu) {
  try {
    *sonuc = co_await std::move(gorev);
  } catch (...) {
    *hata = std::current_exception();
  }
  *bitti = true;
  dongu->quit();
}
inline QCoro::Task<> sarBos(QCoro::Task<> gorev, std::exception_ptr *hata, bool *bitti, QEventLoop *dongu) {
  try {
    co_await std::move(gorev);
  } catch (...) {
    *hata = std::current_exception();
  }
  *bitti = true;
  dongu->quit();
}
}  // namespace detay

// Runs the task to its end; its failure is thrown here.
template <typename T>
T bekle(QCoro::Task<T> gorev, int sureMs = 30000) {
  QEventLoop dongu;
  std::optional<T> sonuc;
  std::exception_ptr hata;
  bool bitti = false;
  auto s = detay::sar<T>(std::move(gorev), &sonuc, &hata, &bitti, &dongu);
  if (!bitti) {
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    dongu.exec();
  }
  // The wrapper points into this frame: it must not outlive it.
  if (!bitti) qFatal("görev %d ms içinde bitmedi", sureMs);
  if (hata) std::rethrow_exception(hata);
  return std::move(*sonuc);
}

inline void bekle(QCoro::Task<> gorev, int sureMs = 30000) {
  QEventLoop dongu;
  std::exception_ptr hata;
  bool bitti = false;
  auto s = detay::sarBos(std::move(gorev), &hata, &bitti, &dongu);
  if (!bitti) {
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    dongu.exec();
  }
  if (!bitti) qFatal("görev %d ms içinde bitmedi", sureMs);
  if (hata) std::rethrow_exception(hata);
}

// One stand-in and one session layer for the whole test executable.
class Ortam {
 public:
  // Call first in initTestCase: the data folder must be set before the
  // preferences store is opened.
  void kur(const Json &senaryo) {
    QVERIFY(dizin_.isValid());
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    senaryo_ = senaryo;
    arka_ = std::make_unique<YerelArkaUc>(senaryo);
    QVERIFY(arka_->calisiyor());
    depo_ = std::make_unique<DosyaGizliDepo>(dizin_.path() + QStringLiteral("/gizli.json"));
    Oturum::Secenekler s;
    s.adres = arka_->adres();
    s.anahtar = arka_->anahtar();
    s.depo = depo_.get();
    bekle(Oturum::baslat(s));
    // Realtime for listened paths, as start-up wires it.
    gercekZamanliKur(Oturum::istemci());
  }

  YerelArkaUc &arka() { return *arka_; }

  // Back to the scenario of kur(), requests and failures forgotten.
  void sifirla() {
    arka_->senaryoYukle(senaryo_);
    arka_->istekleriTemizle();
  }

  void giris(const QString &eposta, const QString &sifre = QStringLiteral("sifre123")) {
    bekle(Oturum::girisYap(eposta, sifre));
  }

  void cikis() {
    if (Oturum::acik()) bekle(Oturum::cikis());
  }

  // The recorded requests of one procedure.
  Json cagrilar(const QString &yordam) { return arka_->isteklerYolu(QStringLiteral("/rest/v1/rpc/") + yordam); }

 private:
  QTemporaryDir dizin_;
  Json senaryo_;
  std::unique_ptr<YerelArkaUc> arka_;
  std::unique_ptr<DosyaGizliDepo> depo_;
};

}  // namespace g_ortam
