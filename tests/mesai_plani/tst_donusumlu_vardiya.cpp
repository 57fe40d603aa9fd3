// The rotating-shift editor against the stand-in: reading the definitions
// and agency statuses, who is listed, what "Kaydet" writes and in which
// order, what it refuses, a stored rotation that no longer fits, failed
// reads and writes, and the messages of its actions.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "mesai_plani/donusumlu_vardiya.h"
#include "ortak/ekip/ekip_ortak.h"
#include "oturumlu_ortam.h"
#include "zemvar/mesai.h"

using namespace destek;
namespace ev = ekip_vardiya;

namespace {

constexpr qint64 kCarsamba = 1773212400000;  // Wed 2026-03-11 10:00 Turkey time

Json vardiyaSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {
      "mesai_donusum_kurum_durumlari": {"cevap": {
        "5559001": {"durum": "bekliyor", "kurumAd": "Hızlı Kurye", "kurum": "K1"}, "5559003": 4}},
      "mesai_vardiyalari_yaz": {"bos": true},
      "mesai_donusumu_yaz": [
        {"arguman": {"t": "5559001"}, "cevap": {"kurumOnayi": "bekliyor"}},
        {"cevap": {"tamam": true}}
      ]
    }
  })");
  Json v = Json::array();
  for (const VardiyaTanimi &t : ev::_varsayilan()) v.push_back(t.json());
  s["rpc"]["mesai_vardiyalari"] = {{"cevap", v}};
  return s;
}

QList<VardiyaKisisi> donusumKisileri() {
  return {{QStringLiteral("Ali Yılmaz"), QStringLiteral("5550001"), false},
          {QStringLiteral("Buse Kaya"), QStringLiteral("5550002"), false},
          {QStringLiteral("Deniz Aracı"), QStringLiteral("5559001"), true},
          {QStringLiteral("Ece Aracı"), QStringLiteral("5559002"), true}};
}

}  // namespace

class TstDonusumluVardiya : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;
  int kapandi = 0;

  DonusumluVardiya *panel(ev::Donusumler d = {}, QHash<QString, HaftaDeseni> y = {}) {
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 700);
    auto *p = new DonusumluVardiya(
        QStringLiteral("F1"), donusumKisileri(), d, y, [this] { ++kapandi; }, pencere.get());
    p->resize(900, 700);
    pencere->show();
    return p;
  }
  static bool hazir(DonusumluVardiya *p) {
    return bekleKosul([p] { return !p->yukleniyor(); }) && bekleYanitlar();
  }
  static QStringList listeAdlari(DonusumluVardiya *p) {
    QStringList l;
    for (const VardiyaKisisi &k : p->_liste()) l << k.tel;
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(vardiyaSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    mesai::saatiAyarla([] { return kCarsamba; });
    kapandi = 0;
  }
  void cleanup() {
    pencere.reset();
    mesai::saatiAyarla({});
    ortam.bitir();
  }

  void okumaVeListe() {
    auto *p = panel();
    QVERIFY(p->findChild<QLabel *>(QStringLiteral("donusumYukleniyor")));
    QVERIFY(hazir(p));
    QCOMPARE(p->tanimlar(), ev::_varsayilan());
    QCOMPARE(p->baslangic(), QStringLiteral("2026-03-09"));
    // An agency courier is listed only with a status entry.
    QCOMPARE(listeAdlari(p),
             (QStringList{QStringLiteral("5550001"), QStringLiteral("5550002"), QStringLiteral("5559001")}));
    const DonusumluVardiya::Rozet r = p->rozet(QStringLiteral("5559001"));
    QCOMPARE(r.metin, QStringLiteral("Hızlı Kurye · kurum onayı bekliyor"));
    QCOMPARE(r.zemin, QColor(QStringLiteral("#FEF3C7")));
    QCOMPARE(r.yazi, QColor(QStringLiteral("#78350F")));
    QCOMPARE(p->esitBolEtiketi(), QStringLiteral("Yarısı Sabah, yarısı Akşam"));
    QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("vardiyaKaldir_0")));
    // A third definition: every card can go, none can be added.
    p->_vardiyaEkle();
    QCOMPARE(p->tanimlar().size(), 3);
    QVERIFY(p->findChild<QPushButton *>(QStringLiteral("vardiyaKaldir_2")));
    QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("vardiyaEkle")));
    QCOMPARE(p->esitBolEtiketi(), QStringLiteral("Eşit böl"));
    p->_kaldir(1);
    QCOMPARE(p->tanimlar().value(1).ad, QStringLiteral("Gece"));
    QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("donusumKapat")), Qt::LeftButton);
    QCOMPARE(kapandi, 1);
  }

  void degisiklikYok() {
    auto *p = panel();
    QVERIFY(hazir(p));
    bekle(p->_kaydet());
    QCOMPARE(p->mesaj(), QStringLiteral("Değişiklik yok."));
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_vardiyalari_yaz")).size(), size_t(0));
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_donusumu_yaz")).size(), size_t(0));
  }

  void kaydetSirasi() {
    auto *p = panel();
    QVERIFY(hazir(p));
    p->_ilkSec(QStringLiteral("5559001"), 1);
    p->_ilkSec(QStringLiteral("5550001"), 0);
    p->_farkVer(QStringLiteral("5550001"), 1, QStringLiteral("15:00"), std::nullopt);
    QCOMPARE(p->donusumSatiri(QStringLiteral("5550001")),
             QStringLiteral("Sabah 09:00–21:00 → Akşam 15:00–02:00"));
    // Ece has no status entry: whatever she holds, she is not written.
    p->_ilkSec(QStringLiteral("5559002"), 0);
    p->_adVer(0, QStringLiteral(" Sabahçı "));
    bekle(p->_kaydet());
    QCOMPARE(p->mesaj(),
             QStringLiteral(
                 "1 kuryenin dönüşümlü vardiyası kaydedildi. · 1 kurum kuryesi kurum onayı bekliyor; kurum "
                 "kabul edince program kendiliğinden yazılır."));
    // The name is written as typed, blanks around it kept.
    const Json v = ortam.cagrilar(QStringLiteral("mesai_vardiyalari_yaz"));
    QCOMPARE(v.size(), size_t(1));
    QCOMPARE(v[0]["govde"]["v"][0]["ad"], Json(" Sabahçı "));
    const Json y = ortam.cagrilar(QStringLiteral("mesai_donusumu_yaz"));
    QCOMPARE(y.size(), size_t(2));
    QCOMPARE(y[0]["govde"]["t"], Json("5550001"));  // the people's order
    QCOMPARE(y[0]["govde"]["d"]["bas"], Json("2026-03-09"));
    QCOMPARE(y[0]["govde"]["d"]["ilk"], Json(0));
    QCOMPARE(y[0]["govde"]["d"]["haftalar"][1]["Cumartesi"],
             j(R"({"baslangic": "15:00", "bitis": "02:00"})"));
    QVERIFY(!y[0]["govde"]["d"]["haftalar"][1].contains("Pazar"));
    QCOMPARE(y[1]["govde"]["t"], Json("5559001"));
    // A pending agency courier makes the statuses be read again.
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_donusum_kurum_durumlari")).size(), size_t(2));
    // Saved once: the same text is not written again.
    bekle(p->_kaydet());
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_vardiyalari_yaz")).size(), size_t(1));
  }

  void reddedilir_data() {
    QTest::addColumn<int>("tanim");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("deger");
    QTest::newRow("bos ad") << 0 << "ad"
                            << "   ";
    QTest::newRow("gunsuz") << 1 << "gunler"
                            << "";
    QTest::newRow("bos pencere") << 1 << "pencereBit"
                                 << "";
    QTest::newRow("yarim saat") << 0 << "bas"
                                << "09:3";
    QTest::newRow("olmayan saat") << 1 << "pencereBas"
                                  << "25:00";
    QTest::newRow("yarim fark") << -1 << "fark"
                                << "1";
  }
  void reddedilir() {
    QFETCH(int, tanim);
    QFETCH(QString, alan);
    QFETCH(QString, deger);
    auto *p = panel();
    QVERIFY(hazir(p));
    p->_ilkSec(QStringLiteral("5550001"), 0);
    if (alan == QLatin1String("ad"))
      p->_adVer(tanim, deger);
    else if (alan == QLatin1String("gunler"))
      for (const QString &g : mesai::gunAdlari()) p->_gunVer(tanim, g, false);
    else if (alan == QLatin1String("fark"))
      p->_farkVer(QStringLiteral("5550001"), 1, std::nullopt, deger);
    else
      p->_saatVer(tanim, alan, deger);
    bekle(p->_kaydet());
    QCOMPARE(p->mesaj(), QStringLiteral("Her vardiyada ad, pencere, saat ve en az bir gün olmalı."));
    QVERIFY(!p->kaydediliyor());
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_vardiyalari_yaz")).size(), size_t(0));
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_donusumu_yaz")).size(), size_t(0));
  }

  void kayitliUymazsaSilinir() {
    // Three stored weeks against two definitions read as "Yok", and "Kaydet"
    // without another chip removes them; a fitting stored rotation is read
    // into its first shift and, being the same, is not written again.
    ev::Donusumler d;
    QList<VardiyaTanimi> uc = ev::_varsayilan();
    uc.append(ev::_ucuncu());
    d.append({QStringLiteral("5550001"),
              Donusum{QStringLiteral("2026-03-09"), ev::donusumHaftalari(uc, 0, {}), 0}});
    d.append({QStringLiteral("5550002"),
              Donusum{QStringLiteral("2026-03-09"), ev::donusumHaftalari(ev::_varsayilan(), 1, {}), 1}});
    auto *p = panel(d);
    QVERIFY(hazir(p));
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5550001")), -1);
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5550002")), 1);
    QCOMPARE(p->donusumSatiri(QStringLiteral("5550002")),
             QStringLiteral("Akşam 14:00–02:00 → Sabah 09:00–21:00"));
    bekle(p->_kaydet());
    const Json y = ortam.cagrilar(QStringLiteral("mesai_donusumu_yaz"));
    QCOMPARE(y.size(), size_t(1));  // Buse's rotation is the same as stored
    QCOMPARE(y[0]["govde"]["t"], Json("5550001"));
    QVERIFY(y[0]["govde"]["d"].is_null());
    QCOMPARE(p->mesaj(), QStringLiteral("1 kuryenin dönüşümlü vardiyası kaydedildi."));
    // Next week as the start: Buse's stored rotation is read one week on.
    p->_ilkSec(QStringLiteral("5550001"), 0);
    p->_baslangicSec(QStringLiteral("2026-03-16"));
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5550002")), 0);
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5550001")), -1);  // the chip chosen since is gone
  }

  void okumaYazmaHatalari() {
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "mesai_vardiyalari", "durum": 500, "hata": {"message": "x"}})"));
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "mesai_donusum_kurum_durumlari", "durum": 500, "hata": {"message": "x"}})"));
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "mesai_donusumu_yaz", "arguman": {"t": "5550001"},
        "hata": {"message": "MESAI: Kayıt kilitli"}})"));
    // A stored two-week rotation gives the definitions when none are read.
    ev::Donusumler d;
    QList<VardiyaTanimi> v = ev::_varsayilan();
    v[0].bas = QStringLiteral("07:00");
    d.append({QStringLiteral("5550009"),
              Donusum{QStringLiteral("2026-03-09"), ev::donusumHaftalari(v, 0, {}), 0}});
    auto *p = panel(d);
    QVERIFY(hazir(p));
    QCOMPARE(p->tanimlar().value(0).pencereBas, QStringLiteral("07:00"));
    QCOMPARE(p->sonKayit(), QString());
    // A failed status read lists no agency courier.
    QCOMPARE(listeAdlari(p), (QStringList{QStringLiteral("5550001"), QStringLiteral("5550002")}));
    p->_esitBolDugmesi();
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5550002")), 1);
    bekle(p->_kaydet());
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_vardiyalari_yaz")).size(), size_t(1));
    // Ali's write failed, Buse's went on.
    QCOMPARE(p->mesaj(),
             QStringLiteral("1 kuryenin dönüşümlü vardiyası kaydedildi. · Ali Yılmaz: Kayıt kilitli"));
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_donusumu_yaz")).size(), size_t(2));
  }

  void saatlerineGoreMesaji() {
    QHash<QString, HaftaDeseni> y;
    y.insert(QStringLiteral("5550001"),
             {{QStringLiteral("Salı"), {QStringLiteral("09:00"), QStringLiteral("21:00")}}});
    y.insert(QStringLiteral("5559001"),
             {{QStringLiteral("Cuma"), {QStringLiteral("13:30"), QStringLiteral("01:00")}}});
    auto *p = panel({}, y);
    QVERIFY(hazir(p));
    p->_saatlerineGoreAta();
    QCOMPARE(p->mesaj(),
             QStringLiteral(
                 "2 kurye başlangıç saatine göre atandı; 1 kuryenin programı yok. Kaydet ile yazılır."));
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5559001")), 1);
    // The override shows as a dot after "Saatler".
    bool nokta = false;
    for (auto *b : p->findChildren<QPushButton *>(QStringLiteral("saatlerBaglantisi")))
      if (b->text() == QStringLiteral("Saatler ●")) nokta = true;
    QVERIFY(nokta);
    // Everyone with a program: the second part is left out.
    y.insert(QStringLiteral("5550002"),
             {{QStringLiteral("Pazar"), {QStringLiteral("08:00"), QStringLiteral("16:00")}}});
    p->girdiAyarla(donusumKisileri(), {}, y);
    p->_saatlerineGoreAta();
    QCOMPARE(p->mesaj(), QStringLiteral("3 kurye başlangıç saatine göre atandı. Kaydet ile yazılır."));
  }

  void sonradanGelenKisi() {
    // Buse comes after the stored rotations were read, with her rotation:
    // she shows it, and "Kaydet" does not take it for "Yok" and remove it.
    pencere = std::make_unique<QWidget>();
    QList<VardiyaKisisi> ilk = donusumKisileri().mid(0, 1);
    auto *p = new DonusumluVardiya(QStringLiteral("F1"), ilk, {}, {}, {}, pencere.get());
    QVERIFY(hazir(p));
    ev::Donusumler d;
    d.append({QStringLiteral("5550002"),
              Donusum{QStringLiteral("2026-03-09"), ev::donusumHaftalari(ev::_varsayilan(), 1, {}), 1}});
    p->girdiAyarla(donusumKisileri().mid(0, 2), d, {});
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5550002")), 1);
    bekle(p->_kaydet());
    QCOMPARE(p->mesaj(), QStringLiteral("Değişiklik yok."));
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_donusumu_yaz")).size(), size_t(0));
  }

  void saatKutusuYankisi() {
    QStringList gelen;
    EkipSaatKutusu k(QStringLiteral("09:00"), [&](const QString &t) { gelen << t; });
    k.setCursorPosition(2);
    // The owner echoes the text back: the caret stays.
    k.degerVer(QStringLiteral("09:00"));
    QCOMPARE(k.cursorPosition(), 2);
    // A value changed elsewhere shows at once.
    k.degerVer(QStringLiteral("10:15"));
    QCOMPARE(k.text(), QStringLiteral("10:15"));
    // Typing: digits only, four at most, the caret at the end.
    k.setCursorPosition(1);
    k.setText(QStringLiteral("1a2345"));
    emit k.textEdited(k.text());
    QCOMPARE(k.text(), QStringLiteral("12:34"));
    QCOMPARE(k.cursorPosition(), 5);
    QCOMPARE(gelen.last(), QStringLiteral("12:34"));
    QCOMPARE(ekip_ortak::saatBicimle(QStringLiteral("0930")), QStringLiteral("09:30"));
    QCOMPARE(ekip_ortak::saatBicimle(QStringLiteral("093")), QStringLiteral("09:3"));
    QCOMPARE(ekip_ortak::saatBicimle(QStringLiteral("09")), QStringLiteral("09"));
    // A closed field takes no input.
    k.kapaliAyarla(true);
    QVERIFY(!k.isEnabled());
    k.kapaliAyarla(false);
    QVERIFY(k.isEnabled() && !k.isReadOnly());
  }

  void saatKutusuImleci() {
    auto *p = panel();
    QVERIFY(hazir(p));
    auto *k = p->findChild<EkipSaatKutusu *>(QStringLiteral("bas_0"));
    QVERIFY(k);
    pencere->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pencere.get()));
    k->setFocus();
    k->selectAll();
    // The panel is built anew at every change; the field being typed in
    // keeps its focus and caret, so each key goes on where the last stopped.
    for (const QChar c : QStringLiteral("1030")) {
      auto *f = qobject_cast<QLineEdit *>(QApplication::focusWidget());
      QVERIFY(f);
      QCOMPARE(f->objectName(), QStringLiteral("bas_0"));
      QTest::keyClick(f, c.toLatin1());
    }
    auto *yeni = p->findChild<EkipSaatKutusu *>(QStringLiteral("bas_0"));
    QVERIFY(yeni);
    QCOMPARE(yeni->text(), QStringLiteral("10:30"));
    QCOMPARE(yeni->cursorPosition(), 5);
    QCOMPARE(p->tanimlar().value(0).bas, QStringLiteral("10:30"));
  }
};

QTEST_MAIN(TstDonusumluVardiya)
#include "tst_donusumlu_vardiya.moc"
