/*
 * Shows a business's history: a tabbed page whose package tab reads filtered, paged records from
 * the backend and draws them as rows with live delay minutes. A filter change goes through one
 * path that resets the page number, redraws and loads again; the answer replaces the records, and
 * the table is then compared with what is on screen so that unchanged rows and their opened
 * details survive. Delays come from a separate event stream, are folded into sums per bill number
 * and are joined to the rows at drawing time. A counter lets an answer count only while its load
 * is the latest one. The outer page waits for the business profile, derives the tabs from it and
 * keeps the current tab's widget until that tab's key changes.
 */
#include "raporlar/gecmis.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <iterator>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "raporlar/isletme_gecmis_mesai.h"
#include "raporlar/raporlar_arka.h"
#include "tema/paket_gecmisi_renkleri.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "veri/kurye_islemleri.h"
#include "veri/mesai_islem.h"
#include "veri/paket_gecmisi.h"
#include "zemvar/agac_dinle.h"
#include "zemvar/para.h"

namespace pgrenk = paket_gecmisi_renkleri;
using PgR = paket_gecmisi_renkleri::R;
namespace igm = isletme_gecmis_mesai;

namespace gecmis {

// Folds text for comparing. The two Turkish letters are replaced before toLower(), which ignores
// the locale: it would turn "I" into "i" and "İ" into an "i" with a combining dot, and neither
// would match. " IŞIK " becomes "ışık".
QString _kucuk(const QString &metin) {
  QString s = metin.trimmed();
  s.replace(QChar(u'I'), QChar(u'ı'));
  s.replace(QChar(u'İ'), QChar(u'i'));
  return s.toLower();
}

// Finds the business's own form of a typed name by comparing folded texts. The listed names are
// tried first, then the spellings in the map's key order, and the first match wins. Blank text and
// text without a match come back exactly as typed, so the result can still be empty or a name that
// is in neither collection.
QString asilAd(const QString &metin, const QStringList &adlar, const QMap<QString, QStringList> &yazimlar) {
  const QString k = _kucuk(metin);
  if (k.isEmpty()) return metin;
  for (const QString &a : adlar)
    if (_kucuk(a) == k) return a;
  for (auto it = yazimlar.cbegin(); it != yazimlar.cend(); ++it)
    for (const QString &y : it.value())
      if (_kucuk(y) == k) return it.key();
  return metin;
}

// The texts serve as label, filter value and comparison key at once: filtreCiz offers them,
// _arguman sends the chosen ones and satirZemini compares against them. A changed text has to
// change in gecmisDurumEtiketi and satirZemini too.
const QStringList &durumEtiketleri() {
  static const QStringList l{
      QStringLiteral("Zamanında Teslim"), QStringLiteral("Geç Teslim"), QStringLiteral("Yolda"),
      QStringLiteral("Bekliyor"),         QStringLiteral("İptal"),      QStringLiteral("Kurye Bıraktı")};
  return l;
}

// A delivered record is split into late and on time by gecTeslimMi. An absent or unknown state
// falls through to "Bekliyor".
QString gecmisDurumEtiketi(const Json &kayit) {
  const QString d = havuz::str(kayit, "durum");
  if (d == u"iptalEdildi") return QStringLiteral("İptal");
  if (d == u"kuryeBirakti") return QStringLiteral("Kurye Bıraktı");
  if (d == u"teslimEdildi")
    return raporlar_arka::gecTeslimMi(kayit) ? QStringLiteral("Geç Teslim")
                                             : QStringLiteral("Zamanında Teslim");
  if (d == u"yolda") return QStringLiteral("Yolda");
  return QStringLiteral("Bekliyor");
}

// Tries the sources from the most to the least specific: the recorded way of working, then the
// firm or shop name on the record, then the courier list by telephone. The first that fits decides
// both the label and the kind. An empty result means the kind is unknown, and kuryeHucresi then
// draws neither a link nor a badge for the standing.
Sifat sifat(const Json &k, const QList<Kurye> &kuryeler, const QHash<QString, QString> &kurumlar) {
  auto arti = [](const QString &e, const QString &v) {
    return v.isEmpty() ? e : e + QStringLiteral(" · ") + v;
  };
  const QString c = havuz::str(k, "kuryeCalisma"), esnaf = havuz::str(k, "esnafUnvan"),
                firma = havuz::str(k, "kuryeFirmaAd"), kaynak = havuz::str(k, "kuryeKaynakAd"),
                yer = havuz::str(k, "kuryeYer");
  const QString yan = QStringLiteral("yan"), ana = QStringLiteral("ana");
  if (c == u"tekIs") return {arti(QStringLiteral("Tek işlik esnaf kurye"), esnaf), yan};
  if (c == u"ortakHavuz")
    return {arti(QStringLiteral("Ortak havuz kuryesi"), firma.isEmpty() ? kaynak : firma), yan};
  if (c == u"aracidan") return {arti(QStringLiteral("Aracıdan gelen kurye"), kaynak), yan};
  if (c == u"paylasim") return {arti(QStringLiteral("Paylaşımla gelen kurye"), kaynak), yan};
  if (c == u"genelHavuz") return {QStringLiteral("Genel havuz kuryesi"), yan};
  if (c == u"sabitEsnaf") return {arti(QStringLiteral("Sabit esnaf kurye"), yer), ana};
  if (c == u"sigortali") return {arti(QStringLiteral("Sigortalı kurye"), yer), ana};
  // "kendi" without a place gives no label of its own and falls through to the checks below, like
  // an empty or unknown value.
  if (c == u"kendi" && !yer.isEmpty()) return {arti(QStringLiteral("Kurye"), yer), ana};
  if (!firma.isEmpty()) return {QStringLiteral("Ortak havuz · ") + firma, yan};
  if (!esnaf.isEmpty()) return {QStringLiteral("Esnaf kurye · ") + esnaf, yan};
  QString tur = havuz::str(k, "kuryeTuru");
  const QString tel = havuz::str(k, "kuryeTel");
  const Kurye *eslesen = nullptr;
  // The record's own kind narrows the match when it has one; otherwise the first courier with the
  // same telephone supplies the kind. One telephone can stand in the list as both "ana" and "yan",
  // so the order of the list matters for records without a kind.
  for (const Kurye &ky : kuryeler)
    if (ky.tel == tel && (tur.isEmpty() || ky.tur == tur)) {
      eslesen = &ky;
      break;
    }
  if (tur.isEmpty()) tur = eslesen ? eslesen->tur : QString();
  if (tur == ana) return {QStringLiteral("Ana"), ana};
  if (tur != yan) return {};
  // The record's agency code goes before the matched courier's. While the agency's name is still
  // being read, kurumlar holds an empty text or nothing for the code and the label is just
  // "Aracı"; the redraw after the answer adds the name.
  QString kod = havuz::str(k, "araciKurumKodu");
  if (kod.isEmpty() && eslesen) kod = eslesen->kaynakKurumKodu();
  if (kod.isEmpty()) return {QStringLiteral("Yan"), yan};
  return {arti(QStringLiteral("Aracı"), kurumlar.value(kod)), yan};
}

// Turns the chosen "telephone|kind" keys into the keys the backend is asked for. "T|ana" gives
// both "T|ana" and "T|", so rows keyed without a kind are asked for along with the main courier;
// "T|yan" stays as it is; "T" or "T|" gives the bare "T".
QStringList kuryeAnahtarlari(const QStringList &secili) {
  QStringList l;
  for (const QString &a : secili) {
    const QStringList p = a.split(u'|');
    const QString tur = p.size() >= 2 ? p[1] : QString();
    if (tur == u"ana") {
      l << a << p[0] + u'|';
    } else if (!tur.isEmpty()) {
      l << a;
    } else {
      l << p[0];
    }
  }
  return l;
}

namespace {
// Values that are neither text nor number give an empty text, which both users of the bill list
// drop.
QString yaziOlarak(const Json &v) {
  if (v.is_string()) return json::metin(v);
  if (v.is_number()) return isletme_gecmis_ayrinti::_metin(v);
  return {};
}
}  // namespace

namespace {
// The share of one log entry: none unless it is a delay report of the shop
// or the courier.
using Pay = raporlar_arka::GecikmePayi;
std::optional<Pay> pay(const Json &o) { return raporlar_arka::gecikmePayi(o); }
// Accepts the bill numbers as an array or as one comma-separated text. The caller's list is
// cleared first because it is reused from entry to entry. "12,,15" leaves an empty piece in the
// middle, so callers have to skip empty numbers.
void adisyonlariOku(const Json &a, QStringList &adisyonlar) {
  adisyonlar.clear();
  if (a.is_array()) {
    for (const Json &e : a) adisyonlar << yaziOlarak(e);
  } else {
    adisyonlar = json::metin(a).split(u',');
  }
}
// The running sums are 64-bit while a Gecikme holds int; clamping keeps a huge sum at the limit
// instead of letting the narrowing wrap it.
int sinirli(qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); }
}  // namespace

// Computes the sums from scratch out of one delivery. A report's minutes count in full for each
// bill it names: a shop report of 10 minutes for "12,15" and a courier report of 5 for "12" give
// 10 and 5 for bill 12, and 10 and 0 for bill 15. Anything but an object gives an empty map.
GecikmeHaritasi gecikmeler(const Json &teslimat) {
  GecikmeHaritasi h;
  if (!teslimat.is_object()) return h;
  QStringList adisyonlar;
  for (auto it = teslimat.cbegin(); it != teslimat.cend(); ++it) {
    const std::optional<Pay> p = pay(it.value());
    if (!p) continue;
    adisyonlariOku(*p->adisyonlar, adisyonlar);
    for (const QString &no : adisyonlar) {
      if (no.isEmpty()) continue;
      Gecikme &g = h[no];
      (p->dukkan ? g.dukkan : g.kurye) += p->dakika;
    }
  }
  return h;
}

// Gives the running sum of a bill and notes the bill as changed the first time the current fold
// touches it. The generation stamp does the work of a set, so nesil_ has to be raised before a
// fold starts. Callers use the reference at once and don't hold it over the next call, which may
// insert.
GecikmeKatlayici::Toplam &GecikmeKatlayici::toplam(const QString &no, QStringList &degisen) {
  Toplam &t = toplamlar_[no];
  if (t.nesil != nesil_) {
    t.nesil = nesil_;
    degisen << no;
  }
  return t;
}

// Puts a stored share on (isaret 1) or takes it off (-1). Taking off relies on k still holding the
// numbers, minutes and side it was put on with, so it has to run before k is overwritten. sayi
// counts the shares on a bill, which keeps a bill whose minutes add up to 0 apart from one without
// reports.
void GecikmeKatlayici::ekle(const Katki &k, int isaret, QStringList &degisen) {
  for (const QString &no : k.nolar) {
    Toplam &t = toplam(no, degisen);
    (k.dukkan ? t.dukkan : t.kurye) += qint64(isaret) * k.dakika;
    t.sayi += isaret;
  }
}

// Brings the sums up to date with a full delivery by applying just the differences to the shares
// remembered per entry key. Entries that are missing, or no longer a delay report, lose their
// share; a delivery that isn't an object therefore empties everything. Returns the bills whose
// sums were touched.
QSet<QString> GecikmeKatlayici::katla(const Json &teslimat) {
  // The bills whose sums moved, each once (a set of texts hashed every name
  // at every share it took off and put back).
  QStringList degisen;
  // Entries seen in this fold get this number; the sweep further down recognises the vanished ones
  // by their older number.
  const quint64 nesil = ++nesil_;
  if (teslimat.is_object()) {
    for (auto it = teslimat.cbegin(); it != teslimat.cend(); ++it) {
      const std::optional<Pay> p = pay(it.value());
      if (!p) continue;  // a former share of this key is taken off below
      // try_emplace leaves an existing share as it is, so k still holds the former values for the
      // comparisons and for taking them off.
      auto [yer, yeni] = katkilar_.try_emplace(it.key());
      Katki &k = yer->second;
      // Comparing the raw value spares reading the bill list again when it is the same as last
      // time.
      const bool ayniNolar = !yeni && k.ham == *p->adisyonlar;
      // An unchanged share moves no sum, but it still needs the new stamp, or the sweep would take
      // it off.
      if (ayniNolar && k.dakika == p->dakika && k.dukkan == p->dukkan) {
        k.nesil = nesil;
        continue;
      }
      if (ayniNolar) {
        // The same bills with other minutes: the old share off and the new
        // one on in one pass over them.
        for (const QString &no : std::as_const(k.nolar)) {
          // With a share going from 10 to 15 shop minutes, the bill's shop sum loses 10 and gains
          // 15. If the side changed as well, the old minutes leave one sum and the new ones enter
          // the other. The share count stays, since it is still the same one share.
          Toplam &t = toplam(no, degisen);
          (k.dukkan ? t.dukkan : t.kurye) -= k.dakika;
          (p->dukkan ? t.dukkan : t.kurye) += p->dakika;
        }
      } else {
        // The old share has to go off here, while k.nolar, k.dakika and k.dukkan are still the old
        // ones; the lines below replace them.
        if (!yeni) ekle(k, -1, degisen);
        k.ham = *p->adisyonlar;
        adisyonlariOku(k.ham, k.nolar);
        k.nolar.removeAll(QString());
      }
      k.dakika = p->dakika;
      k.dukkan = p->dukkan;
      k.nesil = nesil;
      // Puts the share on after all its fields are new. With the same bills the sums were already
      // moved in the pass above, and adding here would count the minutes twice.
      if (!ayniNolar) ekle(k, 1, degisen);
    }
  }
  // Shares without this fold's stamp belong to entries that left the delivery. Each is taken off
  // its bills before the entry, and with it the list of those bills, is erased.
  for (auto it = katkilar_.begin(); it != katkilar_.end();) {
    if (it->second.nesil != nesil) {
      ekle(it->second, -1, degisen);
      it = katkilar_.erase(it);
    } else {
      ++it;
    }
  }
  for (const QString &no : std::as_const(degisen)) {
    const auto t = toplamlar_.constFind(no);
    if (t == toplamlar_.cend()) continue;
    // With no share left the bill leaves the map altogether, so a row finds no delay for it rather
    // than a delay of 0 minutes.
    if (t->sayi <= 0) {
      toplamlar_.erase(t);
      harita_.remove(no);
    } else {
      harita_.insert(no, Gecikme{sinirli(t->dukkan), sinirli(t->kurye)});
    }
  }
  return QSet<QString>(degisen.cbegin(), degisen.cend());
}

// Keeps the earlier choices in the order they were made and appends the new ones sorted, because a
// QSet has no dependable order. From [Yolda, İptal] and the set {İptal, Bekliyor} comes [İptal,
// Bekliyor].
QStringList sirali(const QStringList &eski, const QSet<QString> &yeni) {
  QStringList l;
  for (const QString &s : eski)
    if (yeni.contains(s)) l << s;
  QStringList ek;
  for (const QString &s : yeni)
    if (!l.contains(s)) ek << s;
  std::sort(ek.begin(), ek.end());
  return l + ek;
}

}  // namespace gecmis

// ================================================================ tables

namespace gecmis::detail {

namespace {

// The order is bound to the column indexes passed to satirHucresi, 0 for "Alınma" up to 8 for
// "Tutar". The names are the keys hucreMetni is asked with.
const QStringList &paketSutunlari() {
  static const QStringList l{QStringLiteral("Alınma"), QStringLiteral("Adisyon"),  QStringLiteral("Müşteri"),
                             QStringLiteral("Kurye"),  QStringLiteral("Platform"), QStringLiteral("Ödeme"),
                             QStringLiteral("Durum"),  QStringLiteral("Gecikme"),  QStringLiteral("Tutar")};
  return l;
}

// No colour for "Bekliyor" or an unknown label: the caller then leaves the row's palette alone.
std::optional<QColor> satirZemini(const QString &etiket) {
  if (etiket == u"Zamanında Teslim") return pgrenk::renk(PgR::zamanindaZemin);
  if (etiket == u"Geç Teslim") return pgrenk::renk(PgR::gecZemin);
  if (etiket == u"İptal") return pgrenk::renk(PgR::iptalZemin);
  if (etiket == u"Kurye Bıraktı") return pgrenk::renk(PgR::biraktiZemin);
  if (etiket == u"Yolda") return pgrenk::renk(PgR::yoldaZemin);
  return std::nullopt;
}

bool baskaIsletme(const Json &k) { return raporlar_arka::baskaIsletmeMi(k); }

QLabel *renkliYazi(const QString &metin, ogeler::Rol r, QWidget *ust) {
  auto *l = new ogeler::SarilanEtiket(metin, ust);
  l->setWordWrap(true);
  ogeler::rol(l, r);
  return l;
}

}  // namespace

// ================================================================ package history

PaketGecmisi::PaketGecmisi(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  // The clock is read once so that both ends of the range come from the same moment. Going back 89
  // days makes 90 days with today included: on 31 March 2024 the range starts on 2 January.
  const QDateTime simdi = igm::simdi();
  bit_ = igm::gunAnahtari(simdi.date());
  bas_ = igm::gunAnahtari(simdi.addDays(-89).date());
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);

  // The filter panel.
  auto *kart = new QFrame(this);
  kart->setObjectName(QStringLiteral("filtreKarti"));
  ogeler::rol(kart, ogeler::Rol::seciliKalem, QStringLiteral("QFrame#filtreKarti{border-radius:16px;}"));
  auto *kd = new QVBoxLayout(kart);
  kd->setContentsMargins(10, 10, 10, 10);
  auto *bolum = new QFrame(kart);
  bolum->setObjectName(QStringLiteral("filtreBolumu"));
  ogeler::rol(bolum, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#filtreBolumu{border-radius:4px;}"));
  auto *bd = new QVBoxLayout(bolum);
  bd->setContentsMargins(8, 6, 8, 6);
  filtreBaslik_ = new QToolButton(bolum);
  filtreBaslik_->setObjectName(QStringLiteral("filtreBasligi"));
  filtreBaslik_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  filtreBaslik_->setArrowType(Qt::RightArrow);
  filtreBaslik_->setCheckable(true);
  filtreBaslik_->setAutoRaise(true);
  filtreBaslik_->setStyleSheet(QStringLiteral("font-size:14px;font-weight:500;"));
  filtreBaslik_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  bd->addWidget(filtreBaslik_);
  filtreIcerik_ = new QWidget(bolum);
  filtreIcerik_->setObjectName(QStringLiteral("filtreIcerigi"));
  // Starts hidden to agree with the unchecked header; from then on the toggled signal moves the
  // arrow and the content together.
  filtreIcerik_->hide();
  connect(filtreBaslik_, &QToolButton::toggled, this, [this](bool acik) {
    filtreBaslik_->setArrowType(acik ? Qt::DownArrow : Qt::RightArrow);
    filtreIcerik_->setVisible(acik);
  });
  auto *fd = new QVBoxLayout(filtreIcerik_);
  fd->setContentsMargins(0, 6, 0, 0);
  fd->setSpacing(10);
  auto *ara = new QHBoxLayout;
  aramaAlani_ = new QLineEdit(filtreIcerik_);
  aramaAlani_->setObjectName(QStringLiteral("ara"));
  aramaAlani_->setPlaceholderText(QStringLiteral("Adisyon no, müşteri, telefon, adres ara…"));
  ara->addWidget(aramaAlani_, 1);
  auto *araDugme = new QPushButton(QStringLiteral("Ara"), filtreIcerik_);
  araDugme->setObjectName(QStringLiteral("araDugmesi"));
  ogeler::rol(araDugme, ogeler::Rol::birincil);
  ara->addWidget(araDugme);
  temizle_ = new QPushButton(QStringLiteral("Temizle"), filtreIcerik_);
  temizle_->setObjectName(QStringLiteral("temizle"));
  ogeler::rol(temizle_, ogeler::Rol::sessiz);
  ara->addWidget(temizle_);
  fd->addLayout(ara);
  // Typing alone searches nothing; the text is taken over on Return or with the button.
  connect(aramaAlani_, &QLineEdit::returnPressed, this, [this] { araUygula(aramaAlani_->text()); });
  connect(araDugme, &QPushButton::clicked, this, [this] { araUygula(aramaAlani_->text()); });
  connect(temizle_, &QPushButton::clicked, this, [this] { aramayiTemizle(); });
  tarihSatiri_ = new QWidget(filtreIcerik_);
  tarihDuzeni_ = new QHBoxLayout(tarihSatiri_);
  tarihDuzeni_->setContentsMargins(0, 0, 0, 0);
  fd->addWidget(tarihSatiri_);
  // Makes one multiple choice without options; filtreCiz fills in options and selection. The name
  // `ad` ties the widget to its list in secimAyarla, where a name other than "durum", "platform"
  // or "odeme" means the courier list.
  auto secimci = [this, fd](const QString &baslik, const QString &ad) {
    auto *c = new bilesenler::CokluSecim(
        baslik, {}, {}, [this, ad](QSet<QString> s) { secimAyarla(ad, s); }, std::nullopt, filtreIcerik_);
    c->setObjectName(QStringLiteral("suzgec:") + ad);
    fd->addWidget(c);
    return c;
  };
  durumSecim_ = secimci(QStringLiteral("Durum"), QStringLiteral("durum"));
  platformSecim_ = secimci(QStringLiteral("Platform"), QStringLiteral("platform"));
  odemeSecim_ = secimci(QStringLiteral("Ödeme şekli"), QStringLiteral("odeme"));
  eskiDugme_ = new QPushButton(filtreIcerik_);
  eskiDugme_->setObjectName(QStringLiteral("eskiKuryeler"));
  connect(eskiDugme_, &QPushButton::clicked, this, [this] { eskileriGoster(!eskiGoster_); });
  fd->addWidget(eskiDugme_, 0, Qt::AlignLeft);
  kuryeSecim_ = secimci(QStringLiteral("Kurye"), QStringLiteral("kurye"));
  bd->addWidget(filtreIcerik_);
  kd->addWidget(bolum);
  duzen_->addWidget(kart);
  // The filters and the result area are built before any read starts, because the answers call
  // filtreCiz and tabloyuCiz on these widgets.
  filtreCiz();
  sonucCiz();
  baslangic();
}

PaketGecmisi::~PaketGecmisi() {
  // The stream listeners hold a bare `this`, unlike the coroutines with their QPointer, so the
  // streams have to be cancelled before the members go.
  if (olayAkisi_) olayAkisi_->iptal();
  if (kuryeAkisi_) kuryeAkisi_->iptal();
}

// Starts the reads side by side without waiting for them. Each has its own coroutine and its own
// catch, so a slow or failed one holds up none of the others, and each answer redraws what depends
// on it.
QCoro::Task<> PaketGecmisi::baslangic() {
  QPointer<PaketGecmisi> ben(this);
  const QString kod = isletme_.kod;
  // The values go in as parameters and not as captures: a coroutine keeps copies of its parameters
  // in its frame, while the captures would die with the temporary lambda at the first suspension.
  // After the wait, `ben` has to be checked before a member is touched, as the widget may be gone.
  [](QPointer<PaketGecmisi> ben, QString kod) -> QCoro::Task<> {
    try {
      SecimListeleri s = co_await Firma::secimListeleri(kod);
      if (!ben) co_return;
      ben->secim_ = std::move(s);
      ben->filtreCiz();
      ben->tabloyuCiz();  // the rows show the business's own names
    } catch (...) {
      // The filters offer what the page shows.
    }
  }(ben, kod);
  [](QPointer<PaketGecmisi> ben, QString kod) -> QCoro::Task<> {
    try {
      auto y = co_await Firma::yazimlar(kod, QStringLiteral("odeme"));
      if (!ben) co_return;
      ben->odemeYazim_ = std::move(y);
      ben->filtreCiz();
      ben->tabloyuCiz();
    } catch (...) {
      // Without spellings the names stay as typed.
    }
  }(ben, kod);
  [](QPointer<PaketGecmisi> ben, QString kod) -> QCoro::Task<> {
    try {
      auto y = co_await Firma::yazimlar(kod, QStringLiteral("platform"));
      if (!ben) co_return;
      ben->platformYazim_ = std::move(y);
      ben->filtreCiz();
      ben->tabloyuCiz();
    } catch (...) {
      // Without spellings the names stay as typed.
    }
  }(ben, kod);
  kuryeAkisi_ = Kuryeler::dinle(kod);
  // Each delivery replaces the whole courier list. Filter labels and the rows' standing both
  // depend on it, so both are drawn again, and agency names not asked for yet are requested.
  kuryeAkisi_->dinle([this](const QList<Kurye> &l) {
    kuryeler_ = l;
    filtreCiz();
    tabloyuCiz();
    QStringList kodlar;
    for (const Kurye &k : l) kodlar << k.kaynakKurumKodu();
    _kurumlar(kodlar);
  });
  [](QPointer<PaketGecmisi> ben, QString kod) -> QCoro::Task<> {
    try {
      QList<Json> l = co_await Mesai::eskiKuryeler(kod);
      if (!ben) co_return;
      ben->eskiler_ = std::move(l);
      ben->filtreCiz();
    } catch (...) {
      // No former couriers to offer.
    }
  }(ben, kod);
  _yukle();
  _olaylariDinle();
  co_return;
}

void PaketGecmisi::_kurumlar(const QStringList &kodlar) {
  QPointer<PaketGecmisi> ben(this);
  for (const QString &k : kodlar) {
    if (k.isEmpty() || kurumlar_.contains(k)) continue;
    // The empty entry goes in before the request so that later calls don't ask for the same code
    // again. An agency that isn't found keeps its empty name and isn't asked for again either.
    kurumlar_.insert(k, QString());
    [](QPointer<PaketGecmisi> ben, QString k) -> QCoro::Task<> {
      const std::optional<AraciKurum> b = co_await KuryeIslemleri::kurumBilgisi(k);
      if (!ben) co_return;
      ben->kurumlar_[k] = b ? b->ad : QString();
      ben->filtreCiz();
      ben->tabloyuCiz();
    }(ben, k);
  }
}

// Builds the request from the present state. It runs before the load first waits, so later changes
// to the filters don't reach a request already under way.
Json PaketGecmisi::_arguman() const {
  Json f = Json::object();
  f["bas"] = igm::gunBasiG(bas_);
  // 86399999 is 24 × 3600 × 1000 − 1: with the day's start in milliseconds, the range runs to the
  // last millisecond of the day bit_.
  f["son"] = igm::gunBasiG(bit_) + 86399999;
  auto liste = [](const QStringList &l) {
    Json a = Json::array();
    for (const QString &s : l) a.push_back(json::ss(s));
    return a;
  };
  f["platformlar"] = liste(platformlar_);
  f["odemeler"] = liste(odemeler_);
  f["durumlar"] = liste(durumlar_);
  f["kuryeler"] = liste(gecmis::kuryeAnahtarlari(secKuryeler_));
  Json a = Json::object();
  a["firma"] = json::ss(isletme_.kod);
  a["sayfa"] = sayfa_;
  a["adet"] = 30;
  // No search is sent as null, not as an empty text.
  a["ara"] = ara_.isEmpty() ? Json(nullptr) : Json(json::ss(ara_));
  a["filtre"] = std::move(f);
  return a;
}

// Loads the page for the present state. Each call raises nesil_ and remembers its own number; when
// a newer load has started by the time the answer comes, the answer is dropped whether it
// succeeded or failed.
QCoro::Task<> PaketGecmisi::_yukle() {
  const quint64 benim = ++nesil_;
  QPointer<PaketGecmisi> ben(this);
  Json a = _arguman();
  try {
    raporlar_arka::GecmisSayfasi c = co_await raporlar_arka::gecmisSayfasi(std::move(a));
    // The QPointer is tested first, since nesil_ can be read only while the widget lives. Past
    // this line the members may be used directly again.
    if (!ben || ben->nesil_ != benim) co_return;
    kayitlar_ = std::move(c.kayitlar);
    toplam_ = c.toplam;
    bugun_ = std::move(c.bugun);
    hata_.clear();
    // The records are in place before both redraws: the table is drawn from them, and the platform
    // and payment filters also offer names found in them.
    sonucCiz();
    filtreCiz();
    _kurumlar(c.kurumKodlari);
    Q_EMIT okundu();
  } catch (...) {
    if (!ben || ben->nesil_ != benim) co_return;
    // The records read before stay, so a failed reload shows its error above the old rows. Without
    // earlier records the read state shows the failure.
    hata_ = QStringLiteral("Geçmiş yüklenemedi.");
    sonucCiz();
    Q_EMIT okundu();
  }
}

// The one path for changes to what is asked for. The change has to come first, because the redraws
// and the request below read the new state. The page goes back to 0, as a narrower result may not
// reach the page that was open.
void PaketGecmisi::_degisti(const std::function<void()> &degisiklik) {
  degisiklik();
  sayfa_ = 0;
  filtreCiz();
  sonucCiz();
  _yukle();
}

void PaketGecmisi::araUygula(const QString &metin) {
  const QString m = metin.trimmed();
  _degisti([this, m] { ara_ = m; });
}

void PaketGecmisi::aramayiTemizle() {
  aramaAlani_->clear();
  _degisti([this] { ara_.clear(); });
}

// A new range drops the records at once, so the loading state shows instead of rows from other
// days; the other filters keep the old rows until the answer comes. The event stream is restarted
// afterwards, when bas_ already holds the new day.
void PaketGecmisi::basAyarla(const QString &gun) {
  _degisti([this, gun] {
    kayitlar_.reset();
    bas_ = gun;
  });
  _olaylariDinle();
}

void PaketGecmisi::bitAyarla(const QString &gun) {
  _degisti([this, gun] {
    kayitlar_.reset();
    bit_ = gun;
  });
  _olaylariDinle();
}

// The pointer to the chosen member list is used within this call, as _degisti runs the change
// immediately. An unknown filter name ends up at the courier list.
void PaketGecmisi::secimAyarla(const QString &suzgec, const QSet<QString> &yeni) {
  QStringList *l = suzgec == u"durum"      ? &durumlar_
                   : suzgec == u"platform" ? &platformlar_
                   : suzgec == u"odeme"    ? &odemeler_
                                           : &secKuryeler_;
  _degisti([l, yeni] { *l = gecmis::sirali(*l, yeni); });
}

// Clears the four choices and leaves the search text and the dates, which filtreBasligi doesn't
// count as selected filters either.
void PaketGecmisi::filtreleriTemizle() {
  _degisti([this] {
    durumlar_.clear();
    platformlar_.clear();
    odemeler_.clear();
    secKuryeler_.clear();
  });
}

// Swaps which couriers are offered, current or former. The couriers already chosen stay in
// secKuryeler_ and keep filtering, so nothing is loaded.
void PaketGecmisi::eskileriGoster(bool goster) {
  eskiGoster_ = goster;
  filtreCiz();
}

// Pages count from 0 and a negative one becomes 0. The redraw comes before the load so that the
// page buttons show the new page while the old rows still stand.
void PaketGecmisi::sayfaSec(int sayfa) {
  sayfa_ = std::max(0, sayfa);
  sonucCiz();
  _yukle();
}

// Toggles the open mark and leaves the rest to tabloyuCiz: the mark is part of satirBaglami, so
// just this row differs and is built again, with or without its detail.
void PaketGecmisi::satirTikla(const QString &anahtar) {
  if (acik_.contains(anahtar))
    acik_.remove(anahtar);
  else
    acik_.insert(anahtar);
  tabloyuCiz();
}

// Takes the new list over after it has been stored. When storing fails, the user gets a message
// and the filter keeps the former list.
QCoro::Task<> PaketGecmisi::_platformListesiKaydet(QStringList liste) {
  QPointer<PaketGecmisi> ben(this);
  const QString kod = isletme_.kod;
  try {
    co_await Firma::secimListesiKaydet(kod, QStringLiteral("platform"), liste);
  } catch (...) {
    if (ben) bilesenler::bildir(ben, paketler::hataMetni(std::current_exception()), true);
    co_return;
  }
  if (!ben) co_return;
  secim_.platform = liste;
  filtreCiz();
}

QCoro::Task<> PaketGecmisi::_platformYazimlariKaydet(QMap<QString, QStringList> yazimlar) {
  QPointer<PaketGecmisi> ben(this);
  const QString kod = isletme_.kod;
  try {
    co_await Firma::yazimlariKaydet(kod, yazimlar);
  } catch (...) {
    if (ben) bilesenler::bildir(ben, paketler::hataMetni(std::current_exception()), true);
    co_return;
  }
  if (!ben) co_return;
  platformYazim_ = yazimlar;
  filtreCiz();
  tabloyuCiz();
}

// Joins the business's own names with those on the loaded rows, each in its own form and once.
// With "Nakit" in the list and rows saying "nakit" and "Kart", the options are Kart and Nakit.
// Empty names are dropped, since an empty option couldn't be told from no name. The rows are those
// of the loaded page, so the options can change with it.
QList<CokluSecimSecenegi> PaketGecmisi::_secenek(const QStringList &adlar, std::string_view anahtar,
                                                 const QMap<QString, QStringList> &yazimlar) const {
  QStringList l;
  for (const QString &a : adlar)
    if (!l.contains(a)) l << a;
  if (kayitlar_)
    for (const Json &k : *kayitlar_) {
      const QString a = gecmis::asilAd(havuz::str(k, anahtar), adlar, yazimlar);
      if (!l.contains(a)) l << a;
    }
  l.removeAll(QString());
  std::sort(l.begin(), l.end());
  QList<CokluSecimSecenegi> s;
  for (const QString &a : l) s.append({a, a});
  return s;
}

// Builds the options with keys of the form "telephone|kind", which kuryeAnahtarlari takes apart
// again for the request.
QList<CokluSecimSecenegi> PaketGecmisi::_kuryeSecenekleri() const {
  QList<CokluSecimSecenegi> s;
  QStringList anahtarlar;
  if (eskiGoster_) {
    QSet<QString> telefonlar;
    for (const Json &e : eskiler_) {
      const raporlar_arka::EskiKuryeSecenegi k = raporlar_arka::eskiKuryeSecenegi(e);
      const QString &tel = k.tel;
      // Former couriers are offered once per telephone, whatever their kind; the first entry wins.
      // Current couriers below are told apart by telephone and kind together, so one person can
      // appear there as both.
      if (telefonlar.contains(tel)) continue;
      telefonlar.insert(tel);
      const QString a = tel + u'|' + k.tur;
      if (anahtarlar.contains(a)) continue;
      anahtarlar << a;
      s.append({a, k.adSoyad + QStringLiteral(" (ayrıldı)")});
    }
  } else {
    for (const Kurye &k : kuryeler_) {
      const QString a = k.tel + u'|' + k.tur;
      if (anahtarlar.contains(a)) continue;
      anahtarlar << a;
      QString ad = havuz::str(k.ham(), "adSoyad");
      if (ad.isEmpty()) ad = k.tel;
      if (ad.isEmpty()) ad = QStringLiteral("İsimsiz");
      QString tur;
      if (k.tur == u"yan") {
        tur = QStringLiteral("Aracı");
        const QString kurum = kurumlar_.value(k.kaynakKurumKodu());
        if (!kurum.isEmpty()) tur += QStringLiteral(" · ") + kurum;
      } else {
        tur = QStringLiteral("Ana");
      }
      s.append({a, ad + QStringLiteral(" (") + tur + u')'});
    }
  }
  // A stable sort keeps couriers with the same label in the order they arrived, so the options
  // don't swap places between redraws.
  std::stable_sort(s.begin(), s.end(), [](const CokluSecimSecenegi &a, const CokluSecimSecenegi &b) {
    return a.etiket < b.etiket;
  });
  return s;
}

// The folded panel still tells what is in force: two choices and a search for 1042 give "Filtreler
// (2 seçili) · aranan: 1042".
QString PaketGecmisi::filtreBasligi() const {
  const int n = int(durumlar_.size() + platformlar_.size() + odemeler_.size() + secKuryeler_.size());
  QString t = QStringLiteral("Filtreler");
  if (n > 0) t += QStringLiteral(" (%1 seçili)").arg(n);
  if (!ara_.isEmpty()) t += QStringLiteral(" · aranan: ") + ara_;
  return t;
}

void PaketGecmisi::filtreCiz() {
  const int n = int(durumlar_.size() + platformlar_.size() + odemeler_.size() + secKuryeler_.size());
  filtreBaslik_->setText(filtreBasligi());
  temizle_->setVisible(!ara_.isEmpty());
  // The date row is built anew each time because the bounds depend on the state: the start may go
  // up to bit_, the end runs from bas_ to today, and the clear button exists only while something
  // is chosen.
  bilesenler::duzeniBosalt(tarihDuzeni_);
  tarihDuzeni_->addWidget(new QLabel(QStringLiteral("Başlangıç "), tarihSatiri_));
  auto *b = igm::tarihDugmesiG(
      this, bas_, QStringLiteral("2024-01-01"), bit_, [this](QString g) { basAyarla(g); }, tarihSatiri_);
  b->setObjectName(QStringLiteral("bas"));
  tarihDuzeni_->addWidget(b);
  tarihDuzeni_->addWidget(new QLabel(QStringLiteral("Bitiş "), tarihSatiri_));
  auto *s = igm::tarihDugmesiG(
      this, bit_, bas_, igm::gunAnahtari(igm::simdi().date()), [this](QString g) { bitAyarla(g); },
      tarihSatiri_);
  s->setObjectName(QStringLiteral("bit"));
  tarihDuzeni_->addWidget(s);
  if (n > 0) {
    auto *t = new QPushButton(QStringLiteral("Filtreleri temizle"), tarihSatiri_);
    t->setObjectName(QStringLiteral("filtreleriTemizle"));
    ogeler::rol(t, ogeler::Rol::cizgili);
    connect(t, &QPushButton::clicked, this, [this] { filtreleriTemizle(); });
    tarihDuzeni_->addWidget(t);
  }
  tarihDuzeni_->addStretch(1);
  auto kume = [](const QStringList &l) { return QSet<QString>(l.begin(), l.end()); };
  QList<CokluSecimSecenegi> durum;
  for (const QString &e : gecmis::durumEtiketleri()) durum.append({e, e});
  durumSecim_->ayarla(durum, kume(durumlar_), std::nullopt);
  // Only the platform choice gets an editor for its list and spellings; the other three pass
  // nullopt. The editor is handed the current values again on each redraw, so a saved list shows
  // at once.
  CokluSecimDuzenleme duz;
  duz.kaydet = [this](QStringList l) { return _platformListesiKaydet(std::move(l)); };
  duz.liste = secim_.platform;
  duz.yazimKaydet = [this](QMap<QString, QStringList> y) { return _platformYazimlariKaydet(std::move(y)); };
  duz.yazimlar = platformYazim_;
  platformSecim_->ayarla(_secenek(secim_.platform, "platform", platformYazim_), kume(platformlar_), duz);
  odemeSecim_->ayarla(_secenek(secim_.odeme, "odemeTuru", odemeYazim_), kume(odemeler_), std::nullopt);
  eskiDugme_->setVisible(!eskiler_.isEmpty());
  eskiDugme_->setText(QStringLiteral("Eski kuryeler (%1)").arg(eskiler_.size()));
  if (eskiGoster_)
    ogeler::rol(eskiDugme_, ogeler::Rol::koyuSeciliTus,
                QStringLiteral("font-size:12px;padding:2px 8px;border-radius:4px;"));
  else
    ogeler::rol(eskiDugme_, ogeler::Rol::sessiz, QStringLiteral("font-size:12px;padding:2px 8px;"));
  eskiDugme_->setProperty("secili", eskiGoster_);
  kuryeSecim_->ayarla(_kuryeSecenekleri(), kume(secKuryeler_), std::nullopt);
}

// Replaces the whole result area: error or loading state, today's strip, page buttons and table.
// The rows are built again, whereas tabloyuCiz alone keeps those that didn't change.
void PaketGecmisi::sonucCiz() {
  // A widget deletes its children with it, so the details have to hang on this widget before the
  // old area goes. They stay hidden until satirKur puts them under their new row.
  if (sonuc_) {
    // The opened details live on in the new table.
    for (auto &a : ayrintilar_)
      if (a) a->setParent(this), a->hide();
    bilesenler::cikarSonraSil(sonuc_);
  }
  // These entries point to widgets of the area just given up.
  satirlar_.clear();
  auto *w = new QWidget(this);
  w->setObjectName(QStringLiteral("sonuc"));
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  // Before the first answer a failure is the read state's; after it the
  // error line stands above the rows read before.
  if (!hata_.isEmpty() && kayitlar_) {
    auto *h = renkliYazi(hata_, ogeler::Rol::hata, w);
    h->setObjectName(QStringLiteral("hata"));
    d->addWidget(h);
  }
  // The callback lets the read state start the load again itself.
  if (!kayitlar_) {
    auto *y = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return _yukle(); }, this, w);
    d->addWidget(y);
  }
  if (bugun_) {
    const raporlar_arka::BugunOzeti b = raporlar_arka::bugunOzeti(*bugun_);
    QString t = QStringLiteral("Bugün: ") + b.paket + QStringLiteral(" paket · ") + b.teslim +
                QStringLiteral(" teslim");
    if (b.gecVar) t += QStringLiteral(" (") + b.gecTeslim + QStringLiteral(" geç)");
    t += QStringLiteral(" · ") + b.iptal + QStringLiteral(" iptal · toplam ") + para::metin(b.tutar) +
         QStringLiteral(" (teslim edilen ") + para::metin(b.teslimTutar) + u')';
    auto *l = new ogeler::SarilanEtiket(t, w);
    l->setObjectName(QStringLiteral("bugun"));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("font-weight:500;"));
    d->addWidget(l);
  }
  if (kayitlar_ && kayitlar_->isEmpty()) {
    auto *y = renkliYazi(QStringLiteral("Kayıt yok."), ogeler::Rol::ikincil, w);
    y->setObjectName(QStringLiteral("kayitYok"));
    d->addWidget(y);
  }
  // The buttons stand above and below the table and are left out while toplam_ is below 1, which
  // includes the time before a first answer that sets it.
  auto sayfalar = [this, w, d](const QString &ad) {
    if (toplam_ < 1) return;
    auto *p = new SayfaDugmeleri(
        toplam_, sayfa_, [this](int s) { sayfaSec(s); }, w);
    p->setObjectName(ad);
    d->addWidget(p);
  };
  sayfalar(QStringLiteral("sayfalarUst"));
  auto *kart = new QFrame(w);
  kart->setObjectName(QStringLiteral("tablo"));
  // The card's hairline border and no blurred shadow: a shadow effect renders
  // the whole table again on every paint, and a live delay repaints a cell.
  ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("border-radius:12px;"));
  tabloDuzeni_ = new QVBoxLayout(kart);
  tabloDuzeni_->setContentsMargins(0, 0, 0, 0);
  tabloDuzeni_->setSpacing(0);
  tabloDuzeni_->addWidget(tabloBasligi(paketSutunlari(), kart));
  d->addWidget(kart);
  sayfalar(QStringLiteral("sayfalarAlt"));
  sonuc_ = w;
  duzen_->addWidget(w);
  // Without a body tabloyuCiz builds a new one in the new card. This has to be cleared before the
  // call, or it would go on filling the body of the area just given up.
  tablo_ = nullptr;
  tabloyuCiz();
}

namespace {
using Oge = PaketSatiri::Oge;
using Hucre = PaketSatiri::Hucre;

// The history row's cell parts: a plain text, a badge, a cell of column `i`.
Oge satirYazisi(const QString &metin) {
  Oge o;
  o.parcalar.append({metin, std::nullopt});
  return o;
}
Oge satirRozeti(const QString &metin, const QColor &zemin, const QColor &renk, const QString &ad) {
  Oge o;
  o.tur = Oge::Tur::rozet;
  o.parcalar.append({metin, std::nullopt});
  o.zemin = zemin;
  o.yazi = renk;
  o.ad = ad;
  return o;
}
// The index picks the column's name from paketSutunlari; a wrong one would put the text under
// another heading.
Hucre satirHucresi(int i, QList<Oge> ogeler, bool akis = false) {
  Hucre h;
  h.sutun = paketSutunlari()[i];
  h.ogeler = std::move(ogeler);
  h.akis = akis;
  return h;
}

// Adisyon: an ad package's own number, "İsimsiz" for none; another business's
// package says for whom it is.
Hucre adisyonHucresi(const Json &k, const QString &adisyon, bool baska) {
  QString no = havuz::str(k, "asilAdisyonNo");
  if (no.isEmpty() || !raporlar_arka::paketBilgisi(k).ilan) no = adisyon;
  if (no.isEmpty()) no = QStringLiteral("İsimsiz");
  if (baska) {
    QString ad = havuz::str(k, "baskaIsletmeAd");
    if (ad.isEmpty()) ad = QStringLiteral("işletme");
    return satirHucresi(
        1,
        {satirYazisi(no), satirRozeti(ad + QStringLiteral(" için"), pgrenk::renk(PgR::baskaZemin),
                                      pgrenk::renk(PgR::baskaYazi), QStringLiteral("baskaIsletme"))},
        true);
  } else {
    return satirHucresi(1, {satirYazisi(no)});
  }
}

// Durum: "→ İptal" or "→ Kapandı" after it, in their colours, semi-bold.
Hucre durumHucresi(const Json &k, const QString &etiket) {
  const QString son = havuz::str(k, "sonDurum");
  Oge o = satirYazisi(son.isEmpty() ? etiket : etiket + QStringLiteral(" →"));
  if (!son.isEmpty()) {
    // Any final state other than "iptal" reads as closed: "Yolda" with "iptal" gives "Yolda →
    // İptal", with another value "Yolda → Kapandı".
    const bool iptal = son == u"iptal";
    o.parcalar.append({iptal ? QStringLiteral("İptal") : QStringLiteral("Kapandı"),
                       pgrenk::renk(iptal ? PgR::iptalYazi : PgR::kapandiYazi), true});
  }
  return satirHucresi(6, {o});
}
}  // namespace

// Builds one row, with its detail when open, and appends its place to satirlar_. The record and
// the context of that entry are left empty here; tabloyuCiz has to fill them in right afterwards.
QWidget *PaketGecmisi::satirKur(const Json &k, QWidget *ust) {
  const QString anahtar = havuz::str(k, "_anahtar");
  const QString adisyon = havuz::str(k, "adisyonNo");
  const QString etiket = gecmis::gecmisDurumEtiketi(k);
  const bool baska = baskaIsletme(k);
  // Another business's package can't be opened: it gets no click action below, and a leftover open
  // mark has no effect.
  const bool acik = !baska && acik_.contains(anahtar);

  auto *kap = new QWidget(ust);
  kap->setObjectName(QStringLiteral("satirKabi"));
  kap->setProperty("durum", etiket);
  if (const auto z = satirZemini(etiket)) {
    QPalette p = kap->palette();
    p.setColor(QPalette::Window, *z);
    kap->setPalette(p);
    kap->setAutoFillBackground(true);
  }
  auto *kd = new QVBoxLayout(kap);
  kd->setContentsMargins(0, 0, 0, 0);
  kd->setSpacing(0);

  const auto git = katlayici_.gecikmeler().constFind(adisyon);
  // No value means that no delay was reported for the bill, which is different from a reported
  // delay of 0.
  const std::optional<gecmis::Gecikme> g =
      git == katlayici_.gecikmeler().cend() ? std::nullopt : std::optional<gecmis::Gecikme>(*git);
  std::function<void()> kuryeyeGit;
  // kuryeyeGit is filled by this call and handed on in the next statement, so the cells have to be
  // made first.
  QList<Hucre> h = satirHucreleri(k, g, kuryeyeGit);
  auto *satir = new PaketSatiri(
      std::move(h), baska ? std::function<void()>() : [this, anahtar] { satirTikla(anahtar); },
      std::move(kuryeyeGit), kap);
  satir->setObjectName(QStringLiteral("satir"));
  satir->setProperty("anahtar", anahtar);
  satir->setProperty("durum", etiket);
  satir->setToolTip(baska  ? QString()
                    : acik ? QStringLiteral("Ayrıntıyı kapat")
                           : QStringLiteral("Ayrıntı için tıklayın"));
  satir->gecikmeAyarla(g);

  SatirYeri yer;
  yer.anahtar = anahtar;
  yer.adisyon = adisyon;
  yer.satir = kap;
  yer.cizim = satir;
  kd->addWidget(satir);
  if (acik) {
    // A detail that already exists moves into the new row with what it has read; a new one is made
    // only when none is kept for the key. The kept one gets the present delay, since it may have
    // missed changes.
    QPointer<GecmisPaketAyrintisi> a = ayrintilar_.value(anahtar);
    if (a) {
      a->setParent(kap);
      a->gecikmeAyarla(g);
    } else {
      a = new GecmisPaketAyrintisi(isletme_.kod, k, g, kap);
      a->setObjectName(QStringLiteral("ayrinti"));
      ayrintilar_.insert(anahtar, a);
    }
    kd->addWidget(a);
    a->show();
  }
  satirlar_.append(std::move(yer));
  return kap;
}

// The row's cells, column by column; `kuryeyeGit` gets the courier link's
// action when the row has one.
QList<PaketSatiri::Hucre> PaketGecmisi::satirHucreleri(const Json &k, const std::optional<gecmis::Gecikme> &g,
                                                       std::function<void()> &kuryeyeGit) {
  const QString adisyon = havuz::str(k, "adisyonNo");
  const QString etiket = gecmis::gecmisDurumEtiketi(k);
  const raporlar_arka::PaketBilgisi b = raporlar_arka::paketBilgisi(k);
  const bool baska = b.baska;
  QList<Hucre> h;
  // Alınma
  h << satirHucresi(0, {satirYazisi(igm::tarihSaatG(b.alinma))});
  // Adisyon
  h << adisyonHucresi(k, adisyon, baska);
  // Müşteri
  {
    const QString m = havuz::str(k, "musteriAdi");
    h << satirHucresi(2, {satirYazisi(m.isEmpty() ? QStringLiteral("-") : m)});
  }
  // Kurye
  h << kuryeHucresi(k, adisyon, kuryeyeGit);
  // Platform, Ödeme
  {
    const QString p = gecmis::asilAd(havuz::str(k, "platform"), secim_.platform, platformYazim_);
    h << satirHucresi(4, {satirYazisi(p.isEmpty() ? QStringLiteral("-") : p)});
    const QString o = gecmis::asilAd(havuz::str(k, "odemeTuru"), secim_.odeme, odemeYazim_);
    h << satirHucresi(5, {satirYazisi(o.isEmpty() ? QStringLiteral("-") : o)});
  }
  // Durum
  h << durumHucresi(k, etiket);
  // Gecikme
  {
    Oge o;
    o.parcalar = gecmis::gecikmeParcalari(g);
    Hucre c = satirHucresi(7, {o});
    c.ara = QStringLiteral("\u00a0 ");  // as the delay's text has them
    h << c;
  }
  // Tutar
  {
    const double t = b.genelToplam;
    // A total of 0 on another business's package shows as "-", while on an own package it is
    // written as an amount.
    Hucre c = satirHucresi(8, {satirYazisi(baska && t == 0 ? QStringLiteral("-") : para::metin(t))});
    c.saga = true;
    h << c;
  }
  return h;
}

// Kurye: the courier's name (a link to the courier when the row knows whose
// courier it is), the ad package's badge and the courier's standing.
PaketSatiri::Hucre PaketGecmisi::kuryeHucresi(const Json &k, const QString &adisyon,
                                              std::function<void()> &kuryeyeGit) {
  const gecmis::Sifat sf = gecmis::sifat(k, kuryeler_, kurumlar_);
  QList<Oge> l;
  const QString tel = havuz::str(k, "kuryeTel");
  QString ad = havuz::str(k, "kuryeAd");
  if (ad.isEmpty()) ad = tel;
  // The link needs both the telephone and the kind, because _kuryeyeGit selects the courier by the
  // two. Without either the name is plain text, and with no name and no telephone the cell has no
  // name part.
  if (!tel.isEmpty() && !sf.tur.isEmpty()) {
    Oge b = satirYazisi(ad);
    b.tur = Oge::Tur::baglanti;
    b.ad = QStringLiteral("kuryeBaglantisi");
    l << b;
    // The action outlives this call, so it captures its own copies of the telephone and the kind.
    const QString tur = sf.tur;
    kuryeyeGit = [this, tel, tur] { _kuryeyeGit(tel, tur); };
  } else if (!ad.isEmpty()) {
    l << satirYazisi(ad);
  }
  if (const raporlar_arka::PaketBilgisi b = raporlar_arka::paketBilgisi(k); b.ilan) {
    // The text grows with what is known: without a fee a package that isn't "cari" reads "İlan
    // paketi · teslimde".
    QString m = QStringLiteral("İlan paketi");
    if (b.kuryeUcreti) m += QStringLiteral(" · ") + para::ham(*b.kuryeUcreti, para::Birim::Tl);
    m += havuz::str(k, "ilanOdeme") == u"cari" ? QStringLiteral(" · cari") : QStringLiteral(" · teslimde");
    Oge r = satirRozeti(m, pgrenk::renk(PgR::ilanZemin), pgrenk::renk(PgR::ilanYazi), QStringLiteral("ilan"));
    r.ipucu = QStringLiteral("İlan paketi (") + adisyon + QStringLiteral(") · esnaf kurye");
    l << r;
  }
  if (!sf.etiket.isEmpty()) {
    const bool ana = sf.tur == u"ana";
    l << satirRozeti(sf.etiket, pgrenk::renk(ana ? PgR::anaZemin : PgR::yanZemin),
                     pgrenk::renk(ana ? PgR::anaYazi : PgR::yanYazi), QStringLiteral("sifat"));
  }
  return satirHucresi(3, l, true);
}

// Joins into one text the things that change a row's look although its record stays the same: the
// courier's standing, the names' own forms, the open mark and the theme, whose colours are taken
// when the row is built. Anything new that a row shows from outside its record belongs in here, or
// kept rows would go stale.
QString PaketGecmisi::satirBaglami(const Json &k) const {
  // What a row shows besides its record and its delay.
  const gecmis::Sifat sf = gecmis::sifat(k, kuryeler_, kurumlar_);
  // A control character as separator keeps neighbouring fields apart: without one, "ab" and "c"
  // would compare equal to "a" and "bc".
  const QChar ara(0x1f);
  return sf.etiket + ara + sf.tur + ara +
         gecmis::asilAd(havuz::str(k, "platform"), secim_.platform, platformYazim_) + ara +
         gecmis::asilAd(havuz::str(k, "odemeTuru"), secim_.odeme, odemeYazim_) + ara +
         (acik_.contains(havuz::str(k, "_anahtar")) ? u'1' : u'0') + ara + tema::seciliTema().deger().ad;
}

// Brings the table in line with the records in three grades: nothing but the delays when all rows
// match, single rows when some differ, and a new body when sonucCiz has cleared tablo_. The steps
// depend on each other: old rows are set aside, kept or new ones laid out, and what remains is
// removed at the end.
void PaketGecmisi::tabloyuCiz() {
  // There is nothing to fill until sonucCiz has made the card.
  if (!tabloDuzeni_) return;
  // The same rows in the same order (a live delay, say): the table stays
  // laid out as it is and only the delays are set again.
  if (tablo_ && kayitlar_ && kayitlar_->size() == satirlar_.size()) {
    bool ayni = true;
    for (qsizetype i = 0; ayni && i < satirlar_.size(); ++i) {
      const Json &k = (*kayitlar_)[i];
      const SatirYeri &s = satirlar_[i];
      // The key is compared by position, so the same rows in another order count as changed and
      // are laid out again. The context comes last as the dearest to compute.
      ayni = s.satir && s.anahtar == havuz::str(k, "_anahtar") && s.kayit == k && s.baglam == satirBaglami(k);
    }
    if (ayni) {
      gecikmeleriGuncelle();
      return;
    }
  }
  // A row whose record and context are unchanged is kept (with its open
  // detail); only its delay is set again. The others are made anew.
  QHash<QString, SatirYeri> eskiler;
  // The old rows are looked up by key, so one that moved to another position can still be kept. A
  // body that is yet to be built has no rows to take over.
  if (tablo_)
    for (SatirYeri &s : satirlar_)
      if (s.satir && !eskiler.contains(s.anahtar)) eskiler.insert(s.anahtar, std::move(s));
  satirlar_.clear();
  QList<QFrame *> ayraclar;
  if (!tablo_) {
    auto *govde = new QWidget;
    govde->setObjectName(QStringLiteral("satirlar"));
    auto *gd = new QVBoxLayout(govde);
    gd->setContentsMargins(0, 0, 0, 0);
    gd->setSpacing(0);
    tablo_ = govde;
    tabloDuzeni_->addWidget(govde);
  } else {
    // takeAt and the delete free just the layout items; the widgets stay children of the body. The
    // separators are collected for reuse, the rows are already held in eskiler.
    while (QLayoutItem *o = tablo_->layout()->takeAt(0)) {
      if (auto *f = qobject_cast<QFrame *>(o->widget()); f && f->objectName() == u"ayrac") ayraclar << f;
      delete o;
    }
  }
  auto *gd = static_cast<QVBoxLayout *>(tablo_->layout());
  QSet<QString> gorunen;
  if (kayitlar_)
    for (const Json &k : *kayitlar_) {
      const QString a = havuz::str(k, "_anahtar");
      const QString baglam = satirBaglami(k);
      const auto eski = eskiler.find(a);
      if (eski != eskiler.end() && eski->kayit == k && eski->baglam == baglam) {
        SatirYeri yer = std::move(*eski);
        // A kept row leaves eskiler, so that what is left there after the loop is exactly what has
        // to be removed.
        eskiler.erase(eski);
        gd->addWidget(yer.satir);
        satirlar_.append(std::move(yer));
      } else {
        gd->addWidget(satirKur(k, tablo_));
        // satirKur has just appended this row as the last entry. Without the record and the
        // context the next comparison would fail and the row would be built again on every redraw.
        satirlar_.last().kayit = k;
        satirlar_.last().baglam = baglam;
      }
      // Collects the keys whose detail is on show; the sweep at the end deletes the details of all
      // others, closed rows included.
      if (acik_.contains(a) && !baskaIsletme(k)) gorunen.insert(a);
      QFrame *ayrac = ayraclar.isEmpty() ? nullptr : ayraclar.takeFirst();
      if (!ayrac) {
        ayrac = new QFrame(tablo_);
        ayrac->setObjectName(QStringLiteral("ayrac"));
        ayrac->setFixedHeight(1);
        // The palette's fill, not a style sheet: a styled background goes
        // through the style sheet's rules on every paint of each rule.
        QPalette p = ayrac->palette();
        p.setColor(QPalette::Window, pgrenk::renk(PgR::cizgi));
        ayrac->setPalette(p);
        ayrac->setAutoFillBackground(true);
      }
      gd->addWidget(ayrac);
    }
  // Separators are left over when there are fewer rows than before.
  for (QFrame *f : std::as_const(ayraclar)) bilesenler::cikarSonraSil(f);
  // The rows that go: an open detail in them lives on until the sweep below.
  for (SatirYeri &s : eskiler) {
    if (!s.satir) continue;
    // A rebuilt row has already taken its detail over in satirKur, so this finds just the details
    // still inside a row that goes. They move out first, or they would be deleted with the row
    // while ayrintilar_ still lists them.
    for (auto &d : ayrintilar_)
      if (d && s.satir->isAncestorOf(d)) {
        d->hide();
        d->setParent(this);
      }
    bilesenler::cikarSonraSil(s.satir);
  }
  // A detail whose row left the page goes with it; the next opening reads again.
  for (auto it = ayrintilar_.begin(); it != ayrintilar_.end();) {
    if (!gorunen.contains(it.key())) {
      if (*it) bilesenler::cikarSonraSil(*it);
      it = ayrintilar_.erase(it);
    } else {
      ++it;
    }
  }
  gecikmeleriGuncelle();
}

// Writes the present sums into the rows and open details without touching the layout. A bill
// without a delay gets nullopt, which takes an earlier delay off the row. Every table redraw ends
// here, so cizildi is sent once for each.
void PaketGecmisi::gecikmeleriGuncelle() {
  for (const SatirYeri &s : satirlar_) {
    const auto it = katlayici_.gecikmeler().constFind(s.adisyon);
    const std::optional<gecmis::Gecikme> g =
        it == katlayici_.gecikmeler().cend() ? std::nullopt : std::optional<gecmis::Gecikme>(*it);
    if (s.cizim) s.cizim->gecikmeAyarla(g);
    if (auto a = ayrintilar_.value(s.anahtar)) a->gecikmeAyarla(g);
  }
  Q_EMIT cizildi();
}

void PaketGecmisi::_olayTeslimati(const Json &teslimat) {
  // The new range's first delivery takes off every entry it no longer holds.
  katlayici_.katla(teslimat);
  gecikmeleriGuncelle();
}

void PaketGecmisi::_olaylariDinle() {
  // The old stream goes first so that no late delivery for the former range is folded into the
  // sums.
  if (olayAkisi_) olayAkisi_->iptal();
  // 172799999 is 2 × 86400000 − 1, so the stream reaches the last millisecond of the day after
  // bit_: with an end on 10 March, entries up to the end of 11 March count too.
  olayAkisi_ = raporlar_arka::olayKaydi(isletme_.kod, igm::gunBasiG(bas_), igm::gunBasiG(bit_) + 172799999);
  olayAkisi_->dinle([this](const Json &d) { _olayTeslimati(d); },
                    [](std::exception_ptr) {
                      // The delays stay as they were; a later delivery brings them up to date.
                    });
}

void PaketGecmisi::_kuryeyeGit(const QString &tel, const QString &tur) {
  // The courier is set before the counter is raised, so whoever reacts to the counter finds the
  // right one. Every kind but "yan" is passed on as "ana".
  kuryeler::seciliKurye().ayarla(
      SeciliKurye{false, tel, tur == u"yan" ? QStringLiteral("yan") : QStringLiteral("ana")});
  gecmis::gecmistenKuryeye().artir();
}

// Returns null when the key isn't among the rows of the loaded page.
QWidget *PaketGecmisi::satir(const QString &anahtar) const {
  for (const SatirYeri &s : satirlar_)
    if (s.anahtar == anahtar) return s.satir;
  return nullptr;
}

PaketSatiri *PaketGecmisi::satirCizimi(const QString &anahtar) const {
  for (const SatirYeri &s : satirlar_)
    if (s.anahtar == anahtar) return s.cizim;
  return nullptr;
}

QString PaketGecmisi::hucreMetni(const QString &anahtar, const QString &sutun) const {
  PaketSatiri *s = satirCizimi(anahtar);
  return s ? s->metin(sutun) : QString();
}

// Any other name gives the courier choice, the same rule as in secimAyarla.
bilesenler::CokluSecim *PaketGecmisi::suzgec(const QString &ad) const {
  if (ad == u"durum") return durumSecim_;
  if (ad == u"platform") return platformSecim_;
  if (ad == u"odeme") return odemeSecim_;
  return kuryeSecim_;
}

}  // namespace gecmis::detail

// ================================================================ the page

namespace {
const char *gecmisSekmeAdi(const QString &s) {
  if (s == u"paketler") return "Paketler";
  if (s == u"restoran") return "Restoran içi siparişler";
  return "Mesai ve hakediş";
}
}  // namespace

GecmisSayfasi::GecmisSayfasi(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  auto *sutun = new QWidget;
  sutun->setObjectName(QStringLiteral("gecmisSutunu"));
  govde_ = new QVBoxLayout(sutun);
  govde_->setContentsMargins(24, 24, 24, 24);
  govde_->setSpacing(16);
  // The stretch stays last and keeps the content at the top; ciz inserts its widgets by index
  // before it.
  govde_->addStretch(1);
  kaydir->setWidget(sutun);
  dis->addWidget(kaydir);
  // The open sections decide which tabs there are, so a change in them draws the page again.
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] { ciz(); });
  connect(&kurye_detay::hakedisKuryesi(), &Gozlenen::degisti, this, [this] { _kuryedenGeldi(); });
  // A courier may have been set before this page existed, in which case no signal comes; the value
  // is therefore looked at once directly.
  _kuryedenGeldi();
  ciz();
  profilOku();
  adlariOku();
}

GecmisSayfasi::~GecmisSayfasi() = default;

// Opens the way for the tabs: until profilGeldi_ is set, ciz shows only the loading state. It is
// set after a failed read too, and sekmeler then falls back to its defaults for a missing profile.
QCoro::Task<> GecmisSayfasi::profilOku() {
  QPointer<GecmisSayfasi> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(isletme_.kod);
  } catch (...) {
    p.reset();  // an empty profile stands in for a failed read
  }
  if (!ben) co_return;
  profil_ = std::move(p);
  profilGeldi_ = true;
  ciz();
}

QCoro::Task<> GecmisSayfasi::adlariOku() {
  QPointer<GecmisSayfasi> ben(this);
  const ekip_ortak::BolumAdlari a = co_await ekip_ortak::ekipBolumAdlari(isletme_.kod);
  if (!ben) co_return;
  adlar_ = a;
  // Before the profile is there a redraw would just show loading again, and the redraw after the
  // profile uses the names anyway. If the names come later, they change the key of the "mesai"
  // content, which is then built again with them.
  if (profilGeldi_) ciz();
}

// Opens the "mesai" tab on the courier another page asked for. Raising nesil_ changes the
// content's key, so the view is rebuilt with the new focus even if that tab is already open. The
// reset below comes back here with no value and ends at the check.
void GecmisSayfasi::_kuryedenGeldi() {
  const auto k = kurye_detay::hakedisKuryesi().deger();
  if (!k) return;
  secili_ = QStringLiteral("mesai");
  kurye_ = k;
  ++nesil_;
  ciz();
  // The value is cleared in a later pass of the event loop, because this method can be running
  // inside that value's own change signal.
  QTimer::singleShot(0, this, [] { kurye_detay::hakedisKuryesi().ayarla(std::nullopt); });
}

// Derives the tabs from the profile and the open sections, and their order decides the default
// tab. There are none before the profile arrives. With a failed read couriers count as on and the
// plan as "masa", so "paketler" and "mesai" appear, and "restoran" as well if one of its two
// sections is open.
QStringList GecmisSayfasi::sekmeler() const {
  if (!profilGeldi_) return {};
  const QString tur = profil_ ? profil_->profil : QString();
  const bool kurye = profil_ ? profil_->kuryeAcik : true;
  QStringList plan;
  if (profil_ && profil_->planTurleri)
    plan = *profil_->planTurleri;
  else if (profil_)
    plan << (isletme_profili::rafProfiliMi(tur) ? QStringLiteral("raf") : QStringLiteral("masa"));
  else
    plan << QStringLiteral("masa");
  if (tur == u"kurye_firma") return {QStringLiteral("mesai"), QStringLiteral("paketler")};
  QStringList l{QStringLiteral("paketler")};
  // The restaurant tab needs both an open section, tables or orders, and a plan containing "masa";
  // a business with only a shelf plan doesn't get it.
  if ((isletme_ekleri::bolumAcik(QStringLiteral("masa")) ||
       isletme_ekleri::bolumAcik(QStringLiteral("siparisler"))) &&
      plan.contains(QStringLiteral("masa")))
    l << QStringLiteral("restoran");
  if (kurye || isletme_ekleri::bolumAcik(QStringLiteral("calisanlar"))) l << QStringLiteral("mesai");
  return l;
}

// A chosen tab that isn't offered falls back to the first one. secili_ itself is kept, so the
// choice takes effect again once the tab returns.
QString GecmisSayfasi::gosterilen() const {
  const QStringList s = sekmeler();
  if (s.isEmpty()) return {};
  if (secili_ && s.contains(*secili_)) return *secili_;
  return s.first();
}

void GecmisSayfasi::sekmeSec(const QString &sekme) {
  secili_ = sekme;
  ciz();
}

// The default is worked out on first use and then kept, so the range doesn't move at midnight
// while the page is open. It covers 90 days with today, like the package history.
QString GecmisSayfasi::rIlk() const {
  if (rIlk_.isEmpty()) rIlk_ = igm::gunAnahtari(igm::simdi().date().addDays(-89));
  return rIlk_;
}

QString GecmisSayfasi::rSon() const {
  if (rSon_.isEmpty()) rSon_ = igm::gunAnahtari(igm::simdi().date());
  return rSon_;
}

// The range isn't part of the content's key: ciz hands the new days to the existing view instead
// of building another.
void GecmisSayfasi::rIlkAyarla(const QString &gun) {
  rIlk_ = gun;
  ciz();
}

void GecmisSayfasi::rSonAyarla(const QString &gun) {
  rSon_ = gun;
  ciz();
}

// These casts give null while another tab's content is shown.
CalisanlarMesaisi *GecmisSayfasi::mesai() const { return qobject_cast<CalisanlarMesaisi *>(icerik_.data()); }
gecmis::detail::PaketGecmisi *GecmisSayfasi::paketler() const {
  return qobject_cast<gecmis::detail::PaketGecmisi *>(icerik_.data());
}
RestoranIciGecmis *GecmisSayfasi::restoran() const {
  return qobject_cast<RestoranIciGecmis *>(icerik_.data());
}

// Builds the tab bar and the date range again on each call but keeps the content widget, and with
// it its loaded data and filters, as long as the key is the same.
void GecmisSayfasi::ciz() {
  if (cubuk_) bilesenler::cikarSonraSil(cubuk_);
  if (aralik_) bilesenler::cikarSonraSil(aralik_);
  QWidget *sutun = govde_->parentWidget();
  if (!profilGeldi_) {
    // A failed profile read stands in as an empty profile: only loading here.
    auto *y = new OkumaDurumu(nullptr, sutun);
    y->setObjectName(QStringLiteral("yukleniyor"));
    y->kenarlariAyarla(0, 0, 0, 0);
    cubuk_ = y;
    govde_->insertWidget(0, y);
    Q_EMIT cizildi();
    return;
  }
  const QStringList sekmeler = this->sekmeler();
  const QString goster = gosterilen();
  // The tab bar.
  auto *cubuk = new QWidget(sutun);
  cubuk->setObjectName(QStringLiteral("sekmeler"));
  auto *cd = new QHBoxLayout(cubuk);
  cd->setContentsMargins(0, 0, 0, 0);
  auto *serit = new QFrame(cubuk);
  serit->setObjectName(QStringLiteral("sekmeSeridi"));
  ogeler::rol(serit, ogeler::Rol::zemin, QStringLiteral("QFrame#sekmeSeridi{border-radius:12px;}"));
  auto *sd = new QHBoxLayout(serit);
  sd->setContentsMargins(4, 4, 4, 4);
  sd->setSpacing(4);
  for (const QString &s : sekmeler) {
    auto *b = igm::hapDugme(
        QString::fromUtf8(gecmisSekmeAdi(s)), s == goster, [this, s] { sekmeSec(s); }, 13, serit);
    b->setObjectName(QStringLiteral("sekme:") + s);
    sd->addWidget(b);
  }
  cd->addWidget(serit);
  cd->addStretch(1);
  cubuk_ = cubuk;
  // The content, kept while its key stays.
  QString anahtar = goster;
  // The "mesai" view takes names and focus at construction, so both are in its key, the focus
  // through nesil_. The other tabs are keyed by their name alone.
  if (goster == u"mesai")
    anahtar = QStringLiteral("mesai") + QString::number(nesil_) + u'|' + adlar_.mutfak + u'|' + adlar_.salon;
  if (anahtar != icerikAnahtari_ || !icerik_) {
    if (icerik_) bilesenler::cikarSonraSil(icerik_);
    QWidget *w = nullptr;
    if (goster == u"paketler") {
      w = new gecmis::detail::PaketGecmisi(isletme_, sutun);
    } else if (goster == u"restoran") {
      w = new RestoranIciGecmis(isletme_.kod, rIlk(), rSon(), sutun);
    } else {
      CalisanlarMesaisi::Girdi g;
      g.kod = isletme_.kod;
      g.kuryeler = profil_ ? profil_->kuryeAcik : true;
      g.calisanlar = isletme_ekleri::bolumAcik(QStringLiteral("calisanlar"));
      g.kuryeFirmasi = profil_ && profil_->profil == u"kurye_firma";
      g.muhasebe = isletme_ekleri::bolumAcik(QStringLiteral("muhasebe"));
      g.bolumler = adlar_;
      // The focus stays in kurye_ after the shared value is cleared, so a rebuild caused by later
      // names still opens on the same courier.
      g.odak = kurye_;
      g.muhasebeyeGit = [] { panel::sayfaAc(Sayfa::muhasebe); };
      w = new CalisanlarMesaisi(std::move(g), sutun);
      w->setObjectName(QStringLiteral("mesai") + QString::number(nesil_));
    }
    if (w->objectName().isEmpty()) w->setObjectName(goster);
    icerik_ = w;
    icerikAnahtari_ = anahtar;
  } else if (auto *r = restoran()) {
    r->gunleriAyarla(rIlk(), rSon());
  }
  // Taking the widget out of the layout doesn't delete it. It is put back below after the bar and
  // the optional range, so the order is right whether the content is old or new.
  govde_->removeWidget(icerik_);
  int i = 0;
  govde_->insertWidget(i++, cubuk);
  if (goster == u"restoran") {
    auto *kutu = new QFrame(sutun);
    kutu->setObjectName(QStringLiteral("aralik"));
    ogeler::rol(kutu, ogeler::Rol::markaKenarliYuzey, QStringLiteral("QFrame#aralik{border-radius:10px;}"));
    auto *kd = new QHBoxLayout(kutu);
    kd->setContentsMargins(12, 8, 12, 8);
    kd->addWidget(new QLabel(QStringLiteral("Başlangıç "), kutu));
    auto *b1 = igm::tarihDugmesiG(
        this, rIlk(), QStringLiteral("2024-01-01"), rSon(), [this](QString g) { rIlkAyarla(g); }, kutu);
    b1->setObjectName(QStringLiteral("rIlk"));
    kd->addWidget(b1);
    kd->addWidget(new QLabel(QStringLiteral("Bitiş "), kutu));
    auto *b2 = igm::tarihDugmesiG(
        this, rSon(), rIlk(), igm::gunAnahtari(igm::simdi().date()), [this](QString g) { rSonAyarla(g); },
        kutu);
    b2->setObjectName(QStringLiteral("rSon"));
    kd->addWidget(b2);
    kd->addStretch(1);
    aralik_ = kutu;
    govde_->insertWidget(i++, kutu);
  }
  govde_->insertWidget(i, icerik_);
  icerik_->show();
  Q_EMIT cizildi();
}
