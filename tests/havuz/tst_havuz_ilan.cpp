// The package listings on the pool page: a waiting package's assignment
// dialog holds the listing form, which lists it; the card then carries the
// listing badge until the pool's clock passes the deadline; applications
// show the collection warning and the courier firm's chip; the first
// question about the winner rule is asked once the page shows.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "havuz/havuz_sayfasi.h"
#include "havuz/paket_formu.h"
#include "ortak/paket/paket_ekleri.h"
#include "ortak/paket/paket_ilan.h"
#include "oturumlu_ortam.h"
#include "zemvar/agac.h"

using destek::j;

namespace {

// The backend's starting state: firm F1 has one waiting cash package of 500 and one courier. The
// later checks rest on these answers: the suggested fee 60, the listing number 91, and a
// winner-rule answer without "mod", with which the first question appears. A new rpc asked by the
// page needs its answer here.
Json havuzIlanSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "hilan@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {
      "havuz": {
        "p1": {"zaman": 1000, "durum": "hazirlaniyor", "adisyonNo": "A-1", "adres": "Moda Cad. 5",
               "odemeTuru": "Nakit", "genelToplam": 500}
      },
      "kuryeler": {"5551": {"adSoyad": "Ali Kurye"}}
    }}},
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "kafe"}},
      "paket_ilanlarim": {"cevap": []},
      "paket_birakma_talepleri": {"cevap": []},
      "ortak_havuz_paketleri": {"cevap": {"paketler": []}},
      "ortak_havuzlarim": {"cevap": {"uyelikler": []}},
      "firma_cari_durumu": {"cevap": {"durum": "onayli"}},
      "paket_ilani_kosullari": {"cevap": {}},
      "ilan_otomatik_ayarim": {"cevap": {}},
      "ilan_ucreti_paket": {"cevap": {"ucret": 60, "km": 2}},
      "paketi_ilana_cikar": {"cevap": 91},
      "paket_ilani_ayrinti_yaz": {"bos": true},
      "paket_ilani_secim_modu": {"cevap": {"ilanVar": true}},
      "paket_ilani_secim_modu_yaz": {"cevap": {"mod": "elle"}}
    }})");
}

// Dialogs are windows of their own, so the search goes over the top-level widgets and not the
// page's children. A closed dialog still waiting for its deletion is not visible and is passed
// over, which lets the same call wait for opening and for closing.
QDialog *havuzIlanDiyalogu(const QString &ad) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

// Looks the card up by name at each call and holds no pointer, as the page may draw its cards
// again after a change. A hidden card counts as none.
QWidget *ilanKarti(HavuzSayfasi &s, const QString &id) {
  auto *k = s.findChild<QWidget *>(QStringLiteral("kart-") + id);
  return k && !k->isHidden() ? k : nullptr;
}

}  // namespace

// Each test builds its own page over the shared environment. The clock is shared too: ilanYolu()
// leaves it 90 minutes later, so deadlines here are reckoned from the clock's present value and
// not from its first one.
class TstHavuzIlan : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Milliseconds since the epoch, standing still until a test moves it. A listing of 90 minutes
  // made at this value ends at 1772437020000.
  qint64 saat_ = 1'772'431'620'000;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(havuzIlanSenaryosu(), QStringLiteral("hilan@t.test"));
    // With an hour between polls none falls within a test; what the page shows comes from its
    // opening reads and the live channel.
    HavuzSayfasi::yoklamaAraligiAyarla(3600 * 1000);
    // The function reads the member at each call, so assigning to it moves the pool's time at
    // once.
    Paketler::saatAyarla([this] { return saat_; });
  }
  void init() {
    ortam_.hazirla();
    // The remembered winner-rule setting would otherwise pass from one test's page to the next,
    // and the first question would depend on the order of the tests.
    paket_ilan::ayarOnbelleginiUnut();
  }
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog *>(w)) w->deleteLater();
    // deleteLater() only posts the deletion. Sending these events now destroys the dialogs while
    // the environment they use still stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // The first question once the page shows ("Kaydet" at once stores "elle"
  // with 1); then the listing road of a waiting package.
  void ilanYolu() {
    auto s = std::make_unique<HavuzSayfasi>(Isletme(QStringLiteral("F1")));
    s->resize(1200, 900);
    s->show();
    QDialog *soru = nullptr;
    // The assignment sits inside the condition, so each retry searches again while the event loop
    // runs.
    QTRY_VERIFY((soru = havuzIlanDiyalogu(QStringLiteral("ilanSecimIlkSorgu"))) != nullptr);
    soru->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_VERIFY(!havuzIlanDiyalogu(QStringLiteral("ilanSecimIlkSorgu")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_secim_modu_yaz"))[0]["govde"],
             j(R"({"f": "F1", "mod": "elle", "sure_dk": 1})"));

    // The profile and the approved account status come in separate answers. Waiting for both keeps
    // the dialog from being opened on a half-read page, before the account payment choice used
    // below is settled.
    QTRY_VERIFY(ilanKarti(*s, QStringLiteral("p1")) && s->profilOkundu_ && s->cariOnayli_);
    // More than one button can carry this name, so only those not hidden are pressed.
    for (auto *b :
         ilanKarti(*s, QStringLiteral("p1"))->findChildren<QPushButton *>(QStringLiteral("kuryeAta")))
      if (!b->isHidden()) b->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = havuzIlanDiyalogu(QStringLiteral("kuryeAtamaDiyalogu"))) != nullptr);
    auto *form = d->findChild<IlanaCikarFormu *>();
    QVERIFY(form && form->isVisible());
    auto *ucret = form->findChild<QLineEdit *>(QStringLiteral("ucret"));
    // The fee comes from the answer of ilan_ucreti_paket, after the form is already on screen.
    QTRY_COMPARE(ucret->text(), QStringLiteral("60"));
    // setCurrentIndex() does not send activated(), which Qt keeps for the user's own choice, so
    // the signal is sent by hand. An unknown label fails the check before its index -1 is used.
    auto sec = [form](const char *ad, const QString &metin) {
      auto *c = form->findChild<QComboBox *>(QString::fromLatin1(ad));
      const int i = c->findText(metin);
      QVERIFY2(i >= 0, qPrintable(metin));
      c->setCurrentIndex(i);
      Q_EMIT c->activated(i);
    };
    sec("sure", QStringLiteral("İlan 1,5 saat"));
    sec("arac", QStringLiteral("Motosiklet"));
    sec("odemeSekli", QStringLiteral("Cari (haftalık / aylık)"));
    form->findChild<QPushButton *>(QStringLiteral("ilanaGonder"))->click();
    QTRY_VERIFY(!havuzIlanDiyalogu(QStringLiteral("kuryeAtamaDiyalogu")));
    // The labels turn into stored values: 1,5 saat is 90 minutes and the account label is
    // "haftalik". The vehicle is not part of this call.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paketi_ilana_cikar"))[0]["govde"],
             j(R"({"f": "F1", "havuz_id": "p1", "ucret": 60.0, "sure_dk": 90, "esya": false,
                   "kosul_onay": true, "odeme_sekli": "haftalik"})"));
    // The vehicle follows in a second call, tied to the listing by the number 91 that the first
    // one returned.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_ayrinti_yaz"))[0]["govde"],
             j(R"({"f": "F1", "ilan": 91, "arac_cinsi": "motosiklet"})"));

    // The backend writes the listing into the pool record: the badge shows.
    QVERIFY(ortam_.kanallarKatildi());
    const qint64 son = saat_ + 90 * 60000;
    // Only the listing's own path is written, so the package's other fields stay. The page hears
    // of it through the channel, which is why the channels must have joined before.
    bekle(Agac::yaz(Json{{"firmalar/F1/havuz/p1/ilan", Json{{"son", son}, {"ucret", 60}}}}));
    IlanRozeti *r = nullptr;
    QTRY_VERIFY((r = ilanKarti(*s, QStringLiteral("p1"))
                         ? ilanKarti(*s, QStringLiteral("p1"))->findChild<IlanRozeti *>()
                         : nullptr) != nullptr);
    // The hour is formatted by the same helper as the badge, so the comparison holds in any time
    // zone.
    QCOMPARE(r->text(), QStringLiteral("İlanda · 60 TL · ") + paket_ekleri::paketSaati(son) +
                            QStringLiteral("'e kadar"));
    // The clock passes the deadline: the badge goes at the next tick.
    saat_ = son;
    // This is the page's timer, not the test's clock of the same name. Restarted at 1 ms it ticks
    // at once; the clock then equals the deadline exactly, and that already counts as passed.
    s->saat_->start(1);
    QTRY_VERIFY(ilanKarti(*s, QStringLiteral("p1")) &&
                !ilanKarti(*s, QStringLiteral("p1"))->findChild<IlanRozeti *>());
  }

  // An application of a listed cash package: the collection warning with the
  // listing's fee and the courier firm's chip.
  void basvurular() {
    // The application is tied to the card by havuzId, and it carries the broker's name that the
    // chip shows. This answer replaces the scenario's empty list.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "paket_ilanlarim", "cevap": [
      {"id": 5, "durum": "acik", "havuzId": "p1", "basvurular": [
        {"durum": "bekliyor", "tel": "5559", "ad": "Cem", "araci": 44, "araciAdi": "Hızlı Kurye", "zaman": 10}]}]})"));
    // A stored "mod" means the question was answered before; the last check of this test rests on
    // it.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "paket_ilani_secim_modu", "cevap": {"mod": "elle"}})"));
    bekle(Agac::yaz(Json{{"firmalar/F1/havuz/p1/ilan", Json{{"son", saat_ + 60000}, {"ucret", 60}}}}));
    auto s = std::make_unique<HavuzSayfasi>(Isletme(QStringLiteral("F1")));
    s->resize(1200, 900);
    s->show();
    QTRY_VERIFY(ilanKarti(*s, QStringLiteral("p1")) && s->ilanTalepleri_.contains(QStringLiteral("p1")));
    for (auto *b :
         ilanKarti(*s, QStringLiteral("p1"))->findChildren<QPushButton *>(QStringLiteral("talepler")))
      if (!b->isHidden()) b->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = havuzIlanDiyalogu(QStringLiteral("kuryeAtamaDiyalogu"))) != nullptr);
    // The applications' warning, not the form's own (hidden beneath the badge).
    QLabel *uyari = nullptr;
    for (auto *l : d->findChildren<QLabel *>(QStringLiteral("ilanUyarisi")))
      if (!l->text().isEmpty()) uyari = l;
    QVERIFY(uyari);
    // The amount to collect is the package's total less the listing's fee: 500 - 60 = 440.
    QCOMPARE(uyari->text(),
             QStringLiteral("Dikkat: müşteri ödemesi nakit 500 TL · kuryeye ödenecek ücret 60 TL · "
                            "kuryeden alınacak 440 TL."));
    auto *araci = d->findChild<AraciKartiDugmesi *>();
    QVERIFY(araci);
    QCOMPARE(araci->gorunenAd(), QStringLiteral("Hızlı Kurye"));
    // The running listing shows its badge in the form's place.
    auto *form = d->findChild<IlanaCikarFormu *>();
    QVERIFY(form->findChild<IlanRozeti *>() && form->findChild<IlanRozeti *>()->isVisible());
    // The outstanding answers must be in before the absence of the question proves anything.
    QVERIFY(bekleYanitlar());
    QVERIFY(!havuzIlanDiyalogu(QStringLiteral("ilanSecimIlkSorgu")));
  }

  // The package forms' places: each card ends with the tracking link, the
  // reminders sit under the header, "+ Yeni paket" toggles the form.
  void paketFormlariYerinde() {
    auto s = std::make_unique<HavuzSayfasi>(Isletme(QStringLiteral("F1")));
    s->resize(1200, 900);
    s->show();
    QDialog *soru = nullptr;
    QTRY_VERIFY((soru = havuzIlanDiyalogu(QStringLiteral("ilanSecimIlkSorgu"))) != nullptr);
    soru->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_VERIFY(ilanKarti(*s, QStringLiteral("p1")) && s->profilOkundu_);
    QVERIFY(ilanKarti(*s, QStringLiteral("p1"))->findChild<TakipBaglantisiDugmesi *>());
    QVERIFY(s->findChild<AcikIadelerKarti *>());
    QVERIFY(s->findChild<PaketAlimDurumuKarti *>());
    QVERIFY(!s->findChild<SiparisRozeti *>());
    // The button is searched for again at each use and only a visible one is taken, so the checks
    // hold even if the page rebuilds its header when the form opens.
    auto yeni = [&s]() -> QPushButton * {
      for (auto *b : s->findChildren<QPushButton *>(QStringLiteral("yeniPaket")))
        if (b->isVisible()) return b;
      return nullptr;
    };
    QTRY_VERIFY(yeni());
    QCOMPARE(yeni()->text(), QStringLiteral("+ Yeni paket"));
    yeni()->click();
    const auto formGorunur = [&s] {
      for (auto *f : s->findChildren<YeniPaketFormu *>())
        if (f->isVisible()) return true;
      return false;
    };
    QTRY_VERIFY(formGorunur());
    // The same button closes the form; its label shows which of the two a press will do.
    QTRY_VERIFY(yeni() && yeni()->text() == QStringLiteral("Vazgeç"));
    yeni()->click();
    QTRY_VERIFY(!formGorunur());
    QTRY_VERIFY(yeni() && yeni()->text() == QStringLiteral("+ Yeni paket"));
  }
};

QTEST_MAIN(TstHavuzIlan)
#include "tst_havuz_ilan.moc"
