// Shared by the session, device and tree store tests: a stand-in backend, a
// data folder and a secret-store file of their own, and the session layer
// started against them with an injectable clock.
#pragma once
#include <QDateTime>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "bekle.h"
#include "platform/arka_uc.h"
#include "platform/gizli_depo.h"
#include "yerel_arka_uc.h"
#include "zemvar/oturum.h"

struct OturumOrtami {
  QTemporaryDir dizin;
  std::unique_ptr<DosyaGizliDepo> depo;
  std::unique_ptr<YerelArkaUc> arka;
  Json senaryo;
  qint64 kaydirma = 0;
  std::optional<qint64> sabitSaat;

  qint64 simdi() const { return sabitSaat ? *sabitSaat : QDateTime::currentMSecsSinceEpoch() + kaydirma; }

  bool kur(const Json &s) {
    senaryo = s;
    // Before anything opens the preferences store.
    qputenv("VELNORA_VERI_DIZINI", dizin.path().toUtf8());
    depo = std::make_unique<DosyaGizliDepo>(dizin.filePath(QStringLiteral("gizli.json")));
    GizliDepo::ortakAyarla(depo.get());
    arka = std::make_unique<YerelArkaUc>(s);
    if (!arka->calisiyor()) return false;
    baslat();
    return true;
  }

  void baslat() {
    Oturum::Secenekler o;
    o.adres = arka->adres();
    o.anahtar = arka->anahtar();
    o.depo = depo.get();
    o.saat = [this] { return simdi(); };
    o.yenilemeAraligiMs = 3600 * 1000;  // the tests drive refreshes themselves
    bekle(Oturum::baslat(o));
  }

  // The stand-in comes back with a new key: the session layer starts again.
  bool arkaYenidenBaslat() {
    if (!arka->baslat()) return false;
    baslat();
    return true;
  }

  // A clean start for each test: signed out, no hooks, the scenario anew.
  void sifirla() {
    Oturum::cikistaTemizle().clear();
    if (!arka->calisiyor()) arkaYenidenBaslat();
    if (Oturum::acik()) {
      try {
        bekle(Oturum::cikis());
      } catch (...) {
      }
    }
    arka->senaryoYukle(senaryo);
    arka->istekleriTemizle();
    kaydirma = 0;
    sabitSaat.reset();
  }

  void giris(const char *eposta, const char *sifre) {
    bekle(Oturum::girisYap(QString::fromUtf8(eposta), QString::fromUtf8(sifre)));
  }
};

inline QByteArray baslikDegeri(const Json &istek, const char *ad) {
  const Json b = istek.value("basliklar", Json::object());
  return b.contains(ad) ? QByteArray::fromStdString(b[ad].get<std::string>()) : QByteArray();
}
inline bool baslikVar(const Json &istek, const char *ad) {
  return istek.value("basliklar", Json::object()).contains(ad);
}
