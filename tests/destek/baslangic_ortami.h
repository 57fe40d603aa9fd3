// The set-up of the tests that start the program as its entry point does: a
// private data folder and secret store, a stand-in backend on loopback with a
// scenario (the demo one unless given), links to the web caught instead of
// opened, and start-up's own steps (baslangic::hazirla) against them.
//
//   BaslangicOrtami ortam;
//   void initTestCase() { ortam.kur(); }
//   void cleanup() { kok_.reset(); ortam.cikis(); }
//   void cleanupTestCase() { kok_.reset(); ortam.bitir(); }
#pragma once
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "bekle.h"
#include "ekranlar/baslangic.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "platform/gizli_depo.h"
#include "platform/json.h"
#include "yerel_arka_uc.h"
#include "zemvar/oturum.h"

class BaslangicOrtami {
 public:
  // The committed demo scenario (tools/yerel-arka-uc/senaryolar/demo.json).
  static Json demoSenaryosu() { return YerelArkaUc::demoSenaryosu(); }

  // Call first in initTestCase: the data folder must be set before start-up
  // opens the preferences store. `senaryo` null: the demo scenario;
  // `veriDosyasi` keeps the stand-in's data across its restart.
  void kur(const Json &senaryo = nullptr, const QString &veriDosyasi = {}) {
    QVERIFY(dizin_.isValid());
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    arka_ = std::make_unique<YerelArkaUc>(senaryo, 0, veriDosyasi);
    QVERIFY(arka_->calisiyor());
    depo_ = std::make_unique<DosyaGizliDepo>(dizin_.filePath(QStringLiteral("gizli.json")));
    GizliDepo::ortakAyarla(depo_.get());
    isletme_ekleri::webAciciAyarla([](const QUrl &) {});
    Oturum::Secenekler s;
    s.adres = arka_->adres();
    s.anahtar = arka_->anahtar();
    s.depo = depo_.get();
    bekle(baslangic::hazirla(s));
  }

  // For cleanup(): signed out.
  void cikis() {
    if (Oturum::acik()) bekle(Oturum::cikis());
  }

  // For cleanupTestCase(), once the screens are gone: signed out, the
  // session layer closed and the secret store let go.
  void bitir() {
    cikis();
    Oturum::kapat();
    GizliDepo::ortakAyarla(nullptr);
  }

  YerelArkaUc &arka() { return *arka_; }

 private:
  QTemporaryDir dizin_;
  std::unique_ptr<YerelArkaUc> arka_;
  std::unique_ptr<DosyaGizliDepo> depo_;
};
