/*
 * Takes payment for one order, or for the whole table it belongs to. The upper half is plain
 * calculation: it turns the typed inputs in OdemeGirdisi into a Tutarlar, then derives from the
 * two the summary rows, button texts, checks and JSON to send. The lower half is the OdemeAl box,
 * whose input handlers write to g_ and call ciz(), which recomputes everything and shows one of
 * the faces unpaid, paid or change of kind. Its writes run as coroutines under the shared flag
 * mesgul_, and the box may be deleted during a wait, so they check a QPointer before touching
 * members again. After a payment the button stays locked until siparisGuncelle() brings the reread
 * order.
 */
#include "siparis/odeme_al.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "siparis/odeme_ortak.h"
#include "siparis/siparis_arka.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/isletme_profili.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparisler::detail {

namespace {

// Compared exactly with the kind of a payment in paraUstu() and nakitKutusu(), and also the kind a
// newly added part starts with.
const QString nakitAdi = QStringLiteral("Nakit");

// The typographic minus sign U+2212, not the ASCII hyphen; ozet() puts it before the deductions.
QString eksi() { return QString(QChar(0x2212)); }

}  // namespace

// Whole amounts go out as JSON integers and others as doubles: 50.0 becomes 50, while 12.5 stays
// 12.5. The limit 9e15 lies below 2^53, so a double under it still holds whole numbers exactly and
// the cast cannot overflow. Infinite and NaN values fail the first test and are not cast.
Json sayiJson(double x) {
  if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 9e15) return Json(static_cast<qint64>(x));
  return Json(x);
}

// The order of steps matters, since each deduction works on what the one before left, and service
// is taken from the rest after all of them. Base 200, treats 50, discount 10 % and service 10 %
// give: 150 left, discount 15, service 13.50 on 135. With a cover of 2 × 5 the total is 158.50; a
// tip of 10 is kept out of the total and makes the amount to collect 168.50.
Tutarlar hesapla(const OdemeGirdisi &g) {
  Tutarlar t;
  const siparis_arka::OdenecekSiparis s = siparis_arka::odenecekSiparis(g.siparis);
  // The table's total counts only when the order is at a table, the whole table is chosen and that
  // total is known. Otherwise the order's own total is the base, and only then can the base be
  // marked as unread, which makes denetle() refuse the payment.
  if (g.masaTumu && s.masada && g.masaToplami)
    t.taban = *g.masaToplami;
  else {
    t.taban = s.toplam;
    t.tabanOkunamadi = !s.toplamOkundu;
  }
  double ikram = 0;
  for (int i : g.ikramlar) {
    // The ticks are positions in the order's lines and survive siparisGuncelle(), so a position
    // may no longer exist in a newer, shorter order; it then counts for nothing.
    if (i < 0 || i >= s.kalemler.size()) continue;
    const siparis_arka::OdemeKalemi &k = s.kalemler[i];
    ikram += k.fiyat * k.adetSayisi;
  }
  // Treats, discount and coupon are each capped at what is left at that point, so the remainder
  // cannot drop below zero. With a base of 80 and treats worth 100, t.ikram is 80 and the discount
  // and coupon become 0.
  t.ikram = std::min(ikram, t.taban);
  const double kalan = t.taban - t.ikram;
  const double iskontoDegeri = sayi(g.iskonto);
  // A percentage is capped at 100 and rounded; an amount in TL is taken as typed and cut by the
  // next line if it exceeds the rest.
  t.iskonto = g.iskontoYuzde ? yuvarla(kalan * std::min(iskontoDegeri, 100.0) / 100) : iskontoDegeri;
  if (t.iskonto > kalan) t.iskonto = kalan;
  const double kuponSiniri = t.taban - t.ikram - t.iskonto;
  // A loyalty discount that is NaN, infinite or not positive counts as none.
  t.kupon = std::isfinite(g.sadakatIndirimi) && g.sadakatIndirimi > 0 ? g.sadakatIndirimi : 0;
  if (t.kupon > kuponSiniri) t.kupon = kuponSiniri;
  // The service rate is capped at 30 %, and the cover charge is not part of its base.
  t.servis = yuvarla((t.taban - t.ikram - t.iskonto - t.kupon) * std::min(sayi(g.servis), 30.0) / 100);
  // The number of people is rounded to a whole number and capped at 200, so 2.6 is charged as 3
  // covers.
  const double kisi = std::min(std::round(sayi(g.kuverKisi)), 200.0);
  t.kuver = kisi * sayi(g.kuverFiyat);
  t.toplam = yuvarla(t.taban - t.ikram - t.iskonto - t.kupon + t.servis + t.kuver);
  t.bahsis = sayi(g.bahsis);
  t.alinacak = yuvarla(t.toplam + t.bahsis);
  for (const Parca &p : g.parcalar) t.parcaToplami += sayi(p.tutar);
  return t;
}

// The parts may differ from the amount due by one hundredth. The extra 1e-9 absorbs binary
// rounding: 100.01 − 100 comes out slightly above 0.01 as a double and would otherwise be
// rejected.
bool parcalarUyar(const Tutarlar &t) { return std::fabs(t.parcaToplami - t.alinacak) <= 0.01 + 1e-9; }

// Gives the text that makes one part cover what the other parts leave open. The part's present
// amount is already in parcaToplami, so it is added back first: with 100 due and parts of 30 and
// 20, the second part becomes 100 − 50 + 20 = 70, written "70.0".
QString kalaniYaz(const Tutarlar &t, const QString &parcaTutari) {
  const double yeni = yuvarla(t.alinacak - t.parcaToplami + sayi(parcaTutari));
  // The other parts already exceed the amount due, so nothing is left for this one.
  if (yeni < 0) return QStringLiteral("0");
  if (const auto tam = yeni == std::floor(yeni) ? json::tamKisim(yeni) : std::nullopt)
    return QString::number(*tam) + QStringLiteral(".0");
  // Fifteen significant digits keep binary noise out of the field: 33.35 is written as "33.35".
  return QString::number(yeni, 'g', 15);
}

QString odendiYazisi(const Json &siparis) {
  const siparis_arka::OdenecekSiparis s = siparis_arka::odenecekSiparis(siparis);
  QString y = QStringLiteral("✓ Ödendi · ") + s.odeme;
  if (s.odendiAni) y += QStringLiteral(" · ") + saat(s.odendiAni);
  return y;
}

// Each row is "name|value", and a lone "—" marks the dividing line; ciz() splits at the bar and
// gives "Toplam" and "Alınacak" their own style by name, so both sides must change together. Rows
// with a zero amount are left out, except for the total, which is added directly.
QStringList ozet(const Tutarlar &t) {
  QStringList l;
  const auto ekle = [&l](const QString &ad, double tutar, const QString &isaret) {
    if (tutar != 0) l << ad + QLatin1Char('|') + isaret + para::tlKisa(tutar);
  };
  ekle(QStringLiteral("Ara toplam"), t.taban, {});
  ekle(QStringLiteral("İkram"), t.ikram, eksi());
  ekle(QStringLiteral("İskonto"), t.iskonto, eksi());
  ekle(QStringLiteral("Kupon / puan"), t.kupon, eksi());
  ekle(QStringLiteral("Servis ücreti"), t.servis, QStringLiteral("+"));
  ekle(QStringLiteral("Kuver"), t.kuver, QStringLiteral("+"));
  l << QStringLiteral("—");
  l << QStringLiteral("Toplam|") + para::tlKisa(t.toplam);
  ekle(QStringLiteral("Bahşiş"), t.bahsis, QStringLiteral("+"));
  // Without a tip the amount to collect equals the total, so the row would only repeat it.
  if (t.bahsis > 0) l << QStringLiteral("Alınacak|") + para::tlKisa(t.alinacak);
  return l;
}

// Compares the cash received with the cash owed. In a split payment only the cash parts are owed
// in cash: with 60 cash and 40 by card, 100 received gives 40 change. With no cash entered the
// text is empty. ciz() chooses the colour by the leading word "Eksik", so that word must stay in
// step with it.
QString paraUstu(const OdemeGirdisi &g, const Tutarlar &t) {
  const double alinan = sayi(g.alinanNakit);
  if (alinan <= 0) return {};
  double borc = t.alinacak;
  if (g.parcali) {
    borc = 0;
    for (const Parca &p : g.parcalar)
      if (p.sekil == nakitAdi) borc += sayi(p.tutar);
  }
  const double fark = yuvarla(alinan - borc);
  if (fark >= 0) return QStringLiteral("Para üstü ") + para::tlKisa(fark);
  return QStringLiteral("Eksik ") + para::tlKisa(std::fabs(fark));
}

// Only the kind matters here: a cash part with no amount yet already shows the field for cash
// received.
bool nakitKutusu(const OdemeGirdisi &g) {
  if (g.parcali) {
    for (const Parca &p : g.parcalar)
      if (p.sekil == nakitAdi) return true;
    return false;
  }
  return g.sekil && *g.sekil == nakitAdi;
}

// Split payment is tested first because g.sekil keeps its earlier choice while the split is on.
QString odemeDugmesi(const OdemeGirdisi &g, const Tutarlar &t) {
  QString m = QStringLiteral("Ödeme al · ") + para::tlKisa(t.alinacak);
  if (g.parcali)
    m += QStringLiteral(" · Parçalı");
  else if (g.sekil)
    m += QStringLiteral(" · ") + *g.sekil;
  return m;
}

QString parcaDurumu(const Tutarlar &t) {
  QString m = para::tlKisa(t.parcaToplami) + QStringLiteral(" / ") + para::tlKisa(t.alinacak);
  if (parcalarUyar(t))
    m += QStringLiteral(" ✓");
  else
    m += QStringLiteral(" · kalan ") + para::tlKisa(t.alinacak - t.parcaToplami);
  return m;
}

// Returns the first reason not to take the payment, or nullopt when it can go ahead. The unread
// total comes first, because the later checks and amounts rest on it.
std::optional<QString> denetle(const OdemeGirdisi &g, const Tutarlar &t) {
  if (t.tabanOkunamadi)
    return QStringLiteral("Siparişin tutarı okunamadı; ödeme alınamaz. Sipariş yeniden okununca deneyin.");
  if (!g.parcali && g.sekil.value_or(QString()).isEmpty()) return QStringLiteral("Ödeme şeklini seçin.");
  if (g.parcali && !parcalarUyar(t))
    return QStringLiteral("Parçaların toplamı ") + para::tlKisa(t.alinacak) + QStringLiteral(" olmalı.");
  return std::nullopt;
}

// Empty when the payment is not split. In a split, parts without a positive amount are dropped, so
// the second default row may stay blank: "100" in cash and an empty card row send one part.
Json odenenParcalar(const OdemeGirdisi &g) {
  Json l = Json::array();
  if (!g.parcali) return l;
  for (const Parca &p : g.parcalar) {
    const double tutar = sayi(p.tutar);
    if (tutar > 0) l.push_back(Json{{"sekil", json::ss(p.sekil)}, {"tutar", sayiJson(tutar)}});
  }
  return l;
}

// The kind and amount pairs that al() has confirmed one after another before anything is sent. The
// list is never empty: without parts it holds the single kind with the whole amount due.
QList<QPair<QString, double>> onaylanacaklar(const OdemeGirdisi &g, const Tutarlar &t) {
  QList<QPair<QString, double>> l;
  const Json parcalar = odenenParcalar(g);
  for (const Json &p : parcalar) l.append({json::metin(p["sekil"]), json::gercek(p["tutar"])});
  if (l.isEmpty()) l.append({g.sekil.value_or(QString()), t.alinacak});
  return l;
}

// Collects the inputs behind the amount, as opposed to the parts, which odenenParcalar() supplies.
// odemeyiGonder() sends both together with the computed amount.
Json ekler(const OdemeGirdisi &g) {
  Json e = Json::object();
  e["sekil"] = json::ss(g.sekil.value_or(QString()));
  e["bahsis"] = sayiJson(sayi(g.bahsis));
  QList<int> ikram(g.ikramlar.begin(), g.ikramlar.end());
  // A set has no fixed order; sorting makes the same ticks give the same JSON each time.
  std::sort(ikram.begin(), ikram.end());
  Json il = Json::array();
  for (int i : ikram) il.push_back(i);
  e["ikram"] = il;
  e["servisYuzde"] = sayiJson(sayi(g.servis));
  // The count is limited before it is turned into a whole number, so a huge input stays within the
  // integer range; if no whole number results, 0 is sent.
  e["kuverKisi"] = json::enYakinTam(std::min(sayi(g.kuverKisi), 1e15)).value_or(0);
  e["kuverFiyat"] = sayiJson(sayi(g.kuverFiyat));
  const QString tel = g.tel.trimmed();
  if (!tel.isEmpty()) e["telefon"] = json::ss(tel);
  // Copies only these loyalty keys, and only those present, so an unused kind of benefit leaves no
  // key behind.
  for (const char *k : {"kupon", "puan", "hediye"})
    if (g.sadakat.is_object() && g.sadakat.contains(k)) e[k] = g.sadakat[k];
  // Exactly one of the two keys is sent, so the same typed number 10 goes out either as a
  // percentage or as an amount in TL.
  e[g.iskontoYuzde ? "iskontoYuzde" : "iskontoTl"] = sayiJson(sayi(g.iskonto));
  return e;
}

QString kuyrukOzeti(const OdemeGirdisi &g, const Tutarlar &t) {
  return QStringLiteral("Ödeme · sipariş #") + siparis_arka::odenecekSiparis(g.siparis).idMetni +
         QStringLiteral(" · ") + para::tlKisa(t.alinacak);
}

// Looks for "nakit" anywhere in the name and in either case, which is wider than the exact match
// used for the field for cash received. Among the parts, only those with a positive amount count.
bool cekmeceGerek(const OdemeGirdisi &g) {
  const auto nakitli = [](const QString &s) {
    return s.contains(QLatin1String("nakit"), Qt::CaseInsensitive);
  };
  if (nakitli(g.sekil.value_or(QString()))) return true;
  const Json parcalar = odenenParcalar(g);
  for (const Json &p : parcalar)
    if (nakitli(json::metin(p["sekil"]))) return true;
  return false;
}

// ------------------------------------------------------------------ the box

namespace {

QPushButton *dugme(const QString &metin, const QString &ad, QWidget *ust) {
  auto *d = new QPushButton(metin, ust);
  d->setObjectName(ad);
  d->setCursor(Qt::PointingHandCursor);
  return d;
}

// Sets both states in full, so ciz() can call it on each redraw to move the highlight from one
// button to the other.
void dolu(QPushButton *d, bool secili) {
  if (secili)
    ogeler::rol(d, ogeler::Rol::basariSecili,
                QStringLiteral("QPushButton{border-radius:8px;padding:8px 12px;font-weight:600;}"));
  else
    ogeler::rol(d, ogeler::Rol::yuzeySecim,
                QStringLiteral("QPushButton{border-radius:8px;padding:8px 12px;}"));
}

QLabel *etiket(const QString &metin, const QString &ad, QWidget *ust, const QString &olcu = {}) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  l->setWordWrap(true);
  if (!olcu.isEmpty()) renk::stilVer(l, olcu);
  return l;
}

// The same in a role, with the sizes of its own.
QLabel *etiket(const QString &metin, const QString &ad, QWidget *ust, ogeler::Rol rol,
               const QString &olcu = {}) {
  QLabel *l = etiket(metin, ad, ust);
  ogeler::rol(l, rol, olcu);
  return l;
}

// Wraps the call in a Task<> that bilesenler::arkada can start, so the payment does not wait for
// the drawer.
QCoro::Task<> cekmece() { co_await fis::cekmeceAc(false); }

// A row of the box without margins of its own.
struct Sira {
  QWidget *w;
  QHBoxLayout *l;
};
Sira sira(QWidget *ust, const QString &ad = {}) {
  auto *w = new QWidget(ust);
  if (!ad.isEmpty()) w->setObjectName(ad);
  auto *l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  return {w, l};
}

}  // namespace

// The order of steps is fixed. kur() reads the phone and the parts from g_, so those are set
// first; yuklemeleriBaslat() may set text in a field, which triggers ciz(), so the widgets must
// exist by then. An order that is not an object becomes an empty object, and an order at a table
// starts with the whole table chosen.
OdemeAl::OdemeAl(QString firma, Json siparis, std::optional<double> masaToplami,
                 std::function<void()> yenidenOku, std::function<void()> ayriOde, QWidget *ust)
    : QFrame(ust),
      firma_(std::move(firma)),
      yenidenOku_(std::move(yenidenOku)),
      ayriOde_(std::move(ayriOde)) {
  setObjectName(QStringLiteral("odemeAl"));
  g_.siparis = siparis.is_object() ? std::move(siparis) : Json::object();
  g_.masaToplami = masaToplami;
  const siparis_arka::OdenecekSiparis s = siparis_arka::odenecekSiparis(g_.siparis);
  g_.masaTumu = s.masada;
  g_.tel = s.telefon;
  g_.parcalar = {{nakitAdi, {}}, {QStringLiteral("Kredi Kartı"), {}}};
  kur();
  yuklemeleriBaslat();
  ciz();
}

// The loyalty field holds a pointer to the choice; it goes first.
OdemeAl::~OdemeAl() { delete sadakatSarmal_; }

// Called with the reread order; this is what releases the pay button after a payment. The inputs
// in g_ are kept, and a value that is not an object leaves the previous order in place.
void OdemeAl::siparisGuncelle(Json siparis, std::optional<double> masaToplami) {
  if (siparis.is_object()) g_.siparis = std::move(siparis);
  g_.masaToplami = masaToplami;
  yenilemeBekleniyor_ = false;
  ciz();
}

// Starts two independent loads, each of which redraws when it finishes, so the box is usable
// before either is done. The lambdas take `ben` and `firma` as parameters instead of capturing
// them: a coroutine copies its parameters into its frame, while the captures would die with the
// temporary lambda at the first suspension.
void OdemeAl::yuklemeleriBaslat() {
  QPointer<OdemeAl> ben(this);
  const QString firma = firma_;
  bilesenler::arkada(
      [](QPointer<OdemeAl> ben, QString firma) -> QCoro::Task<> {
        const QStringList l = co_await odemeSekilleri(firma);
        if (!ben) co_return;
        ben->sekiller_ = l;
        ben->ciz();
      }(ben, firma),
      this);
  bilesenler::arkada(
      [](QPointer<OdemeAl> ben, QString firma) -> QCoro::Task<> {
        std::optional<IsletmeProfili> p;
        try {
          p = co_await isletme_profili::oku(firma);
        } catch (...) {
          // An unreadable profile counts as no restaurant.
        }
        if (!ben) co_return;
        ben->restoran_ = p && p->profil == QLatin1String("restoran");
        ben->ciz();
      }(ben, firma),
      this);
  // The cover price last used for this firm, stored by odemeyiGonder(). Setting the text fires
  // textChanged, which also puts the price into g_.
  const QString kuver = Tercihler::ortak().metin(QStringLiteral("kuverFiyat:") + firma_);
  if (!kuver.isEmpty()) kuverFiyat_->setText(kuver);
}

// Binds a field to one text member of g_ through a member pointer, so each edit stores the raw
// text and recomputes the box. As the handler runs ciz(), the text must not be changed before
// kur() has built every widget.
QLineEdit *OdemeAl::girdiAlani(const QString &ipucu, QString OdemeGirdisi::*alan) {
  auto *e = new QLineEdit(this);
  e->setPlaceholderText(ipucu);
  e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  connect(e, &QLineEdit::textChanged, this, [this, alan](const QString &m) {
    g_.*alan = m;
    ciz();
  });
  return e;
}

// Puts `yeni` in the place of `eski` and returns it for the caller to store. The new widget gets
// its parent from the layout before it is shown, otherwise it would open as a window of its own.
QWidget *OdemeAl::yenile(QWidget *eski, QWidget *yeni) {
  if (auto *l = eski->parentWidget()->layout()) {
    if (auto *kutu = qobject_cast<QBoxLayout *>(l)) {
      const int yer = kutu->indexOf(eski);
      kutu->insertWidget(yer, yeni);
    }
  }
  yeni->show();
  eski->hide();
  // The old widget lives on until the event loop runs, so its name is cleared to keep a search by
  // name from finding it beside the new one.
  eski->setObjectName({});
  // Deletion is deferred because the redraw often starts from a click on a button inside this very
  // widget.
  eski->deleteLater();
  return yeni;
}

// Adds a row whose number i is the shared index into parcaSekilleri_, parcaTutarlari_ and
// g_.parcalar. The handlers capture that index, so removing or reordering rows would make them
// write to the wrong part.
void OdemeAl::parcaEkle(const QString &sekil) {
  const int i = parcaSekilleri_.size();
  const auto [satir, s] = sira(parcalarKutusu_, QStringLiteral("parca:%1").arg(i));
  auto *k = new QComboBox(satir);
  k->setObjectName(QStringLiteral("sekil"));
  auto *t = new QLineEdit(satir);
  t->setObjectName(QStringLiteral("tutar"));
  t->setPlaceholderText(QStringLiteral("TL"));
  auto *kalan = dugme(QStringLiteral("Kalanı yaz"), QStringLiteral("kalaniYaz"), satir);
  s->addWidget(k, 2);
  s->addWidget(t, 2);
  s->addWidget(kalan);
  parcaSatirlari_->addWidget(satir);
  parcaSekilleri_ << k;
  parcaTutarlari_ << t;
  // Rows built for parts already in g_ must not add them again; only the "+ Parça" button reaches
  // an index past the end.
  if (i >= g_.parcalar.size()) g_.parcalar.append({sekil, {}});
  // activated fires only when the user picks an entry, so refilling the lists in ciz() does not
  // overwrite the stored kinds.
  connect(k, &QComboBox::activated, this, [this, i, k](int) {
    g_.parcalar[i].sekil = k->currentText();
    ciz();
  });
  connect(t, &QLineEdit::textChanged, this, [this, i](const QString &m) {
    g_.parcalar[i].tutar = m;
    ciz();
  });
  // The amounts are recomputed at the click, and setText then stores the result through the
  // handler above.
  connect(kalan, &QPushButton::clicked, this,
          [this, i, t] { t->setText(kalaniYaz(hesapla(g_), g_.parcalar[i].tutar)); });
}

// Puts the three faces into one layout. Only the structure is built here; ciz() fills in texts and
// decides which face is visible.
void OdemeAl::kur() {
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("#odemeAl{border-radius:8px;}"));
  kok_ = new QVBoxLayout(this);
  kok_->setContentsMargins(12, 12, 12, 12);
  kok_->addWidget(odenmemisYuzu());
  kok_->addWidget(odenmisYuzu());
  kok_->addWidget(degisimYuzu());
}

QWidget *OdemeAl::odenmemisYuzu() {
  odenmemis_ = new QWidget(this);
  odenmemis_->setObjectName(QStringLiteral("odenmemis"));
  auto *u = new QVBoxLayout(odenmemis_);
  u->setContentsMargins(0, 0, 0, 0);
  u->setSpacing(8);
  auto *baslik = etiket(QStringLiteral("Ödeme"), QStringLiteral("baslik"), odenmemis_,
                        QStringLiteral("font-weight:700;"));
  u->addWidget(baslik);
  u->addWidget(masaSecimi());
  u->addWidget(restoranAlanlari());
  u->addWidget(sadakatKutusu());
  u->addWidget(ikramKutusu());
  ozet_ = new QWidget(odenmemis_);
  u->addWidget(ozet_);
  u->addWidget(sekilSatiri());
  u->addWidget(parcalarAlani());
  u->addWidget(nakitSatiri());

  // Created without a parent because it is handed to the wrapper. The key "sOdeme" is the same one
  // ciz() asks cihaz_yetkisi about when it shows or hides the wrapper.
  odemeDugmesi_ = dugme({}, QStringLiteral("odemeAl"), nullptr);
  odemeDugmesi_->setMinimumHeight(48);
  dolu(odemeDugmesi_, true);
  connect(odemeDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(al(), this); });
  odemeSarmal_ = new DuzenlenebilirDugme(QStringLiteral("sOdeme"), odemeDugmesi_, odenmemis_);
  u->addWidget(odemeSarmal_);

  ayriDugme_ = dugme(QStringLiteral("☑ Ayrı ayrı öde (ürün seçerek)"), QStringLiteral("ayriOde"), odenmemis_);
  dolu(ayriDugme_, false);
  connect(ayriDugme_, &QPushButton::clicked, this, [this] {
    if (ayriOde_) ayriOde_();
  });
  u->addWidget(ayriDugme_);
  hataEtiketi_ = etiket({}, QStringLiteral("hata"), odenmemis_, ogeler::Rol::hata);
  u->addWidget(hataEtiketi_);
  return odenmemis_;
}

// The captions are left empty because they carry amounts, which ciz() writes.
QWidget *OdemeAl::masaSecimi() {
  const auto [masaSatiri, ms] = sira(odenmemis_);
  masaSatiri_ = masaSatiri;
  buSiparis_ = dugme({}, QStringLiteral("buSiparis"), masaSatiri_);
  masaTumu_ = dugme({}, QStringLiteral("masaTumu"), masaSatiri_);
  ms->addWidget(buSiparis_);
  ms->addWidget(masaTumu_);
  connect(buSiparis_, &QPushButton::clicked, this, [this] {
    g_.masaTumu = false;
    ciz();
  });
  connect(masaTumu_, &QPushButton::clicked, this, [this] {
    g_.masaTumu = true;
    ciz();
  });
  return masaSatiri_;
}

QWidget *OdemeAl::restoranAlanlari() {
  restoranSatiri_ = new QWidget(odenmemis_);
  restoranSatiri_->setObjectName(QStringLiteral("restoranSatiri"));
  auto *rs = new QGridLayout(restoranSatiri_);
  rs->setContentsMargins(0, 0, 0, 0);
  bahsis_ = girdiAlani(QStringLiteral("0"), &OdemeGirdisi::bahsis);
  bahsis_->setObjectName(QStringLiteral("bahsis"));
  kuverKisi_ = girdiAlani(QStringLiteral("kişi"), &OdemeGirdisi::kuverKisi);
  kuverKisi_->setObjectName(QStringLiteral("kuverKisi"));
  kuverFiyat_ = girdiAlani(QStringLiteral("TL"), &OdemeGirdisi::kuverFiyat);
  kuverFiyat_->setObjectName(QStringLiteral("kuverFiyat"));
  iskonto_ = girdiAlani(QStringLiteral("0"), &OdemeGirdisi::iskonto);
  iskonto_->setObjectName(QStringLiteral("iskonto"));
  servis_ = girdiAlani(QStringLiteral("0"), &OdemeGirdisi::servis);
  servis_->setObjectName(QStringLiteral("servis"));
  iskontoTuru_ = dugme(QStringLiteral("TL"), QStringLiteral("iskontoTuru"), restoranSatiri_);
  iskontoTuru_->setFlat(true);
  connect(iskontoTuru_, &QPushButton::clicked, this, [this] {
    // Only the unit changes and the typed number stays: "10" turns from 10 TL into 10 %.
    g_.iskontoYuzde = !g_.iskontoYuzde;
    ciz();
  });
  const auto [iskontoBaslik, ib] = sira(restoranSatiri_);
  ib->addWidget(new QLabel(QStringLiteral("İskonto "), iskontoBaslik));
  ib->addWidget(iskontoTuru_);
  ib->addStretch();
  rs->addWidget(new QLabel(QStringLiteral("Bahşiş (TL)"), restoranSatiri_), 0, 0);
  rs->addWidget(new QLabel(QStringLiteral("Kuver (kişi × TL)"), restoranSatiri_), 0, 1, 1, 2);
  rs->addWidget(iskontoBaslik, 0, 3);
  rs->addWidget(new QLabel(QStringLiteral("Servis ücreti (%)"), restoranSatiri_), 0, 4);
  rs->addWidget(bahsis_, 1, 0);
  rs->addWidget(kuverKisi_, 1, 1);
  rs->addWidget(kuverFiyat_, 1, 2);
  rs->addWidget(iskonto_, 1, 3);
  rs->addWidget(servis_, 1, 4);
  return restoranSatiri_;
}

// The loyalty field works on sadakat_ through a pointer and reports the resulting discount by
// callback. The amount therefore reaches hesapla() through g_.sadakatIndirimi, while the choice
// itself is read from sadakat_ in ciz() and again in al().
QWidget *OdemeAl::sadakatKutusu() {
  SadakatAlani::Ayar sa;
  sa.kod = firma_;
  sa.kalemler = siparis_arka::odenecekSiparis(g_.siparis).sadakatKalemleri;
  sa.telefon = g_.tel;
  sa.telefonDegisti = [this](const QString &t) {
    g_.tel = t;
    ciz();
  };
  sa.secim = &sadakat_;
  sa.indirimDegisti = [this](double d) {
    g_.sadakatIndirimi = d;
    ciz();
  };
  sa.buyuk = true;
  sadakatAlani_ = new SadakatAlani(std::move(sa));
  sadakatSarmal_ = new DuzenlenebilirDugme(QStringLiteral("sIndirim"), sadakatAlani_, odenmemis_);
  return sadakatSarmal_;
}

QWidget *OdemeAl::ikramKutusu() {
  auto *ikramIc = new QWidget(odenmemis_);
  auto *ik = new QVBoxLayout(ikramIc);
  ik->setContentsMargins(0, 0, 0, 0);
  ikramBasligi_ = dugme({}, QStringLiteral("ikramBasligi"), ikramIc);
  ikramBasligi_->setFlat(true);
  connect(ikramBasligi_, &QPushButton::clicked, this, [this] {
    ikramAcik_ = !ikramAcik_;
    ciz();
  });
  ik->addWidget(ikramBasligi_);
  // An empty placeholder; ciz() replaces it with the current chips, as it does with ozet_, secim_
  // and degisimCipleri_.
  ikramCipleri_ = new QWidget(ikramIc);
  ik->addWidget(ikramCipleri_);
  ikramKutusu_ = new DuzenlenebilirDugme(QStringLiteral("sIkram"), ikramIc, odenmemis_);
  return ikramKutusu_;
}

QWidget *OdemeAl::sekilSatiri() {
  const auto [secimSatiri, ss] = sira(odenmemis_);
  secim_ = new QWidget(secimSatiri);
  ss->addWidget(secim_, 1);
  parcali_ = dugme(QStringLiteral("Parçalı öde"), QStringLiteral("parcali"), secimSatiri);
  connect(parcali_, &QPushButton::clicked, this, [this] {
    g_.parcali = !g_.parcali;
    ciz();
  });
  ss->addWidget(parcali_, 0, Qt::AlignTop);
  return secimSatiri;
}

QWidget *OdemeAl::parcalarAlani() {
  parcalarKutusu_ = new QWidget(odenmemis_);
  parcalarKutusu_->setObjectName(QStringLiteral("parcalar"));
  auto *pk = new QVBoxLayout(parcalarKutusu_);
  pk->setContentsMargins(0, 0, 0, 0);
  parcaSatirlari_ = new QVBoxLayout;
  pk->addLayout(parcaSatirlari_);
  auto *alt = new QHBoxLayout;
  auto *arti = dugme(QStringLiteral("+ Parça"), QStringLiteral("parcaEkle"), parcalarKutusu_);
  connect(arti, &QPushButton::clicked, this, [this] {
    parcaEkle(nakitAdi);
    ciz();
  });
  parcaDurumu_ = etiket({}, QStringLiteral("parcaDurumu"), parcalarKutusu_);
  alt->addWidget(arti);
  alt->addStretch();
  alt->addWidget(parcaDurumu_);
  pk->addLayout(alt);
  // The parts already exist in g_, so parcaEkle() only builds their rows here and the bound of the
  // loop does not grow.
  for (int i = 0; i < g_.parcalar.size(); ++i) parcaEkle(g_.parcalar[i].sekil);
  return parcalarKutusu_;
}

QWidget *OdemeAl::nakitSatiri() {
  const auto [nakitKutusu, nk] = sira(odenmemis_, QStringLiteral("nakitKutusu"));
  nakitKutusu_ = nakitKutusu;
  nk->addWidget(new QLabel(QStringLiteral("Alınan nakit"), nakitKutusu_));
  nakit_ = girdiAlani(QStringLiteral("TL"), &OdemeGirdisi::alinanNakit);
  nakit_->setObjectName(QStringLiteral("alinanNakit"));
  nk->addWidget(nakit_);
  paraUstu_ = etiket({}, QStringLiteral("paraUstu"), nakitKutusu_);
  nk->addWidget(paraUstu_, 1);
  return nakitKutusu_;
}

QWidget *OdemeAl::odenmisYuzu() {
  odenmis_ = new QWidget(this);
  odenmis_->setObjectName(QStringLiteral("odenmis"));
  auto *o = new QVBoxLayout(odenmis_);
  o->setContentsMargins(0, 0, 0, 0);
  odendiEtiketi_ = etiket({}, QStringLiteral("odendi"), odenmis_, ogeler::Rol::basariHap,
                          QStringLiteral("padding:8px;border-radius:6px;"));
  o->addWidget(odendiEtiketi_);
  auto *od = new QHBoxLayout;
  auto *degistir = dugme(QStringLiteral("şekli değiştir"), QStringLiteral("sekliDegistir"), odenmis_);
  degistir->setFlat(true);
  connect(degistir, &QPushButton::clicked, this, [this] {
    sekilDegisimi_ = true;
    const QString odeme = siparis_arka::odenecekSiparis(g_.siparis).odeme;
    // Preselects the kind the order was paid with. If that kind is not in the list, nothing is
    // chosen and the save button stays disabled until the user picks one.
    g_.sekil = sekiller_.contains(odeme) ? std::optional<QString>(odeme) : std::nullopt;
    ciz();
  });
  geriAlDugmesi_ = dugme(QStringLiteral("ödemeyi geri al"), QStringLiteral("geriAl"), odenmis_);
  geriAlDugmesi_->setFlat(true);
  ogeler::rol(geriAlDugmesi_, ogeler::Rol::hataDuz, QString());
  connect(geriAlDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(geriAl(), this); });
  od->addWidget(degistir);
  od->addWidget(geriAlDugmesi_);
  od->addStretch();
  o->addLayout(od);
  odenmisHata_ = etiket({}, QStringLiteral("hata"), odenmis_, ogeler::Rol::hata);
  o->addWidget(odenmisHata_);
  return odenmis_;
}

QWidget *OdemeAl::degisimYuzu() {
  degisim_ = new QWidget(this);
  degisim_->setObjectName(QStringLiteral("degisim"));
  auto *d = new QVBoxLayout(degisim_);
  d->setContentsMargins(0, 0, 0, 0);
  degisimCipleri_ = new QWidget(degisim_);
  d->addWidget(degisimCipleri_);
  kaydetDugmesi_ = dugme(QStringLiteral("Şekli kaydet"), QStringLiteral("sekliKaydet"), degisim_);
  dolu(kaydetDugmesi_, true);
  connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(sekilKaydet(), this); });
  d->addWidget(kaydetDugmesi_);
  degisimHata_ = etiket({}, QStringLiteral("hata"), degisim_, ogeler::Rol::hata);
  d->addWidget(degisimHata_);
  return degisim_;
}

// Brings the widgets in line with g_ and the flags, and is run after each change. For a paid order
// it updates the paid faces and returns, leaving the hidden unpaid face as it was.
void OdemeAl::ciz() {
  const siparis_arka::OdenecekSiparis s = siparis_arka::odenecekSiparis(g_.siparis);
  const bool odendi = s.odendi;
  odenmemis_->setVisible(!odendi);
  odenmis_->setVisible(odendi && !sekilDegisimi_);
  degisim_->setVisible(odendi && sekilDegisimi_);
  // Handed to the chips, which outlive this call, so it captures only `this` and no local.
  const auto sec = [this](const QString &s) {
    g_.sekil = s;
    ciz();
  };
  if (odendi) {
    odendiEtiketi_->setText(odendiYazisi(g_.siparis));
    geriAlDugmesi_->setEnabled(!mesgul_);
    kaydetDugmesi_->setEnabled(!mesgul_ && g_.sekil.has_value());
    // The error goes to both paid faces, since either one may be the visible one.
    odenmisHata_->setText(hata_);
    odenmisHata_->setVisible(!hata_.isEmpty());
    degisimHata_->setText(hata_);
    degisimHata_->setVisible(!hata_.isEmpty());
    if (sekilDegisimi_)
      degisimCipleri_ = yenile(degisimCipleri_, sekilSecimi(sekiller_, g_.sekil, sec, degisim_));
    return;
  }
  const Tutarlar t = hesapla(g_);
  const bool masa = s.masada;
  masaSatiri_->setVisible(masa);
  if (masa) {
    buSiparis_->setText(QStringLiteral("Bu sipariş · ") + para::tlKisa(s.toplam));
    masaTumu_->setText(QStringLiteral("Masanın tümü") +
                       (g_.masaToplami ? QStringLiteral(" · ") + para::tlKisa(*g_.masaToplami) : QString()));
    dolu(buSiparis_, !g_.masaTumu);
    dolu(masaTumu_, g_.masaTumu);
  }
  restoranSatiri_->setVisible(restoran_);
  g_.sadakat = sadakat_.parametreler();
  sadakatSarmal_->setVisible(cihaz_yetkisi::dugmeAcik(QStringLiteral("sIndirim")));
  sadakatAlani_->guncelle(s.sadakatKalemleri, g_.tel);
  iskontoTuru_->setText(g_.iskontoYuzde ? QStringLiteral("%") : QStringLiteral("TL"));

  // Treats.
  ikramKutusu_->setVisible(restoran_ && cihaz_yetkisi::dugmeAcik(QStringLiteral("sIkram")));
  // Chosen treats keep the list open even when the heading is clicked shut, so a deduction is
  // never hidden.
  const bool ikramAcik = ikramAcik_ || !g_.ikramlar.isEmpty();
  ikramBasligi_->setText(
      QStringLiteral("🎁 İkram") +
      (g_.ikramlar.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(g_.ikramlar.size())) +
      (ikramAcik ? QStringLiteral(" ▾") : QStringLiteral(" ▸")));
  {
    auto *cipler = new QWidget;
    auto *cl = new QVBoxLayout(cipler);
    cl->setContentsMargins(0, 0, 0, 0);
    if (ikramAcik) {
      for (int i = 0; i < s.kalemler.size(); ++i) {
        const siparis_arka::OdemeKalemi &k = s.kalemler[i];
        auto *c = dugme(k.adet + QStringLiteral(" × ") + k.ad, QStringLiteral("ikram:%1").arg(i), cipler);
        c->setCheckable(true);
        c->setChecked(g_.ikramlar.contains(i));
        if (c->isChecked())
          ogeler::rol(c, ogeler::Rol::uyariSecili,
                      QStringLiteral("QPushButton{border-radius:8px;padding:4px 10px;}"));
        connect(c, &QPushButton::clicked, this, [this, i] {
          // remove() returns false when the line was not ticked, so one click either unticks or
          // ticks it.
          if (!g_.ikramlar.remove(i)) g_.ikramlar.insert(i);
          ciz();
        });
        cl->addWidget(c);
      }
    }
    ikramCipleri_ = yenile(ikramCipleri_, cipler);
  }

  // Summary.
  {
    auto *oz = new QWidget;
    oz->setObjectName(QStringLiteral("ozet"));
    auto *ol = new QVBoxLayout(oz);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->setSpacing(2);
    for (const QString &satir : ozet(t)) {
      if (satir == QLatin1String("—")) {
        auto *cizgi = new QFrame(oz);
        cizgi->setFrameShape(QFrame::HLine);
        ol->addWidget(cizgi);
        continue;
      }
      const QString ad = satir.section(QLatin1Char('|'), 0, 0);
      const QString deger = satir.section(QLatin1Char('|'), 1);
      const auto [s, sl] = sira(oz, QStringLiteral("ozet:") + ad);
      sl->addWidget(new QLabel(ad, s), 1);
      auto *d = new QLabel(deger, s);
      d->setObjectName(QStringLiteral("deger"));
      if (ad == QLatin1String("Toplam")) renk::stilVer(d, QStringLiteral("font-size:18px;font-weight:700;"));
      if (ad == QLatin1String("Alınacak"))
        ogeler::rol(d, ogeler::Rol::basariKoyu, QStringLiteral("font-weight:700;"));
      sl->addWidget(d);
      ol->addWidget(s);
    }
    ozet_ = yenile(ozet_, oz);
  }

  // Kinds and split.
  secim_ = yenile(secim_, g_.parcali ? new QWidget : sekilSecimi(sekiller_, g_.sekil, sec));
  ogeler::rol(parcali_, g_.parcali ? ogeler::Rol::bilgiDolu : ogeler::Rol::secimCipi,
              QStringLiteral("QPushButton{border-radius:8px;padding:6px 12px;font-weight:600;}"));
  parcalarKutusu_->setVisible(g_.parcali);
  for (int i = 0; i < parcaSekilleri_.size(); ++i) {
    QComboBox *k = parcaSekilleri_[i];
    // Each list is refilled on every redraw because the payment kinds arrive after the rows were
    // built. The blocker keeps clear() and setCurrentIndex() from emitting signals in the
    // meantime.
    QSignalBlocker b(k);
    k->clear();
    k->addItems(sekiller_);
    const int yer = sekiller_.indexOf(g_.parcalar[i].sekil);
    k->setCurrentIndex(yer >= 0 ? yer : 0);
  }
  parcaDurumu_->setText(parcaDurumu(t));
  ogeler::rol(parcaDurumu_, parcalarUyar(t) ? ogeler::Rol::basari : ogeler::Rol::hata, QString());

  nakitKutusu_->setVisible(nakitKutusu(g_));
  const QString ustu = paraUstu(g_, t);
  paraUstu_->setText(ustu);
  ogeler::rol(paraUstu_, ustu.startsWith(QLatin1String("Eksik")) ? ogeler::Rol::hata : ogeler::Rol::basari,
              QStringLiteral("font-weight:600;"));

  odemeSarmal_->setVisible(cihaz_yetkisi::dugmeAcik(QStringLiteral("sOdeme")));
  odemeDugmesi_->setText(odemeDugmesi(g_, t));
  // A split needs no single kind here; parts that do not add up are reported by denetle() on the
  // press. While yenilemeBekleniyor_ is set, the box still holds the old, unpaid order.
  odemeDugmesi_->setEnabled(!mesgul_ && !yenilemeBekleniyor_ && (g_.parcali || g_.sekil.has_value()));
  ayriDugme_->setVisible(masa);
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
}

// Checks the input, has each payment confirmed and only then sends the whole. One refusal ends it
// with nothing recorded, even if earlier parts were confirmed.
QCoro::Task<> OdemeAl::al() {
  if (mesgul_ || yenilemeBekleniyor_) co_return;
  QPointer<OdemeAl> ben(this);
  // The payment outlives the box: a split payment that closes the table makes
  // the board redraw, which may delete the box before the answer is read. What
  // runs after the answer reads only these copies until `ben` is checked.
  const QString firma = firma_;
  hata_.clear();
  // Refreshed before the copy is made, so the copy carries the current loyalty choice.
  g_.sadakat = sadakat_.parametreler();
  // The fields can still be edited during the waits; the copies ensure that the amounts confirmed
  // are the amounts sent.
  const OdemeGirdisi g = g_;
  const Tutarlar t = hesapla(g);
  if (const auto h = denetle(g, t)) {
    hata_ = *h;
    ciz();
    co_return;
  }
  // Busy from the first confirmation on: a second press can neither ask
  // again nor send a second payment.
  mesgul_ = true;
  ciz();
  for (const auto &[sekil, tutar] : onaylanacaklar(g, t)) {
    const bool tamam = co_await satis_ortak::posCek(this, sekil, tutar);
    // Must come right after the wait: the members used below are gone if the box was deleted
    // meanwhile.
    if (!ben) co_return;
    if (!tamam) {
      mesgul_ = false;
      hata_ = QStringLiteral("Kart onaylanmadı; ödeme kaydedilmedi.");
      ciz();
      co_return;
    }
  }
  // Runs only after a successful write and while the box still exists. The order in g_ is still
  // the unpaid one at this point, so yenilemeBekleniyor_ locks the button until siparisGuncelle()
  // replaces it.
  co_await yazimiBitir(odemeyiGonder(ben, firma, g, t), [this] {
    sekilDegisimi_ = false;
    g_.sekil.reset();
    yenilemeBekleniyor_ = true;
  });
}

// Works from its parameters alone, so it can finish after the box is gone; `ben` serves only for
// the message. An exception from the send skips the drawer and the stored price and reaches
// yazimiBitir().
QCoro::Task<> OdemeAl::odemeyiGonder(QPointer<OdemeAl> ben, QString firma, OdemeGirdisi g, Tutarlar t) {
  const siparis_arka::OdenecekSiparis s = siparis_arka::odenecekSiparis(g.siparis);
  // The table is closed only if the order is at a table and the whole table was chosen; "Bu
  // sipariş" pays the order alone.
  const bool masaKapat = s.masada && g.masaTumu;
  // A value in the result means that the payment was queued for lack of a connection; the code
  // then carries on as after a sent payment.
  const std::optional<QString> kuyrukta = co_await siparis_arka::odemeAl(
      firma, s.id, masaKapat, odenenParcalar(g), ekler(g), kuyrukOzeti(g, t), sayiJson(t.alinacak));
  if (kuyrukta && ben)
    bilesenler::bildir(ben, QStringLiteral("İnternet yok: ödeme sıraya alındı (") + *kuyrukta +
                                QStringLiteral("); bağlantı gelince gönderilir."));
  // Started without an owner, so the deletion of the box does not tie into it.
  if (cekmeceGerek(g)) bilesenler::arkada(cekmece(), nullptr);
  const QString kuver = g.kuverFiyat.trimmed();
  if (!kuver.isEmpty()) Tercihler::ortak().yaz(QStringLiteral("kuverFiyat:") + firma, json::ss(kuver));
}

// The shared ending of payment, change of kind and undo. It waits for the write, and then, if the
// box still exists, lifts the busy state and either shows the error or runs `sonra`, redraws and
// asks for a reread.
template <typename T>
QCoro::Task<> OdemeAl::yazimiBitir(QCoro::Task<T> is, std::function<void()> sonra) {
  QPointer<OdemeAl> ben(this);
  std::exception_ptr hata;
  try {
    co_await std::move(is);
  } catch (...) {
    // Kept for later, because the error text may be written only after the check that the box
    // still exists.
    hata = std::current_exception();
  }
  if (!ben) co_return;
  mesgul_ = false;
  if (hata) {
    hata_ = paketler::hataMetni(hata);
    ciz();
    co_return;
  }
  if (sonra) sonra();
  ciz();
  // Comes last because the reread can lead to the box being deleted; no member may be used after
  // it.
  if (yenidenOku_) yenidenOku_();
}

// Does nothing without a chosen kind, which also makes the dereference of g_.sekil below valid. On
// failure sekilDegisimi_ stays set, so the choice remains open with the error under it.
QCoro::Task<> OdemeAl::sekilKaydet() {
  if (mesgul_ || !g_.sekil) co_return;
  QPointer<OdemeAl> ben(this);
  hata_.clear();
  mesgul_ = true;
  ciz();
  co_await yazimiBitir(
      siparis_arka::odemeSekliDegistir(firma_, siparis_arka::odenecekSiparis(g_.siparis).id, *g_.sekil),
      [this] { sekilDegisimi_ = false; });
}

QCoro::Task<> OdemeAl::geriAl() {
  if (mesgul_) co_return;
  QPointer<OdemeAl> ben(this);
  const bool masali = siparis_arka::odenecekSiparis(g_.siparis).masali;
  // Set before the question is asked, so a second click cannot open another one; each way out has
  // to clear it again.
  mesgul_ = true;
  ciz();
  const bool evet = co_await bilesenler::onayIste(
      this,
      masali ? QStringLiteral("Ödeme geri alınsın mı? Ürünler masanın açık hesabına geri döner.")
             : QStringLiteral("Ödeme geri alınsın mı?"),
      QStringLiteral("Geri al"), true);
  if (!ben) co_return;
  if (!evet) {
    mesgul_ = false;
    ciz();
    co_return;
  }
  // Cleared only after a yes, so that cancelling leaves an earlier error on display.
  hata_.clear();
  co_await yazimiBitir(siparis_arka::odemeGeriAl(firma_, siparis_arka::odenecekSiparis(g_.siparis).id));
}

}  // namespace siparisler::detail
