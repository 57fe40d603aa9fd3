// Paying staff and couriers, against the stand-in, tried as an owner would:
// the staff tab (record a "12,5" advance, delete a payment, unfold a kitchen
// employee), the earnings arrangement forms (save the self-employed form
// untouched from the proposals, read it back in a new panel, set a weekly
// calendar), the period table (step back and forth, refuse a file one byte
// over 3 MB, add one and open it, approve a payment) and the invoice road
// (request, approve with a picked pay day, mark paid). Beside them the rules
// as tables: periods and pay days, proposals, the form's messages, the
// calendar's chips and boxes, pay-form amounts, invoice states.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <ctime>

#include "diyalog.h"
#include "muhasebe/muhasebe_bordro.h"
#include "muhasebe/muhasebe_maas.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/muhasebe_personel.h"
#include "muhasebe/muhasebe_sayfasi.h"
#include "muhasebe/muhasebe_sekmeleri.h"
#include "muhasebe/stok_hakedis_duzeni.h"
#include "okuma_bekle.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tema/tema.h"
#include "tikla.h"
#include "veri/mesai_plani.h"
#include "zemvar/agac.h"
#include "zemvar/para.h"

using namespace destek;
namespace bd = muhasebe::bordro;

namespace {

// The rows are picked so that each takes a different path: Ayşe insured with part paid, Mert
// through another firm with no earnings, Deniz self-employed and partly invoiced, Ece with an
// unknown working kind and more paid than earned, and Can an employee. The totals at the top are
// not the sums of the rows (the earnings add up to 2484.567, not 2500), which shows where the tab
// takes its total line from.
const char *odemeOzetiMetni = R"({
  "gelir": {"toplam": 0}, "giderToplam": 0, "kdvToplam": 0,
  "personelToplam": 2500, "odenenToplam": 400, "kuryeOdemeleri": {"eldeNakit": 100},
  "personel": [
    {"tur": "kurye", "kisi": "5551", "ad": "Ayşe", "calisma": "sigortali", "mesaiDk": 90, "ekDk": 0, "paket": 12,
     "hakedis": 1000, "odenen": 400, "eldeNakit": 100},
    {"tur": "kurye", "kisi": "5552", "sifat": "yan", "ad": "Mert", "calisma": "aracidan", "kaynakAd": "Hızlı",
     "mesaiDk": 120, "ekDk": 30, "odenen": 0, "eldeNakit": 0, "evrak": 2},
    {"tur": "kurye", "kisi": "5553", "ad": "Deniz", "calisma": "sabitEsnaf", "esnaf": true, "mesaiDk": 0,
     "hakedis": 1234.567, "odenen": 0, "eldeNakit": 0, "faturalanan": 1000},
    {"tur": "kurye", "kisi": "5554", "sifat": "yan", "ad": "Ece", "calisma": "bilinmez", "mesaiDk": 45,
     "hakedis": 100, "odenen": 150, "eldeNakit": 0},
    {"tur": "calisan", "kisi": "7", "ad": "Can", "meslek": "Aşçı", "bolum": "mutfak", "mesaiDk": 600,
     "hakedis": 150, "odenen": 0, "eldeNakit": 0}],
  "odemeler": [
    {"id": 91, "tarih": "2026-03-02", "tur": "avans", "kisiTur": "kurye", "kisi": "5551", "tutar": 400},
    {"id": 92, "tarih": "2026-03-03", "tur": "fatura", "kisiTur": "kurye", "kisi": "5553", "tutar": 50},
    {"id": 93, "tarih": "2026-03-04", "tur": "tahsilat", "kisi": "F7", "tutar": 20, "notu": "elden"}],
  "ilanFirmalari": [{"ad": "Kurum", "paket": 3, "tutar": 90, "odenen": 30}],
  "ilanGelirleri": [{"paket": 2, "tutar": 40, "odenen": 40}],
  "alacaklar": [{"firma": "F8", "ad": "Başka"}]})";

// Presses a button painted in a row of the staff table, once its run is shown
// and laid out; false when the row has no such button.
bool satirDugmesineBas(muhasebe::Personel *p, const QString &anahtar, const QString &ad) {
  // The table can be replaced while the event loop runs inside the wait. The guarded pointer turns
  // null then, which ends the wait at once, and the check after it stops the code from touching a
  // deleted widget.
  QPointer<QWidget> t = p->satirTablosu(anahtar);
  if (!t || !QTest::qWaitFor([&] { return !t || (t->isVisible() && !t->rect().isEmpty()); })) return false;
  if (!t) return false;
  // The buttons are drawn by the table and are not widgets of their own, so there is no child to
  // find. The area comes back in table coordinates; an empty area means the row has no such
  // button, and one outside the table could not be clicked.
  const QRect r = p->satirDugmeAlani(anahtar, ad);
  if (r.isEmpty() || !t->rect().contains(r)) return false;
  tikla(t, Qt::LeftButton, {}, r.center());
  return true;
}

// The answers every test starts from; a test that needs something else overrides one procedure.
// Among the period lists, two entries are tied to a first day (9 and 16 March) and the last has no
// argument, so every other period gets an empty list. The F1 tree holds only the insured
// arrangement, which leaves the self-employed form to start from proposals.
Json odemeSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@o.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {"hakedisDuzeni": {"tur": "saatlikPaketKm", "saatlikUcret": 100,
                                                    "paketBasiUcret": 25, "kmBasinaPaket": 3, "iptalDahil": false}}}},
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran", "kurye": true}},
      "bolumlerim": {"cevap": [{"bolum": "muhasebe", "ad": "Muhasebe", "acik": true, "kanalAcik": true},
                               {"bolum": "calisanlar", "ad": "Çalışanlar", "acik": true, "kanalAcik": true}]},
      "calisan_bolum_adlari": {"cevap": {"salon": "Servis"}},
      "calisan_gecmisi": {"cevap": [
        {"id": 7, "adSoyad": "Can Er", "no": "12", "tur": "Aşçı", "mesai": 2, "dk": 45, "gec": 1, "gecDk": 5,
         "ekDk": 0, "hakedis": 150, "ucretTuru": "saatlik", "ucret": 100,
         "mesailer": [{"baslangic": 1773640800000, "bitis": 1773643500000, "dk": 45, "gecDk": 5, "ekDk": 0},
                      {"baslangic": 1773727200000, "dk": 10, "gecDk": 0, "ekDk": 0}]},
        {"id": 8, "adSoyad": "Ali Ok", "no": 13, "tur": "Garson", "mesai": 1, "dk": 120, "gec": 0, "gecDk": 0,
         "ekDk": 15, "hakedis": "200", "ucret": 30000, "mesailer": []}]},
      "firma_hakedis_listesi": {"cevap": []},
      "calisanlarim": {"cevap": {"calisanlar": [
        {"id": 1, "adSoyad": "Ayşe", "tur": "Garson", "ucret": 30000, "ucretTuru": "aylik", "not": "x"},
        {"id": 2, "adSoyad": "Can", "ucret": "25000", "ucretTuru": "aylik"},
        {"id": 3, "adSoyad": "Ece", "tur": "Komi", "ucret": 150, "ucretTuru": "saatlik"},
        {"id": 4, "adSoyad": "Eski", "ucret": 99999, "ucretTuru": "aylik", "ayrilma": "2026-01-01"},
        {"id": 5, "adSoyad": "Yeni", "ucret": 100}]}},
      "calisan_kaydet": {"cevap": {"calisanlar": [
        {"id": 1, "adSoyad": "Ayşe", "tur": "Garson", "ucret": 12.5, "ucretTuru": "aylik", "not": "x"},
        {"id": 2, "adSoyad": "Can", "ucret": "25000", "ucretTuru": "aylik"},
        {"id": 3, "adSoyad": "Ece", "tur": "Komi", "ucret": 150, "ucretTuru": "saatlik"},
        {"id": 5, "adSoyad": "Yeni", "ucret": 100}]}},
      "muhasebe_kaydi": {"cevap": null}, "muhasebe_kaydi_sil": {"cevap": null},
      "hakedis_duzeni_gecmisi_oku": {"cevap": [
        {"zaman": 1772000000000, "duzen": {"tur": "aylikPaketBasi", "sifirlamaGunu": 5, "paketBasiUcret": 1234.5}},
        {"duzen": "bozuk"}]},
      "odeme_takvimi_oku": {"cevap": {"sigortali": {"periyot": "haftalik", "odemeGunu": 1},
                                       "esnaf": {"periyot": "haftalik", "odemeGunu": 1}}},
      "odeme_takvimi_kaydet": {"cevap": null},
      "hakedis_odeme_onayla": {"cevap": null}, "hakedis_belgesi_ekle": {"cevap": null},
      "hakedis_belgesi": {"cevap": {"ad": "../../gizli/fatura 1.pdf", "veri": "JVBERi0="}},
      "hakedis_fatura_iste": {"cevap": null}, "hakedis_fatura_onayla": {"cevap": null},
      "hakedis_fatura_odendi": {"cevap": null}, "hakedis_fatura_geri_cevir": {"cevap": null},
      "hakedis_donem_listesi": [
        {"arguman": {"ilk": "2026-03-09"}, "cevap": {"kisiler": [
          {"kisi": "k1", "tur": "kurye", "ad": "Ayşe", "hakedis": 1234.567, "esnaf": true, "hesapli": false},
          {"kisi": "k2", "tur": "kurye", "ad": "Mert", "hakedis": "500", "esnaf": true, "hesapli": true},
          {"kisi": "k3", "tur": "calisan", "ad": "Can", "meslek": "Aşçı", "hakedis": 300},
          {"kisi": "k4", "ad": "Boş", "esnaf": true},
          {"kisi": "k5", "tur": "kurye", "ad": "Deniz", "hakedis": 0, "esnaf": true,
           "belge": {"ad": "f.pdf", "yukleyen": "kurye"}}]}},
        {"arguman": {"ilk": "2026-03-16"}, "cevap": {"kisiler": [
          {"kisi": "k9", "tur": "kurye", "ad": "Yeni", "hakedis": 10, "esnaf": true}]}},
        {"cevap": {"kisiler": []}}]}})");
  s["rpc"]["muhasebe_ozeti"] = Json{{"cevap", j(odemeOzetiMetni)}};
  return s;
}

// Opens the whole accounting page on one tab and owns it for the length of a test. Tests reach the
// page through the arrow and the tab's content through bul(), which has to be asked again whenever
// the page builds a new tab.
struct OdemeSayfasi {
  std::unique_ptr<QWidget> w;
  explicit OdemeSayfasi(const QString &sekme) {
    // The tab choice is shared state outside the page, so it is set before the page is built and
    // the page comes up on that tab at once. init() clears it again for the next test.
    muhasebe::muhasebeSekmesi().ayarla(sekme);
    Isletme i(QStringLiteral("F1"), QStringLiteral("Kafe"));
    w.reset(sayfalar::sayfaGovdesi(Sayfa::muhasebe, i));
    w->resize(1300, 900);
    w->show();
  }
  // Gives null when the body is not an accounting page, so a wrong page shows up at the first use.
  MuhasebeSayfasi *operator->() const { return qobject_cast<MuhasebeSayfasi *>(w.get()); }
  template <class T>
  T *bul() const {
    T *t = nullptr;
    // The tab's content may come only after some answers, hence the polling. findChild() looks at
    // descendants and never at the widget it is called on, so the body itself is tried as well.
    // When the wait runs out the result is null, and callers check it before going on.
    bekleKosul([&] {
      return (t = (*this)->govde() ? (*this)->govde()->findChild<T *>() : nullptr) ||
             (t = qobject_cast<T *>((*this)->govde()));
    });
    return t;
  }
};

// The body sent with the recorded call at this index, counted from the oldest one, so 0 is the
// first call of that name.
Json odemeGovde(const Json &c, size_t i) { return c.at(i)["govde"]; }

// A stored record for comparing: keys sorted, every number a real.
QString odemeDuz(const Json &d) {
  // Makes 120 and 120.0 the same text, since a whole number may come back from the tree as a real
  // or an integer. The text keeps six significant digits, which is enough for the amounts compared
  // here.
  if (d.is_number()) return QString::number(d.get<double>());
  if (!d.is_object()) return QString::fromStdString(d.dump());
  QStringList l;
  // Nested objects are flattened by the same function, and the sort below makes the order in which
  // keys were written irrelevant.
  for (auto it = d.begin(); it != d.end(); ++it)
    l << QString::fromStdString(it.key()) + QLatin1Char('=') + odemeDuz(it.value());
  l.sort();
  return l.join(QLatin1Char(','));
}

// The calendar answer of one owner, set before a form or a tab reads it.
void odemeTakvimiAyarla(OturumluOrtam &o, const Json &cevap) {
  o.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "odeme_takvimi_oku"}, {"cevap", cevap}});
}

// Takes the place of the desktop's own program for file addresses. Qt calls the slot by its name,
// given as text in donemTablosuYolu, so renaming it or changing its argument breaks the link
// without a compile error.
struct OdemeUrlAlici : QObject {
  Q_OBJECT
 public:
  QList<QUrl> adresler;
 public Q_SLOTS:
  void ac(const QUrl &u) { adresler << u; }
};

}  // namespace

// One signed-in environment serves all tests. Qt Test runs the private slots in the order they are
// declared, fills the rows of a test from the slot with the same name plus "_data", and calls
// init() and cleanup() around each row, so no row may count on what an earlier one left behind.
class TstMuhasebeOdeme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // The failure of the current okumaHatasiSatirlari row for the next call of
  // `yordam` only (with `arguman` among its arguments, holding `icerir`):
  // the screen's other reads go through.
  void okumaBoz(const char *yordam, const Json &arguman = Json::object(), const std::string &icerir = {}) {
    // Reads the column of the current row, so this helper works only in tests whose table has a
    // "kopma" column. The two kinds of failure take different roads: a cut connection, or an
    // answer with status 500.
    QFETCH(bool, kopma);
    if (kopma) {
      // A cut is matched by a piece of text in the request and not by arguments. Without a given
      // text it is the procedure's path; a caller whose procedure also serves other reads has to
      // pass something narrower.
      ortam.arka().aksaklik(Json{
          {"kopar", true}, {"adet", 1}, {"icerir", icerir.empty() ? std::string("rpc/") + yordam : icerir}});
      return;
    }
    // The count of 1 is what makes the retry work: the first call fails, and the next one falls
    // back to the answer of the scenario.
    Json t{{"tur", "rpc"}, {"ad", yordam}, {"durum", 500}, {"hata", {{"message", "x"}}}, {"adet", 1}};
    if (!arguman.empty()) t["arguman"] = arguman;
    ortam.arka().cevapAyarla(t);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(odemeSenaryosu(), QStringLiteral("sahip@o.test")); }
  // Puts back everything that outlives a single test: the clock, the chosen tab and the remembered
  // profiles. The section list is then read to its end before the test starts, so pages built
  // later find it ready.
  void init() {
    ortam.hazirla();
    // Wednesday 18 March 2026 is "today" in nearly every expectation below. The running week is
    // 16–22 March, the last finished one is 9–15 March, and the staff tab's range runs from 1 to
    // 18 March.
    muhasebe::saatAyarla([] { return QDateTime(QDate(2026, 3, 18), QTime(10, 0), Qt::UTC); });
    muhasebe::muhasebeSekmesi().ayarla(std::nullopt);
    stok_ortak::isletmeProfilleriniUnut();
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("F1")));
  }
  // The fixed clock is dropped before the environment is closed, so the time of one test does not
  // leak into the next.
  void cleanup() {
    muhasebe::saatAyarla({});
    ortam.bitir();
  }

  // ------------------------------------------------------------ periods

  void donemKurallari_data() {
    // Each row gives a calendar as it is stored, any day inside a period, the period's first and
    // last day (both included) and the day it is paid.
    QTest::addColumn<QString>("takvim");
    QTest::addColumn<QString>("gun");
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("son");
    QTest::addColumn<QString>("odeme");
    const auto r = [](const char *ad, const char *t, const char *g, const char *i, const char *s,
                      const char *o) { QTest::newRow(ad) << QString::fromUtf8(t) << g << i << s << o; };
    // Weeks run from Monday to Sunday whatever the pay day is. The pay day is the first such
    // weekday after the Sunday: for a week ending on 22 March, Monday gives the 23rd and Friday
    // the 27th.
    r("haftalik pzt", R"({"periyot":"haftalik","odemeGunu":1})", "2026-03-18", "2026-03-16", "2026-03-22",
      "2026-03-23");
    r("haftalik cuma", R"({"periyot":"haftalik","odemeGunu":5})", "2026-03-18", "2026-03-16", "2026-03-22",
      "2026-03-27");
    r("haftalik capa oncesi", R"({"periyot":"haftalik","odemeGunu":1})", "2025-12-31", "2025-12-29",
      "2026-01-04", "2026-01-05");
    // All two-week rows lie on one fixed grid of 14-day blocks: 22 December, 5 January, 19 January
    // and, four blocks later, 16 March. The last day of a block, 18 January, still belongs to it
    // and the next day opens a new one. The grid must also hold going backwards into the year
    // before.
    r("iki hafta son gun", R"({"periyot":"iki_haftalik","odemeGunu":1})", "2026-01-18", "2026-01-05",
      "2026-01-18", "2026-01-19");
    r("iki hafta ilk gun", R"({"periyot":"iki_haftalik","odemeGunu":1})", "2026-01-19", "2026-01-19",
      "2026-02-01", "2026-02-02");
    r("iki hafta capa oncesi", R"({"periyot":"iki_haftalik","odemeGunu":1})", "2025-12-31", "2025-12-22",
      "2026-01-04", "2026-01-05");
    r("iki hafta carsamba", R"({"periyot":"iki_haftalik","odemeGunu":3})", "2026-03-18", "2026-03-16",
      "2026-03-29", "2026-04-01");
    // The monthly pay day is the first day with that number strictly after the period's end. With
    // a start on the 15th the period ends on 14 March: pay day 20 gives 20 March, but pay day 14
    // falls on the end itself and moves to 14 April.
    r("aylik 1/5", R"({"periyot":"aylik","ayGunu":1,"odemeGunu":5})", "2026-02-10", "2026-02-01",
      "2026-02-28", "2026-03-05");
    r("aylik ertesi gun", R"({"periyot":"aylik","ayGunu":1,"odemeGunu":1})", "2026-02-10", "2026-02-01",
      "2026-02-28", "2026-03-01");
    r("aylik 15/5", R"({"periyot":"aylik","ayGunu":15,"odemeGunu":5})", "2026-02-10", "2026-01-15",
      "2026-02-14", "2026-03-05");
    r("aylik 15/20", R"({"periyot":"aylik","ayGunu":15,"odemeGunu":20})", "2026-02-20", "2026-02-15",
      "2026-03-14", "2026-03-20");
    r("aylik 15/14", R"({"periyot":"aylik","ayGunu":15,"odemeGunu":14})", "2026-02-20", "2026-02-15",
      "2026-03-14", "2026-04-14");
    // The start day is stored as text here and must still count as 10. The period crosses the
    // year's end, and since 5 January lies inside it the payment falls on 5 February.
    r("aylik yilbasi", R"({"periyot":"aylik","ayGunu":"10","odemeGunu":5})", "2026-01-03", "2025-12-10",
      "2026-01-09", "2026-02-05");
    // The month is cut after the split day. The first part is paid on the first pay day of the
    // same month, the second on the second pay day of the next month.
    r("ay iki ilk", R"({"periyot":"ay_iki","bolumGunu":15,"odemeGunu":22,"odemeGunu2":7})", "2026-02-10",
      "2026-02-01", "2026-02-15", "2026-02-22");
    r("ay iki ikinci", R"({"periyot":"ay_iki","bolumGunu":15,"odemeGunu":22,"odemeGunu2":7})", "2026-02-20",
      "2026-02-16", "2026-02-28", "2026-03-07");
    // A first pay day that does not come after the split day cannot be in the same month: with a
    // split at 15, both 10 and 15 move on to March.
    r("ay iki 10", R"({"periyot":"ay_iki","bolumGunu":15,"odemeGunu":10})", "2026-02-10", "2026-02-01",
      "2026-02-15", "2026-03-10");
    r("ay iki 15", R"({"periyot":"ay_iki","bolumGunu":15,"odemeGunu":15})", "2026-02-10", "2026-02-01",
      "2026-02-15", "2026-03-15");
    // With the split at 27 the second part of February is short, and in a leap year it is two days
    // long, so the month's real length has to be used.
    r("ay iki artik yil", R"({"periyot":"ay_iki","bolumGunu":27,"odemeGunu2":7})", "2028-02-29", "2028-02-28",
      "2028-02-29", "2028-03-07");
    r("gunluk yil sonu", R"({"periyot":"gunluk"})", "2026-12-31", "2026-12-31", "2026-12-31", "2027-01-01");
    // A kind the form never stores: period and pay day both monthly.
    r("bilinmeyen tur", R"({"periyot":"yillik","ayGunu":1,"odemeGunu":5})", "2026-02-10", "2026-02-01",
      "2026-02-28", "2026-03-05");
  }
  void donemKurallari() {
    QFETCH(QString, takvim);
    QFETCH(QString, gun);
    QFETCH(QString, ilk);
    QFETCH(QString, son);
    QFETCH(QString, odeme);
    const muhasebe_arka::DonemTakvimi t = muhasebe_arka::donemTakvimi(Json::parse(takvim.toStdString()));
    // The period is checked first. The pay day is then worked out from the period's last day
    // alone, without the day that was asked about.
    QCOMPARE(bd::donemHesap(t, gun), qMakePair(ilk, son));
    QCOMPARE(bd::odemeTarihi(t, son), odeme);
  }

  void donemAdimlari() {
    // Collects the period that holds the given day and the two before it, written as "first/last",
    // so one comparison covers a run of steps back.
    const auto adimlar = [](const char *t, const char *gun) {
      QStringList l;
      for (int i = 0; i >= -2; --i) {
        const auto a = bd::kaydir(muhasebe_arka::donemTakvimi(j(t)), QString::fromLatin1(gun), i);
        l << a.first + QLatin1Char('/') + a.second;
      }
      return l;
    };
    // A step in the two-part month is a part and not a month: from 1–15 February it goes to 16–31
    // January and then to 1–15 January.
    QCOMPARE(adimlar(R"({"periyot":"ay_iki","bolumGunu":15})", "2026-02-10"),
             QStringList({"2026-02-01/2026-02-15", "2026-01-16/2026-01-31", "2026-01-01/2026-01-15"}));
    QCOMPARE(adimlar(R"({"periyot":"gunluk"})", "2026-03-01"),
             QStringList({"2026-03-01/2026-03-01", "2026-02-28/2026-02-28", "2026-02-27/2026-02-27"}));
    // Each step moves by a calendar month, so the periods have 31, 31 and 30 days. Subtracting a
    // fixed number of days would drift away from the 15th.
    QCOMPARE(adimlar(R"({"periyot":"aylik","ayGunu":15})", "2026-02-10"),
             QStringList({"2026-01-15/2026-02-14", "2025-12-15/2026-01-14", "2025-11-15/2025-12-14"}));
    QCOMPARE(bd::kaydir(muhasebe_arka::donemTakvimi(j(R"({"periyot":"haftalik"})")),
                        QStringLiteral("2026-03-18"), 1),
             qMakePair(QStringLiteral("2026-03-23"), QStringLiteral("2026-03-29")));
    QCOMPARE(bd::kisa(QStringLiteral("2026-08-01")), QStringLiteral("1 Ağu"));
    QCOMPARE(bd::kisa(QStringLiteral("2026-12-31")), QStringLiteral("31 Ara"));
    QCOMPARE(bd::kisa(QStringLiteral("2026-02-14")), QStringLiteral("14 Şub"));
    // The first day minus the second. Where clocks go forward on 29 March only 47 hours lie
    // between the two midnights, so counting hours and dividing by 24 would give 1.
    QCOMPARE(bd::gunFarki(QStringLiteral("2026-03-30"), QStringLiteral("2026-03-28")),
             2);  // across DST in Europe
    QCOMPARE(bd::gunFarki(QStringLiteral("2026-03-28"), QStringLiteral("2026-03-28")), 0);
    // Month and day may be out of range and roll over: month 13 is January of the next year, day 0
    // is the last day of the month before, and 31 April is 1 May.
    QCOMPARE(bd::utc(2026, 13, 1), QDate(2027, 1, 1));
    QCOMPARE(bd::utc(2026, 3, 0), QDate(2026, 2, 28));
    QCOMPARE(bd::utc(2026, 4, 31), QDate(2026, 5, 1));
  }

  // The payroll day is the Turkey day whatever the computer's zone.
  void turkiyeGunu_data() {
    QTest::addColumn<QByteArray>("bolge");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles");
  }
  void turkiyeGunu() {
    QFETCH(QByteArray, bolge);
    // The zone belongs to the whole process, so it is remembered and put back. An unset variable
    // and an empty one both read as empty here, and both are unset again afterwards.
    const QByteArray onceki = qgetenv("TZ");
    qputenv("TZ", bolge);
    // The C library keeps the zone it has already read; without this call the new value of TZ
    // might not be used.
    tzset();
    // Turkey is three hours ahead of UTC, so 20:59 UTC is 23:59 on the 15th and one minute later
    // it is the 16th. The second time is handed over as local time: in Los Angeles that is still
    // 14:00 on the 15th, and the answer must be the 16th all the same.
    muhasebe::saatAyarla([] { return QDateTime(QDate(2026, 3, 15), QTime(20, 59), Qt::UTC); });
    const QString once = bd::bugunTr();
    muhasebe::saatAyarla([] { return QDateTime(QDate(2026, 3, 15), QTime(21, 0), Qt::UTC).toLocalTime(); });
    const QString sonra = bd::bugunTr();
    // The zone is put back before the comparisons, because a failing QCOMPARE leaves the function
    // at once and the following tests would run in the wrong zone.
    if (onceki.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", onceki);
    tzset();
    QCOMPARE(once, QStringLiteral("2026-03-15"));
    QCOMPARE(sonra, QStringLiteral("2026-03-16"));
  }

  // ------------------------------------------------------------ staff tab

  void personelKurallari() {
    // There are two ways of writing a length of time. The table's leaves out zero minutes and
    // writes a dash for nothing, while the history's always gives both hours and minutes.
    QCOMPARE(muhasebe::sure(0), QStringLiteral("—"));
    QCOMPARE(muhasebe::sure(90), QStringLiteral("1 sa 30 dk"));
    QCOMPARE(muhasebe::sure(120), QStringLiteral("2 sa"));
    QCOMPARE(muhasebe::gecmisSure(45), QStringLiteral("0 sa 45 dk"));
    QCOMPARE(muhasebe::gecmisSure(120), QStringLiteral("2 sa 0 dk"));
    const muhasebe_arka::MuhasebeOzeti o = muhasebe_arka::muhasebeOzeti(j(odemeOzetiMetni));
    // A name is found only when both the kind and the number fit. 5553 is a courier, so asking for
    // an employee with that number gives the number back in place of a name.
    QCOMPARE(muhasebe::kimAdi(o, QStringLiteral("kurye"), QStringLiteral("5553")), QStringLiteral("Deniz"));
    QCOMPARE(muhasebe::kimAdi(o, QStringLiteral("calisan"), QStringLiteral("5553")), QStringLiteral("5553"));
    const auto odemeTuru = [](const char *o) {
      return muhasebe::odemeTuruMetni(muhasebe_arka::personelOdemesi(j(o)));
    };
    QCOMPARE(odemeTuru(R"({"tur":"fatura"})"), QStringLiteral("fatura"));
    QCOMPARE(odemeTuru(R"({"tur":"fatura","belgeNo":"A1"})"), QStringLiteral("fatura No A1"));
    // A payment kind that is not known is written with the general word and not with its raw
    // value.
    QCOMPARE(odemeTuru(R"({"tur":"baska"})"), QStringLiteral("ödeme"));
    const muhasebe_arka::OzetKisisi kendi =
        muhasebe_arka::ozetKisisi(j(R"({"tur":"kurye","calisma":"kendi"})"));
    // A courier with the working kind "kendi" falls under the insured filter, and its task text is
    // plain "Kurye" even with no section names loaded.
    QVERIFY(muhasebe::uyar(QStringLiteral("sigortali"), kendi));
    QCOMPARE(muhasebe::gorevMetni(kendi, muhasebe_arka::BolumAdlari{}), QStringLiteral("Kurye"));
  }

  // The remaining amount as the pay form fills it in: rounded to cents as
  // the money text rounds, its shortest text with a comma.
  void odemeOnerileri_data() {
    QTest::addColumn<double>("kalan");
    QTest::addColumn<QString>("metin");
    // The text always has at least one decimal, so a whole amount shows as "150,0". 1234.567
    // becomes "1234,57", and 0.125, which a double holds exactly, goes up to "0,13".
    QTest::newRow("150") << 150.0 << QStringLiteral("150,0");
    QTest::newRow("1234.567") << 1234.567 << QStringLiteral("1234,57");
    QTest::newRow("0.125") << 0.125 << QStringLiteral("0,13");
    // 1.005 is a little below it as a double: the money text writes 1.00.
    QTest::newRow("1.005") << 1.005 << QStringLiteral("1,0");
    // Nothing left to pay gives an empty field, not a zero that could be saved by mistake.
    QTest::newRow("0") << 0.0 << QString();
  }
  void odemeOnerileri() {
    QFETCH(double, kalan);
    QFETCH(QString, metin);
    QCOMPARE(muhasebe::odemeOnerisi(kalan), metin);
    if (kalan > 0) {
      // The money text is Turkish ("1.234,57 ₺"): read back as a typed amount.
      QCOMPARE(QString(metin).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
               para::tutarOku(para::metin(kalan)).value_or(-1));
    }
  }

  void personelSekmesi() {
    OdemeSayfasi s(QStringLiteral("personel"));
    auto *p = s.bul<muhasebe::Personel>();
    QVERIFY(p);
    // The section names come with an answer of their own, and the last chip takes its text from
    // them, so the chips are read only after this wait.
    QTRY_COMPARE(p->bolumAdlari().salon, QStringLiteral("Servis"));
    // The four groups add up to 4 of the 5 people, because Ece's unknown working kind fits none of
    // them and she appears under "Hepsi" alone. The last three chips have no count: they open
    // details and do not filter.
    QCOMPARE(p->cipMetinleri(),
             QStringList({"Hepsi (5)", "Sigortalı kurye (1)", "Sabit esnaf kurye (1)",
                          "Başka firmadan gelen (1)", "Çalışanlar (1)", "Kuryeler", "Mutfak", "Servis"}));
    // A row's key is the kind, the number and the role. The role keeps two rows of the same person
    // apart, and when it is missing the last bar stays.
    QCOMPARE(p->satirAnahtarlari(),
             QStringList({"kurye|5551|", "kurye|5552|yan", "kurye|5553|", "kurye|5554|yan", "calisan|7|"}));
    QVERIFY(p->satirMetni(QStringLiteral("kurye|5551|")).contains(QStringLiteral("1 sa 30 dk")));
    // What is left is the earnings less what was paid and less the cash the courier holds: 1000 −
    // 400 − 100 = 500.
    QVERIFY(p->satirMetni(QStringLiteral("kurye|5551|")).contains(QStringLiteral("500,00 ₺")));
    // Mert is paid by the firm that sends him, so his row names that firm and has no pay button.
    // The number on the invoice button is the count that came with the summary.
    const QStringList mert = p->satirMetni(QStringLiteral("kurye|5552|yan"));
    QVERIFY(mert.contains(QStringLiteral("Aracıdan gelen kurye · Hızlı")));
    QVERIFY(mert.contains(QStringLiteral("Hızlı öder")));
    QVERIFY(!p->satirDugmeMetni(QStringLiteral("kurye|5552|yan"), QStringLiteral("odeme")));
    QCOMPARE(p->satirDugmeMetni(QStringLiteral("kurye|5552|yan"), QStringLiteral("faturalar")),
             QStringLiteral("Faturalar (2)"));
    const QStringList deniz = p->satirMetni(QStringLiteral("kurye|5553|"));
    QVERIFY(deniz.contains(QStringLiteral("E")));
    // Of the 1234.567 Deniz earned, 1000 has been invoiced, so an invoice for 234.57 is still
    // awaited.
    QVERIFY(deniz.contains(QStringLiteral("faturalanan 1.000,00 ₺ · fatura bekleniyor 234,57 ₺")));
    QCOMPARE(p->satirDugmeMetni(QStringLiteral("kurye|5553|"), QStringLiteral("odeme")),
             QStringLiteral("Ödeme / fatura"));
    QVERIFY(p->satirMetni(QStringLiteral("kurye|5554|yan")).contains(QStringLiteral("Kurye (aracı)")));
    QVERIFY(p->satirMetni(QStringLiteral("calisan|7|")).contains(QStringLiteral("Aşçı · Mutfak")));
    // The total line uses the summary's own totals. The rows' payments add up to 550 (400 and
    // Ece's 150), yet 400 is shown, and the rest is 2500 − 400 − 100 = 2000.
    QCOMPARE(p->toplamMetinleri(),
             QStringList({"Toplam", "2.500,00 ₺", "400,00 ₺", "100,00 ₺", "2.000,00 ₺"}));
    // The two listing groups are worded differently: what is paid to a firm for its listings, and
    // what is collected for listings of the business. An entry without a name is written as
    // "İşletme".
    QCOMPARE(p->ilanMetinleri(), QStringList({"Kurum · 3 ilan · 90,00 ₺ · ödenen 30,00 ₺ · kalan 60,00 ₺",
                                              "İşletme · 2 ilan · 40,00 ₺ · tahsil 40,00 ₺ · kalan 0,00 ₺"}));

    // The filter hides couriers and the listings; chips and totals stay.
    p->findChild<QPushButton *>(QStringLiteral("suzgec_calisan"))->click();
    // With the employee filter only Can is left. The chip counts and the total line are checked
    // right after, since they describe the whole staff and not the rows in view.
    QCOMPARE(p->satirAnahtarlari(), QStringList({"calisan|7|"}));
    QVERIFY(p->ilanMetinleri().isEmpty());
    QVERIFY(p->cipMetinleri().contains(QStringLiteral("Hepsi (5)")));
    QCOMPARE(p->toplamMetinleri().value(1), QStringLiteral("2.500,00 ₺"));
    p->findChild<QPushButton *>(QStringLiteral("suzgec_hepsi"))->click();

    // Pay forms: a self-employed person also gets "Gelen fatura"; the
    // remaining amount fills the field, nothing at 0 or below.
    QVERIFY(satirDugmesineBas(p, QStringLiteral("kurye|5553|"), QStringLiteral("odeme")));
    QCOMPARE(p->alan(QStringLiteral("tutar"))->text(), QStringLiteral("1234,57"));
    // The kinds offered depend on the person: three for the self-employed Deniz, and two for Ece
    // further down.
    QCOMPARE(p->turSecimi()->count(), 3);
    p->turSecimi()->setCurrentIndex(2);
    // The invoice's own fields are not there until the kind is chosen and may be added a little
    // later, so the test waits for the first of them.
    QTRY_VERIFY(p->alan(QStringLiteral("belge")));
    QVERIFY(p->alan(QStringLiteral("kdv")));
    // Opening the form of another row replaces the one that was open. Ece has 100 − 150 = −50
    // left, so her amount stays empty.
    QVERIFY(satirDugmesineBas(p, QStringLiteral("kurye|5554|yan"), QStringLiteral("odeme")));
    QCOMPARE(p->acikOdeme(), QStringLiteral("kurye|5554|yan"));
    QCOMPARE(p->alan(QStringLiteral("tutar"))->text(), QString());
    QCOMPARE(p->turSecimi()->count(), 2);
    QVERIFY(!p->alan(QStringLiteral("belge")));

    // The invoices of a row unfold under it, between the rows before and after.
    QVERIFY(satirDugmesineBas(p, QStringLiteral("kurye|5552|yan"), QStringLiteral("faturalar")));
    // Opening the invoices cuts the table into two runs with the panel between them. The list of
    // keys must still read as one table in the same order.
    QCOMPARE(p->acikFatura(), QStringLiteral("kurye|5552|yan"));
    QCOMPARE(p->satirAnahtarlari(),
             QStringList({"kurye|5551|", "kurye|5552|yan", "kurye|5553|", "kurye|5554|yan", "calisan|7|"}));
    auto *panel = p->findChild<QFrame *>(QStringLiteral("faturaPaneli"));
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    // The run that holds Mert has to end above the panel and the run that begins with Deniz has to
    // start below it.
    QVERIFY(p->satirTablosu(QStringLiteral("kurye|5552|yan"))->geometry().bottom() < panel->geometry().top());
    QVERIFY(panel->geometry().bottom() < p->satirTablosu(QStringLiteral("kurye|5553|"))->geometry().top());
    QVERIFY(satirDugmesineBas(p, QStringLiteral("kurye|5552|yan"), QStringLiteral("faturalar")));
    QVERIFY(!p->acikFatura());
    // The fold is recorded at once, but the panel widget may go only when the event loop runs, so
    // its absence is waited for.
    QTRY_VERIFY(!p->findChild<QFrame *>(QStringLiteral("faturaPaneli")));

    // Detail chips: the kitchen's history unfolds an employee.
    p->findChild<QPushButton *>(QStringLiteral("ayrinti_mutfak"))->click();
    auto *g = qobject_cast<muhasebe::CalisanGecmisi *>(p->ayrintiGovdesi());
    QVERIFY(g);
    // The key is made of the section and the date range, which runs from the first of the month to
    // the fixed "today". A different section or range therefore gives a different key.
    QCOMPARE(g->property("anahtar").toString(), QStringLiteral("cgmutfak2026-03-012026-03-18"));
    QTRY_VERIFY(g->calisanlar().has_value());
    QCOMPARE(odemeGovde(ortam.cagrilar(QStringLiteral("calisan_gecmisi")), 0),
             j(R"({"f":"F1","ilk":"2026-03-01","son":"2026-03-18","bolum":"mutfak"})"));
    // The totals are added up from the answer: 2 + 1 shifts, 45 + 120 minutes = 2 hours 45, and
    // 150 + 200 earned. Ali's 200 comes as text and must count too.
    QCOMPARE(g->toplamMetni(), QStringLiteral("2 çalışan · 3 mesai · 2 sa 45 dk · Hakediş toplamı 350,00 ₺"));
    g->turSec(QStringLiteral("Garson"));
    QCOMPARE(g->toplamMetni(), QStringLiteral("1 çalışan · 1 mesai · 2 sa 0 dk · Hakediş toplamı 200,00 ₺"));
    g->turSec(QStringLiteral("Aşçı"));
    // Choosing a second kind adds to the first: with both "Garson" and "Aşçı" chosen, both
    // employees are listed.
    QCOMPARE(g->satirMetinleri().size(), 2);
    g->turSec(QStringLiteral("Garson"));
    g->turSec(QStringLiteral("Aşçı"));
    g->ac(7);
    // Can has one shift that ended and one without an end. The first closes with how late he was,
    // and the second says it is still running.
    const QStringList ms = g->mesaiMetinleri();
    QCOMPARE(ms.size(), 2);
    QVERIFY(ms[0].endsWith(QStringLiteral(" · 0 sa 45 dk · 5 dk geç")));
    QVERIFY(ms[1].contains(QStringLiteral(" – sürüyor · 0 sa 10 dk")));
    g->ac(8);
    // An employee with an empty list of shifts unfolds to a line saying so, not to nothing.
    QCOMPARE(g->mesaiMetinleri(), QStringList({"Mesai yok."}));
    p->findChild<QPushButton *>(QStringLiteral("ayrinti_kurye"))->click();
    QCOMPARE(p->ayrintiGovdesi()->objectName(), QStringLiteral("Kuryeler"));
    QCOMPARE(p->ayrintiGovdesi()->property("anahtar").toString(), QStringLiteral("hg2026-03-012026-03-18"));
    // Pressing the chip of the open detail closes it, while pressing another one, as just before,
    // changes the content.
    p->findChild<QPushButton *>(QStringLiteral("ayrinti_kurye"))->click();
    QVERIFY(!p->ayrintiGovdesi());
  }

  // A "12,5" advance is recorded and the tab comes back afresh on "Hepsi";
  // a payment is deleted after its question.
  void avansVeSilme() {
    OdemeSayfasi s(QStringLiteral("personel"));
    auto *p = s.bul<muhasebe::Personel>();
    QVERIFY(p);
    QVERIFY(bekleYanitlar());
    // The filter is moved away from "Hepsi" on purpose. Finding "hepsi" after saving then shows
    // that the tab was built anew and not merely refreshed.
    p->findChild<QPushButton *>(QStringLiteral("suzgec_sigortali"))->click();
    QVERIFY(satirDugmesineBas(p, QStringLiteral("kurye|5551|"), QStringLiteral("odeme")));
    QCOMPARE(p->alan(QStringLiteral("tutar"))->text(), QStringLiteral("500,0"));
    p->turSecimi()->setCurrentIndex(1);
    QTRY_COMPARE(p->odemeTuru(), QStringLiteral("avans"));
    p->alan(QStringLiteral("tutar"))->setText(QStringLiteral("12,5"));
    // The page throws the old tab away after a save, so p must not be used beyond that point. The
    // guarded pointer is how the test sees it happen.
    QPointer<muhasebe::Personel> eski(p);
    p->dugme(QStringLiteral("kaydet"))->click();
    // The button is off as soon as the first press has started the save, so a second press cannot
    // record the advance twice.
    QVERIFY(!p->dugme(QStringLiteral("kaydet"))->isEnabled());
    QTRY_VERIFY(!eski);
    // The typed "12,5" goes out as the number 12.5. Fields that were left out or do not belong to
    // an advance are sent as null and not dropped.
    QCOMPARE(
        odemeGovde(ortam.cagrilar(QStringLiteral("muhasebe_kaydi")), 0),
        j(R"({"f":"F1","id":null,"tur":"avans","kategori":null,"tutar":12.5,"tarih":null,"kisi_tur":"kurye",
                   "kisi":"5551","notu":null,"cari":null,"belge_no":null,"kdv":null})"));
    auto *yeni = s.bul<muhasebe::Personel>();
    QVERIFY(yeni);
    QCOMPARE(yeni->suzgec(), QStringLiteral("hepsi"));
    QVERIFY(!yeni->acikOdeme());

    yeni->odemeleriAc(true);
    // The list looks names up among the staff. F7 is not one of them, so the raw key stands in its
    // place, and a note follows the amount.
    QCOMPARE(yeni->odemeMetinleri(),
             QStringList({"02.03.2026 | Ayşe | avans | 400,00 ₺", "03.03.2026 | Deniz | fatura | 50,00 ₺",
                          "04.03.2026 | F7 | tahsilat | 20,00 ₺ |   elden"}));
    QString soru;
    // The answer to the question is arranged before the press, because the dialog opens as a
    // result of it. The text is gathered while the dialog exists and is checked later.
    auto evet = diyalogda(QStringLiteral("onayIste"), [&](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    // The second delete button belongs to the second payment in the list, whose id is 92. That id
    // in the request below shows that the right row was taken.
    yeni->findChildren<QPushButton *>(QStringLiteral("sil")).at(1)->click();
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("muhasebe_kaydi_sil")).size(), 1u);
    QVERIFY(soru.contains(QStringLiteral("Ödeme kaydı silinsin mi?")));
    QCOMPARE(odemeGovde(ortam.cagrilar(QStringLiteral("muhasebe_kaydi_sil")), 0), j(R"({"f":"F1","id":92})"));
  }

  // A new summary with a person's text changed (or the same people again):
  // the row's height follows the new text, as in a tab made afresh from it,
  // so nothing measured for the old text is left to clip the new one.
  void satirBoyuYeniMetni_data() {
    QTest::addColumn<int>("kisi");  // index in the summary's "personel"
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("sonra");
    QTest::addColumn<bool>("boyDegisir");
    const QString uzunAd =
        QStringLiteral("Ayşe Nur Gülşen Yılmaz Karaca Öztürk Şahin Çelik Doğan Kılıç Aslan");
    const QString uzunFirma =
        QStringLiteral("Hızlı Kurye Taşımacılık Lojistik Dağıtım Hizmetleri Anonim Şirketi");
    // The three rows that change the text go in both directions, because a height kept from before
    // would be too small when the text grows and too large when it shrinks. The last row sets the
    // same people again, and there the height must stay as it was.
    QTest::newRow("ad uzar") << 0 << QStringLiteral("kurye|5551|") << QStringLiteral("ad")
                             << QStringLiteral("Ayşe") << uzunAd << true;
    QTest::newRow("ad kısalır") << 0 << QStringLiteral("kurye|5551|") << QStringLiteral("ad") << uzunAd
                                << QStringLiteral("Ayşe") << true;
    QTest::newRow("görev uzar") << 1 << QStringLiteral("kurye|5552|yan") << QStringLiteral("kaynakAd")
                                << QStringLiteral("Hızlı") << uzunFirma << true;
    QTest::newRow("aynı kişiler") << 0 << QStringLiteral("kurye|5551|") << QStringLiteral("ad") << uzunAd
                                  << uzunAd << false;
  }
  void satirBoyuYeniMetni() {
    QFETCH(int, kisi);
    QFETCH(QString, anahtar);
    QFETCH(QString, alan);
    QFETCH(QString, once);
    QFETCH(QString, sonra);
    QFETCH(bool, boyDegisir);
    // Changes one text of one person in a fresh copy of the summary, so the two summaries differ
    // in nothing else.
    const auto ozetle = [&](const QString &deger) {
      Json o = j(odemeOzetiMetni);
      o["personel"][size_t(kisi)][alan.toStdString()] = deger.toStdString();
      return o;
    };
    // The run that holds the row, once laid out at its width.
    const auto boyu = [&](muhasebe::Personel *p) {
      // The table is looked up again at each try, since setting a summary may replace it. It
      // counts as laid out once its height is the one its width asks for. The result is -1 if that
      // never happens, which is why the first height is checked to be above 0.
      QPointer<muhasebe::detail::KisiTablosu> t;
      const bool yerlesti = bekleKosul([&] {
        t = p->satirTablosu(anahtar);
        return t && t->isVisible() && t->width() > 0 && t->height() == t->heightForWidth(t->width());
      });
      return yerlesti && t ? t->height() : -1;
    };
    OdemeSayfasi s(QStringLiteral("personel"));
    auto *p = s.bul<muhasebe::Personel>();
    QVERIFY(p);
    QVERIFY(bekleYanitlar());
    p->ozetAyarla(muhasebe_arka::muhasebeOzeti(ozetle(once)));
    const int onceki = boyu(p);
    QVERIFY(onceki > 0);
    QVERIFY(p->satirMetni(anahtar).join(QLatin1Char('|')).contains(once));
    p->ozetAyarla(muhasebe_arka::muhasebeOzeti(ozetle(sonra)));
    const int yeni = boyu(p);
    QVERIFY(p->satirMetni(anahtar).join(QLatin1Char('|')).contains(sonra));

    // A tab made now from the same summary, as wide.
    muhasebe::Personel taze(muhasebe_arka::muhasebeOzeti(ozetle(sonra)),
                            [](muhasebe::Cagri, Json) -> QCoro::Task<bool> { co_return true; },
                            QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-18"),
                            {});
    // The text wraps by width, so the two heights can be compared only when both tabs, and below
    // also both tables, are equally wide.
    taze.setFixedWidth(p->width());
    taze.show();
    QCOMPARE(taze.satirMetni(anahtar), p->satirMetni(anahtar));
    QVERIFY(
        bekleKosul([&] { return taze.satirTablosu(anahtar)->width() == p->satirTablosu(anahtar)->width(); }));
    // The fresh tab has never measured the old text, so its height is the right one to compare
    // with.
    QCOMPARE(yeni, boyu(&taze));
    // Also guards the table of cases: if the long name ever fitted on one line, the height would
    // not change and the test would prove nothing about growing or shrinking.
    QCOMPARE(yeni != onceki, boyDegisir);
  }

  void bolumAdlariBirKez() {
    // A read that an earlier test's sign-out cut off stays for the run.
    MesaiPlaniVerisi::_temizle();
    // Forgets the remembered names, so the first read below really has to ask and the count at the
    // end starts from an empty memory.
    muhasebe::bolumAdlariniUnut();
    const muhasebe_arka::BolumAdlari a = bekle(muhasebe::bolumAdlariOku(QStringLiteral("F1")));
    const muhasebe_arka::BolumAdlari b = bekle(muhasebe::bolumAdlariOku(QStringLiteral("F1")));
    QCOMPARE(a.salon, QStringLiteral("Servis"));
    // The answer names only "salon". The kitchen, which it leaves out, keeps its built-in name.
    QCOMPARE(a.mutfak, QStringLiteral("Mutfak"));
    QCOMPARE(b.salon, QStringLiteral("Servis"));
    // Two reads and one call: the second one was answered from memory.
    QCOMPARE(ortam.cagrilar(QStringLiteral("calisan_bolum_adlari")).size(), 1u);
  }

  // The salaries tab: the monthly total, a line saved with a comma.
  void maasBolumu() {
    OdemeSayfasi s(QStringLiteral("maas"));
    auto *m = s.bul<muhasebe::MaasBolumu>();
    QVERIFY(m);
    QTRY_VERIFY(m->veri().has_value());
    // Only monthly wages of people still employed count: 30000 and the "25000" stored as text. Ece
    // is paid by the hour, Eski has left and Yeni has no unit yet.
    QVERIFY(m->metinler().contains(
        QStringLiteral("Aylık maaş toplamı <b>55.000,00 ₺</b> · Ödeme, avans ve kesinti "
                       "Muhasebe'de.")));
    // A person with a leaving date gets no line at all, so there is no wage field for number 4.
    QVERIFY(!m->ucretAlani(4));
    QVERIFY(!m->kaydetDugmesi(1)->isEnabled());
    QVERIFY(m->kaydetDugmesi(5)->isEnabled());  // no unit yet: changed until saved once
    // The save button compares the line with what is stored: another unit turns it on, and going
    // back to the first one turns it off again.
    m->birimSec(1, QStringLiteral("saatlik"));
    QVERIFY(m->kaydetDugmesi(1)->isEnabled());
    m->birimSec(1, QStringLiteral("aylik"));
    QVERIFY(!m->kaydetDugmesi(1)->isEnabled());
    // A negative wage and a text that is no number are pressed first. Neither may reach the
    // server, which the count of one call below proves.
    m->ucretAlani(1)->setText(QStringLiteral("-3"));
    m->kaydetDugmesi(1)->click();
    m->ucretAlani(1)->setText(QStringLiteral("abc"));
    m->kaydetDugmesi(1)->click();
    m->ucretAlani(1)->setText(QStringLiteral("12,5"));
    tikla(m->kaydetDugmesi(1));
    QTRY_COMPARE(m->sonKaydedilen(), std::optional<qint64>(1));
    QCOMPARE(ortam.cagrilar(QStringLiteral("calisan_kaydet")).size(), 1u);
    // The whole record is sent, with fields this tab does not show, such as the note. Only the
    // wage differs.
    QCOMPARE(
        odemeGovde(ortam.cagrilar(QStringLiteral("calisan_kaydet")), 0),
        j(R"({"f":"F1","c":{"id":1,"adSoyad":"Ayşe","tur":"Garson","ucret":12.5,"ucretTuru":"aylik","not":"x"}})"));
    // After the save the field holds the number written with a point, although it was typed with a
    // comma.
    QCOMPARE(m->ucretAlani(1)->text(), QStringLiteral("12.5"));
    QVERIFY(m->metinler().contains(QStringLiteral(" ✓")));
    // The new total comes from the list in the save's answer: 12.5 + 25000.
    QVERIFY(m->metinler().contains(
        QStringLiteral("Aylık maaş toplamı <b>25.012,50 ₺</b> · Ödeme, avans ve kesinti "
                       "Muhasebe'de.")));
  }

  // ------------------------------------------------------------ arrangement

  void hakedisOnerileri_data() {
    // Each row gives the other form's arrangement, whether the proposals are meant for the
    // self-employed, and the proposed texts. Self-employed rates are the insured ones times 1.2,
    // and in the other direction they are divided by 1.2.
    QTest::addColumn<QString>("diger");
    QTest::addColumn<bool>("esnaf");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("120 30 3")
        << R"({"tur":"saatlikPaketKm","saatlikUcret":100,"paketBasiUcret":25,"kmBasinaPaket":3})" << true
        << R"({"kmBasinaPaket":"3","paketBasiSaatlik":"30","saatlikUcret":"120"})";
    // 100 / 1.2 gives 83.33. An amount that cannot be read is proposed as 0, and a missing number
    // of kilometres as an empty text.
    QTest::newRow("83.33") << R"({"tur":"saatlikPaketKm","saatlikUcret":100,"paketBasiUcret":"x"})" << false
                           << R"({"kmBasinaPaket":"","paketBasiSaatlik":"0","saatlikUcret":"83.33"})";
    // 12.345 × 1.2 = 14.814, cut to two decimals as 14.81.
    QTest::newRow("14.81") << R"({"tur":"sadecePaketBasi","paketBasiUcret":12.345})" << true
                           << R"({"paketBasiSadece":"14.81"})";
    // A monthly wage of 0 brings no proposal for the wage. The reset day is a date and not money,
    // so it is taken over as it is.
    QTest::newRow("maas 0") << R"({"tur":"aylikPaketBasi","sifirlamaGunu":5,"paketBasiUcret":10,"maas":0})"
                            << true << R"({"paketBasiAylik":"12","sifirlamaGunu":"5"})";
    QTest::newRow("maas") << R"({"tur":"aylikPaketBasi","sifirlamaGunu":5,"paketBasiUcret":10,"maas":30000})"
                          << false << R"({"maas":"25000","paketBasiAylik":"8.33","sifirlamaGunu":"5"})";
    // An arrangement of an unknown kind gives no proposals, even if it has an amount.
    QTest::newRow("baska tur") << R"({"tur":"x","paketBasiUcret":10})" << true << "{}";
  }
  void hakedisOnerileri() {
    QFETCH(QString, diger);
    QFETCH(bool, esnaf);
    QFETCH(QString, beklenen);
    const auto o =
        muhasebe::duzenOnerisi(muhasebe_arka::hakedisDuzeni(Json::parse(diger.toStdString())), esnaf);
    Json a = Json::object();
    // Both sides are compared as text, so the keys are put in sorted order, the way the expected
    // texts are written.
    QStringList anahtarlar = o.keys();
    anahtarlar.sort();
    for (const QString &k : anahtarlar) a[k.toStdString()] = o.value(k).toStdString();
    QCOMPARE(yazi(a), yazi(Json::parse(beklenen.toStdString())));
    QCOMPARE(muhasebe::duzenOnerisi(std::nullopt, esnaf).size(), 0);
  }

  void duzenMetinleri() {
    // Arrangement texts use Turkish grouping but show only the decimals that are needed, unlike
    // the two fixed decimals of the money text. A missing amount reads as 0.
    QCOMPARE(muhasebe::duzenTl(1234.5), QStringLiteral("1.234,5 ₺"));
    QCOMPARE(muhasebe::duzenTl(std::nullopt), QStringLiteral("0 ₺"));
    QCOMPARE(muhasebe::duzenMetni(muhasebe_arka::hakedisDuzeni(
                 j(R"({"tur":"aylikPaketBasi","sifirlamaGunu":5,"paketBasiUcret":1234.5})"))),
             QStringLiteral("Aylık (her ayın 5'i) maaş 0 ₺ + paket başı 1.234,5 ₺"));
    // Numbers meant for a field have no grouping and use a point, and a whole number loses its
    // decimals.
    QCOMPARE(muhasebe::duzenSayiMetni(12.0), QStringLiteral("12"));
    QCOMPARE(muhasebe::duzenSayiMetni(131.25), QStringLiteral("131.25"));
  }

  // A failed first read of the wages says why with "Yeniden dene" (an
  // answer that is no map too), never "Yükleniyor…" for ever; the retry
  // brings the lines.
  void maasOkumaHatasi_data() {
    // The third case is an answer that arrives properly but is a list where a map is expected. It
    // must be treated as a failed read, not as a business without staff.
    QTest::addColumn<bool>("kopma");
    QTest::addColumn<bool>("haritaDegil");
    QTest::newRow("sunucu hatasi") << false << false;
    QTest::newRow("baglanti koptu") << true << false;
    QTest::newRow("harita degil") << false << true;
  }
  void maasOkumaHatasi() {
    // Only this column is read here; okumaBoz() fetches "kopma" itself in the other two cases.
    QFETCH(bool, haritaDegil);
    if (haritaDegil)
      ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "calisanlarim", "cevap": [], "adet": 1})"));
    else
      okumaBoz("calisanlarim");
    muhasebe::MaasBolumu m(QStringLiteral("F1"));
    m.show();
    OkumaDurumu *d = basarisizOkuma(&m);
    QVERIFY(d);
    QVERIFY(!m.veri());
    if (haritaDegil) QCOMPARE(d->metin(), QStringLiteral("İşlem yapılamadı."));
    // The prepared failure was good for one call, so this press reaches the normal answer of the
    // scenario.
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(m.veri().has_value());
    QVERIFY(m.kaydetDugmesi(1));
    QVERIFY(!m.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
  }

  // A failed first read of a section's work history, of the payment
  // calendars, of a period or of a form's own arrangement says why with
  // "Yeniden dene": not "Yükleniyor…" for ever, not a calendar not set, not
  // an empty form; the retry brings what was read.
  void calisanGecmisiHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void calisanGecmisiHatasi() {
    okumaBoz("calisan_gecmisi");
    muhasebe::CalisanGecmisi g(QStringLiteral("F1"), QStringLiteral("2026-03-01"),
                               QStringLiteral("2026-03-18"), QStringLiteral("mutfak"));
    g.show();
    OkumaDurumu *d = basarisizOkuma(&g);
    QVERIFY(d);
    QVERIFY(!g.calisanlar());
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(g.calisanlar().has_value());
    QCOMPARE(g.toplamMetni(), QStringLiteral("2 çalışan · 3 mesai · 2 sa 45 dk · Hakediş toplamı 350,00 ₺"));
  }
  void odemeTakvimleriHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void odemeTakvimleriHatasi() {
    okumaBoz("odeme_takvimi_oku");
    muhasebe::HakedisOdemeleri h(QStringLiteral("F1"), {});
    h.resize(1200, 700);
    h.show();
    OkumaDurumu *d = basarisizOkuma(&h);
    QVERIFY(d);
    QVERIFY(!h.takvimler());
    QVERIFY(!h.baglanti(QStringLiteral("esnaf")));
    d->yenidenDugmesi()->click();
    // The scenario has a calendar for both groups, so after the retry both get a table. Their own
    // reads are let finish before the widget goes.
    QTRY_VERIFY(h.tablo(QStringLiteral("sigortali")) && h.tablo(QStringLiteral("esnaf")));
    QVERIFY(bekleYanitlar());
  }
  void donemOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void donemOkumaHatasi() {
    okumaBoz("hakedis_donem_listesi");
    muhasebe::DonemTablosu t(QStringLiteral("F1"), QStringLiteral("esnaf"),
                             muhasebe_arka::donemTakvimi(j(R"({"periyot":"haftalik","odemeGunu":1})")), {});
    t.resize(1200, 600);
    t.show();
    OkumaDurumu *d = basarisizOkuma(&t);
    QVERIFY(d);
    QVERIFY(!t.satirlar());
    // A failed read is shown by the read state with its retry button. The error label is for
    // actions, such as adding a file that is too large, and must stay away here.
    QVERIFY(!t.findChild<QLabel *>(QStringLiteral("hata")));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(t.satirlar().has_value());
    QCOMPARE(t.satirlar()->size(), 3);
    QVERIFY(!t.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QVERIFY(bekleYanitlar());
  }
  void hakedisFormuHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void hakedisFormuHatasi() {
    // The form reads its arrangement through a procedure that takes any path, so the failure is
    // narrowed to the self-employed path, by argument for the server error and by text for the
    // cut. The read of the insured arrangement goes through.
    okumaBoz("yoldan_oku_ozetli", Json{{"yol", "firmalar/F1/hakedisDuzeniEsnaf"}}, "hakedisDuzeniEsnaf");
    muhasebe::MuhasebeHakedisFormu f(QStringLiteral("F1"), true, std::nullopt);
    f.resize(600, 800);
    f.show();
    OkumaDurumu *d = basarisizOkuma(&f);
    QVERIFY(d);
    QVERIFY(!f.yuklendi());
    // With its own arrangement unread the form offers neither the kinds nor a save button, so
    // nobody can save over a stored arrangement they were never shown.
    QVERIFY(!f.findChild<QRadioButton *>(QStringLiteral("tur_saatlikPaketKm")));
    QVERIFY(!f.findChild<QPushButton *>(QStringLiteral("kaydet")));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(f.yuklendi());
    // F1 has no self-employed arrangement stored, so after the retry the form opens on the kind of
    // the insured one.
    QTRY_VERIFY(f.findChild<QRadioButton *>(QStringLiteral("tur_saatlikPaketKm")) &&
                f.findChild<QRadioButton *>(QStringLiteral("tur_saatlikPaketKm"))->isChecked());
    QVERIFY(bekleYanitlar());
  }
  void takvimOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void takvimOkumaHatasi() {
    okumaBoz("odeme_takvimi_oku");
    muhasebe::MuhasebeOdemeTakvimi t(QStringLiteral("F1"), QStringLiteral("esnaf"));
    t.show();
    OkumaDurumu *d = basarisizOkuma(&t);
    QVERIFY(d);
    QVERIFY(!t.okundu());
    // Even the chip for "none" is missing while the calendar is unread, because pressing it would
    // look like a choice made against a known calendar.
    QVERIFY(!t.findChild<QPushButton *>(QStringLiteral("periyot_yok")));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(t.okundu());
    QCOMPARE(t.seciliCip(), QStringLiteral("haftalik"));
  }

  // The self-employed form opens on the insured kind with its proposals;
  // saved untouched it stores them; a new panel reads the save back.
  void esnafFormuOnerilerle() {
    // The scenario's calendars are replaced by none, so the calendar part further down starts from
    // "not set".
    odemeTakvimiAyarla(ortam, Json::object());
    auto panel = std::make_unique<muhasebe::KuryeHakedisDuzeni>(QStringLiteral("F1"), QStringLiteral("kafe"));
    // 1024 is the narrowest width with the two forms side by side; one pixel less, tried below,
    // puts them under each other.
    panel->resize(1024, 800);
    panel->show();
    QTRY_VERIFY(panel->yanYana());
    QVERIFY(panel->findChild<QWidget *>(QStringLiteral("IlanSecimAyari")));
    auto *f = panel->esnaf();
    QTRY_VERIFY(f->yuklendi() && f->etkinTur().has_value());
    // The proposals stand in the fields as grey placeholders and not as text: 100 × 1.2 = 120 and
    // 25 × 1.2 = 30, while the kilometres are taken over unchanged.
    QTRY_COMPARE(f->alan(QStringLiteral("saatlikUcret"))->placeholderText(), QStringLiteral("120"));
    QCOMPARE(f->alan(QStringLiteral("paketBasiSaatlik"))->placeholderText(), QStringLiteral("30"));
    QCOMPARE(f->alan(QStringLiteral("kmBasinaPaket"))->placeholderText(), QStringLiteral("3"));
    QCOMPARE(f->alan(QStringLiteral("saatlikUcret"))->toolTip(),
             QStringLiteral("Gri: sigortalı ücretin %20 fazlası; boş bırakırsanız bu kullanılır"));
    QVERIFY(f->findChild<QRadioButton *>(QStringLiteral("tur_saatlikPaketKm"))->isChecked());
    QVERIFY(!f->gecmis());  // the self-employed form reads no history
    auto *s = panel->sigortali();
    // The second history entry has neither a time nor a readable arrangement. It is still listed,
    // as valid from the beginning and with nothing after the colon.
    QTRY_COMPARE(s->gecmisMetinleri().size(), 2);
    QVERIFY(s->gecmisMetinleri()[0].endsWith(QStringLiteral(
        "'den itibaren: Aylık (her ayın 5'i) maaş 0 ₺ + paket başı 1.234,5 ₺ (şu an geçerli)")));
    QCOMPARE(s->gecmisMetinleri()[1], QStringLiteral("Başlangıçtan itibaren: "));
    // The insured form has a stored arrangement, so its amounts are real text and no tooltip about
    // proposals is set.
    QCOMPARE(s->alan(QStringLiteral("saatlikUcret"))->text(), QStringLiteral("100"));
    QVERIFY(s->alan(QStringLiteral("saatlikUcret"))->toolTip().isEmpty());
    QVERIFY(s->bilgi().startsWith(QStringLiteral("Kuryelere nasıl ödeme")));

    tikla(f->findChild<QPushButton *>(QStringLiteral("kaydet")));
    QTRY_COMPARE(f->mesaj(),
                 QStringLiteral("Kaydedildi. Bundan sonraki mesai ve paketler bu fiyattan; öncekiler eski "
                                "fiyatından kalır."));
    // Fields left empty are stored with their proposed values, as numbers. From here on the
    // self-employed arrangement stands by itself and no longer follows the insured one.
    QCOMPARE(odemeDuz(ortam.arka().agac(QStringLiteral("firmalar/F1/hakedisDuzeniEsnaf"))),
             odemeDuz(j(R"({"tur":"saatlikPaketKm","saatlikUcret":120,"paketBasiUcret":30,"kmBasinaPaket":3,
                            "iptalDahil":false})")));
    panel->resize(1023, 800);
    QTRY_VERIFY(!panel->yanYana());

    // Its calendar: "Haftalık" from none gives Friday and the save button.
    auto *t = f->takvim();
    QTRY_VERIFY(t->okundu());
    QCOMPARE(t->ornek(), QStringLiteral("Ödeme takvimi girilmemiş."));
    // The save button exists only while there is something to save: not before the first change,
    // and not after the save below.
    QVERIFY(!t->kaydetDugmesi());
    tikla(t->findChild<QPushButton *>(QStringLiteral("periyot_haftalik")));
    QTRY_COMPARE(t->seciliCip(), QStringLiteral("haftalik"));
    QCOMPARE(t->findChild<QComboBox *>(QStringLiteral("haftaGunu"))->currentText(), QStringLiteral("Cuma"));
    QCOMPARE(t->ornek(),
             QStringLiteral("Pazartesi–pazar hesaplanır; ödeme her Cuma. Belge son günü de bu gün."));
    tikla(t->kaydetDugmesi());
    QTRY_COMPARE(t->mesaj(), QStringLiteral("Kaydedildi."));
    QVERIFY(!t->kaydetDugmesi());
    // The full set of fields is sent even for a weekly calendar; the ones a week does not use
    // carry their defaults 1, 15 and 7.
    QCOMPARE(odemeGovde(ortam.cagrilar(QStringLiteral("odeme_takvimi_kaydet")), 0),
             j(R"({"sahip":"F1","tur":"esnaf","periyot":"haftalik","odeme_gunu":5,"ay_gunu":1,"bolum_gunu":15,
                   "odeme_gunu2":7})"));

    // The first panel is destroyed before the second is made, so what the second one shows can
    // only come from what was stored.
    panel.reset();
    muhasebe::KuryeHakedisDuzeni ikinci(QStringLiteral("F1"), QStringLiteral("kurye_firma"));
    ikinci.show();
    QVERIFY(!ikinci.findChild<QWidget *>(QStringLiteral("IlanSecimAyari")));
    QTRY_VERIFY(ikinci.esnaf()->yuklendi());
    // The value is now the field's text and not its placeholder, which is how a stored amount
    // differs from a proposed one.
    QTRY_COMPARE(ikinci.esnaf()->alan(QStringLiteral("saatlikUcret"))->text(), QStringLiteral("120"));
    QVERIFY(ikinci.esnaf()->bilgi().startsWith(QStringLiteral("Bu ücretler varsayılandır.")));
  }

  void kaydetMesajlari_data() {
    // The message column counts only where nothing is to be stored; a row with a stored record
    // expects the success message.
    QTest::addColumn<QString>("diger");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("alanlar");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("kayit");
    const QString aylik =
        QStringLiteral(R"({"tur":"aylikPaketBasi","sifirlamaGunu":5,"paketBasiUcret":10,"maas":0})");
    // "5,0" is a whole number written with a comma and is accepted as day 5. The wage was left
    // empty and has no proposal, so it is stored as 0.
    QTest::newRow("5,0")
        << aylik << "aylikPaketBasi"
        << R"({"sifirlamaGunu":"5,0","paketBasiAylik":"7"})"
        << ""
        << R"({"tur":"aylikPaketBasi","sifirlamaGunu":5,"paketBasiUcret":7.0,"maas":0,"iptalDahil":false})";
    // The reset day has to be a whole number from 1 to 31: one case is a fraction and the other
    // two lie just outside the range.
    for (const char *g : {"5,5", "0", "32"})
      QTest::newRow(g)
          << aylik << "aylikPaketBasi"
          << QStringLiteral(R"({"sifirlamaGunu":"%1","paketBasiAylik":"7"})").arg(QString::fromLatin1(g))
          << "Sıfırlama günü 1-31 arası olmalı, paket başı ücreti girin."
          << "";
    // The minus here is the typographic sign, and the next row has the keyboard one. In both a
    // proposal of 10 × 1.2 = 12 exists, but a wrong typed value must be refused and not replaced
    // by it.
    QTest::newRow("eksi") << R"({"tur":"sadecePaketBasi","paketBasiUcret":10})"
                          << "sadecePaketBasi"
                          << R"({"paketBasiSadece":"−5"})"
                          << "Paket başı ücreti girin."
                          << "";
    QTest::newRow("eksi ascii") << R"({"tur":"sadecePaketBasi","paketBasiUcret":10})"
                                << "sadecePaketBasi"
                                << R"({"paketBasiSadece":"-5"})"
                                << "Paket başı ücreti girin."
                                << "";
    // The insured arrangement is of another kind, so switching to the hourly one leaves the empty
    // fields without proposals to fall back on.
    QTest::newRow("oneri yok") << R"({"tur":"sadecePaketBasi","paketBasiUcret":10})"
                               << "saatlikPaketKm"
                               << "{}"
                               << "Tüm alanları doldurun."
                               << "";
    QTest::newRow("tur yok") << "null"
                             << ""
                             << "{}"
                             << "Bir seçenek işaretleyin."
                             << "";
  }
  void kaydetMesajlari() {
    QFETCH(QString, diger);
    QFETCH(QString, tur);
    QFETCH(QString, alanlar);
    QFETCH(QString, mesaj);
    QFETCH(QString, kayit);
    Json agac = Json::object();
    // The insured arrangement decides both the kind the form opens on and its proposals, so each
    // row writes its own into the tree before the form is made.
    agac["hakedisDuzeni"] = Json::parse(diger.toStdString());
    Json adim = Json::object();
    adim["firmalar/F1"] = agac;
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "odeme_takvimi_oku"}, {"cevap", Json::object()}});
    bekle(Agac::yaz(adim));
    muhasebe::MuhasebeHakedisFormu f(QStringLiteral("F1"), true, std::nullopt);
    f.show();
    QTRY_VERIFY(f.yuklendi());
    QVERIFY(bekleYanitlar());
    if (!tur.isEmpty()) f.turSec(tur);
    const Json a = Json::parse(alanlar.toStdString());
    for (auto it = a.begin(); it != a.end(); ++it)
      f.alan(QString::fromStdString(it.key()))
          ->setText(QString::fromStdString(it.value().get<std::string>()));
    bekle(f.kaydet());
    // A refused save must leave no trace: the message is shown and the self-employed path is still
    // empty.
    if (kayit.isEmpty()) {
      QCOMPARE(f.mesaj(), mesaj);
      QVERIFY(ortam.arka().agac(QStringLiteral("firmalar/F1/hakedisDuzeniEsnaf")).is_null());
    } else {
      QVERIFY(f.mesaj().startsWith(QStringLiteral("Kaydedildi.")));
      QCOMPARE(odemeDuz(ortam.arka().agac(QStringLiteral("firmalar/F1/hakedisDuzeniEsnaf"))),
               odemeDuz(Json::parse(kayit.toStdString())));
    }
  }

  void yazmaReddi() {
    // The write itself is refused by the server here, after the form has found its fields in
    // order. That gives another message than the field checks do.
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "web_yaz", "hata": {"message": "izin yok"}})"));
    odemeTakvimiAyarla(ortam, Json::object());
    muhasebe::MuhasebeHakedisFormu f(QStringLiteral("F1"), false, std::nullopt);
    f.show();
    QTRY_VERIFY(f.yuklendi());
    QCOMPARE(f.etkinTur(), QStringLiteral("saatlikPaketKm"));
    bekle(f.kaydet());
    QCOMPARE(f.mesaj(), QStringLiteral("Kaydedilemedi. Yetkinizi ve bağlantınızı kontrol edin."));
    // The busy mark has to go after a failure too, or the form could not be tried again.
    QVERIFY(!f.mesgul());
    QCOMPARE(json::metin(json::uye(ortam.arka().agac(QStringLiteral("firmalar/F1/hakedisDuzeni")), "tur")),
             QStringLiteral("saatlikPaketKm"));
  }

  // ------------------------------------------------------------ calendar

  void takvimKurallari_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("cip");
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("harita");
    QTest::addColumn<QString>("ornek");
    // Changing the kind fills in the missing fields with defaults. Day 22 of the month is no
    // weekday, so the pay day becomes 5, which is Friday.
    QTest::newRow("ay_iki'den haftalik")
        << "esnaf"
        << R"({"periyot":"ay_iki","odemeGunu":22})"
        << "haftalik"
        << ""
        << ""
        << R"({"periyot":"haftalik","ayGunu":1,"bolumGunu":15,"odemeGunu2":7,"odemeGunu":5})"
        << "Pazartesi–pazar hesaplanır; ödeme her Cuma. Belge son günü de bu gün.";
    // Between two kinds that both count days of the month the pay day can stay, so 22 is kept.
    QTest::newRow("ay_iki'den aylik")
        << "sigortali"
        << R"({"periyot":"ay_iki","odemeGunu":22})"
        << "aylik"
        << ""
        << ""
        << R"({"periyot":"aylik","ayGunu":1,"bolumGunu":15,"odemeGunu2":7,"odemeGunu":22})"
        << "Dönem ayın 1'inde başlar; ödeme sonraki ayın 22'inde.";
    // The other way round, weekday 3 is not carried over as a day of the month; the pay day
    // becomes 22.
    QTest::newRow("haftaliktan ay_iki")
        << "esnaf"
        << R"({"periyot":"haftalik","odemeGunu":3})"
        << "ay_iki"
        << ""
        << ""
        << R"({"periyot":"ay_iki","ayGunu":1,"bolumGunu":15,"odemeGunu2":7,"odemeGunu":22})"
        << "Ayın 1–15. günleri ayın 22'inde; 16. günden ay sonuna kadar (ay kaç "
           "çekiyorsa) gelecek ayın 7'inde ödenir. Belge son günü ödeme günü.";
    // Typing in a box changes that one field and adds no defaults for the others. Values are held
    // between 1 and 28, a day that every month has: 0 becomes 1, and 40 in the next row becomes
    // 28.
    QTest::newRow("ayGunu 0") << "sigortali"
                              << R"({"periyot":"aylik","odemeGunu":5})"
                              << ""
                              << "ayGunu"
                              << "0"
                              << R"({"periyot":"aylik","odemeGunu":5,"ayGunu":1})"
                              << "Dönem ayın 1'inde başlar; ödeme sonraki ayın 5'inde.";
    QTest::newRow("ayGunu 40") << "sigortali"
                               << R"({"periyot":"aylik","odemeGunu":5})"
                               << ""
                               << "ayGunu"
                               << "40"
                               << R"({"periyot":"aylik","odemeGunu":5,"ayGunu":28})"
                               << "Dönem ayın 28'inde başlar; ödeme sonraki ayın 5'inde.";
    // An emptied box goes back to the default 15. The second pay day is not in the map, and the
    // example text still says 7, so the text uses the defaults by itself.
    QTest::newRow("bolumGunu bos")
        << "sigortali"
        << R"({"periyot":"ay_iki","bolumGunu":10,"odemeGunu":20})"
        << ""
        << "bolumGunu"
        << ""
        << R"({"periyot":"ay_iki","bolumGunu":15,"odemeGunu":20})"
        << "Ayın 1–15. günleri ayın 20'inde; 16. günden ay sonuna kadar (ay kaç çekiyorsa) "
           "gelecek ayın 7'inde ödenir.";
    QTest::newRow("gunluk")
        << "esnaf"
        << "null"
        << "gunluk"
        << ""
        << ""
        << R"({"periyot":"gunluk","ayGunu":1,"bolumGunu":15,"odemeGunu2":7,"odemeGunu":5})"
        << "Her günün hakedişi ertesi gün ödenir.";
    QTest::newRow("yok") << "sigortali"
                         << R"({"periyot":"gunluk"})"
                         << "yok"
                         << ""
                         << ""
                         << "null"
                         << "Ödeme takvimi girilmemiş.";
  }
  void takvimKurallari() {
    QFETCH(QString, tur);
    QFETCH(QString, kayitli);
    QFETCH(QString, cip);
    QFETCH(QString, kutu);
    QFETCH(QString, yazilan);
    QFETCH(QString, harita);
    QFETCH(QString, ornek);
    Json c = Json::object();
    const Json k = Json::parse(kayitli.toStdString());
    // A null in the row stands for a calendar that was never stored, so the kind is left out of
    // the answer altogether.
    if (!k.is_null()) c[tur.toStdString()] = k;
    odemeTakvimiAyarla(ortam, c);
    muhasebe::MuhasebeOdemeTakvimi t(QStringLiteral("F1"), tur);
    t.show();
    QTRY_VERIFY(t.okundu());
    QVERIFY(!t.kaydetDugmesi());
    if (!cip.isEmpty()) tikla(t.findChild<QPushButton *>(QStringLiteral("periyot_") + cip));
    if (!kutu.isEmpty()) {
      QLineEdit *e = t.kutu(kutu);
      QVERIFY(e);
      // The old value is selected so that typing replaces it. For an empty text there is nothing
      // to type, so Backspace deletes the selection.
      e->selectAll();
      if (yazilan.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
      else
        QTest::keyClicks(e, yazilan);
    }
    // The maps are compared as text, with the order of their keys, and no map at all is written as
    // "null".
    QTRY_COMPARE(t.harita() ? yazi(t.harita()->harita) : QStringLiteral("null"),
                 yazi(Json::parse(harita.toStdString())));
    QCOMPARE(t.ornek(), ornek);
    QVERIFY(t.kaydetDugmesi());
  }

  // The same values in another key order still count as a change.
  void takvimAnahtarSirasi() {
    odemeTakvimiAyarla(ortam, j(R"({"sigortali":{"odemeGunu":1,"periyot":"haftalik"}})"));
    muhasebe::MuhasebeOdemeTakvimi t(QStringLiteral("F1"), QStringLiteral("sigortali"));
    t.show();
    QTRY_VERIFY(t.okundu());
    QVERIFY(!t.kaydetDugmesi());
    // Presses the chip that is already chosen. The kind and the pay day stay the same, but the map
    // is written again in the form's own order, and that is enough to bring the save button.
    tikla(t.findChild<QPushButton *>(QStringLiteral("periyot_haftalik")));
    QTRY_VERIFY(t.kaydetDugmesi());
    QCOMPARE(json::tamSayi(json::uye(t.harita()->harita, "odemeGunu")), 1);
  }

  // ------------------------------------------------------------ period table

  void faturaKurallari() {
    const auto durum = [](const char *belge) {
      return bd::faturaDurumu(muhasebe_arka::donemBelgesi(j(belge)));
    };
    // The furthest step reached decides the state: paid comes before approved, approved before
    // uploaded, uploaded before requested. A document may carry the marks of all the earlier
    // steps.
    QCOMPARE(bd::faturaDurumu(muhasebe_arka::donemBelgesi(Json())), QStringLiteral("istenmedi"));
    QCOMPARE(durum(R"({"istek":1,"odendi":5,"onay":4,"ad":"a.pdf"})"), QStringLiteral("odendi"));
    QCOMPARE(durum(R"({"istek":1,"onay":4,"ad":"a.pdf"})"), QStringLiteral("onaylandi"));
    QCOMPARE(durum(R"({"istek":"1","ad":"a.pdf"})"), QStringLiteral("yuklendi"));
    // An empty file name is not an upload, so the invoice still counts as requested.
    QCOMPARE(durum(R"({"istek":1,"ad":""})"), QStringLiteral("istendi"));
    const muhasebe_arka::DonemKisisi satir =
        muhasebe_arka::donemKisisi(j(R"({"ad":"Ayşe","hakedis":1234.567})"));
    // An empty field means the person's earnings, and so does a text that is no number, like
    // "1.234,5" with its grouping point. A typed 0 is a real value and stays 0, which lets the
    // caller refuse it.
    QCOMPARE(bd::istekTutari(QString(), satir), 1234.567);
    QCOMPARE(bd::istekTutari(QStringLiteral("1.234,5"), satir), 1234.567);
    QCOMPARE(bd::istekTutari(QStringLiteral("0"), satir), 0.0);
    QCOMPARE(bd::istekTutari(QStringLiteral("99,5"), satir), 99.5);
    const bd::Aralik a{QStringLiteral("2026-03-09"), QStringLiteral("2026-03-15")};
    // With earnings of 0 the question leaves the amount out and does not ask about paying 0,00 ₺.
    QCOMPARE(
        bd::onayMetni(muhasebe_arka::donemKisisi(j(R"({"ad":"Can","hakedis":0})")), a),
        QStringLiteral("Can: 9 Mar–15 Mar dönemi ödemesi onaylansın mı? Muhasebe'ye ödeme olarak yazılır."));
    QCOMPARE(bd::onayMetni(satir, a),
             QStringLiteral("Ayşe: 9 Mar–15 Mar dönemi 1.234,57 ₺ ödemesi onaylansın mı? "
                            "Muhasebe'ye ödeme olarak yazılır."));
    // The split day and the second pay day are missing from this calendar, so the text shows the
    // defaults 15 and 7.
    QCOMPARE(bd::takvimMetni(muhasebe_arka::donemTakvimi(j(R"({"periyot":"ay_iki","odemeGunu":22})"))),
             QStringLiteral("Ayda iki parça: 1–15 → 22'i, kalan → gelecek ayın 7'i"));
  }

  void belgeAdlari_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("guvenli");
    // The name comes from outside and is used for a file on this computer. Folders are cut off
    // with either kind of slash, unusual signs become "_", and Turkish letters stay. An empty
    // result means the name is not accepted: an extension that is not allowed, none at all, or
    // nothing before it.
    QTest::newRow("yol") << "../../gizli/fatura 1.pdf"
                         << "fatura 1.pdf";
    QTest::newRow("windows") << "C:\\Users\\x\\b.PNG"
                             << "b.PNG";
    QTest::newRow("program") << "kur.exe"
                             << "";
    QTest::newRow("gizli dosya") << ".pdf"
                                 << "";
    QTest::newRow("uzantisiz") << "fatura"
                               << "";
    QTest::newRow("isaretler") << "a;b|c$.jpeg"
                               << "a_b_c_.jpeg";
    QTest::newRow("turkce") << "Şubat faturası.webp"
                            << "Şubat faturası.webp";
  }
  void belgeAdlari() {
    QFETCH(QString, ad);
    QFETCH(QString, guvenli);
    QCOMPARE(bd::guvenliBelgeAdi(ad), guvenli);
  }

  // Steps, a file too large, a file added and opened, an approval.
  void donemTablosuYolu() {
    const muhasebe_arka::DonemTakvimi takvim =
        muhasebe_arka::donemTakvimi(j(R"({"periyot":"haftalik","odemeGunu":1})"));
    muhasebe::DonemTablosu t(QStringLiteral("F1"), QStringLiteral("esnaf"), takvim, {});
    t.resize(1200, 600);
    t.show();
    QTRY_VERIFY(t.satirlar().has_value());
    // The table opens on the last finished period and not on the running one, because that is the
    // one to be paid: 9–15 March as seen from the 18th.
    QCOMPARE(odemeGovde(ortam.cagrilar(QStringLiteral("hakedis_donem_listesi")), 0),
             j(R"({"sahip":"F1","ilk":"2026-03-09","son":"2026-03-15"})"));
    // Five people are in the answer and three are shown. Can is not self-employed, and "Boş" has
    // neither earnings nor a document. Deniz also has earnings of 0 but stays because of the
    // document.
    QCOMPARE(t.satirlar()->size(), 3);
    QVERIFY(t.basMetinleri().contains(QStringLiteral("9 Mar – 15 Mar")));
    QVERIFY(t.basMetinleri().contains(QStringLiteral("son biten dönem")));
    // A week ending on Sunday the 15th is paid on Monday the 16th, which is already past on the
    // fixed day.
    QVERIFY(t.basMetinleri().contains(QStringLiteral("Ödeme / belge son günü: Pazartesi 16 Mar (geçti)")));
    QVERIFY(t.satirMetni(0).contains(QStringLiteral("Belge gelmedi")));
    // In the self-employed table a payment cannot be approved before a document is there; the
    // tooltip says why the button is off.
    QVERIFY(!t.satirDugmesi(0, QStringLiteral("onayla"))->isEnabled());
    QCOMPARE(t.satirDugmesi(0, QStringLiteral("onayla"))->toolTip(), QStringLiteral("Önce belge gelmeli"));
    QVERIFY(t.faturaHucreleri(1));  // an app account without a document: the request form
    QCOMPARE(t.faturaHucreleri(1)->durum(), QStringLiteral("istenmedi"));
    QVERIFY(t.satirMetni(2).contains(QStringLiteral("✓ kurye yükledi")));
    QVERIFY(t.satirDugmesi(2, QStringLiteral("onayla"))->isEnabled());

    // Forward to the running period, then back.
    tikla(t.findChild<QToolButton *>(QStringLiteral("sonraki")));
    QTRY_COMPARE(t.ofset(), 0);
    // Offset 0 is the running period, and there is no step beyond it into the future.
    QVERIFY(!t.findChild<QToolButton *>(QStringLiteral("sonraki"))->isEnabled());
    QTRY_VERIFY(t.satirlar().has_value());
    QVERIFY(t.basMetinleri().contains(QStringLiteral("süren dönem")));
    QCOMPARE(t.satirlar()->at(0).ad, QStringLiteral("Yeni"));
    // The same missing document is worded differently by period: "awaited" while it runs, "did not
    // come" once it is over.
    QVERIFY(t.satirMetni(0).contains(QStringLiteral("Belge bekleniyor")));
    tikla(t.findChild<QToolButton *>(QStringLiteral("onceki")));
    QTRY_COMPARE(t.ofset(), -1);
    QTRY_VERIFY(t.satirlar().has_value());
    QVERIFY(bekleYanitlar());

    QTemporaryDir dizin;
    const QString buyuk = dizin.filePath(QStringLiteral("buyuk.pdf"));
    {
      QFile f(buyuk);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // 3 MB is 3 × 1024 × 1024 = 3145728 bytes. This file has one byte more and the next one
      // exactly that many, so both sides of the limit are tried. The inner blocks close the files,
      // so everything is on the disk before they are read.
      f.write(QByteArray(3145729, 'x'));
    }
    const QString kucuk = dizin.filePath(QStringLiteral("fatura.JPG"));
    {
      QFile f(kucuk);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(3145728, 'y'));
    }
    // A copy of the row, so it stays usable if the table reads its list again.
    const muhasebe_arka::DonemKisisi ayse = t.satirlar()->at(0);
    bekle(t.belgeEkle(ayse, buyuk));
    QCOMPARE(t.hata(), QStringLiteral("Belge en çok 3 MB olabilir."));
    // The size is checked before anything is sent, so the refused file leaves no call behind.
    QCOMPARE(ortam.cagrilar(QStringLiteral("hakedis_belgesi_ekle")).size(), 0u);
    auto sec = diyalogda(QStringLiteral("belgeSec"), [&](QDialog *d) {
      yolSec(d, kucuk);
      d->accept();
    });
    tikla(t.satirDugmesi(0, QStringLiteral("belgeEkle")));
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("hakedis_belgesi_ekle")).size(), 1u);
    // The row is busy until the whole action is over, which may be later than the moment the call
    // is recorded. Waiting here keeps the next press from meeting a busy table.
    QTRY_VERIFY(t.mesgulKisi().isEmpty());
    Json ekle = odemeGovde(ortam.cagrilar(QStringLiteral("hakedis_belgesi_ekle")), 0);
    // Base64 makes 4 characters of every 3 bytes, so 3145728 bytes give 4194304. Only the length
    // is compared, and the field is then removed to keep the comparison below readable.
    QCOMPARE(ekle["veri"].get<std::string>().size(), QByteArray(3145728, 'y').toBase64().size());
    ekle.erase("veri");
    // The file's name keeps its capital letters, and the type is still found from ".JPG".
    QCOMPARE(ekle, j(R"({"sahip":"F1","kisi_tur":"kurye","kisi":"k1","ilk":"2026-03-09","son":"2026-03-15",
                        "ad":"fatura.JPG","medya":"image/jpeg"})"));

    // Opening writes the plain name into the private folder only.
    OdemeUrlAlici alici;
    // File addresses go to the receiver for this step, so no viewer starts on the computer running
    // the tests. The handler is removed right after, because the receiver lives only in this
    // function.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &alici, "ac");
    tikla(t.satirDugmesi(2, QStringLiteral("ac")));
    QTRY_COMPARE(alici.adresler.size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QFileInfo acilan(alici.adresler[0].toLocalFile());
    // The server's answer names the file "../../gizli/fatura 1.pdf". Only the last part may be
    // used, or the file would be written outside the chosen folder.
    QCOMPARE(acilan.fileName(), QStringLiteral("fatura 1.pdf"));
    QVERIFY(!acilan.absolutePath().endsWith(QStringLiteral("gizli")));
    // The folder must not be readable by the group or by others, since the document holds a
    // person's pay details.
    QCOMPARE(QFile::permissions(acilan.absolutePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    // (The path also matches "hakedis_belgesi_ekle", called first.)
    QCOMPARE(yazi(odemeGovde(ortam.cagrilar(QStringLiteral("hakedis_belgesi")), 1)),
             yazi(j(R"({"sahip":"F1","kisi_tur":"kurye","kisi":"k5","ilk":"2026-03-09"})")));

    QString soru;
    auto evet = diyalogda(QStringLiteral("onayIste"), [&](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    tikla(t.satirDugmesi(2, QStringLiteral("onayla")));
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("hakedis_odeme_onayla")).size(), 1u);
    QVERIFY(soru.contains(QStringLiteral("Deniz: 9 Mar–15 Mar dönemi ödemesi onaylansın mı?")));
    // Deniz has earned 0, so the question names no amount, but the request still carries it as
    // 0.0.
    QCOMPARE(
        odemeGovde(ortam.cagrilar(QStringLiteral("hakedis_odeme_onayla")), 0),
        j(R"({"sahip":"F1","kisi_tur":"kurye","kisi":"k5","ilk":"2026-03-09","son":"2026-03-15","tutar":0.0})"));
    QTRY_VERIFY(t.mesgulKisi().isEmpty());
  }

  // A slow answer of the period left behind arrives last and is dropped.
  void eskiDonemCevabi() {
    muhasebe::DonemTablosu t(QStringLiteral("F1"), QStringLiteral("esnaf"),
                             muhasebe_arka::donemTakvimi(j(R"({"periyot":"haftalik"})")), {});
    t.show();
    QTRY_VERIFY(t.satirlar().has_value());
    QVERIFY(bekleYanitlar());
    // Only the request for the week of 2 March is slowed down, recognised by its first day.
    ortam.arka().aksaklik(j(R"({"gecikme_ms": 1500, "adet": 1, "icerir": "2026-03-02"})"));
    // Goes back to the week of 2 March and at once forward again. The request for that week is
    // still on its way when the one for 9 March is sent, so the answers arrive in the opposite
    // order.
    t.adim(-1);
    t.adim(1);
    // Three requests in all: the one on opening and one for each step.
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("hakedis_donem_listesi")).size(), 3u);
    QVERIFY(bekleYanitlar());
    QCOMPARE(t.ofset(), -1);
    QVERIFY(t.satirlar().has_value());
    // The late answer is the empty list of the scenario. If it were taken, the rows would vanish
    // under the heading of 9–15 March; three rows show that it was not.
    QCOMPARE(t.satirlar()->size(), 3);
    QVERIFY(t.basMetinleri().contains(QStringLiteral("9 Mar – 15 Mar")));
  }

  // An invoice is requested, approved with a picked pay day and marked paid.
  void faturaYolu() {
    muhasebe::DonemTablosu t(QStringLiteral("F1"), QStringLiteral("esnaf"),
                             muhasebe_arka::donemTakvimi(j(R"({"periyot":"haftalik"})")), {});
    t.resize(1300, 600);
    t.show();
    QTRY_VERIFY(t.faturaHucreleri(1));
    // This widget is used to the end of the test. The lists set below hold only Mert, who moves
    // from the second row to the first, so his cells have to survive each new reading of the list.
    auto *h = t.faturaHucreleri(1);
    QCOMPARE(h->alan(QStringLiteral("tutar"))->placeholderText(), QStringLiteral("500.0"));
    h->alan(QStringLiteral("tutar"))->setText(QStringLiteral("0"));
    bekle(h->iste());
    // A typed 0 is not replaced by the 500 of earnings; it is refused here, before any call.
    QCOMPARE(t.hata(), QStringLiteral("Fatura tutarını yazın."));
    QCOMPARE(ortam.cagrilar(QStringLiteral("hakedis_fatura_iste")).size(), 0u);

    // Sets what the next reading of the period will say about Mert's document. The table reads its
    // list again after an action, so this has to be called before the press that starts it.
    const auto listeAyarla = [&](const char *belge) {
      Json k = j(
          R"({"kisi": "k2", "tur": "kurye", "ad": "Mert", "hakedis": "500", "esnaf": true, "hesapli": true})");
      k["belge"] = j(belge);
      Json c = Json::object();
      c["kisiler"] = Json::array({k});
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                    {"ad", "hakedis_donem_listesi"},
                                    {"arguman", {{"ilk", "2026-03-09"}}},
                                    {"cevap", c}});
    };
    listeAyarla(R"({"istek": 1, "istekTutar": 500, "kdvOrani": 0, "istekNotu": "mart"})");
    QTest::keyClick(h->alan(QStringLiteral("tutar")), Qt::Key_Backspace);
    // The amount and the rate are emptied: an empty amount is sent as the earnings, 500.0, and an
    // empty rate as 0.
    h->alan(QStringLiteral("tutar"))->clear();
    h->alan(QStringLiteral("oran"))->clear();
    QTest::keyClicks(h->alan(QStringLiteral("not")), QStringLiteral("mart"));
    tikla(h->dugme(QStringLiteral("iste")));
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("hakedis_fatura_iste")).size(), 1u);
    QCOMPARE(
        odemeGovde(ortam.cagrilar(QStringLiteral("hakedis_fatura_iste")), 0),
        j(R"({"sahip":"F1","kisi_tur":"kurye","kisi":"k2","ilk":"2026-03-09","son":"2026-03-15","tutar":500.0,
                   "kdv_orani":0.0,"notu":"mart"})"));
    QTRY_COMPARE(h->durum(), QStringLiteral("istendi"));
    QVERIFY(h->metinler().contains(QStringLiteral("İstendi, yanıt bekleniyor")));
    QVERIFY(h->metinler().contains(QStringLiteral("500,00 ₺ KDV dahil (%0) · mart")));
    QVERIFY(h->dugme(QStringLiteral("duzenle")));
    QCOMPARE(h->dugme(QStringLiteral("duzenle"))->text(), QStringLiteral("değiştir"));

    // Uploaded by the worker: approve with a picked pay day.
    listeAyarla(R"({"istek": 1, "istekTutar": 500, "kdvOrani": 20, "ad": "m.pdf"})");
    // The courier's upload happens elsewhere and nothing announces it, so the list is read again
    // by hand.
    bekle(t.oku());
    QTRY_COMPARE(h->durum(), QStringLiteral("yuklendi"));
    // The suggested pay day comes from the calendar. This one names no weekday, and the suggestion
    // is Monday 16 March, the day after the period ends.
    QCOMPARE(h->dugme(QStringLiteral("odemeGunuSec"))->text(), QStringLiteral("16.03.2026"));
    QVERIFY(!h->dugme(QStringLiteral("geriCevir"))->isEnabled());
    // Sending an invoice back needs a reason, and blanks alone do not count as one.
    QTest::keyClicks(h->alan(QStringLiteral("neden")), QStringLiteral("  "));
    QVERIFY(!h->dugme(QStringLiteral("geriCevir"))->isEnabled());
    auto secici = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
      d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2026, 3, 20));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    tikla(h->dugme(QStringLiteral("odemeGunuSec")));
    QTRY_COMPARE(h->secilenGun(), QStringLiteral("2026-03-20"));
    listeAyarla(
        R"({"istek": 1, "istekTutar": 500, "ad": "m.pdf", "onay": 1773900000000, "odemeGunu": "2026-03-20"})");
    tikla(h->dugme(QStringLiteral("onayla")));
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("hakedis_fatura_onayla")).size(), 1u);
    // The day picked in the calendar is sent, not the suggested 16th.
    QCOMPARE(
        odemeGovde(ortam.cagrilar(QStringLiteral("hakedis_fatura_onayla")), 0),
        j(R"({"sahip":"F1","kisi_tur":"kurye","kisi":"k2","ilk":"2026-03-09","odeme_gunu":"2026-03-20"})"));
    QTRY_COMPARE(h->durum(), QStringLiteral("onaylandi"));
    QVERIFY(h->metinler().contains(QStringLiteral("✓ 500,00 ₺ onaylandı · ödeme 20 Mar")));

    listeAyarla(
        R"({"istek": 1, "istekTutar": 500, "ad": "m.pdf", "onay": 1773900000000, "odendi": 1773990000000})");
    QString soru;
    auto evet = diyalogda(QStringLiteral("onayIste"), [&](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    tikla(h->dugme(QStringLiteral("odendi")));
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("hakedis_fatura_odendi")).size(), 1u);
    // The question names the requested amount and says that it will be entered in the accounts,
    // since marking the invoice as paid also records a payment.
    QVERIFY(soru.contains(QStringLiteral("Mert: 500,00 ₺ ödendi olarak Muhasebe'ye yazılsın mı?")));
    QTRY_COMPARE(h->durum(), QStringLiteral("odendi"));
    QVERIFY(h->metinler().contains(QStringLiteral("✓ 500,00 ₺ faturası")));
    QVERIFY(t.mesgulKisi().isEmpty());
  }

  // ------------------------------------------------------------ payments tab

  void hakedisOdemeleriSekmesi() {
    // One calendar is good and the other is a text where a map belongs. The broken one counts as
    // not set and must not take the good one down with it.
    odemeTakvimiAyarla(ortam, j(R"({"sigortali":{"periyot":"gunluk"},"esnaf":"bozuk"})"));
    OdemeSayfasi s(QStringLiteral("odemeler"));
    auto *h = s.bul<muhasebe::HakedisOdemeleri>();
    QVERIFY(h);
    QTRY_VERIFY(h->takvimler().has_value());
    QVERIFY(h->tablo(QStringLiteral("sigortali")));
    // Without a calendar there are no periods to list, so this group gets a link to the
    // arrangement tab in place of a table.
    QVERIFY(!h->tablo(QStringLiteral("esnaf")));
    QTRY_VERIFY(h->tablo(QStringLiteral("sigortali"))->satirlar().has_value());
    // A daily period is one short day; the insured table has no document cells.
    QVERIFY(h->tablo(QStringLiteral("sigortali"))->basMetinleri().contains(QStringLiteral("17 Mar")));
    QCOMPARE(h->baglanti(QStringLiteral("esnaf"))->text(),
             QStringLiteral("Muhasebe › Kurye hakediş düzeni — Esnaf"));
    tikla(h->baglanti(QStringLiteral("esnaf")));
    // The link changes the tab of the same page, and the new content has to be the arrangement
    // panel itself.
    QTRY_COMPARE(s->sekme(), QStringLiteral("duzen"));
    QTRY_VERIFY(qobject_cast<muhasebe::KuryeHakedisDuzeni *>(s->govde()));
  }
};

QTEST_MAIN(TstMuhasebeOdeme)
#include "tst_muhasebe_odeme.moc"
