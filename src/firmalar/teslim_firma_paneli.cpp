/*
 * Draws one firm's panel from its JSON record: a single box while a link request is pending, or a
 * column of sections once the firms are linked. bolumler() turns the record into an ordered list
 * of names, and ciz() compares that list with the widgets it holds, removes those that left, has
 * bolumYap() make the missing ones and lays them out in list order. A new record enters through
 * kayitAyarla(), which always ends in ciz(). yanitla() does not touch the record; it sends the
 * answer and then asks the page to read its list again. The identity card redraws itself as a
 * whole, from its own copy of the record.
 */
#include "firmalar/teslim_firma_paneli.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_firma_bolumleri.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_ortak.h"

using ogeler::Rol;
using namespace teslim_firma;

namespace {

QString panelKodu(const Json &kayit) { return firmalar_arka::firmaKaydi(kayit).kod; }

bool panelYetenegi(const firmalar_arka::FirmaKaydi &kayit, const char *ad) {
  return kayit.yetenekler.contains(QLatin1String(ad));
}

QLabel *panelEtiketi(const QString &metin, Rol rol, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(metin, ust, rol, olcu, false);
}

// The link is opened outside the program; its outcome is not awaited.
QCoro::Task<> panelDisaridaAc(QString adres) {
  try {
    // `adres` is the coroutine's own copy, so it lives on across the suspension although the click
    // that started the call has long returned. That click also drops the task, so no caller could
    // catch what is thrown here.
    co_await teslim_bolge::ac(std::move(adres));
  } catch (...) {
    // No message: a phone link the system cannot open leaves the card as it is.
  }
}

}  // namespace

// ---------------------------------------------------------------- FirmaKunyesi

FirmaKunyesi::FirmaKunyesi(QString isletmeKodu, Json kayit, QWidget *ust)
    : QWidget(ust), isletmeKodu_(std::move(isletmeKodu)), kayit_(std::move(kayit)) {
  setObjectName(QStringLiteral("FirmaKunyesi"));
  dis_ = new QVBoxLayout(this);
  dis_->setContentsMargins(0, 0, 0, 0);
  // ciz() adds its box to dis_, so the layout has to exist by now.
  ciz();
}

void FirmaKunyesi::kayitAyarla(Json kayit) {
  // The panel passes its record on with every redraw. Without this test an unchanged record would
  // rebuild the card and replace an open catalogue with a new one.
  if (kayit == kayit_) return;
  kayit_ = std::move(kayit);
  ciz();
}

// A kind that is not in the table is shown by its own text, so "market" gives "Market" while an
// unlisted "depo" stays "depo". Anything but a string gives an empty text, and ciz() then leaves
// the badge out.
QString FirmaKunyesi::turEtiketi(const Json &tur) {
  if (!tur.is_string()) return {};
  static const QHash<QString, QString> etiketler{
      {QStringLiteral("kurye_firma"), QStringLiteral("Kurye yönetim kurumu")},
      {QStringLiteral("restoran"), QStringLiteral("Restoran")},
      {QStringLiteral("market"), QStringLiteral("Market")},
      {QStringLiteral("toptanci"), QStringLiteral("Toptancı")},
      {QStringLiteral("uretici"), QStringLiteral("Üretici")},
      {QStringLiteral("hizmet"), QStringLiteral("Hizmet")},
      {QStringLiteral("nakliye"), QStringLiteral("Nakliye")},
      {QStringLiteral("hirdavat"), QStringLiteral("Hırdavat")},
      {QStringLiteral("kiralama"), QStringLiteral("Araç kiralama")},
      {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  const QString t = json::metin(tur);
  return etiketler.value(t, t);
}

QString FirmaKunyesi::kmYazisi(const Json &km) {
  const Json n = teslim_ortak::sayi(km);
  if (!n.is_number()) return {};
  QString s = teslim_ortak::yazi(n);
  // The ending is cut before the point becomes a comma, because the test looks for ".0": the text
  // "3.0" ends as "3 km", "2.5" as "2,5 km". Whole numbers skip this step.
  if (n.is_number_float() && s.endsWith(QLatin1String(".0"))) s.chop(2);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s + QStringLiteral(" km");
}

// Spaces, brackets and dashes fall away: "+90 (212) 10" becomes "tel:+9021210". Digits of other
// scripts are dropped too, since the comparison covers '0' to '9' alone, and a "+" is kept
// wherever it stands.
QString FirmaKunyesi::telAdresi(const QString &telefon) {
  QString s;
  for (const QChar c : telefon)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')) s += c;
  return QStringLiteral("tel:") + s;
}

// Rebuilds the card from kayit_ and urunler_. An empty number, kind or distance gets no widget at
// all, whereas a missing address or phone is named as missing, in the secondary colour.
void FirmaKunyesi::ciz() {
  // The catalogue button sits inside this box and its click calls ciz(). The old box must
  // therefore outlive that click; a plain delete would destroy the button while its signal is
  // still being delivered.
  if (kutu_) bilesenler::cikarSonraSil(kutu_);
  QList<QWidget *> parcalar;

  auto *ilk = new QWidget;
  ilk->setObjectName(QStringLiteral("kunyeIlkSatir"));
  auto *a1 = new ogeler::AkisDuzeni(ilk, 8);
  const firmalar_arka::FirmaKaydi f = firmalar_arka::firmaKaydi(kayit_);
  a1->addWidget(baslikYazi(f.ad, ilk));
  const QString no = f.no;
  if (!no.isEmpty())
    a1->addWidget(
        panelEtiketi(QStringLiteral("Firma No ") + no, Rol::ikincil, QStringLiteral("font-size:12px;"), ilk));
  const QString tur = turEtiketi(json::ss(f.tur));
  if (!tur.isEmpty()) a1->addWidget(kucukRozet(tur, ogeler::Rol::zeminKoyuHap, ilk));
  if (f.tedarikci) a1->addWidget(kucukRozet(QStringLiteral("Tedarikçim"), ogeler::Rol::odenmemisRozeti, ilk));
  const QString km = kmYazisi(f.km);
  if (!km.isEmpty()) {
    auto *k = panelEtiketi(km, Rol::orta, QStringLiteral("font-size:12px;"), ilk);
    k->setObjectName(QStringLiteral("kunyeKm"));
    a1->addWidget(k);
  }
  parcalar << ilk;

  auto *ikinci = new QWidget;
  auto *a2 = new ogeler::AkisDuzeni(ikinci, 24);
  const QString adres = f.adres;
  auto *adresYazi = adres.isEmpty() ? panelEtiketi(QStringLiteral("📍 adres yok"), Rol::ikincil,
                                                   QStringLiteral("font-size:13px;"), ikinci)
                                    : panelEtiketi(QStringLiteral("📍 ") + adres, Rol::metin,
                                                   QStringLiteral("font-size:13px;"), ikinci);
  adresYazi->setObjectName(QStringLiteral("kunyeAdres"));
  a2->addWidget(adresYazi);
  const QString tel = f.telefon;
  if (tel.isEmpty()) {
    a2->addWidget(panelEtiketi(QStringLiteral("☎ telefon yok"), Rol::ikincil,
                               QStringLiteral("font-size:13px;"), ikinci));
  } else {
    auto *t = new QPushButton(QStringLiteral("☎ ") + tel, ikinci);
    t->setObjectName(QStringLiteral("kunyeTelefon"));
    t->setCursor(Qt::PointingHandCursor);
    ogeler::rol(t, Rol::baglanti, QStringLiteral("font-size:13px;text-decoration:underline;"));
    const QString adresi = telAdresi(tel);
    connect(t, &QPushButton::clicked, this, [adresi] { [[maybe_unused]] auto is = panelDisaridaAc(adresi); });
    a2->addWidget(t);
  }
  parcalar << ikinci;

  // urunler_ belongs to the card and not to the widgets, so an open catalogue is open again after
  // a redraw, though as a newly made widget. The flag also outlasts a record without "urun":
  // button and catalogue vanish, and return as they were when the capability does.
  if (panelYetenegi(f, "urun")) {
    auto *b = new QPushButton(urunler_ ? QStringLiteral("Ürünleri gizle") : QStringLiteral("Ürünleri gör"));
    b->setObjectName(QStringLiteral("kunyeUrunler"));
    b->setCursor(Qt::PointingHandCursor);
    ogeler::rol(b, Rol::baglanti, QStringLiteral("font-size:12px;text-decoration:underline;"));
    connect(b, &QPushButton::clicked, this, [this] {
      urunler_ = !urunler_;
      ciz();
    });
    parcalar << b;
    if (urunler_) parcalar << teslim_firma_bolumleri::katalog(isletmeKodu_, f.kod);
  }
  kutu_ = beyazKutu(parcalar, 8, std::nullopt, this);
  dis_->addWidget(kutu_);
}

// ---------------------------------------------------------------- TeslimFirmaPaneli

TeslimFirmaPaneli::TeslimFirmaPaneli(QString isletmeKodu, Json kayit, Eylemler eylemler, bool kuryeFirmasi,
                                     QWidget *ust)
    : QWidget(ust),
      RpcDurumu(std::move(isletmeKodu)),
      kayit_(std::move(kayit)),
      eylemler_(std::move(eylemler)),
      kuryeFirmasi_(kuryeFirmasi) {
  setObjectName(QStringLiteral("TeslimFirmaPaneli"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(16);
  ciz();
}

QString TeslimFirmaPaneli::firmaKodu() const { return panelKodu(kayit_); }

// The record has to stay that of the same firm, because kept sections were built with the firm
// code of their time. An equal record is not filtered out here; ciz() then finds the same names
// and keeps the widgets.
void TeslimFirmaPaneli::kayitAyarla(Json kayit) {
  kayit_ = std::move(kayit);
  ciz();
}

// The ":1" or ":0" is part of the name on purpose of the comparison in ciz(): a changed flag makes
// a different name, so that section is built anew with the new value. A firm that is no own
// profile and has "havuz" and "arac" gives FirmaKunyesi, MesaiIstekleri, DonusumluVardiyaOnayi,
// TeslimKuryePaylasimi:0, KuryeKayitlari:1, FirmadakiKuryelerim, KuryeHesabi, Havuzlari,
// AracTalepleri:1, baglantiyiKes.
QStringList TeslimFirmaPaneli::bolumler(const Json &kayitJson) {
  const firmalar_arka::FirmaKaydi kayit = firmalar_arka::firmaKaydi(kayitJson);
  const bool profil = kayit.profil;
  const auto bayrak = [](bool b) { return b ? QStringLiteral(":1") : QStringLiteral(":0"); };
  QStringList l{QStringLiteral("FirmaKunyesi"), QStringLiteral("MesaiIstekleri"),
                QStringLiteral("DonusumluVardiyaOnayi"),
                QStringLiteral("TeslimKuryePaylasimi") + bayrak(panelYetenegi(kayit, "kurye")),
                QStringLiteral("KuryeKayitlari") + bayrak(!profil)};
  if (!profil) l << QStringLiteral("FirmadakiKuryelerim") << QStringLiteral("KuryeHesabi");
  if (profil && panelYetenegi(kayit, "ortakKurye")) l << QStringLiteral("TeslimOrtakKuryeler");
  if (panelYetenegi(kayit, "havuz")) l << QStringLiteral("Havuzlari");
  if (panelYetenegi(kayit, "urun")) l << QStringLiteral("UrunTalebi");
  if (profil && panelYetenegi(kayit, "stok")) l << QStringLiteral("StokAktar");
  if (profil && panelYetenegi(kayit, "calisan")) l << QStringLiteral("CalisanGorevlendir");
  if (profil && panelYetenegi(kayit, "aracAktar")) l << QStringLiteral("AracAl");
  l << QStringLiteral("AracTalepleri") + bayrak(panelYetenegi(kayit, "arac"));
  if (!profil) l << QStringLiteral("baglantiyiKes");
  return l;
}

// Follows sira_, since the hash has no order of its own. Sections destroyed elsewhere read as null
// and are skipped; while a request box is shown the list is empty.
QList<QWidget *> TeslimFirmaPaneli::bolumWidgetlari() const {
  QList<QWidget *> l;
  for (const QString &ad : sira_)
    if (QWidget *w = bolumler_.value(ad)) l << w;
  return l;
}

// Splits "AracTalepleri:1" into the name and the flag; a name without a colon has the flag false.
// The card and the disconnect button are made here, the rest by name in teslim_firma_bolumleri.
// The widget comes back without a place in the layout, which ciz() gives it.
QWidget *TeslimFirmaPaneli::bolumYap(const QString &ad) {
  const QString isim = ad.section(QLatin1Char(':'), 0, 0);
  const bool bayrak = ad.section(QLatin1Char(':'), 1) == QLatin1String("1");
  const QString firma = firmaKodu();
  QWidget *w = nullptr;
  if (isim == QLatin1String("FirmaKunyesi")) {
    w = new FirmaKunyesi(isletmeKodu(), kayit_);
  } else if (isim == QLatin1String("baglantiyiKes")) {
    w = new QWidget;
    auto *y = new QHBoxLayout(w);
    y->setContentsMargins(0, 0, 0, 0);
    // With no `cikar` action an empty function is passed on instead of a lambda, because calling
    // an empty std::function throws.
    auto *d = cerceveDugme(QStringLiteral("Bağlantıyı kes"),
                           eylemler_.cikar ? [this] { eylemler_.cikar(); } : std::function<void()>(), true,
                           ogeler::Rol::hataKoyuCizgiTusu, w);
    d->setObjectName(QStringLiteral("baglantiyiKes"));
    y->addWidget(d);
    y->addStretch(1);
  } else {
    teslim_firma_bolumleri::Baglam b{isletmeKodu(), firma, bayrak, kuryeFirmasi_};
    w = teslim_firma_bolumleri::bolum(isim, b);
  }
  w->setProperty("bolum", ad);
  return w;
}

// A status of "istek" or "gelen" leads to the request box and an early return; every other status
// counts as linked. Changing from one form to the other drops what the former one showed.
void TeslimFirmaPaneli::ciz() {
  const firmalar_arka::FirmaKaydi f = firmalar_arka::firmaKaydi(kayit_);
  const QString durum = f.durum;
  const QString ad = f.ad;
  const bool istek = durum == QLatin1String("istek");
  const bool gelen = durum == QLatin1String("gelen");

  if (istekKutusu_) {
    bilesenler::cikarSonraSil(istekKutusu_);
    istekKutusu_ = nullptr;
  }
  if (istek || gelen) {
    // The sections go: a request shows only its box.
    for (auto it = bolumler_.begin(); it != bolumler_.end(); ++it)
      if (*it) bilesenler::cikarSonraSil(*it);
    // Once the request is accepted, all sections are therefore built from nothing, with no state
    // left from before.
    bolumler_.clear();
    sira_.clear();
    QList<QWidget *> parcalar;
    // Only the incoming box sends a call from this panel, in yanitla(), so only it has a place for
    // messages.
    if (gelen) parcalar << mesajAlani(nullptr);
    auto *satirW = new QLabel;
    satirW->setObjectName(QStringLiteral("istekSatiri"));
    satirW->setTextFormat(Qt::RichText);
    satirW->setWordWrap(true);
    // The label reads rich text, so the firm's name is escaped: "A & B" goes in as "A &amp; B".
    // Both values go into one arg() call, which keeps a "%2" inside a name from being taken for
    // the second place.
    satirW->setText(QStringLiteral("<b>%1</b>%2")
                        .arg(ad.toHtmlEscaped(), istek ? QStringLiteral(" · Onay bekliyor")
                                                       : QStringLiteral(" bağlantı isteği gönderdi.")));
    ogeler::rol(satirW, Rol::metin, QStringLiteral("font-size:13px;"));
    parcalar << satirW;
    if (istek) {
      auto *geri =
          cerceveDugme(QStringLiteral("İsteği geri al"),
                       eylemler_.cikar ? [this] { eylemler_.cikar(); } : std::function<void()>(), true);
      geri->setObjectName(QStringLiteral("istegiGeriAl"));
      parcalar << geri;
    } else {
      auto *sira = new QWidget;
      auto *y = new QHBoxLayout(sira);
      y->setContentsMargins(0, 0, 0, 0);
      y->setSpacing(8);
      auto *kabul =
          markaDugme(QStringLiteral("Kabul et"), [this] { [[maybe_unused]] auto t = yanitla(true); });
      kabul->setObjectName(QStringLiteral("kabulEt"));
      auto *ret = cerceveDugme(
          QStringLiteral("Reddet"), [this] { [[maybe_unused]] auto t = yanitla(false); }, false,
          ogeler::Rol::hataKoyuCizgiTusu);
      ret->setObjectName(QStringLiteral("reddet"));
      y->addWidget(kabul);
      y->addWidget(ret);
      y->addStretch(1);
      parcalar << sira;
    }
    istekKutusu_ = beyazKutu(parcalar, 8, std::nullopt, this);
    istekKutusu_->setObjectName(QStringLiteral("istekKutusu"));
    govde_->addWidget(istekKutusu_);
    return;
  }

  // Linked: the sections in order, those still shown kept with their state.
  const QStringList yeni = bolumler(kayit_);
  for (auto it = bolumler_.begin(); it != bolumler_.end();) {
    // A section goes when its full name, flag included, is no longer listed, or when its QPointer
    // reads null because the widget was destroyed elsewhere. The latter is then made again below
    // if its name is still listed.
    if (!yeni.contains(it.key()) || !*it) {
      if (*it) bilesenler::cikarSonraSil(*it);
      it = bolumler_.erase(it);
    } else {
      ++it;
    }
  }
  // Kept widgets leave the layout first, which neither deletes nor resets them. With A and C kept
  // and B new, the loop below can then insert at 0, 1 and 2 and get A, B, C; old positions left in
  // place would shift those indexes.
  for (QWidget *w : std::as_const(bolumler_))
    if (w) govde_->removeWidget(w);
  for (int i = 0; i < yeni.size(); ++i) {
    QWidget *w = bolumler_.value(yeni[i]);
    if (!w) {
      w = bolumYap(yeni[i]);
      // Of the kept sections only the identity card is handed the new record. The others got the
      // firm code and their flag when made and are not told of other changes.
      bolumler_.insert(yeni[i], w);
    } else if (auto *k = qobject_cast<FirmaKunyesi *>(w)) {
      k->kayitAyarla(kayit_);
    }
    govde_->insertWidget(i, w);
  }
  sira_ = yeni;
}

void TeslimFirmaPaneli::mesajlarDegisti() {}

QCoro::Task<> TeslimFirmaPaneli::yanitla(bool kabul) {
  // The panel can be destroyed while the answer is under way, for instance when another firm is
  // chosen; `ben` then reads null and no member may be touched.
  QPointer<TeslimFirmaPaneli> ben(this);
  const QString metin = kabul ? QStringLiteral("Bağlantı kuruldu.") : QStringLiteral("Reddedildi.");
  Json a = json::nesne("h", json::ss(firmaKodu()), "kabul", kabul);
  const std::optional<QString> basari = metin;
  co_await cagir(&firmalar_arka::baglantiYanitla, std::move(a), basari);
  if (!ben) co_return;
  // The result of the call is not looked at, so the list is read again after a failed answer too.
  // The reload may replace this panel, so it has to stay the last step.
  if (eylemler_.yenile) eylemler_.yenile();
}
