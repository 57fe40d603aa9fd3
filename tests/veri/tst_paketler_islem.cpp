// Package operations and the pool streams: the list rules on their own, then
// the streams and writes against the stand-in's tree over loopback.
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "bekle.h"
#include "json_degeri.h"
#include "platform/arka_uc.h"
#include "platform/gercek_zamanli_istemci.h"
#include "platform/gercek_zamanli_kurulum.h"
#include "veri/paketler_islem.h"
#include "yerel_arka_uc.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

using namespace std::chrono_literals;

using destek::j;
using destek::yazi;

namespace {

// Reduces a list to its ids in list order, so that one comparison covers both which packages are
// in it and how they are sorted.
QStringList kimlikler(const QList<HavuzPaketi> &l) {
  QStringList s;
  for (const auto &p : l) s << p.id;
  return s;
}

// Keys come in the order the map holds them. yeniKayit compares that order, so these tests rely on
// a Json type that keeps insertion order.
QStringList paketlerIslemAnahtarlari(const Json &m) {
  QStringList s;
  for (auto it = m.begin(); it != m.end(); ++it) s << json::qs(it.key());
  return s;
}

Json paketlerIslemSenaryosu() {
  Json s = Json::object();
  // F1 holds one package per rule of the pool: p1 plain, p2 reserved, p3 on the road, p4 and p5
  // tied to the history by "adisyonNo", p6 by the key "gecmis_p6", p7 with a reserved courier, p8
  // not a map. ANA's pool mixes packages of three firms, told apart by "kaynakFirmaKodu". R1 has a
  // delivery k1 without a pool record. The tests write to this one tree, so a changed value here
  // can shift results in several of them.
  s["agac"] = j(R"({"firmalar":{
    "F1":{
      "havuz":{
        "p1":{"zaman":1000,"durum":"hazir","musteriAdi":"Ayşe"},
        "p2":{"zaman":1100,"durum":"beklemede"},
        "p3":{"zaman":1200,"durum":"hazir"},
        "p4":{"zaman":1000,"adisyonNo":"A-7"},
        "p5":{"zaman":1000,"adisyonNo":"A-8"},
        "p6":{"zaman":5000},
        "p7":{"zaman":1300,"rezerveKuryeTel":"5550001122"},
        "p8":"bozuk"
      },
      "canliTeslimatlar":{
        "p3":{"yolaCikti":true,"kuryeTel":"5551112233"},
        "p7":{"kuryeTel":"","teslimAlindi":true}
      },
      "paketGecmisi":{
        "A-7":{"durum":"teslimEdildi","teslimZamani":2000},
        "A-8":{"durum":"teslimEdildi","teslimZamani":"2000"},
        "gecmis_p6":{"durum":"teslimEdildi","teslimZamani":4999}
      }
    },
    "ANA":{"havuz":{
      "u1":{"kaynakFirmaKodu":"ANA","zaman":1},
      "u2":{"kaynakFirmaKodu":"UYE","zaman":2},
      "u3":{"kaynakFirmaKodu":"DIGER","zaman":3},
      "u4":{"kaynakFirmaKodu":"UYE","zaman":4,"durum":"beklemede"}
    }},
    "UYE":{"canliTeslimatlar":{}},
    "R1":{"canliTeslimatlar":{"k1":{"kuryeTel":"5"}}}
  }})");
  // One fixed reply for every call of this operation; sunucuIslemleri checks the requests that
  // were sent, not what comes back.
  s["rpc"]["yonetici_paket_islemi"] = Json{{"bos", true}};
  return s;
}

}  // namespace

// The first tests call the list and record rules directly on literal maps; the later ones run
// streams and writes against a tree they all share. Pool codes set with havuzKoduKaydet and the
// clock set with saatAyarla outlive a test, so each test that sets one also takes it back at its
// end. No test signs in.
class PaketlerIslemTesti : public QObject {
  Q_OBJECT

  QTemporaryDir dizin_;
  std::unique_ptr<YerelArkaUc> arkaUc_;

  // Every tree channel has joined: changes written from now on are seen.
  bool kanallarKatildi() {
    return QTest::qWaitFor(
        [] {
          const auto kanallar = GercekZamanliIstemci::ortak()->kanallar();
          // Without this an empty channel list would pass the loop below and count as joined
          // before any stream has opened its channel.
          if (kanallar.isEmpty()) return false;
          for (auto *k : kanallar)
            if (!k->katildi()) return false;
          return true;
        },
        10000);
  }

  Json agacta(const QString &yol) { return arkaUc_->denetim("GET", QStringLiteral("agac?yol=") + yol); }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dizin_.isValid());
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toLocal8Bit());
    arkaUc_ = std::make_unique<YerelArkaUc>(paketlerIslemSenaryosu());
    QVERIFY(arkaUc_->calisiyor());
    Oturum::Secenekler s;
    s.adres = arkaUc_->adres();
    s.anahtar = arkaUc_->anahtar();
    bekle(Oturum::baslat(s));
    // Needs the client of the started session, so it follows Oturum::baslat; the stream tests
    // depend on it.
    gercekZamanliKur(Oturum::istemci());
  }

  void yeniKayit() {
    // The record is built as ready, at time 777. False, empty and blank optional fields are left
    // out, and here "alisTelefon" and "icerikSorumlulugu" go too although they hold values. The
    // caller cannot choose the state or the order number: "teslimEdildi" becomes "hazir" and "S-9"
    // becomes empty text.
    const Json k = Paketler::_yeniKayit(
        QStringLiteral("F1"),
        j(R"({"musteriAdi":"Ali","esya":false,"aracGerekli":"","alisAdresi":"   ","alisTelefon":"5","icerikSorumlulugu":true,
              "siparisNo":"S-9","durum":"teslimEdildi","genelToplam":12.0})"),
        true, 777);
    // Replaced values keep the place the caller gave them, "hazirZamani" leads, and the fields
    // added by the method follow at the end.
    QCOMPARE(paketlerIslemAnahtarlari(k).join(QLatin1Char(',')),
             QStringLiteral("hazirZamani,musteriAdi,siparisNo,durum,genelToplam,fisNo,zaman,ekleyen,"
                            "ekleyenUid,kaynakFirmaKodu"));
    QCOMPARE(
        yazi(k),
        QStringLiteral(
            R"({"hazirZamani":777,"musteriAdi":"Ali","siparisNo":"","durum":"hazir","genelToplam":12.0,)"
            R"("fisNo":"","zaman":777,"ekleyen":"Masaüstü Yönetim","ekleyenUid":"","kaynakFirmaKodu":"F1"})"));
    // The opposite case: not ready, so there is no "hazirZamani" and the state is "hazirlaniyor",
    // while the filled optional fields stay.
    const Json h = Paketler::_yeniKayit(
        QStringLiteral("F1"),
        j(R"({"esya":true,"aracGerekli":"kamyonet","alisAdresi":" Depo ","alisTelefon":"5"})"), false, 5);
    QVERIFY(!h.contains("hazirZamani"));
    QCOMPARE(yazi(h["durum"]), QStringLiteral("\"hazirlaniyor\""));
    QVERIFY(h["esya"] == true);
    QVERIFY(h.contains("aracGerekli") && h.contains("alisAdresi") && h.contains("alisTelefon"));
    // Null counts as absent, and "esya" must be the boolean true: the text "true" is dropped.
    const Json n = Paketler::_yeniKayit(
        QStringLiteral("F1"), j(R"({"aracGerekli":null,"alisAdresi":null,"esya":"true"})"), false, 5);
    QVERIFY(!n.contains("aracGerekli") && !n.contains("alisAdresi") && !n.contains("esya"));
  }

  void islemHaritasi() {
    havuz::havuzKoduKaydet(QStringLiteral("UYE"), QStringLiteral("ANA"));
    // UYE is registered under ANA's pool, so "firmaKodu" stays UYE while "havuzKodu" becomes ANA.
    // Extra fields are merged last: "havuzId" from the extras replaces p1 in its place, and the
    // new key "bekleyenGizli" goes to the end.
    const Json i = Paketler::_islem(
        QStringLiteral("ata"), QStringLiteral("UYE"), QStringLiteral("p1"),
        KuryeReferansi{QStringLiteral("Ali Veli"), QStringLiteral("555"), QStringLiteral("ana")},
        Json{{"bekleyenGizli", true}, {"havuzId", "ek"}});
    QCOMPARE(yazi(i), QStringLiteral(
                          R"({"tur":"ata","firmaKodu":"UYE","havuzKodu":"ANA","havuzId":"ek",)"
                          R"("kurye":{"tel":"555","tur":"ana","adSoyad":"Ali Veli"},"bekleyenGizli":true})"));
    // Removes the registration, which would otherwise still send UYE to ANA's pool in later tests.
    havuz::havuzKoduKaydet(QStringLiteral("UYE"), std::nullopt);
  }

  void havuzListesi() {
    // Drops b (reserved), c (on the road according to the deliveries) and f (not a map). For d the
    // phone of the delivery, 777, wins over the reserved 555, but the delivery has no name, so the
    // reserved name is used. For e the empty phone in the delivery counts as none and 556 remains.
    const Json havuzMap = j(R"({
      "a":{"zaman":1},
      "b":{"durum":"beklemede"},
      "c":{"zaman":2},
      "d":{"rezerveKuryeTel":"555","rezerveKuryeAd":"Rezerve Ad"},
      "e":{"rezerveKuryeTel":"556"},
      "f":5})");
    const Json teslimat =
        j(R"({"c":{"yolaCikti":true},"d":{"kuryeTel":"777","teslimAlindi":true},"e":{"kuryeTel":""}})");
    const auto l = Paketler::_havuzListesi(QStringLiteral("F"), havuzMap, teslimat);
    QCOMPARE(kimlikler(l).join(QLatin1Char(',')), QStringLiteral("a,d,e"));
    // A package without a courier has unset phone and name, not empty texts.
    QVERIFY(!l[0].kuryeTel && !l[0].kuryeAd && !l[0].teslimAlindi);
    QCOMPARE(l[1].kuryeTel.value(), QStringLiteral("777"));
    QCOMPARE(l[1].kuryeAd.value(), QStringLiteral("Rezerve Ad"));
    QVERIFY(l[1].teslimAlindi);
    // No name anywhere: the phone is both.
    QCOMPARE(l[2].kuryeTel.value(), QStringLiteral("556"));
    QCOMPARE(l[2].kuryeAd.value(), QStringLiteral("556"));
  }

  void rezerveSirasi() {
    havuz::havuzKoduKaydet(QStringLiteral("UYE"), QStringLiteral("ANA"));
    // Packages with a numeric "rezerveZamani" come first, by that time: r1 at 200.7, then r2 at
    // 300, although r2 has the smaller "zaman". The rest follow by "zaman": t at 5, z1 at 10, z2
    // at 20. The time of t is the text "100" and counts as none. For UYE, m is left out as ANA's
    // and h as not reserved.
    const Json havuzMap = j(R"({
      "z2":{"durum":"beklemede","zaman":20,"kaynakFirmaKodu":"UYE"},
      "r2":{"durum":"beklemede","rezerveZamani":300,"zaman":1,"kaynakFirmaKodu":"UYE"},
      "z1":{"durum":"beklemede","zaman":10,"kaynakFirmaKodu":"UYE"},
      "r1":{"durum":"beklemede","rezerveZamani":200.7,"zaman":9,"kaynakFirmaKodu":"UYE"},
      "m":{"durum":"beklemede","rezerveZamani":1,"kaynakFirmaKodu":"ANA"},
      "h":{"durum":"hazir","rezerveZamani":1,"kaynakFirmaKodu":"UYE"},
      "t":{"durum":"beklemede","rezerveZamani":"100","zaman":5,"kaynakFirmaKodu":"UYE"}})");
    QStringList s;
    for (const auto &r : Paketler::_rezerveListesi(QStringLiteral("UYE"), havuzMap)) s << r.id;
    QCOMPARE(s.join(QLatin1Char(',')), QStringLiteral("r1,r2,t,z1,z2"));
    // The owner sees the reserved packages of every firm: all seven entries except h, which is
    // "hazir".
    QCOMPARE(Paketler::_rezerveListesi(QStringLiteral("ANA"), havuzMap).size(), 6);
    havuz::havuzKoduKaydet(QStringLiteral("UYE"), std::nullopt);
  }

  void dagitimVeKuryeYukleri() {
    // The distribution list takes what is on the road and not taken back: a and f. Entry d has
    // "yolaCikti" but the state "geriAlindi", b, c and e have not set out, and g is not a map.
    const Json t = j(R"({
      "a":{"kuryeTel":"2","adres":"X","yolaCikti":true},
      "b":{"kuryeTel":"1","adres":"","hazir":true},
      "c":{"kuryeTel":"2","adres":"Y"},
      "d":{"kuryeTel":"1","yolaCikti":true,"durum":"geriAlindi"},
      "e":{"kuryeTel":"3","iptalEdildi":true},
      "f":{"kuryeTel":4,"yolaCikti":true},
      "g":[1]})");
    QStringList d;
    for (const auto &p : Paketler::_dagitimListesi(t)) d << p.havuzId;
    QCOMPARE(d.join(QLatin1Char(',')), QStringLiteral("a,f"));
    // Loads are grouped by phone in the order of first appearance, so "2" stands before "1".
    // Courier 2 has a on the road and c waiting; courier 1 has only b, whose empty address is not
    // listed. The cancelled e adds no courier, and neither does f, whose phone is a number and not
    // text, although the distribution list accepts it.
    const KuryeYukleri y = Paketler::_kuryeYukleri(t);
    QCOMPARE(y.size(), 2);
    QCOMPARE(y[0].first, QStringLiteral("2"));
    QCOMPARE(y[0].second.adresler, (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
    QCOMPARE(y[0].second.yolda, 1);
    QCOMPARE(y[0].second.bekleyen, 1);
    QCOMPARE(y[1].first, QStringLiteral("1"));
    QVERIFY(y[1].second.adresler.isEmpty());
    QCOMPARE(y[1].second.bekleyen, 1);
    QCOMPARE(y[1].second.yolda, 0);
  }

  // The mapped streams pass a failed read on and stay open. (First of the
  // stream tests: no cleaning of an earlier stream may take the failure.)
  void akisHatalari() {
    // Empties the log so that the count of listen requests below starts from zero.
    arkaUc_->istekleriTemizle();
    // Fails a single request, with a body that is not JSON; requests after it are answered
    // normally again.
    arkaUc_->aksaklik(Json{{"durum", 500}, {"govde", "<html>hata</html>"}, {"adet", 1}});
    auto d = Paketler::dagitim(QStringLiteral("F1"));
    std::exception_ptr hata;
    bool veri = false, hatadanOnceVeri = false;
    // The failure comes first, not an empty list in its place; the stream's
    // next read (its channel joining) may bring data soon after it.
    d->dinle([&](const QList<DagitimPaketi> &) { veri = true; },
             [&](std::exception_ptr h) {
               // Taken at the first failure only, since data arriving later is allowed and must
               // not change the result.
               if (!hata) hatadanOnceVeri = veri;
               hata = h;
             });
    QTRY_VERIFY_WITH_TIMEOUT(hata != nullptr, 10000);
    QVERIFY(!hatadanOnceVeri);
    // The stream goes on to open its channel; let it ask before the next
    // failure is set up, so that it cannot take that one.
    QTRY_VERIFY_WITH_TIMEOUT(arkaUc_->isteklerYolu(QStringLiteral("/rpc/yol_dinleme")).size() == 1, 10000);
    // Then its channel joins and it reads once more; that read, still on its
    // way on a loaded machine, once took the next failure. Wait until every
    // request is answered.
    QVERIFY(bekleYanitlar());
    // The stream is gone before the next failure is set up, which leaves that failure to the
    // stream of the loads.
    d.reset();

    arkaUc_->aksaklik(Json{{"durum", 500}, {"govde", "<html>hata</html>"}, {"adet", 1}});
    auto y = Paketler::kuryeYukleri(QStringLiteral("R1"));
    KuryeYukleri yukler;
    bool hataGeldi = false;
    y->dinle([&](const KuryeYukleri &k) { yukler = k; }, [&](std::exception_ptr) { hataGeldi = true; });
    QTRY_VERIFY_WITH_TIMEOUT(hataGeldi, 10000);
    // A change written before the channel has joined might not be reported, so the write waits for
    // it.
    QVERIFY(kanallarKatildi());
    // A change of the deliveries brings a new read and the loads.
    bekle(Agac::yaz(
        Json{{"firmalar/R1/canliTeslimatlar/k3", {{"kuryeTel", "5"}, {"adres", "Z"}, {"yolaCikti", true}}}}));
    // Waiting for a non-empty list would not do: the read on joining already gives phone 5 one
    // waiting package from k1. Only k3 raises "yolda" to 1, and k1 keeps "bekleyen" at 1.
    QTRY_VERIFY_WITH_TIMEOUT(!yukler.isEmpty() && yukler[0].second.yolda == 1, 10000);
    QCOMPARE(yukler[0].first, QStringLiteral("5"));
    QCOMPARE(yukler[0].second.yolda, 1);
    QCOMPARE(yukler[0].second.bekleyen, 1);
  }

  // The first list, the one-time ghost cleaning, and a package added
  // through the tree arriving in the stream.
  void havuzAkisiVeHayaletTemizligi() {
    // Every list received is kept, so the first can still be examined after the cleaning has
    // changed the pool.
    QList<QList<HavuzPaketi>> gelen;
    auto akis = Paketler::havuz(QStringLiteral("F1"));
    akis->dinle([&](const QList<HavuzPaketi> &l) { gelen.append(l); });
    QTRY_VERIFY_WITH_TIMEOUT(!gelen.isEmpty(), 10000);
    const QStringList ilk = kimlikler(gelen.first());
    QVERIFY(!ilk.contains(QStringLiteral("p2")));  // reserved
    QVERIFY(!ilk.contains(QStringLiteral("p3")));  // on the road
    QVERIFY(ilk.contains(QStringLiteral("p1")));
    // The delivery of p7 has an empty phone, so the reserved one is used, and as no name is given
    // it serves as the name too. "teslimAlindi" still comes from the delivery.
    const HavuzPaketi p7 = gelen.first()[ilk.indexOf(QStringLiteral("p7"))];
    QCOMPARE(p7.kuryeTel.value_or(QString()), QStringLiteral("5550001122"));
    QCOMPARE(p7.kuryeAd.value_or(QString()), QStringLiteral("5550001122"));
    QVERIFY(p7.teslimAlindi);

    // On the road, or delivered at or after it entered the pool: removed.
    QTRY_VERIFY_WITH_TIMEOUT(agacta(QStringLiteral("firmalar/F1/havuz/p3")).is_null(), 10000);
    // p4 finds its history entry through "adisyonNo" A-7: delivered at 2000, in the pool since
    // 1000.
    QTRY_VERIFY_WITH_TIMEOUT(agacta(QStringLiteral("firmalar/F1/havuz/p4")).is_null(), 10000);
    // Delivered before it entered the pool, a text delivery time, a plain
    // package, a reserved one: they stay.
    QVERIFY(agacta(QStringLiteral("firmalar/F1/havuz/p6")).is_object());
    QVERIFY(agacta(QStringLiteral("firmalar/F1/havuz/p5")).is_object());
    QVERIFY(agacta(QStringLiteral("firmalar/F1/havuz/p1")).is_object());
    QVERIFY(agacta(QStringLiteral("firmalar/F1/havuz/p2")).is_object());
    QTRY_VERIFY_WITH_TIMEOUT(!kimlikler(gelen.last()).contains(QStringLiteral("p4")), 10000);

    // A fixed clock makes the "hazirZamani" of the new package exact; it is taken back as soon as
    // the package is written.
    Paketler::saatAyarla([] { return qint64(1700000000000); });
    const QString yeni =
        bekle(Paketler::ekle(QStringLiteral("F1"), j(R"({"musteriAdi":"Yeni","siparisNo":"X"})"), true));
    Paketler::saatAyarla({});
    // Waits for the id returned by ekle to reach the stream through the tree, so the write and the
    // listening are checked together.
    QTRY_VERIFY_WITH_TIMEOUT(kimlikler(gelen.last()).contains(yeni), 10000);
    const HavuzPaketi p = gelen.last()[kimlikler(gelen.last()).indexOf(yeni)];
    QCOMPARE(p.musteriAdi(), QStringLiteral("Yeni"));
    QCOMPARE(p.hazirZamani().value_or(0), qint64(1700000000000));
    QCOMPARE(p.kaynakFirmaKodu(), QStringLiteral("F1"));
    // The "X" given by the caller is not stored, the same rule that yeniKayit checks on the record
    // alone.
    QCOMPARE(havuz::str(p.ham(), "siparisNo"), QString());

    // Cancelled: later changes deliver nothing. A stream of the same pool
    // that listens on shows when the change would have arrived.
    akis.reset();
    // The count is taken after the stream was destroyed. It is compared only once the witness
    // stream has shown the later package, because an unchanged count before that could merely mean
    // the change was still on its way.
    const auto sayi = gelen.size();
    QList<QList<HavuzPaketi>> tanik;
    auto tanikAkis = Paketler::havuz(QStringLiteral("F1"));
    tanikAkis->dinle([&](const QList<HavuzPaketi> &l) { tanik.append(l); });
    QTRY_VERIFY_WITH_TIMEOUT(!tanik.isEmpty(), 10000);
    QVERIFY(kanallarKatildi());
    const QString sonra = bekle(Paketler::ekle(QStringLiteral("F1"), j(R"({"musteriAdi":"Sonra"})"), false));
    QTRY_VERIFY_WITH_TIMEOUT(kimlikler(tanik.last()).contains(sonra), 10000);
    QCOMPARE(gelen.size(), sayi);
  }

  // A member sees only its own packages in the owner's pool; the owner all.
  void uyeVeSahipAkisi() {
    // With this registration both pool streams read ANA's pool; the stream of UYE then keeps only
    // packages whose "kaynakFirmaKodu" is UYE.
    havuz::havuzKoduKaydet(QStringLiteral("UYE"), QStringLiteral("ANA"));
    QList<HavuzPaketi> uye, sahip;
    QList<RezervePaketi> rezerve;
    auto a = Paketler::havuz(QStringLiteral("UYE"));
    auto b = Paketler::havuz(QStringLiteral("ANA"));
    auto r = Paketler::rezerveler(QStringLiteral("UYE"));
    bool uyeGeldi = false, sahipGeldi = false, rezerveGeldi = false;
    a->dinle([&](const QList<HavuzPaketi> &l) {
      uye = l;
      uyeGeldi = true;
    });
    b->dinle([&](const QList<HavuzPaketi> &l) {
      sahip = l;
      sahipGeldi = true;
    });
    r->dinle([&](const QList<RezervePaketi> &l) {
      rezerve = l;
      rezerveGeldi = true;
    });
    // Waits for flags and not for filled lists, so that a wrongly empty list fails in the
    // comparison instead of running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(uyeGeldi && sahipGeldi && rezerveGeldi, 10000);
    QCOMPARE(kimlikler(uye), QStringList{QStringLiteral("u2")});
    // u4 is missing for the owner as well: it is reserved and shows up only in the stream of
    // reservations.
    QCOMPARE(kimlikler(sahip).join(QLatin1Char(',')), QStringLiteral("u1,u2,u3"));
    QCOMPARE(rezerve.size(), 1);
    QCOMPARE(rezerve[0].id, QStringLiteral("u4"));
    havuz::havuzKoduKaydet(QStringLiteral("UYE"), std::nullopt);
  }

  // The steps build on each other: k1 is refused because its delivery has a courier, then k2 is
  // created, reserved, given a time and made ready.
  void rezerveYazimlari() {
    try {
      bekle(Paketler::rezerveEt(QStringLiteral("R1"), QStringLiteral("k1")));
      QFAIL("ret bekleniyordu");
    } catch (const std::runtime_error &h) {
      QCOMPARE(QString::fromUtf8(h.what()),
               QStringLiteral("Paket bir kuryeye atanmış; önce atamayı kaldırın."));
    }
    // The refused call must not leave a half-made pool record behind; k1 had only a delivery to
    // begin with.
    QVERIFY(agacta(QStringLiteral("firmalar/R1/havuz/k1")).is_null());

    bekle(Agac::yaz(Json{
        {"firmalar/R1/havuz/k2", {{"durum", "hazir"}, {"rezerveKuryeTel", "5"}, {"rezerveKuryeAd", "A"}}}}));
    bekle(Paketler::rezerveEt(QStringLiteral("R1"), QStringLiteral("k2")));
    // The whole record is compared, which shows that reserving changed the state and also removed
    // the phone and name of the reserved courier.
    QCOMPARE(yazi(agacta(QStringLiteral("firmalar/R1/havuz/k2"))),
             QStringLiteral(R"({"durum":"beklemede"})"));

    const qint64 simdi = 1700000000000;
    Paketler::saatAyarla([simdi] { return simdi; });
    try {
      // The boundary belongs to the past: the current moment itself is refused, and one
      // millisecond later is accepted below.
      bekle(Paketler::rezerveZamani(QStringLiteral("R1"), QStringLiteral("k2"), simdi));
      QFAIL("ret bekleniyordu");
    } catch (const std::runtime_error &h) {
      QCOMPARE(QString::fromUtf8(h.what()), QStringLiteral("Geçmiş bir zaman seçemezsiniz."));
    }
    QVERIFY(!agacta(QStringLiteral("firmalar/R1/havuz/k2")).contains("rezerveZamani"));
    bekle(Paketler::rezerveZamani(QStringLiteral("R1"), QStringLiteral("k2"), simdi + 1));
    QCOMPARE(yazi(agacta(QStringLiteral("firmalar/R1/havuz/k2/rezerveZamani"))), QString::number(simdi + 1));
    bekle(Paketler::rezerveyiHazirYap(QStringLiteral("R1"), QStringLiteral("k2")));
    // The ready time comes from the set clock and not from the reserved time, which is one higher.
    QCOMPARE(yazi(agacta(QStringLiteral("firmalar/R1/havuz/k2/hazirZamani"))), QString::number(simdi));
    Paketler::saatAyarla({});
    // A key that would reach another path is refused before anything is sent.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, bekle(Paketler::rezerveyiHavuzaAl(
                                                        QStringLiteral("R1"), QStringLiteral("k2/../../x"))));
  }

  // The limit must be a number of at least one: 4.8 is cut to 4, while 0, 0.5, -2, text and null
  // all give the default 3. The hiding flag holds only for the boolean true, so neither "true" nor
  // 1 switches it on.
  void atamaKurallari_data() {
    QTest::addColumn<Json>("enCok");
    QTest::addColumn<Json>("gizle");
    QTest::addColumn<int>("maxPaket");
    QTest::addColumn<bool>("gizli");
    QTest::newRow("yok") << Json() << Json() << 3 << false;
    QTest::newRow("sifir") << Json(0) << Json(true) << 3 << true;
    QTest::newRow("metin") << Json("5") << Json("true") << 3 << false;
    QTest::newRow("ondalik") << Json(4.8) << Json(1) << 4 << false;
    QTest::newRow("birden kucuk") << Json(0.5) << Json(false) << 3 << false;
    QTest::newRow("negatif") << Json(-2) << Json() << 3 << false;
    QTest::newRow("tam") << Json(7) << Json(true) << 7 << true;
  }
  void atamaKurallari() {
    QFETCH(Json, enCok);
    QFETCH(Json, gizle);
    QFETCH(int, maxPaket);
    QFETCH(bool, gizli);
    // Both values are written in every row, with null where there is none, so nothing of the row
    // before remains in the rules.
    bekle(Agac::yaz(Json{{"firmalar/K1/maxPaketSayisi", enCok}, {"firmalar/K1/bekleyenPaketGizle", gizle}}));
    const AtamaKurallari k = bekle(Paketler::atamaKurallari(QStringLiteral("K1")));
    QCOMPARE(k.maxPaket, maxPaket);
    QCOMPARE(k.yoldakiBekleyenGizli, gizli);
  }

  void sunucuIslemleri() {
    // The exact count of four below needs a log without the calls of earlier tests.
    arkaUc_->istekleriTemizle();
    bekle(Paketler::ata(QStringLiteral("F1"), QStringLiteral("p1"),
                        KuryeReferansi{QStringLiteral("Ali"), QStringLiteral("555"), QStringLiteral("yan")},
                        true));
    // This package has no courier, so its request carries no "kurye" at all, even though a courier
    // type is passed.
    const HavuzPaketi atanmamis(QStringLiteral("p9"), hamKayit(Json::object()));
    bekle(Paketler::havuzaAl(QStringLiteral("F1"), atanmamis, QStringLiteral("ana")));
    // Here the phone is set, so "kurye" is sent with phone and type. The name goes out empty
    // although the package knows "Veli"; in ata the given name is sent.
    const HavuzPaketi atanmis(QStringLiteral("p8"), hamKayit(Json::object()), QStringLiteral("556"),
                              QStringLiteral("Veli"));
    bekle(Paketler::hazirYap(QStringLiteral("F1"), atanmis, QStringLiteral("ana")));
    bekle(Paketler::sil(QStringLiteral("F1"), QStringLiteral("p5")));
    // Each call was awaited before the next, so the requests stand in call order and can be
    // checked by index. F1 has no registered pool, which is why "havuzKodu" equals its own code.
    const Json istekler = arkaUc_->isteklerYolu(QStringLiteral("/rpc/yonetici_paket_islemi"));
    QCOMPARE(istekler.size(), size_t(4));
    QCOMPARE(yazi(istekler[0]["govde"]),
             QStringLiteral(R"({"islem":{"tur":"ata","firmaKodu":"F1","havuzKodu":"F1","havuzId":"p1",)"
                            R"("kurye":{"tel":"555","tur":"yan","adSoyad":"Ali"},"bekleyenGizli":true}})"));
    QCOMPARE(
        yazi(istekler[1]["govde"]),
        QStringLiteral(R"({"islem":{"tur":"havuzaAl","firmaKodu":"F1","havuzKodu":"F1","havuzId":"p9"}})"));
    QCOMPARE(yazi(istekler[2]["govde"]),
             QStringLiteral(R"({"islem":{"tur":"hazirYap","firmaKodu":"F1","havuzKodu":"F1","havuzId":"p8",)"
                            R"("kurye":{"tel":"556","tur":"ana","adSoyad":""}}})"));
    QCOMPARE(yazi(istekler[3]["govde"]),
             QStringLiteral(R"({"islem":{"tur":"sil","firmaKodu":"F1","havuzKodu":"F1","havuzId":"p5"}})"));
  }

  void saatYenileme() {
    QObject ekran;
    int cizim = 0;
    qint64 saat = 1000;
    // The clock reads the local variable by reference, so the test moves time by assigning to it.
    Paketler::saatAyarla([&saat] { return saat; });
    {
      SaatYenileme s;
      // The time is read once on construction; moving the clock to 2000 reaches "simdi" only
      // through the timer's ticks.
      QCOMPARE(s.simdi, qint64(1000));
      saat = 2000;
      s.saatiBaslat(
          &ekran, [&] { ++cizim; }, 20ms);
      QTRY_VERIFY_WITH_TIMEOUT(cizim >= 2, 5000);
      QCOMPARE(s.simdi, qint64(2000));
    }
    // Its timer stopped with it and goes.
    const int son = cizim;
    // The timer is a child of the screen object and may outlive the inner block for a moment. It
    // must already be stopped; its deletion needs the event loop, so the next line waits for it,
    // and the drawing count must not rise meanwhile.
    for (QTimer *t : ekran.findChildren<QTimer *>()) QVERIFY(!t->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(ekran.findChildren<QTimer *>().isEmpty(), 10000);
    QCOMPARE(cizim, son);
    // The clock refers to a local of this test and must be taken back before that local goes.
    Paketler::saatAyarla({});
  }

  void cleanupTestCase() {
    Oturum::kapat();
    arkaUc_.reset();
  }
};

// Runs with an event loop but without a GUI, which is enough for the timers, streams and network
// used here.
QTEST_GUILESS_MAIN(PaketlerIslemTesti)
#include "tst_paketler_islem.moc"
