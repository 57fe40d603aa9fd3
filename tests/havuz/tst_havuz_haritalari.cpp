// The pool page's maps against the stand-in: the Havuz switch shows the
// column's section map (made when first shown, kept while hidden) with the
// column's packages placed by address, a tap on a package's mark brings its
// card forward, and a card's address opens the package map. The general
// pool member flag as a table and as the page reads it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "havuz/bolum_haritasi.h"
#include "havuz/havuz_sayfasi.h"
#include "havuz/paket_haritasi.h"
#include "karo_sunucusu.h"
#include "ortak/harita/harita.h"
#include "ortak/harita/paket_rotalari.h"
#include "oturumlu_ortam.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/kalici_durum.h"

using destek::j;

namespace {

Json haritaliHavuzSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "harita@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {
      "merkez": {"lat": 40.99, "lng": 29.02},
      "havuz": {
        "p1": {"zaman": 1000, "durum": "hazirlaniyor", "adisyonNo": "A-1", "adres": "Moda Cad. 5", "musteriAdi": "Ayşe",
               "genelToplam": 80},
        "p2": {"zaman": 1100, "durum": "hazirlaniyor", "adisyonNo": "A-2", "adres": "Bilinmez Sk."}
      },
      "kuryeler": {"5551": {"adSoyad": "Ali Kurye"}}
    }}},
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "firma_havuz_durumu": {"cevap": {"durum": "uye", "kurumKod": "genel-ist"}},
      "paket_ilanlarim": {"cevap": []},
      "paket_birakma_talepleri": {"cevap": []},
      "ortak_havuz_paketleri": {"cevap": {"paketler": []}},
      "ortak_havuzlarim": {"cevap": {"uyelikler": []}},
      "platform_reddetme_durumu": {"cevap": {}},
      "firma_cari_durumu": {"cevap": {"durum": "yok"}},
      "paket_ilani_kosullari": {"cevap": {}}
    }})");
}

const KonumNoktasi modaCaddesi{40.987, 29.027};

harita::PaketHaritasi *acikPaketHaritasi() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<harita::PaketHaritasi *>(w); d && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

class HavuzHaritalariTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KaroSunucusu karolar_;

  static QWidget *kart(HavuzSayfasi &s, const char *id) {
    return s.findChild<QWidget *>(QStringLiteral("kart-") + QString::fromLatin1(id));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(haritaliHavuzSenaryosu(), QStringLiteral("harita@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    HavuzSayfasi::yoklamaAraligiAyarla(3600 * 1000);
    bekle(KaliciDurum::baslat());
    harita::adresCeviriciAyarla(
        [](QString adres, std::optional<KonumNoktasi>) -> QCoro::Task<std::optional<KonumNoktasi>> {
          if (adres == u"Moda Cad. 5") co_return modaCaddesi;
          co_return std::nullopt;
        });
  }
  void init() {
    ortam_.hazirla();
    KaliciDurum::yaz(QStringLiteral("havuzHaritasi"), false);
  }
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog *>(w)) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  void genelHavuzUyesi_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::addColumn<bool>("uye");
    QTest::newRow("genel havuz üyesi") << QByteArray(R"({"durum":"uye","kurumKod":"genel-ist"})") << true;
    QTest::newRow("kurumKod yok") << QByteArray(R"({"durum":"uye"})") << false;
    QTest::newRow("başka havuz") << QByteArray(R"({"durum":"uye","kurumKod":"ANA1"})") << false;
    QTest::newRow("başvuru bekliyor") << QByteArray(R"({"durum":"istek","kurumKod":"genel-ist"})") << false;
    QTest::newRow("harita değil") << QByteArray(R"(["uye"])") << false;
  }
  void genelHavuzUyesi() {
    QFETCH(QByteArray, cevap);
    QFETCH(bool, uye);
    QCOMPARE(genel_havuz::uyeMi(json::ayristir(cevap)), uye);
  }

  // The page reads the flag on opening; the map of the Havuz column appears
  // with its switch, places the package whose address is found and counts
  // the other; a tap on the mark highlights the card; the switch hides the
  // map and keeps it.
  void sutunHaritasi() {
    HavuzSayfasi s(Isletme(QStringLiteral("F1")));
    s.resize(1300, 1000);
    s.show();
    QTRY_VERIFY(kart(s, "p1") && s.merkez_);
    QTRY_VERIFY(s.genelHavuzUyesi_);
    QVERIFY(!s.havuzSutunHaritasi_);
    s.findChild<QPushButton *>(QStringLiteral("havuzHaritasi"))->click();
    QTRY_VERIFY(s.havuzSutunHaritasi_ && s.havuzSutunHaritasi_->isVisible() &&
                s.havuzSutunHaritasi_->hazir());
    BolumHaritasi *h = s.havuzSutunHaritasi_;
    QVERIFY(!s.hazirSutunHaritasi_);
    QCOMPARE(h->yerlesenSayisi(), 1);
    QCOMPARE(h->notMetni(), QStringLiteral("1 paketin adresi haritada bulunamadı"));
    QVERIFY(KaliciDurum::oku(QStringLiteral("havuzHaritasi")));
    // the map stands above the column's section
    auto *bolum = s.findChild<QWidget *>(QStringLiteral("sutun-Havuz"));
    QVERIFY(h->mapTo(&s, QPoint(0, 0)).y() < bolum->mapTo(&s, QPoint(0, 0)).y());

    QTRY_VERIFY(h->haritaOgesi()->sonSigdirilanAnahtar() == QStringLiteral("ilk:0"));
    auto *k = h->haritaOgesi()->karoHaritasi();
    const QPointF yer = k->gorunum().ekranNoktasi(modaCaddesi) + QPointF(0, -14);
    QTest::mouseClick(k, Qt::LeftButton, {}, yer.toPoint());
    QTRY_VERIFY(s.vurgulu_ == QStringLiteral("p1"));

    s.findChild<QPushButton *>(QStringLiteral("havuzHaritasi"))->click();
    QTRY_VERIFY(!h->isVisible());
    QCOMPARE(s.havuzSutunHaritasi_, h);
    QCOMPARE(h->yerlesenSayisi(), 1);
  }

  // A card's address opens the package map with the package found.
  void karttanPaketHaritasi() {
    HavuzSayfasi s(Isletme(QStringLiteral("F1")));
    s.resize(1300, 1000);
    s.show();
    QTRY_VERIFY(kart(s, "p1") && s.merkez_);
    auto *adres = kart(s, "p1")->findChild<QLabel *>(QStringLiteral("adres"));
    QTest::mouseClick(adres, Qt::LeftButton);
    harita::PaketHaritasi *d = nullptr;
    QTRY_VERIFY((d = acikPaketHaritasi()) != nullptr);
    QTRY_COMPARE(d->aramaDurumu(), QStringLiteral("bulundu"));
    QVERIFY(d->bulunan() == modaCaddesi);
    d->close();
    QTRY_VERIFY(!acikPaketHaritasi());
  }
};

QTEST_MAIN(HavuzHaritalariTesti)
#include "tst_havuz_haritalari.moc"
