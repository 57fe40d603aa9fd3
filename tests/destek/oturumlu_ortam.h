// The set-up of the tests that work as a signed-in user: a stand-in backend on
// loopback started with a scenario, a private data folder and secret store,
// the session layer pointed at them with realtime wired as start-up wires it,
// and the scenario's account signed in before every test.
//
//   OturumluOrtam ortam;
//   void initTestCase() { ortam.kur(kuryeSenaryosu(), QStringLiteral("sahip@t.test")); }
//   void init() { ortam.hazirla(); }     // the scenario anew, signed in
//   void cleanup() { ortam.bitir(); }    // signed out
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "bekle.h"
#include "json_degeri.h"
#include "platform/gercek_zamanli_istemci.h"
#include "platform/gercek_zamanli_kurulum.h"
#include "platform/gizli_depo.h"
#include "platform/json.h"
#include "yerel_arka_uc.h"
#include "zemvar/oturum.h"

// One stand-in and one session layer for the whole test executable.
class OturumluOrtam {
 public:
  static inline const QString varsayilanSifre = QStringLiteral("sifre123");

  // Call first in initTestCase: the data folder must be set before the
  // preferences store is opened. `hesap`: the account hazirla() signs in
  // (none: hazirla() only resets).
  void kur(const Json &senaryo, const QString &hesap = {}, const QString &sifre = varsayilanSifre) {
    QVERIFY(dizin_.isValid());
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    senaryo_ = senaryo;
    hesap_ = hesap;
    sifre_ = sifre;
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

  // For init(): the scenario anew, then the account of kur() signed in.
  void hazirla() {
    sifirla();
    if (!hesap_.isEmpty()) giris(hesap_, sifre_);
  }

  // For cleanup(): signed out.
  void bitir() { cikis(); }

  YerelArkaUc &arka() { return *arka_; }
  const QString &hesap() const { return hesap_; }

  // Back to the scenario of kur(), requests and failures forgotten.
  void sifirla() {
    arka_->senaryoYukle(senaryo_);
    arka_->istekleriTemizle();
  }

  void giris(const QString &eposta, const QString &sifre = varsayilanSifre) {
    bekle(Oturum::girisYap(eposta, sifre));
  }

  void cikis() {
    if (Oturum::acik()) bekle(Oturum::cikis());
  }

  // Waits until the realtime client has at least `enAz` channels and every
  // one of them is joined: changes made from then on reach the listeners.
  bool kanallarKatildi(int enAz = 1) {
    return bekleKosul([enAz] {
      auto *istemci = GercekZamanliIstemci::ortak();
      if (!istemci) return false;
      const auto kanallar = istemci->kanallar();
      if (kanallar.size() < enAz) return false;
      for (auto *k : kanallar)
        if (!k->katildi()) return false;
      return true;
    });
  }

  // The rows of a test of a failed read: a server error, or a dropped
  // connection. In the test, okumaHatasiKur sets the row's failure up.
  static void okumaHatasiSatirlari() {
    QTest::addColumn<bool>("kopma");
    QTest::newRow("sunucu hatasi") << false;
    QTest::newRow("baglanti koptu") << true;
  }
  // The procedure `yordam` answers a server error, or the connection drops
  // for the next `adet` requests, as the current row says.
  void okumaHatasiKur(const char *yordam, int adet) {
    QFETCH(bool, kopma);
    if (kopma)
      arka_->aksaklik(Json{{"kopar", true}, {"adet", adet}});
    else
      arka_->cevapAyarla(Json{{"tur", "rpc"}, {"ad", yordam}, {"durum", 500}, {"hata", {{"message", "x"}}}});
  }

  // The recorded requests of one procedure.
  Json cagrilar(const QString &yordam) {
    return arka_->isteklerYolu(QStringLiteral("/rest/v1/rpc/") + yordam);
  }

 private:
  QTemporaryDir dizin_;
  Json senaryo_;
  QString hesap_;
  QString sifre_;
  std::unique_ptr<YerelArkaUc> arka_;
  std::unique_ptr<DosyaGizliDepo> depo_;
};
