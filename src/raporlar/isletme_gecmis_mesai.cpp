/*
 * Builds the shared elements of the history screens and the hub that puts the courier history and
 * the two staff lists under one range, one filter and one search. The hub's setters and shortcuts
 * store their value and go through `ciz`, which rebuilds the header card and then calls
 * `listeleriCiz`; typing in the search runs `listeleriCiz` alone. Days are kept as key strings and
 * become `QDate` only to be compared or stepped. A list is made when the filter first shows it,
 * then kept and fed through `girdiAyarla`.
 */
#include "raporlar/isletme_gecmis_mesai.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "raporlar/calisan_gecmisi.h"
#include "raporlar/kurye_calisma_gecmisi.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

namespace isletme_gecmis_mesai {

QString gunAnahtari(const QDate &gun) { return calisanlar::gun(gun); }
QString gunAnahtari(qint64 ms) { return calisanlar::gun(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime()); }

// The button keeps the day and bounds it was made with and does not follow a pick itself:
// `secildi` has to store the day and draw a new button, as the hub does through `ciz`.
QPushButton *tarihDugmesiG(QWidget *baglam, const QString &gun, const QString &enErken, const QString &enGec,
                           std::function<void(QString)> secildi, QWidget *ust) {
  auto *b = new QPushButton(tema::tarihMetni(gunBasiG(gun)), ust);
  ogeler::rol(b, ogeler::Rol::sessiz, QStringLiteral("padding:4px 10px;"));
  b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  QPointer<QWidget> ekran(baglam);
  QObject::connect(b, &QPushButton::clicked, b, [ekran, gun, enErken, enGec, secildi] {
    if (!ekran) return;
    const QDate ilk = gunTarihi(enErken), son = gunTarihi(enGec);
    QDate bas = gunTarihi(gun);
    // The picker must open inside its bounds: 5 March with the bounds 10 to 20 March opens at 10
    // March.
    if (bas < ilk) bas = ilk;
    if (bas > son) bas = son;
    // The coroutine takes all it needs as parameters, which are copied into its frame. Captures
    // would live in the closure, which is gone while the picker is still open.
    auto is = [](QPointer<QWidget> e, QDate bas, QDate ilk, QDate son,
                 std::function<void(QString)> secildi) -> QCoro::Task<> {
      const std::optional<QDate> d = co_await stok_ortak::tarihSecici(e, bas, ilk, son);
      // The screen may have closed during the wait, so it is asked again; without a picked day
      // nothing changes.
      if (e && d && secildi) secildi(gunAnahtari(*d));
    };
    bilesenler::arkada(is(ekran, bas, ilk, son, secildi), ekran);
  });
  return b;
}

QString okumaHatasiG(std::exception_ptr hata) {
  const QString m = paketler::hataMetni(hata);
  return m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
}

QList<Json> nesnelerG(const Json &cevap) {
  QList<Json> l;
  for (const Json &s : json::liste(cevap))
    if (s.is_object()) l << s;
  return l;
}

QLabel *yaziG(const QString &metin, QWidget *ust, ogeler::Rol r, const QString &olcu) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);  // names and places from the backend are never markup
  ogeler::rol(l, r, olcu);
  return l;
}

// Takes over `baslik` and `govde` by giving them new parents, so callers may pass widgets made
// without one.
QFrame *markaBolumuG(QWidget *baslik, QWidget *govde, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("markaBolumu"));
  ogeler::rol(k, ogeler::Rol::seciliKalem, QStringLiteral("QFrame#markaBolumu{border-radius:10px;}"));
  auto *dz = new QVBoxLayout(k);
  dz->setContentsMargins(2, 2, 2, 2);
  dz->setSpacing(0);
  auto *bant = new QFrame(k);
  bant->setObjectName(QStringLiteral("markaBandi"));
  // The band lies 2 px inside the frame, so its corner radius is 10 - 2 = 8 and follows the outer
  // curve.
  ogeler::rol(bant, ogeler::Rol::rozet,
              QStringLiteral("QFrame#markaBandi{border-top-left-radius:8px;border-top-right-radius:8px;}"));
  auto *by = new QHBoxLayout(bant);
  by->setContentsMargins(12, 8, 12, 8);
  baslik->setParent(bant);
  by->addWidget(baslik, 1);
  dz->addWidget(bant);
  auto *ic = new QWidget(k);
  auto *iy = new QVBoxLayout(ic);
  iy->setContentsMargins(10, 10, 10, 10);
  govde->setParent(ic);
  iy->addWidget(govde);
  dz->addWidget(ic);
  return k;
}

}  // namespace isletme_gecmis_mesai

// ---------------------------------------------------------------- hub

CalisanlarMesaisi::CalisanlarMesaisi(Girdi g, QWidget *ust) : QWidget(ust), g_(std::move(g)) {
  setObjectName(QStringLiteral("CalisanlarMesaisi"));
  const QDate bugun = this->bugun().date();
  son_ = isletme_gecmis_mesai::gunAnahtari(bugun);
  // With a courier to open, the range reaches back 365 days and only the couriers are shown;
  // otherwise it starts on the first of the month, so on 15 March it is 1 to 15 March.
  if (g_.odak) {
    ilk_ = isletme_gecmis_mesai::gunAnahtari(bugun.addDays(-365));
    suzgec_ = QStringLiteral("kurye");
  } else {
    ilk_ = isletme_gecmis_mesai::gunAnahtari(QDate(bugun.year(), bugun.month(), 1));
    suzgec_ = QStringLiteral("hepsi");
  }
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  arama_ = new QLineEdit(this);
  arama_->setObjectName(QStringLiteral("arama"));
  arama_->setPlaceholderText(QStringLiteral("Çalışan ara…"));
  arama_->setClearButtonEnabled(true);
  // A new search reaches the lists; the header and its field stay, so the
  // typing goes on where it was.
  connect(arama_, &QLineEdit::textChanged, this, [this] { listeleriCiz(); });
  // Comes last because `ciz` needs both the layout and the search field.
  ciz();
}

QDateTime CalisanlarMesaisi::bugun() const {
  // The clock is read once: the bounds and shortcuts go on counting from the same day when the
  // page stays open past midnight.
  if (!bugun_) bugun_ = isletme_gecmis_mesai::simdi();
  return *bugun_;
}

// "hepsi" comes first in every case, so the size tells what is on: 2 with couriers only, 3 with
// staff only, 4 with both. `ciz` draws the pills only above 2, since with one real choice they
// would change nothing.
QList<QPair<QString, QString>> CalisanlarMesaisi::secenekler() const {
  QList<QPair<QString, QString>> s{{QStringLiteral("hepsi"), QStringLiteral("Hepsi")}};
  if (g_.kuryeler) s.append({QStringLiteral("kurye"), QStringLiteral("Kuryeler")});
  if (g_.calisanlar) {
    s.append({QStringLiteral("salon"), g_.bolumler.salon});
    s.append({QStringLiteral("mutfak"), g_.bolumler.mutfak});
  }
  return s;
}

// Null until the section was first shown; a key other than "salon" gives the kitchen's list.
CalisanGecmisi *CalisanlarMesaisi::calisanGecmisi(const QString &bolum) const {
  return bolum == u"salon" ? salon_.data() : mutfak_.data();
}

void CalisanlarMesaisi::_hazir(const QString &etiket) {
  const QDate b = bugun().date();
  son_ = isletme_gecmis_mesai::gunAnahtari(b);
  // The label itself is the key, and one that matches nothing falls to the year. Both ends count,
  // so "30 gün" steps back 29 days: 30 March gives 1 to 30 March.
  if (etiket == u"Bu ay")
    ilk_ = isletme_gecmis_mesai::gunAnahtari(QDate(b.year(), b.month(), 1));
  else if (etiket == u"30 gün")
    ilk_ = isletme_gecmis_mesai::gunAnahtari(b.addDays(-29));
  else if (etiket == u"3 ay")
    ilk_ = isletme_gecmis_mesai::gunAnahtari(b.addDays(-89));
  else
    ilk_ = isletme_gecmis_mesai::gunAnahtari(b.addDays(-365));
  ciz();
}

// Stores the day unchecked. The order of the two days and the limit of a year come from the button
// bounds set in `ciz`.
void CalisanlarMesaisi::ilkAyarla(const QString &gun) {
  ilk_ = gun;
  ciz();
}

void CalisanlarMesaisi::sonAyarla(const QString &gun) {
  son_ = gun;
  ciz();
}

void CalisanlarMesaisi::suzgecAyarla(const QString &anahtar) {
  suzgec_ = anahtar;
  ciz();
}

void CalisanlarMesaisi::ciz() {
  // The header is drawn anew; the search field and the lists live on.
  arama_->setParent(this);
  // Only now may the old header go: the search field was its child until the line above and would
  // be deleted with it.
  if (ust_) bilesenler::cikarSonraSil(ust_);
  auto *kart = new QFrame(this);
  kart->setObjectName(QStringLiteral("baslikKarti"));
  ogeler::rol(kart, ogeler::Rol::seciliKalem, QStringLiteral("QFrame#baslikKarti{border-radius:12px;}"));
  auto *ky = new QVBoxLayout(kart);
  ky->setContentsMargins(12, 10, 12, 10);
  ky->setSpacing(8);
  auto *satir = new QWidget(kart);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  const QDate ilk = isletme_gecmis_mesai::gunTarihi(ilk_), son = isletme_gecmis_mesai::gunTarihi(son_),
              bugunG = bugun().date();
  // The start may lie at most 365 days before the end and not after it: an end of 10 March 2025
  // allows 10 March 2024 at the earliest.
  auto *ilkB = isletme_gecmis_mesai::tarihDugmesiG(
      this, ilk_, isletme_gecmis_mesai::gunAnahtari(son.addDays(-365)), son_,
      [this](QString g) { ilkAyarla(g); }, satir);
  ilkB->setObjectName(QStringLiteral("ilkTarih"));
  akis->addWidget(ilkB);
  auto *tire = new QLabel(QStringLiteral("–"), satir);
  akis->addWidget(tire);
  // The end stops at today or 365 days after the start, whichever comes first.
  const QDate sonSinir = std::min(bugunG, ilk.addDays(365));
  auto *sonB = isletme_gecmis_mesai::tarihDugmesiG(
      this, son_, ilk_, isletme_gecmis_mesai::gunAnahtari(sonSinir), [this](QString g) { sonAyarla(g); },
      satir);
  sonB->setObjectName(QStringLiteral("sonTarih"));
  akis->addWidget(sonB);
  for (const QString &e :
       {QStringLiteral("Bu ay"), QStringLiteral("30 gün"), QStringLiteral("3 ay"), QStringLiteral("1 yıl")}) {
    // No shortcut is drawn as chosen, because the hub keeps only the two days and not what set
    // them.
    auto *h = isletme_gecmis_mesai::hapDugme(
        e, false, [this, e] { _hazir(e); }, 12, satir);
    h->setObjectName(QStringLiteral("hazir:") + e);
    akis->addWidget(h);
  }
  arama_->setParent(satir);
  arama_->setMinimumWidth(200);
  akis->addWidget(arama_);
  // A change of parent hides a widget, so the field must be shown again.
  arama_->show();
  ky->addWidget(satir);
  const auto secenek = secenekler();
  if (secenek.size() > 2) {
    auto *suz = new QWidget(kart);
    suz->setObjectName(QStringLiteral("suzgecler"));
    auto *sa = new ogeler::AkisDuzeni(suz, 6);
    for (const auto &[anahtar, etiket] : secenek) {
      // `a` copies the key, since `anahtar` refers into a local list that the pill outlives.
      auto *h = isletme_gecmis_mesai::hapDugme(
          etiket, anahtar == suzgec_, [this, a = anahtar] { suzgecAyarla(a); }, 12, suz);
      h->setObjectName(QStringLiteral("suzgec:") + anahtar);
      sa->addWidget(h);
    }
    ky->addWidget(suz);
  }
  auto *not_ = new QLabel(
      QStringLiteral("Bir seferde en çok 1 yıl. Satıra tıklayınca mesailer ve hakediş dökümü açılır."), kart);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  ky->addWidget(not_);
  duzen_->insertWidget(0, kart);
  kart->show();
  ust_ = kart;
  listeleriCiz();
}

void CalisanlarMesaisi::listeleriCiz() {
  const QString arama = arama_->text();
  const bool kuryeGoster = g_.kuryeler && (suzgec_ == u"hepsi" || suzgec_ == u"kurye");
  if (kuryeGoster) {
    if (!kuryeGecmisi_) {
      KuryeCalismaGecmisi::Girdi kg;
      kg.kod = g_.kod;
      kg.kuryeFirmasi = g_.kuryeFirmasi;
      kg.muhasebe = g_.muhasebe;
      kg.ilk = ilk_;
      kg.son = son_;
      kg.arama = arama;
      kg.odak = g_.odak;
      kg.muhasebeyeGit = g_.muhasebeyeGit;
      kuryeGecmisi_ = new KuryeCalismaGecmisi(std::move(kg), this);
      duzen_->insertWidget(1, kuryeGecmisi_);
    } else {
      kuryeGecmisi_->girdiAyarla(ilk_, son_, arama);
    }
    kuryeGecmisi_->show();
  } else if (kuryeGecmisi_) {
    // Hidden, not closed: its state waits for the filter to come back.
    kuryeGecmisi_->girdiAyarla(ilk_, son_, arama);
    kuryeGecmisi_->hide();
  }
  for (const QString &bolum : {QStringLiteral("salon"), QStringLiteral("mutfak")}) {
    QPointer<CalisanGecmisi> &liste = bolum == u"salon" ? salon_ : mutfak_;
    QPointer<QWidget> &kutu = bolum == u"salon" ? salonKutusu_ : mutfakKutusu_;
    const bool goster = g_.calisanlar && (suzgec_ == u"hepsi" || suzgec_ == bolum);
    // Unlike the couriers' list, a hidden staff list is not told of new days or a new search; it
    // gets the current ones when the filter shows it again.
    if (!goster) {
      if (kutu) kutu->hide();
      continue;
    }
    if (!liste) {
      liste = new CalisanGecmisi(g_.kod, ilk_, son_, bolum, arama);
      liste->setObjectName(QStringLiteral("cg") + bolum);
      auto *b = new QLabel((bolum == u"salon" ? g_.bolumler.salon : g_.bolumler.mutfak) +
                           QStringLiteral(" çalışanları"));
      b->setObjectName(QStringLiteral("bolumBasligi"));
      ogeler::rol(b, ogeler::Rol::markaUstu, QStringLiteral("font-size:16pt;font-weight:600;"));
      kutu = isletme_gecmis_mesai::markaBolumuG(b, liste, this);
      // The floor's box stands above the kitchen's, whichever came first.
      const int yer = bolum == u"salon" && mutfakKutusu_ ? duzen_->indexOf(mutfakKutusu_) : -1;
      // At -1 the layout appends: the kitchen's box in every case, the floor's while there is no
      // kitchen box.
      duzen_->insertWidget(yer, kutu);
    } else {
      liste->girdiAyarla(ilk_, son_, bolum, arama);
    }
    kutu->show();
  }
  Q_EMIT cizildi();
}
