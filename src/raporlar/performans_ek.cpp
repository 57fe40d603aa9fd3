// The recommendations, the attendance report and the shop card of the
// performance page.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "asistan/asistan_arka.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/stok/stok_ogeleri.h"
#include "raporlar/isletme_gecmis_mesai.h"
#include "raporlar/performans_bolumleri.h"
#include "raporlar/performans_ogeleri.h"
#include "raporlar/raporlar_arka.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"
#include "zemvar/tarih_yazisi.h"

using ekip_ortak::ekipYazi;
using ogeler::Rol;
using namespace performans_ogeleri;

namespace {
// Makes a bare widget with a margin-free vertical layout, the building block for the stacked parts
// of all three sections. With a null ust the caller has to hand the widget on, as the cards do
// when they pass it to EkipKart; children are added through duzeni().
QWidget *sutun(QWidget *ust, int aralik = 8) {
  auto *w = new QWidget(ust);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(aralik);
  return w;
}
// The cast is unchecked, so w must carry a QVBoxLayout, as widgets made by sutun() do. Passing a
// widget with a horizontal or flow layout, or with none, would be undefined behaviour at the first
// call on the result.
QVBoxLayout *duzeni(QWidget *w) { return static_cast<QVBoxLayout *>(w->layout()); }

// A plain table header: grey 12 px titles with their shares of the width.
QWidget *sutunBasliklari(std::initializer_list<std::pair<const char *, int>> sutunlar, QWidget *ust) {
  // The titles are made without a parent and passed to _satir together with their shares. Body
  // rows line up with the header when they use the same list of shares, so a change to one has to
  // be made in the other.
  QList<QPair<QWidget *, int>> h;
  for (const auto &[baslik, pay] : sutunlar)
    h.append(
        {ekipYazi(QString::fromUtf8(baslik), Rol::ikincil, nullptr, QStringLiteral("font-size:12px;"), false),
         pay});
  return performans_ek::_satir(h, ust);
}
}  // namespace

// ---------------------------------------------------------------- recommendations

namespace {
// Adjacent literals are joined with nothing between them, so each piece that is followed by
// another has to end in its own space. The whole text is passed unchanged to _asistan() by the
// "hepsiniSor" button.
const QString hepsiSorusu = QStringLiteral(
    "Bütün sorunlu durumları tara: performans tavsiye raporunu (tavsiye_raporu) ve mahalle kıyasını oku; her "
    "tavsiyeyi işletmemin verisine göre yorumla, internetten benzer işletmelerin deneyimlerini ve bölgemdeki "
    "durumu araştırıp gerçekçi, riskleri belirten öneriler ver. Büyük harcama gerektiren önerilerde önce "
    "küçük "
    "adımları yaz.");

// The badge role of a level; an unknown one looks like "bilgi".
ogeler::Rol seviyeRolu(const QString &seviye) {
  if (seviye == QLatin1String("kritik")) return ogeler::Rol::hataHap;
  if (seviye == QLatin1String("uyari")) return ogeler::Rol::uyariSeridi;
  return ogeler::Rol::zeminOrtaHap;
}
}  // namespace

// The first ciz() runs with neither a report nor an error and so hides the section; it takes up no
// room until oku() has something to show.
PerformansTavsiyeleri::PerformansTavsiyeleri(QString kod, QWidget *ust)
    : PerformansBolumu(std::move(kod), ust) {
  setObjectName(QStringLiteral("PerformansTavsiyeleri"));
  ciz();
  bilesenler::arkada(oku(), this);
}

// Stores the question before switching pages, so that it is already in place when the assistant
// page opens. It is called from lambdas that capture no this, so it has to stay free of instance
// state.
void PerformansTavsiyeleri::_asistan(const QString &soru) {
  isletme_yz_ortak::asistanSorusu().ayarla(soru);
  panel::sayfaAc(Sayfa::asistan);
}

// Reads the report and redraws. The object may be destroyed while the read is waiting, so the code
// after co_await goes through the QPointer and not through this; kod_ is used before the wait.
QCoro::Task<> PerformansTavsiyeleri::oku() {
  QPointer<PerformansTavsiyeleri> ben(this);
  auto is = raporlar_arka::tavsiyeRaporu(kod_);
  std::optional<std::optional<raporlar_arka::TavsiyeRaporu>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is));
  // The two optionals mean different things. An empty outer one ends the read here and leaves
  // rapor_ as it was; a filled outer one with an empty inner one is an answer without a report,
  // which is stored and makes ciz() hide the section.
  if (!c) co_return;
  ben->rapor_ = std::move(*c);
  ben->ciz();
}

// Rebuilds the section from hata_, rapor_ and kiyasAcik_, in that order of precedence: an error is
// shown alone, a missing report hides the section, and otherwise the header, the recommendations
// and the capacity line are drawn.
void PerformansTavsiyeleri::ciz() {
  temizle();
  if (!hata_.isEmpty()) {
    // An earlier draw without a report may have hidden the section, and the error text would then
    // stay invisible.
    setVisible(true);
    duzen_->addWidget(adli(ekipYazi(hata_, Rol::hataKoyu, this, QStringLiteral("font-size:13px;")), "hata"));
    return;
  }
  setVisible(rapor_.has_value());
  if (!rapor_) return;
  const raporlar_arka::TavsiyeRaporu &r = *rapor_;
  auto *bas = new QWidget(this);
  auto *akis = new ogeler::AkisDuzeni(bas, 10);
  akis->addWidget(baslik(QStringLiteral("Tavsiyeler"), bas));
  akis->addWidget(ekipYazi(r.gunVeri + QStringLiteral(" günlük veri · ") + tarih_yazisi::gun(r.ay),
                           Rol::ikincil, bas, QStringLiteral("font-size:12px;"), false));
  auto *hepsi = ekip_ortak::ekipDugme(
      QStringLiteral("Hepsini yapay zekâya yorumlat (internet araştırmalı)"), false,
      [] { _asistan(hepsiSorusu); }, tema::marka(), std::nullopt, std::nullopt, bas);
  hepsi->setObjectName(QStringLiteral("hepsiniSor"));
  akis->addWidget(hepsi);
  // Opening or closing the comparison starts no read: the figures are already in rapor_, so
  // flipping the flag and redrawing is enough. The label is chosen at draw time and therefore
  // changes with the same redraw.
  auto *kd = ekip_ortak::ekipDugme(
      kiyasAcik_ ? QStringLiteral("Kıyası gizle") : QStringLiteral("Mahalle kıyası"), false,
      [this] {
        kiyasAcik_ = !kiyasAcik_;
        ciz();
      },
      tema::marka(), std::nullopt, std::nullopt, bas);
  kd->setObjectName(QStringLiteral("kiyasDugmesi"));
  akis->addWidget(kd);
  duzen_->addWidget(bas);

  // Built without a parent because it is filled first and given to the EkipKart at the end of the
  // method, which wraps it as one card.
  auto *ic = sutun(nullptr, 10);
  if (r.tavsiyeler.isEmpty())
    duzeni(ic)->addWidget(adli(ekipYazi(QStringLiteral("Kurallara takılan bir şey yok."), Rol::ikincil, ic,
                                        QStringLiteral("font-size:13px;")),
                               "tavsiyeYok"));
  for (const raporlar_arka::Tavsiye &t : r.tavsiyeler) {
    auto *satir = new QWidget(ic);
    satir->setObjectName(QStringLiteral("tavsiye"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    const QString &seviye = t.seviye;
    auto *rozet = performans_ek::_rozet(performans_ek::seviyeEtiketi(seviye), seviyeRolu(seviye), satir);
    h->addWidget(rozet, 0, Qt::AlignTop);
    auto *orta = sutun(satir, 2);
    auto *bl = new QWidget(orta);
    auto *bh = new QHBoxLayout(bl);
    bh->setContentsMargins(0, 0, 0, 0);
    // With no layout spacing, the gap between title and topic comes from the space appended to
    // t.baslik in the next line. The stretch after the topic keeps both at the left.
    bh->setSpacing(0);
    bh->addWidget(hucre(t.baslik + QLatin1Char(' '), Rol::metin, true, Qt::AlignLeft, bl));
    bh->addWidget(adli(hucre(QStringLiteral("· ") + performans_ek::konuEtiketi(t.konu), Rol::ikincil, false,
                             Qt::AlignLeft, bl),
                       "konu"));
    bh->addStretch(1);
    duzeni(orta)->addWidget(bl);
    duzeni(orta)->addWidget(ekipYazi(t.metin, Rol::koyu, orta, QStringLiteral("font-size:13px;")));
    h->addWidget(orta, 1);
    // The lambda keeps its own copy of the question. t refers into rapor_, which a later read
    // replaces, so holding a reference in the button would tie it to the lifetime of that report.
    const QString soru = t.soru;
    auto *sor = stok_ortak::kucukDugme(
        QStringLiteral("YZ'ye sor"), [soru] { _asistan(soru); }, false, std::nullopt, satir);
    sor->setObjectName(QStringLiteral("yzyeSor"));
    sor->setToolTip(QStringLiteral("Bu konuyu yapay zekâya internet araştırmasıyla sor"));
    h->addWidget(sor, 0, Qt::AlignTop);
    duzeni(ic)->addWidget(satir);
  }

  // From here one line of text is put together in k: staff and couriers, then the peak hour, the
  // machine bottlenecks and the district. The parts that may be missing are optionals and are
  // tested before they are dereferenced.
  const raporlar_arka::Kapasite &kap = r.kapasite;
  const raporlar_arka::Kiyas &kiyasi = r.kiyas;
  QString k = QStringLiteral("Kapasite: ") + QString::number(kap.calisan) + QStringLiteral(" çalışan, ") +
              QString::number(kap.kurye) + QStringLiteral(" kurye");
  if (!kap.zirveSaatSiparis)
    k += QStringLiteral(" · zirve saat için yeterli sipariş verisi yok");
  else
    k += QStringLiteral(" · zirve saatte ") + *kap.zirveSaatSiparis + QStringLiteral(" sipariş · şimdi ") +
         kap.gerekenCalisan + QStringLiteral(" çalışan yeter, %30 büyüme için ") + kap.buyumeGerekenCalisan +
         QStringLiteral(" (") + kap.varsayim + QLatin1Char(')');
  QStringList darbogaz;
  // Turns each bottleneck into a short piece, with the machine names in brackets if there are
  // some. A group "Fırın" with a difference of 4 and the machines A and B gives "Fırın +4 dk (A,
  // B)"; the pieces are then joined with "; ".
  for (const raporlar_arka::Darbogaz &m : kap.darbogazlar) {
    QString t = m.grup + QStringLiteral(" +") + para::ondalikTr(m.farkDk) + QStringLiteral(" dk");
    if (!m.makineler.isEmpty())
      t += QStringLiteral(" (") + m.makineler.join(QStringLiteral(", ")) + QLatin1Char(')');
    darbogaz << t;
  }
  k += darbogaz.isEmpty() ? QStringLiteral(" · makine darboğazı yok")
                          : QStringLiteral(" · makine darboğazı: ") + darbogaz.join(QStringLiteral("; "));
  if (kiyasi.ilceAdi)
    k += QStringLiteral(" · ") + *kiyasi.ilceAdi + QStringLiteral("'de aynı iş kolunda ") +
         kiyasi.ilcedeAyniIs + QStringLiteral(", sistemde ") + kiyasi.sistemdeAyniIs +
         QStringLiteral(" işletme (nüfus ve rakip sayısı için YZ'ye sorun)");
  duzeni(ic)->addWidget(adli(ekipYazi(k, Rol::ikincil, ic, QStringLiteral("font-size:12px;")), "kapasite"));
  if (kiyasAcik_) duzeni(ic)->addWidget(kiyas(kiyasi, ic));
  duzen_->addWidget(new EkipKart(ic, QMargins(12, 12, 12, 12), false, this));
}

// Builds the table that sets the shop's own values beside an average. The average column is there
// only if k.ort is filled, so the header and the rows test the same pointer; otherwise their
// column counts would differ.
QWidget *PerformansTavsiyeleri::kiyas(const raporlar_arka::Kiyas &k, QWidget *ust) {
  auto *w = sutun(ust, 0);
  w->setObjectName(QStringLiteral("kiyas"));
  // Points into k and not to a copy. It is used only while this method runs, and null stands for
  // "no average" in the tests below.
  const raporlar_arka::KiyasOrtalamasi *ort = k.ort ? &*k.ort : nullptr;
  QString ortBaslik;
  // The heading names what the average was taken over: the district if ilceOrtalamasi is set, the
  // whole system if not. Without an average ortBaslik stays empty and is not used, because the
  // third column is left out.
  if (ort && k.ilceOrtalamasi)
    ortBaslik = k.ilce + QStringLiteral(" ortalaması (") + ort->isletme + QStringLiteral(" işletme)");
  else if (ort)
    ortBaslik = QStringLiteral("Sistemdeki aynı iş kolu (") + ort->isletme + QStringLiteral(" işletme)");
  if (!ort)
    duzeni(w)->addWidget(adli(
        ekipYazi(QStringLiteral(
                     "Kıyas için ilçede ya da sistemde aynı iş kolundan en az 3 işletme gerekir (ilçede ") +
                     QString::number(k.ilcedeAyniIsSayi) + QStringLiteral(", sistemde ") +
                     QString::number(k.sistemdeAyniIsSayi) + QStringLiteral(")."),
                 Rol::ikincil, w, QStringLiteral("font-size:13px;")),
        "azIsletme"));
  // The header shares are 3 and 2, plus 3 for the average if there is one. The rows below repeat
  // these numbers to stay under their titles.
  const QString &gun = k.gun;
  QList<QPair<QWidget *, int>> bas{
      {ekipYazi(QStringLiteral("Son ") + gun + QStringLiteral(" gün"), Rol::ikincil, nullptr,
                QStringLiteral("font-size:12px;"), false),
       3},
      {ekipYazi(QStringLiteral("Ben"), Rol::ikincil, nullptr, QStringLiteral("font-size:12px;"), false), 2}};
  if (ort)
    bas << QPair<QWidget *, int>(
        ekipYazi(ortBaslik, Rol::ikincil, nullptr, QStringLiteral("font-size:12px;"), false), 3);
  auto *bs = performans_ek::_satir(bas, w);
  bs->setObjectName(QStringLiteral("kiyasBasi"));
  duzeni(w)->addWidget(bs);
  for (const performans_ek::KiyasSatiri &s : performans_ek::_kiyasSatirlari()) {
    const QString a = QLatin1String(s.anahtar);
    // The presence of the key is tested first, because value() on a missing key would give 0 and
    // an unknown figure would look like a real zero.
    const std::optional<double> b = k.ben.contains(a) ? std::optional<double>(k.ben.value(a)) : std::nullopt;
    const std::optional<double> o =
        ort && ort->degerler.contains(a) ? std::optional<double>(ort->degerler.value(a)) : std::nullopt;
    // A measure known to neither side gets no row and no divider. If one side has it, the row is
    // kept and the other side shows "—", so a shop value of 12 without an average reads "12-like
    // text, —" and is not dropped.
    if (!b && !o) continue;
    duzeni(w)->addWidget(ayrac(w));
    QList<QPair<QWidget *, int>> h{{hucre(s.etiket), 3},
                                   {adli(hucre(b ? s.deger(*b) : QStringLiteral("—")), "ben"), 2}};
    if (ort) h << QPair<QWidget *, int>(adli(hucre(o ? s.deger(*o) : QStringLiteral("—")), "ort"), 3);
    auto *satir = performans_ek::_satir(h, w);
    satir->setObjectName(QStringLiteral("kiyasSatiri"));
    satir->setProperty("anahtar", QString::fromLatin1(s.anahtar));
    duzeni(w)->addWidget(satir);
  }
  duzeni(w)->addWidget(
      ekipYazi(QStringLiteral("Ortalamalar kimliksizdir; hangi işletmenin olduğu görünmez. Puan "
                              "müşteri değerlendirmelerinden (son 1 yıl)."),
               Rol::ikincil, w, QStringLiteral("font-size:12px;")));
  return w;
}

// ---------------------------------------------------------------- attendance

namespace {
// What the page needs to show one attendance status: the key used in the report, the text of the
// filter pill, the text of the row badge, and a colour for each of the two. The texts are UTF-8
// and have to be read with fromUtf8.
struct DurumBilgisi {
  const char *anahtar;
  const char *hap;
  const char *rozet;
  tema::Rol hapRengi;
  ogeler::Rol rozetRolu;
};
// The order of the list is the order of the filter pills. The last entry also serves
// durumBilgisi() as the fallback for unknown keys, so a new status belongs before "bekleniyor".
// The list is static, which keeps references to its entries valid after the call.
const QList<DurumBilgisi> &durumlar() {
  static const QList<DurumBilgisi> d{
      {"gec", "Geç gelenler", "Geç gelen", tema::Rol::hataKoyu, ogeler::Rol::hataHap},
      {"gelmedi", "İşe gelmeyenler", "Gelmedi", tema::Rol::metin, ogeler::Rol::tersRozet},
      {"erken", "Erken gelenler", "Erken gelen", tema::Rol::bilgiMetin, ogeler::Rol::bilgiHap},
      {"zamaninda", "Zamanında", "Zamanında", tema::Rol::basariKoyu, ogeler::Rol::basariKutusu},
      {"bekleniyor", "Saati gelmedi", "Saati gelmedi", tema::Rol::metinIkincil, ogeler::Rol::zeminOrtaHap},
  };
  return d;
}
// Looks up a status by its key. A key that is not in the list, an empty one included, gets the
// last entry and so shows the "Saati gelmedi" badge; the caller needs no test for a missing
// result.
const DurumBilgisi &durumBilgisi(const QString &anahtar) {
  for (const DurumBilgisi &d : durumlar())
    if (anahtar == QLatin1String(d.anahtar)) return d;
  return durumlar().last();
}

}  // namespace

// Starts with a range of one day, today. No ciz() is needed here because _oku() draws the page
// itself before it waits for the report.
DevamRaporu::DevamRaporu(QString kod, QWidget *ust) : PerformansBolumu(std::move(kod), ust) {
  setObjectName(QStringLiteral("DevamRaporu"));
  const QDateTime simdi = performans::simdi();
  bugun_ = performans::gunMetni(simdi);
  dun_ = performans::gunMetni(simdi.addSecs(-86400));
  bas_ = bit_ = bugun_;
  bilesenler::arkada(_oku(), this);
}

// Turns a count of days back and a length into a range. The calls show the relation: (6, 7) goes
// back six days and covers seven with today included, and (29, 30) does the same for thirty.
void DevamRaporu::_gunSec(int geri, int gun) {
  const performans_ek::Aralik a = performans_ek::gunSec(performans::simdi(), geri, gun);
  _aralik(a.bas, a.bit);
}

void DevamRaporu::_haftaBasi() {
  const performans_ek::Aralik a = performans_ek::haftaBasi(performans::simdi());
  _aralik(a.bas, a.bit);
}

// Changes one end of the range and keeps bas_ <= bit_ by moving the end that would be crossed.
// With a range from the 5th to the 10th, choosing the 12th as start gives 12th to 12th. The
// comparison is on text, which follows the calendar for dates written year-month-day with leading
// zeros.
void DevamRaporu::_tarihSec(bool baslangic, const QString &gun) {
  if (baslangic)
    _aralik(gun, gun > bit_ ? gun : bit_);
  else
    _aralik(bas_, gun < bas_ ? bas_ : gun);
}

// The common way in for the shortcuts and the date buttons: both ends are set before the read
// starts, since _oku() takes the range from the members.
void DevamRaporu::_aralik(QString bas, QString bit) {
  bas_ = std::move(bas);
  bit_ = std::move(bit);
  bilesenler::arkada(_oku(), this);
}

// Reads the report for bas_ to bit_. It first drops the old report and draws, so rows of the
// previous range do not stand under the new dates, and draws again when the answer is there.
QCoro::Task<> DevamRaporu::_oku() {
  QPointer<DevamRaporu> ben(this);
  // The read takes the next number from the counter and hands it to SonOkuma along with the task.
  // An empty result ends the method below without changing the page.
  const quint64 no = ++sayac_;
  rapor_.reset();
  // Another range may have fewer rows, so both tables go back to their first page.
  kisiSayfa_ = siparisSayfa_ = 0;
  ciz();
  auto is = raporlar_arka::devamRaporu(kod_, bas_, bit_);
  std::optional<raporlar_arka::DevamRaporuKaydi> c =
      co_await performans::SonOkuma::yap(ben, std::move(is), no);
  if (!c) co_return;
  // An error left by an earlier read is cleared only once a report has arrived; the tables look at
  // hata_ only while rapor_ is empty.
  ben->hata_.clear();
  ben->rapor_ = std::move(*c);
  ben->ciz();
}

// Redraws the whole section from the members: range, status filter, people, order type filter and
// late orders. Changing a filter or a page only calls this again, while changing the range goes
// through _oku().
void DevamRaporu::ciz() {
  temizle();
  duzen_->addWidget(ekipYazi(QStringLiteral("Devam ve gecikmeler"), Rol::metin, this,
                             QStringLiteral("font-size:17px;font-weight:600;")));
  auto *aralik = new QWidget(this);
  aralik->setObjectName(QStringLiteral("aralik"));
  auto *akis = new ogeler::AkisDuzeni(aralik, 6);
  // Adds one shortcut pill to the range row. ad becomes the object name and etiket the visible
  // text; secili is worked out by the caller, so the highlight follows the range at the time of
  // drawing.
  auto hap = [&](const char *ad, const QString &etiket, bool secili, std::function<void()> f) {
    auto *b = ekip_ortak::ekipHap(etiket, secili, std::move(f), tema::marka(), {}, 13, false, aralik);
    b->setObjectName(QLatin1String(ad));
    akis->addWidget(b);
  };
  // Both ends have to match, because a longer range that merely ends today is not "Bugün". The
  // week, 7-day and 30-day pills always pass false and are never highlighted.
  hap("bugun", QStringLiteral("Bugün"), bas_ == bugun_ && bit_ == bugun_, [this] { _gunSec(0); });
  hap("dun", QStringLiteral("Dün"), bas_ == bit_ && bas_ == dun_, [this] { _gunSec(1); });
  hap("buHafta", QStringLiteral("Bu hafta"), false, [this] { _haftaBasi(); });
  hap("son7", QStringLiteral("Son 7 gün"), false, [this] { _gunSec(6, 7); });
  hap("son30", QStringLiteral("Son 30 gün"), false, [this] { _gunSec(29, 30); });
  // The latest day the two buttons offer is taken at each draw. The start button runs from
  // 2020-01-01 up to that day, and the end button from bas_, so an end before the start is not on
  // offer there.
  const QString bugunSimdi = performans::gunMetni(performans::simdi());
  auto *bd = isletme_gecmis_mesai::tarihDugmesiG(
      this, bas_, QStringLiteral("2020-01-01"), bugunSimdi, [this](QString g) { _tarihSec(true, g); },
      aralik);
  bd->setObjectName(QStringLiteral("basTarihi"));
  bd->setToolTip(QStringLiteral("Başlangıç"));
  akis->addWidget(bd);
  akis->addWidget(ekipYazi(QStringLiteral("–"), Rol::metin, aralik, {}, false));
  auto *sd = isletme_gecmis_mesai::tarihDugmesiG(
      this, bit_, bas_, bugunSimdi, [this](QString g) { _tarihSec(false, g); }, aralik);
  sd->setObjectName(QStringLiteral("bitTarihi"));
  sd->setToolTip(QStringLiteral("Bitiş"));
  akis->addWidget(sd);
  duzen_->addWidget(aralik);
  // A failed read shows in the people table's read state.

  // Who came.
  auto *durumSatiri = new QWidget(this);
  durumSatiri->setObjectName(QStringLiteral("durumlar"));
  auto *da = new ogeler::AkisDuzeni(durumSatiri, 6);
  const qsizetype kisiSayisi = rapor_ ? rapor_->kisiler.size() : 0;
  // Points to the counts inside rapor_ and is used only during this draw. When it is null, the
  // pills show their names without a number; that is different from a status missing in the
  // counts, which value() gives as 0 and which is shown as "(0)".
  const QHash<QString, double> *ozet = rapor_ && rapor_->ozet ? &*rapor_->ozet : nullptr;
  {
    auto *b = ekip_ortak::ekipHap(
        QStringLiteral("Herkes") +
            (rapor_ ? QStringLiteral(" (") + QString::number(kisiSayisi) + QLatin1Char(')') : QString()),
        durum_.isEmpty(),
        [this] {
          durum_.clear();
          kisiSayfa_ = 0;
          ciz();
        },
        tema::marka(), {}, 13, false, durumSatiri);
    b->setObjectName(QStringLiteral("durum_"));
    da->addWidget(b);
  }
  // One pill per status, in the order of durumlar(). The key is copied into the lambda, because k
  // ends with this pass of the loop while the button lives on.
  for (const DurumBilgisi &d : durumlar()) {
    const QString k = QLatin1String(d.anahtar);
    QString etiket = QString::fromUtf8(d.hap);
    if (ozet) etiket += QStringLiteral(" (") + QString::number(ozet->value(k)) + QLatin1Char(')');
    auto *b = ekip_ortak::ekipHap(
        etiket, durum_ == k,
        [this, k] {
          // A second click on the chosen status clears the filter, which is the same as choosing
          // "Herkes". The page is reset with it, since the filtered list may be shorter than the
          // page now shown.
          durum_ = durum_ == k ? QString() : k;
          kisiSayfa_ = 0;
          ciz();
        },
        tema::renk(d.hapRengi), {}, 13, false, durumSatiri);
    b->setObjectName(QStringLiteral("durum_") + k);
    da->addWidget(b);
  }
  duzen_->addWidget(durumSatiri);
  duzen_->addWidget(kisiTablosu(this));

  auto *sb = new QWidget(this);
  auto *sh = new QHBoxLayout(sb);
  sh->setContentsMargins(0, 8, 0, 0);
  sh->setSpacing(0);
  sh->addWidget(ekipYazi(QStringLiteral("Geç kalan siparişler "), Rol::metin, sb,
                         QStringLiteral("font-size:15px;font-weight:600;"), false));
  sh->addWidget(ekipYazi(QStringLiteral("(hazırlanma süresi aşıldı)"), Rol::ikincil, sb,
                         QStringLiteral("font-size:12px;"), false));
  sh->addStretch(1);
  duzen_->addWidget(sb);
  auto *turSatiri = new QWidget(this);
  turSatiri->setObjectName(QStringLiteral("turler"));
  auto *ta = new ogeler::AkisDuzeni(turSatiri, 6);
  // An empty key stands for all types, both here and in the filter of siparisTablosu(). The other
  // keys are compared with the tur of an order and have to match it exactly.
  const QList<QPair<QString, QString>> turler{{QString(), QStringLiteral("Hepsi")},
                                              {QStringLiteral("masa"), QStringLiteral("🍽 Masa")},
                                              {QStringLiteral("dis"), QStringLiteral("🛵 Dış sipariş")},
                                              {QStringLiteral("gelal"), QStringLiteral("🥡 Gel-Al")}};
  for (const auto &[k, etiket] : turler) {
    // The counts come from the whole report and not from the filtered list, so they stay the same
    // while the filter changes. With 5 late orders, 2 of them "masa", the pills show "Hepsi (5)"
    // and "Masa (2)" whichever is chosen.
    int n = 0;
    if (rapor_)
      for (const raporlar_arka::GecikenSiparis &s : rapor_->siparisler)
        if (k.isEmpty() || s.tur == k) ++n;
    auto *b = ekip_ortak::ekipHap(
        etiket + (rapor_ ? QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') : QString()),
        tur_ == k,
        [this, k] {
          // Unlike the status pills, a click on the chosen type does nothing: it neither clears
          // the filter nor sends the table back to its first page.
          if (tur_ == k) return;
          tur_ = k;
          siparisSayfa_ = 0;
          ciz();
        },
        tema::marka(), {}, 13, false, turSatiri);
    b->setObjectName(QStringLiteral("tur_") + k);
    ta->addWidget(b);
  }
  duzen_->addWidget(turSatiri);
  duzen_->addWidget(siparisTablosu(this));
  duzen_->addWidget(
      ekipYazi(QStringLiteral("Geç / erken: programa göre 5 dakikadan fazla sapma. Gelmedi: program "
                              "saatinden 60 dakika geçti, mesai başlamadı. Program Mesai planı (kurye) "
                              "ve Çalışanlar'dan (garson, mutfak, kasa) girilir."),
               Rol::ikincil, this, QStringLiteral("font-size:12px;")));
}

// Draws the people of the report that pass the status filter. It returns early without a report
// and with an empty list, so the paging and the row code below can count on at least one row.
QWidget *DevamRaporu::kisiTablosu(QWidget *ust) {
  auto *w = sutun(ust, 6);
  w->setObjectName(QStringLiteral("kisiTablosu"));
  if (!rapor_) {
    // Shows the state of the read, with hata_ and a way to try again. The retry clears the error
    // before it starts, so that the redraw inside _oku() shows a running read and not the old
    // failure.
    duzeni(w)->addWidget(performans::okumaDurumu(
        hata_,
        [this] {
          hata_.clear();
          bilesenler::arkada(_oku(), this);
        },
        w));
    return w;
  }
  const QList<raporlar_arka::DevamKisisi> &kisiler = rapor_->kisiler;
  QList<raporlar_arka::DevamKisisi> gecen;
  for (const raporlar_arka::DevamKisisi &k : kisiler)
    if (durum_.isEmpty() || k.durum == durum_) gecen << k;
  // Tells two empty cases apart: nobody is scheduled in these days at all, or the filter leaves no
  // one out of a list that is not empty.
  if (gecen.isEmpty()) {
    duzeni(w)->addWidget(
        adli(ekipYazi(kisiler.isEmpty()
                          ? QStringLiteral("Bu günlerde programlı kurye ya da çalışan yok (program Mesai "
                                           "planı ve Çalışanlar'dan girilir).")
                          : QStringLiteral("Bu süzgeçte kimse yok."),
                      Rol::ikincil, w),
             "bos"));
    return w;
  }
  // sayfala() gets the number of filtered rows and the current page and returns the part to draw.
  // The loop treats it as half-open: ilk is drawn, son is not. The indexes are positions in gecen
  // and not in the full list.
  const auto [ilk, son] = performans_ogeleri::sayfala(
      duzeni(w), int(gecen.size()), kisiSayfa_, [this] { ciz(); }, "sayfalar", w);
  auto *ic = sutun(nullptr, 0);
  duzeni(ic)->addWidget(
      sutunBasliklari({{"Gün", 2}, {"Kişi", 4}, {"Program", 2}, {"Geliş", 2}, {"Durum", 3}}, ic));
  for (int i = ilk; i < son; ++i) {
    const raporlar_arka::DevamKisisi &k = gecen[i];
    duzeni(ic)->addWidget(ayrac(ic));
    auto *kisi = new QWidget;
    auto *kh = new QHBoxLayout(kisi);
    kh->setContentsMargins(0, 0, 0, 0);
    kh->setSpacing(0);
    kh->addWidget(hucre(k.ad, Rol::metin, true, Qt::AlignLeft, kisi));
    // For couriers k.tur only separates "yan" from the rest; for the others it is shown as it
    // stands. A courier with any other type reads "kurye", and a worker with an empty type gets no
    // label.
    QString tur;
    if (k.kisiTur == QLatin1String("kurye"))
      tur = k.tur == QLatin1String("yan") ? QStringLiteral("yan kurye") : QStringLiteral("kurye");
    else
      tur = k.tur;
    if (!tur.isEmpty())
      kh->addWidget(
          ekipYazi(QStringLiteral(" ") + tur, Rol::ikincil, kisi, QStringLiteral("font-size:12px;"), false));
    kh->addStretch(1);
    // A start of 09:00 and an end of 17:00 give "09:00–17:00". Without an end the start stands
    // alone, with no dangling dash.
    QString program = k.planBas;
    if (!k.planBit.isEmpty()) program += QStringLiteral("–") + k.planBit;
    const DurumBilgisi &d = durumBilgisi(k.durum);
    auto *durum = new QWidget;
    auto *dh = new QHBoxLayout(durum);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->setSpacing(0);
    dh->addWidget(performans_ek::_rozet(QString::fromUtf8(d.rozet), d.rozetRolu, durum));
    // The minutes are added only if dk is above zero. The test uses dk, but the text shows dkHam,
    // so the two have to be kept in step if either changes.
    if (k.dk > 0)
      dh->addWidget(hucre(QStringLiteral(" · ") + para::ondalikTr(k.dkHam) + QStringLiteral(" dk"),
                          Rol::metin, false, Qt::AlignLeft, durum));
    dh->addStretch(1);
    // The shares 2, 4, 2, 2, 3 are those of the header row above and keep the cells under their
    // titles.
    auto *s = performans_ek::_satir({{hucre(performans_ek::gunKisa(k.gun), Rol::orta), 2},
                                     {kisi, 4},
                                     {adli(hucre(program), "program"), 2},
                                     {adli(hucre(k.gelis), "gelis"), 2},
                                     {durum, 3}},
                                    ic);
    s->setObjectName(QStringLiteral("kisiSatiri"));
    duzeni(ic)->addWidget(s);
  }
  duzeni(w)->addWidget(new EkipKart(ic, QMargins(0, 0, 0, 0), false, w));
  return w;
}

// Draws the late orders that pass the type filter, from the same report as the people table but
// with a page number of its own, so paging in one table does not move the other.
QWidget *DevamRaporu::siparisTablosu(QWidget *ust) {
  auto *w = sutun(ust, 6);
  w->setObjectName(QStringLiteral("siparisTablosu"));
  if (!rapor_) {
    // One read fills both tables: its failure shows once, above.
    if (hata_.isEmpty()) duzeni(w)->addWidget(performans::okumaDurumu({}, {}, w));
    return w;
  }
  QList<raporlar_arka::GecikenSiparis> gecen;
  for (const raporlar_arka::GecikenSiparis &s : rapor_->siparisler)
    if (tur_.isEmpty() || s.tur == tur_) gecen << s;
  if (gecen.isEmpty()) {
    duzeni(w)->addWidget(adli(ekipYazi(QStringLiteral("Geç kalan sipariş yok."), Rol::ikincil, w), "bos"));
    return w;
  }
  const auto [ilk, son] = performans_ogeleri::sayfala(
      duzeni(w), int(gecen.size()), siparisSayfa_, [this] { ciz(); }, "sayfalar", w);
  auto *ic = sutun(nullptr, 0);
  duzeni(ic)->addWidget(
      sutunBasliklari({{"Sipariş", 5}, {"Saat", 2}, {"Hedef", 2}, {"Hazır", 2}, {"Gecikme", 2}}, ic));
  // Over a single day the time alone is clear. Over several days the same hour could belong to
  // different dates, so the rows then carry the day as well.
  const bool tekGun = bas_ == bit_;
  for (int i = ilk; i < son; ++i) {
    const raporlar_arka::GecikenSiparis &s = gecen[i];
    duzeni(ic)->addWidget(ayrac(ic));
    const QString &tur = s.tur;
    // Only "masa" and "gelal" are tested; any other type, an unknown one included, is labelled as
    // a delivery order. Table 4 with order 57 and a customer Ali reads "🍽 Masa 4 #57 · Ali".
    QString ad = tur == QLatin1String("masa")    ? QStringLiteral("🍽 Masa ") + s.masa
                 : tur == QLatin1String("gelal") ? QStringLiteral("🥡 Gel-Al")
                                                 : QStringLiteral("🛵 Dış sipariş");
    ad += QStringLiteral(" #") + s.id;
    if (!s.musteri.isEmpty()) ad += QStringLiteral(" · ") + s.musteri;
    ad += QLatin1Char(' ');
    auto *siparis = new QWidget;
    auto *sh = new QHBoxLayout(siparis);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(0);
    // Customer names can be long, so this part is the label that can be shortened, while the item
    // count and the total after it keep their place in the row.
    auto *adY = new KisaltanEtiket(ad, siparis);
    adY->setObjectName(QStringLiteral("siparisAdi"));
    ogeler::rol(adY, Rol::metin, QStringLiteral("font-size:13px;"));
    sh->addWidget(adY, 1);
    sh->addWidget(ekipYazi(
        s.kalem + QStringLiteral(" ürün · ") + para::ham(ekip_ortak::sayiMetni(s.toplam), para::Birim::Lira),
        Rol::ikincil, siparis, QStringLiteral("font-size:12px;"), false));
    sh->addStretch(1);
    QString saat;
    if (tekGun) {
      saat = s.zamanSaati;
    } else {
      // zaman is in milliseconds since the epoch and is shown in local time, for example "05.03
      // 14:20".
      saat = QDateTime::fromMSecsSinceEpoch(s.zaman).toString(QStringLiteral("dd.MM HH:mm"));
    }
    QWidget *hazir = nullptr;
    if (s.bekliyor)
      hazir = hucre(QStringLiteral("hâlâ bekliyor"), Rol::hataKoyu);
    else
      hazir = hucre(s.hazirSaati);
    const double gecikme = s.gecikmeDk;
    auto *gk = new QWidget;
    auto *gh = new QHBoxLayout(gk);
    gh->setContentsMargins(0, 0, 0, 0);
    // The limit belongs to the stronger badge: 14.9 minutes still gets uyariSeridi, 15 gets
    // hataRozeti.
    const bool cokGec = gecikme >= 15;
    gh->addWidget(performans_ek::_rozet(deger::gercekMetni(gecikme) + QStringLiteral(" dk"),
                                        cokGec ? ogeler::Rol::hataRozeti : ogeler::Rol::uyariSeridi, gk));
    gh->addStretch(1);
    // The shares 5, 2, 2, 2, 2 repeat those of the header row. The cells made without a parent
    // above are handed over to the row here.
    auto *satir = performans_ek::_satir(
        {{siparis, 5}, {adli(hucre(saat), "saat"), 2}, {hucre(s.hedefSaati), 2}, {hazir, 2}, {gk, 2}}, ic);
    satir->setObjectName(QStringLiteral("siparisSatiri"));
    duzeni(ic)->addWidget(satir);
  }
  duzeni(w)->addWidget(new EkipKart(ic, QMargins(0, 0, 0, 0), false, w));
  return w;
}

// ---------------------------------------------------------------- shop card

namespace {
// The form's fields: the name of each (its object name "alan_<name>") and
// the detail it edits.
const QList<QPair<const char *, QString raporlar_arka::DukkanBilgileri::*>> &formAlanlari() {
  using B = raporlar_arka::DukkanBilgileri;
  // Member pointers let _duzenle() fill the fields and _kaydet() read them back in one loop each.
  // The names are also the keys that _formKutusu() passes to _alan(), so a new text field needs an
  // entry here and a place in the form. mulkiyet and acilis are missing because they are not
  // edited in a QLineEdit.
  static const QList<QPair<const char *, QString B::*>> a{{"m2", &B::m2},
                                                          {"gunlukMusteri", &B::gunlukMusteri},
                                                          {"notu", &B::notu},
                                                          {"kira", &B::kira},
                                                          {"elektrik", &B::elektrik},
                                                          {"su", &B::su},
                                                          {"dogalgaz", &B::dogalgaz},
                                                          {"internet", &B::internet},
                                                          {"digerSabit", &B::digerSabit}};
  return a;
}
}  // namespace

DukkanKarti::DukkanKarti(QString kod, QWidget *ust) : PerformansBolumu(std::move(kod), ust) {
  setObjectName(QStringLiteral("DukkanKarti"));
  const QDate bugun = performans::simdi().date();
  // The first day stands for the whole month. It exists in every month, so addMonths() never has
  // to shorten the day when stepping.
  ay_ = QDate(bugun.year(), bugun.month(), 1);
  ciz();
  bilesenler::arkada(_oku(), this);
}

// Fields that sit in a displayed form are left to Qt, which deletes children with their parent;
// the loop takes care of the others.
DukkanKarti::~DukkanKarti() {
  // Fields between two forms have no parent of their own.
  if (kontroller_)
    for (QLineEdit *e : std::as_const(*kontroller_))
      if (e && !e->parent()) delete e;
}

// The month is padded to two digits: March 2024 becomes "2024-03" and not "2024-3". The same text
// goes to the read and, through tarih_yazisi::gun, into the header.
QString DukkanKarti::_ayMetni() const {
  return QString::number(ay_.year()) + QLatin1Char('-') +
         QStringLiteral("%1").arg(ay_.month(), 2, 10, QLatin1Char('0'));
}

// Draws at once so the header shows the new month without waiting; kart_ is kept, so its boxes
// stay up until _oku() brings the card of that month. Steps across a year end are handled by
// addMonths().
void DukkanKarti::_ayDegis(int adim) {
  ay_ = ay_.addMonths(adim);
  ciz();
  bilesenler::arkada(_oku(), this);
}

// Reads the card of the month in ay_. The month text is made before the wait, so a later step to
// another month does not change what this read asked for.
QCoro::Task<> DukkanKarti::_oku() {
  QPointer<DukkanKarti> ben(this);
  const quint64 no = ++sayac_;
  auto is = raporlar_arka::dukkan(kod_, _ayMetni());
  std::optional<raporlar_arka::DukkanKartiKaydi> c =
      co_await performans::SonOkuma::yap(ben, std::move(is), no);
  if (!c) co_return;
  ben->hata_.clear();
  ben->kart_ = std::move(*c);
  ben->ciz();
}

// Opens the form with the saved details, or with a default-constructed set if there are none. If a
// form is already open, it is closed and built anew, so text typed there and not saved is replaced
// by the saved values.
void DukkanKarti::_duzenle() {
  const raporlar_arka::DukkanBilgileri bilgi =
      kart_ && kart_->bilgiler ? *kart_->bilgiler : raporlar_arka::DukkanBilgileri{};
  _formuKapat();
  QMap<QString, QLineEdit *> k;
  for (const auto &[a, alan] : formAlanlari()) {
    auto *e = new QLineEdit(bilgi.*alan);
    e->setObjectName(QStringLiteral("alan_") + QLatin1String(a));
    k.insert(QLatin1String(a), e);
  }
  // From here on a filled kontroller_ means that the form is open; ciz() draws the form for as
  // long as it is set. Ownership and opening date are kept in members of their own, since their
  // widgets are rebuilt at each draw.
  kontroller_ = k;
  mulkiyet_ = bilgi.mulkiyet;
  acilis_ = bilgi.acilis;
  ciz();
}

// Takes the fields out and drops the map, and may be called with no form open. It does not draw,
// so the caller has to call ciz() afterwards to make the form disappear.
void DukkanKarti::_formuKapat() {
  if (!kontroller_) return;
  for (QLineEdit *e : std::as_const(*kontroller_))
    if (e) bilesenler::cikarSonraSil(e);
  kontroller_.reset();
}

// Sends the form's values and closes it once they are saved. Everything that depends on the
// members is collected before the wait; after it the code goes through ben, as the card may be
// gone by then.
QCoro::Task<> DukkanKarti::_kaydet() {
  if (!kontroller_) co_return;
  QPointer<DukkanKarti> ben(this);
  // Removes an old error from the page before the new attempt. The redraw is harmless to the
  // input: ciz() keeps the same QLineEdit objects, so the loop below still reads what was typed.
  hata_.clear();
  ciz();
  raporlar_arka::DukkanBilgileri bilgi;
  // value() gives a null pointer for an unknown name and the result is used untested. This holds
  // because _duzenle() fills the map from the same formAlanlari() list.
  for (const auto &[a, alan] : formAlanlari()) bilgi.*alan = kontroller_->value(QLatin1String(a))->text();
  bilgi.mulkiyet = mulkiyet_;
  bilgi.acilis = acilis_;
  // A failure keeps the form open with what was typed.
  auto is = raporlar_arka::dukkaniKaydet(kod_, std::move(bilgi));
  std::optional<std::optional<raporlar_arka::DukkanKartiKaydi>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is));
  // An empty outer optional is the failed save and returns before the form is closed. Past this
  // line the save has gone through, and the inner optional tells whether a new card came with it.
  if (!c) co_return;
  ben->_formuKapat();
  if (*c) {
    ben->kart_ = std::move(**c);
    ben->ciz();
  } else {
    // Saved, but the answer gives no card: the month's card is read again.
    ben->ciz();
    bilesenler::arkada(ben->_oku(), ben.data());
  }
}

// Redraws the header with the month, then the error, the open form and the card. The first three
// do not need kart_, so a shop whose card has not arrived can still change the month and open the
// form.
void DukkanKarti::ciz() {
  // The form's fields live on across redraws: take them out of the old form first.
  if (kontroller_)
    for (QLineEdit *e : std::as_const(*kontroller_)) e->setParent(nullptr);
  temizle();
  auto *bas = new QWidget(this);
  auto *akis = new ogeler::AkisDuzeni(bas, 10);
  akis->addWidget(baslik(QStringLiteral("Dükkân"), bas));
  auto *ay = new QFrame(bas);
  auto *ah = new QHBoxLayout(ay);
  ah->setContentsMargins(0, 0, 0, 0);
  ah->setSpacing(2);
  auto *geri = new QPushButton(QStringLiteral("‹"), ay);
  geri->setObjectName(QStringLiteral("oncekiAy"));
  geri->setToolTip(QStringLiteral("Önceki ay"));
  ogeler::rol(geri, Rol::duz, QStringLiteral("font-size:16px;padding:2px 8px;"));
  connect(geri, &QPushButton::clicked, this, [this] { _ayDegis(-1); });
  auto *ileri = new QPushButton(QStringLiteral("›"), ay);
  ileri->setObjectName(QStringLiteral("sonrakiAy"));
  ileri->setToolTip(QStringLiteral("Sonraki ay"));
  ogeler::rol(ileri, Rol::duz, QStringLiteral("font-size:16px;padding:2px 8px;"));
  connect(ileri, &QPushButton::clicked, this, [this] { _ayDegis(1); });
  ah->addWidget(geri);
  ah->addWidget(
      adli(ekipYazi(tarih_yazisi::gun(_ayMetni()), Rol::metin, ay, QStringLiteral("font-weight:600;"), false),
           "ay"));
  ah->addWidget(ileri);
  akis->addWidget(ay);
  // Decides two things: the wording of the edit button, and whether the card starts with the hint
  // that asks for area and costs.
  const bool bilgiVar = kart_ && kart_->bilgiler;
  auto *duzenle = stok_ortak::kucukDugme(
      bilgiVar ? QStringLiteral("Bilgileri düzenle") : QStringLiteral("Dükkân bilgilerini gir"),
      [this] { _duzenle(); }, false, std::nullopt, bas);
  duzenle->setObjectName(QStringLiteral("duzenle"));
  akis->addWidget(duzenle);
  duzen_->addWidget(bas);
  if (!hata_.isEmpty()) duzen_->addWidget(adli(ekipYazi(hata_, Rol::hataKoyu, this), "hata"));
  if (kontroller_) duzen_->addWidget(_formKutusu(this));
  if (!kart_) return;
  const raporlar_arka::DukkanKartiKaydi &k = *kart_;
  auto *ic = sutun(nullptr, 8);
  if (!bilgiVar)
    duzeni(ic)->addWidget(
        adli(ekipYazi(QStringLiteral("m², kira ve sabit giderleri girince m² başına ciro, kira / "
                                     "ciro ve kâr tahmini de görünür."),
                      Rol::ikincil, ic),
             "ipucu"));
  // Lays out the boxes in columns, with dukkanSutunu passed as a function pointer. The boxes are
  // made with a null parent and handed over by ekle().
  auto izgara = new performans::SutunluIzgara(&performans_ek::dukkanSutunu, 8, ic);
  izgara->setObjectName(QStringLiteral("kutular"));
  izgara->ekle(
      _kutu(QStringLiteral("Ciro"), para::varsa(k.ciro, para::tlTamGruplu), nullptr,
            k.gun + QStringLiteral(" gün · günlük ") + para::varsa(k.gunlukCiro, para::tlTamGruplu)));
  izgara->ekle(_kutu(QStringLiteral("Satış adedi"), k.satis.value_or(QStringLiteral("0")), nullptr,
                     QStringLiteral("günlük ") + k.gunlukSatis.value_or(QStringLiteral("—")) +
                         QStringLiteral(" · satış başı ") + para::varsa(k.satisBasiCiro, para::tlTamGruplu)));
  const double gider = k.gider;
  const double personel = k.personel;
  QString giderAlt =
      QStringLiteral("muhasebe ") + para::varsa(json::gercekMi(Json(gider)), para::tlTamGruplu) +
      QStringLiteral(" + personel ") + para::varsa(json::gercekMi(Json(personel)), para::tlTamGruplu);
  if (k.sabitGider.value_or(0) != 0)
    giderAlt += QStringLiteral(" + sabit ") + para::varsa(k.sabitGider, para::tlTamGruplu);
  izgara->ekle(_kutu(QStringLiteral("Giderler"),
                     para::varsa(json::gercekMi(Json(gider + personel)), para::tlTamGruplu), nullptr,
                     giderAlt));
  const double kar = k.kar;
  // Only a loss is shown in the error colour: -1 is red, while exactly 0 counts with the profits.
  izgara->ekle(_kutu(QStringLiteral("Kâr tahmini"), para::varsa(json::gercekMi(Json(kar)), para::tlTamGruplu),
                     nullptr, {}, kar < 0 ? Rol::hataKoyu : Rol::basariKoyu));
  // Zero means that no area has been entered, and a turnover per m² would have no meaning, so the
  // box is left out.
  if (k.m2 != 0)
    izgara->ekle(_kutu(QStringLiteral("m² başına ciro"), para::varsa(k.m2BasiCiro, para::tlTamGruplu),
                       nullptr, ekip_ortak::sayiMetni(k.m2) + QStringLiteral(" m²")));
  // Adds a box for a ratio with a limit, and nothing if the ratio is unknown. The limit itself is
  // still fine: with 15 for the rent, 15 reads "uygun" and 15.2 reads "yüksek (eşik %15)" in the
  // error colour. The key replaces the general object name "kutu".
  auto yuzde = [&](const char *anahtar, const std::optional<double> &v, const QString &baslikMetni,
                   double esik) {
    if (!v) return;
    const bool yuksek = *v > esik;
    auto *kutu =
        _kutu(baslikMetni, QStringLiteral("%") + ekip_ortak::sayiMetni(*v), nullptr,
              yuksek ? QStringLiteral("yüksek (eşik %") + ekip_ortak::sayiMetni(esik) + QLatin1Char(')')
                     : QStringLiteral("uygun"),
              yuksek ? std::optional<Rol>(Rol::hataKoyu) : std::nullopt);
    kutu->setObjectName(QLatin1String(anahtar));
    izgara->ekle(kutu);
  };
  yuzde("kiraYuzde", k.kiraYuzde, QStringLiteral("Kira / ciro"), 15);
  yuzde("sabitYuzde", k.sabitYuzde, QStringLiteral("Sabit gider / ciro"), 30);
  if (const std::optional<double> &d = k.donusum)
    izgara->ekle(_kutu(QStringLiteral("Dönüşüm"), QStringLiteral("%") + ekip_ortak::sayiMetni(*d), nullptr,
                       k.tahminiMusteri + QStringLiteral(" müşteri geçti → ") + k.satis.value_or(QString()) +
                           QStringLiteral(" satış")));
  duzeni(ic)->addWidget(izgara);
  // Builds the place line piece by piece. Without a district it says where the address is entered;
  // the counts of similar shops and the age in months are added only if the card has them.
  QString yer = k.ilce.isEmpty() ? QStringLiteral("İlçe bulunamadı (Ayarlar › Firma bilgileri › adres)")
                                 : k.ilce + QStringLiteral(", ") + k.il;
  if (k.ilcedeAyniIs)
    yer += QStringLiteral(" · ilçede aynı iş kolunda ") + *k.ilcedeAyniIs +
           QStringLiteral(" işletme, toplam ") + k.ilcedeIsletme + QStringLiteral(" işletme (sistemdeki)");
  if (k.yasAy) yer += QStringLiteral(" · ") + *k.yasAy + QStringLiteral(" aylık dükkân");
  duzeni(ic)->addSpacing(8);
  duzeni(ic)->addWidget(adli(ekipYazi(yer, Rol::ikincil, ic, QStringLiteral("font-size:12px;")), "yer"));
  duzen_->addWidget(new EkipKart(ic, QMargins(12, 12, 12, 12), false, this));
}

// Makes one figure box: title, value and an optional small line, which is left out when alt is
// empty. renk colours both the value and the small line; without it they take their separate
// default roles, and the "vurgu" property records whether a colour was given.
QWidget *DukkanKarti::_kutu(const QString &baslikMetni, const QString &deger, QWidget *ust,
                            const QString &alt, std::optional<Rol> renk) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("kutu"));
  ogeler::rol(k, Rol::zemin, QStringLiteral("border-radius:8px;"));
  auto *d = new QVBoxLayout(k);
  d->setContentsMargins(8, 8, 8, 8);
  d->setSpacing(2);
  auto *b = ekipYazi(baslikMetni, Rol::ikincil, k, QStringLiteral("font-size:12px;"));
  b->setAlignment(Qt::AlignCenter);
  d->addWidget(b);
  auto *v =
      adli(ekipYazi(deger, renk.value_or(Rol::metin), k, QStringLiteral("font-weight:bold;font-size:15px;")),
           "deger");
  v->setAlignment(Qt::AlignCenter);
  v->setProperty("vurgu", renk.has_value());
  d->addWidget(v);
  if (!alt.isEmpty()) {
    auto *a = adli(ekipYazi(alt, renk.value_or(Rol::ikincil), k, QStringLiteral("font-size:11px;")), "alt");
    a->setAlignment(Qt::AlignCenter);
    d->addWidget(a);
  }
  return k;
}

// Puts a living field under its label in a new form. The form must be open and anahtar must be one
// of the names in formAlanlari(), as the pointer is used untested. Setting the parent brings back
// the field that ciz() had detached, with its text.
QWidget *DukkanKarti::_alan(const QString &etiket, const QString &anahtar, QWidget *ust, const QString &ipucu,
                            bool sayi) {
  auto *w = sutun(ust, 2);
  duzeni(w)->addWidget(ekipYazi(etiket, Rol::etiket, w, QStringLiteral("font-size:12px;"), false));
  QLineEdit *e = kontroller_->value(anahtar);
  e->setParent(w);
  e->setPlaceholderText(ipucu);
  // The hint suggests a keyboard to the platform; it does not restrict what can be typed, and the
  // text goes to the save as it stands.
  e->setInputMethodHints(sayi ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
  duzeni(w)->addWidget(e);
  return w;
}

// Builds the form anew at each draw from kontroller_, mulkiyet_ and acilis_. What the user enters
// therefore has to be in one of these three, because the other widgets here do not outlast the
// next ciz().
QWidget *DukkanKarti::_formKutusu(QWidget *ust) {
  auto *ic = sutun(nullptr, 10);
  auto *izgara = new performans::SutunluIzgara(&performans_ek::dukkanSutunu, 8, ic);
  izgara->ekle(_alan(QStringLiteral("m²"), QStringLiteral("m2"), nullptr));
  {
    auto *w = sutun(nullptr, 2);
    duzeni(w)->addWidget(
        ekipYazi(QStringLiteral("Mülkiyet"), Rol::etiket, w, QStringLiteral("font-size:12px;"), false));
    auto *c = new QComboBox(w);
    c->setObjectName(QStringLiteral("mulkiyet"));
    c->addItem(QStringLiteral("Kira"), QStringLiteral("kira"));
    c->addItem(QStringLiteral("Mülk"), QStringLiteral("mulk"));
    // Any value other than "mulk", an empty one included, is shown as "Kira".
    c->setCurrentIndex(mulkiyet_ == QLatin1String("mulk") ? 1 : 0);
    // activated is sent for a choice by the user and not for setCurrentIndex(), so building the
    // form does not write to mulkiyet_. No redraw is needed, as the box already shows the choice.
    connect(c, &QComboBox::activated, this, [this, c](int i) {
      const QString v = c->itemData(i).toString();
      mulkiyet_ = v.isEmpty() ? QStringLiteral("kira") : v;
    });
    duzeni(w)->addWidget(c);
    izgara->ekle(w);
  }
  {
    auto *w = sutun(nullptr, 2);
    duzeni(w)->addWidget(
        ekipYazi(QStringLiteral("Açılış"), Rol::etiket, w, QStringLiteral("font-size:12px;"), false));
    auto *satir = new QWidget(w);
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    // An empty or unreadable text gives an invalid date; the picker then opens on today.
    const QDate acilis = QDate::fromString(acilis_, QStringLiteral("yyyy-MM-dd"));
    auto *t = stok_ortak::kucukDugme(
        acilis_.isEmpty() ? QStringLiteral("Tarih seç")
                          : tema::tarihMetni(performans_ek::_gunTarihi(acilis_).toMSecsSinceEpoch()),
        [this, acilis] {
          // The coroutine takes what it needs as parameters and captures nothing. Parameters are
          // copied into its frame, while captures would live in the local lambda object, which is
          // gone once the click handler returns and the picker is still open.
          auto is = [](QPointer<DukkanKarti> ben, QDate bas) -> QCoro::Task<> {
            const QDate enAz(1950, 1, 1), enCok(2100, 1, 1);
            const std::optional<QDate> d = co_await stok_ortak::tarihSecici(ben, bas, enAz, enCok);
            // Two reasons to stop: the card was destroyed while the picker was open, or no date
            // came back. In the second case acilis_ keeps its value.
            if (!ben || !d) co_return;
            ben->acilis_ = d->toString(QStringLiteral("yyyy-MM-dd"));
            ben->ciz();
          };
          bilesenler::arkada(
              is(QPointer<DukkanKarti>(this), acilis.isValid() ? acilis : performans::simdi().date()), this);
        },
        false, std::nullopt, satir);
    t->setObjectName(QStringLiteral("acilis"));
    h->addWidget(t);
    // The clear button appears only with a date set. Clearing changes the form alone; the stored
    // date is replaced when the form is saved.
    if (!acilis_.isEmpty()) {
      auto *sil = stok_ortak::kucukDugme(
          QStringLiteral("✕"),
          [this] {
            acilis_.clear();
            ciz();
          },
          false, Rol::duz, satir);
      sil->setToolTip(QStringLiteral("Temizle"));
      sil->setObjectName(QStringLiteral("acilisSil"));
      h->addWidget(sil);
    }
    h->addStretch(1);
    duzeni(w)->addWidget(satir);
    izgara->ekle(w);
  }
  izgara->ekle(_alan(QStringLiteral("Günlük müşteri (tahmin)"), QStringLiteral("gunlukMusteri"), nullptr,
                     QStringLiteral("kapıdan geçen")));
  // The first of each pair has to be a name from formAlanlari(), since it is used to find the
  // field; the second is the label, to which the unit is added.
  const QList<QPair<const char *, const char *>> giderler{
      {"kira", "Kira (aylık)"}, {"elektrik", "Elektrik"},           {"su", "Su"},
      {"dogalgaz", "Doğalgaz"}, {"internet", "İnternet / telefon"}, {"digerSabit", "Diğer sabit"}};
  for (const auto &[a, e] : giderler)
    izgara->ekle(_alan(QString::fromUtf8(e) + QStringLiteral(" (TL/ay)"), QLatin1String(a), nullptr));
  duzeni(ic)->addWidget(izgara);
  duzeni(ic)->addWidget(_alan(QStringLiteral("Not"), QStringLiteral("notu"), ic, {}, false));
  auto *dugmeler = new QWidget(ic);
  auto *dh = new QHBoxLayout(dugmeler);
  dh->setContentsMargins(0, 0, 0, 0);
  auto *kaydet = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { bilesenler::arkada(_kaydet(), this); }, true, std::nullopt,
      dugmeler);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  // Leaves kart_ untouched, so the boxes show the saved state. mulkiyet_ and acilis_ may keep
  // unsaved choices, but _duzenle() sets both again before the form is next drawn.
  auto *vazgec = stok_ortak::kucukDugme(
      QStringLiteral("Vazgeç"),
      [this] {
        _formuKapat();
        ciz();
      },
      false, std::nullopt, dugmeler);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  dh->addWidget(kaydet);
  dh->addWidget(vazgec);
  dh->addStretch(1);
  duzeni(ic)->addWidget(dugmeler);
  duzeni(ic)->addWidget(
      ekipYazi(QStringLiteral("Sabit giderler muhasebeye ayrıca yazılıyorsa (Muhasebe › Gider) "
                              "burada tekrar yazmayın; kâr tahmini ikisini toplamaz."),
               Rol::ikincil, ic, QStringLiteral("font-size:12px;")));
  auto *kart = new EkipKart(ic, QMargins(12, 12, 12, 12), false, ust);
  kart->setObjectName(QStringLiteral("form"));
  return kart;
}
